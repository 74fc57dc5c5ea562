/*
 * Qt windows for the hourly report. TShowDistribution first shows the read-only assumptions and a
 * run button. Running hides them, gives HourlySurface a fitted page size inside a scroll area and
 * lets it paint through DrawHourlyScreen, with timed scrolling while the mouse rests near the top
 * or bottom and a click anywhere on the page closing the window. Printing sends both pages to a
 * printer or to image files. Closing reports the outcome through CloseHourlyReport and can open
 * TShowErrors, which lists the messages and prints them or saves them as a log.
 */
#include "reports/hourly_report_window.h"

#include "core/lifecycle.h"
#include "platform/text_codec.h"
#include "reports/hourly_page.h"
#include "reports/hourly_report.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace hs {

namespace {

QRect ScreenArea(const QWidget* w)
{
    // Falls back to the primary screen, and to a fixed 1280 x 800 area when there is no screen at
    // all.
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

// Grows the window to fit its contents, never beyond the screen.
void FitOnScreen(QWidget* w)
{
    // The window first takes its size hint, then each side is clamped to the screen's available
    // area.
    w->adjustSize();
    const QRect area = ScreenArea(w);
    w->resize(std::min(w->width(), area.width()), std::min(w->height(), area.height()));
}

} // namespace

// The virtual page the report is drawn on; the scroll area moves it under the window.
class HourlySurface final : public QWidget
{
public:
    // Mouse tracking sends moves without a button held, which the hover scrolling needs. The
    // opaque-paint attribute fits because each paint fills the whole surface, either with white or
    // through the report's own fill.
    explicit HourlySurface(TShowDistribution* owner) : QWidget(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("ReportSurface"));
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // While suppressed, the surface stays blank and no screen run happens.
        if (owner_->PaintingSuppressed())
            painter.fillRect(rect(), Qt::white);
        else
            owner_->PaintPage(painter, width(), height());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Mapped to the dialog's coordinates, because the lower zone is measured against the
        // dialog's height.
        owner_->MouseMovedTo(mapTo(owner_, event->position().toPoint()).y());
    }
    // Any press on the page closes the window.
    void mousePressEvent(QMouseEvent*) override { owner_->close(); }

private:
    TShowDistribution* owner_;
};

TShowErrors::TShowErrors(AppContext& ctx, HourlyReportServices& services,
                         const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), lines_(lines)
{
    setObjectName(QStringLiteral("ShowErrors"));
    setWindowTitle(QStringLiteral("Hourly Distribution Report Errors and Warnings"));
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    PrintAction = menu->addAction(QStringLiteral("&Print"));
    layout->setMenuBar(menu);
    ErrorListBox = new QListWidget(this);
    ErrorListBox->setObjectName(QStringLiteral("ErrorListBox"));
    ErrorListBox->setMinimumSize(760, 420);
    layout->addWidget(ErrorListBox);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    layout->addWidget(CloseBtn, 0, Qt::AlignHCenter);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(PrintAction, &QAction::triggered, this, &TShowErrors::PrintClick);
}

// The list is refilled on every show and cleared in done.
void TShowErrors::showEvent(QShowEvent* event)
{
    ErrorListBox->clear();
    for (const std::string& line : lines_)
        ErrorListBox->addItem(ToQt(line));
    FitOnScreen(this);
    QDialog::showEvent(event);
}

void TShowErrors::done(int result)
{
    ErrorListBox->clear();
    QDialog::done(result);
}

// Cancel does nothing and the printer target prints. Any other target is taken as the log-file
// choice, which asks for a file and saves the list there.
void TShowErrors::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    PrintRequest request;
    request.JobTitle = "Hourly Distribution Report Errors and Warnings";
    request.PdfName = ReportPdfName(ctx_.state.ClientName, "Hourly Distribution Errors and Warnings");
    request.ImageFilesText = "Print to File (save the list as a log file)";
    const PrintTarget target = services_.print.ChoosePrintTarget(printer, request);
    if (target == PrintTarget::Cancelled)
        return;
    if (target == PrintTarget::Printer) {
        PrintToPrinter(printer);
        return;
    }
    FileChoice choice;
    choice.Title = "Save Distribution Report Error Log File";
    choice.Folder = ctx_.ClientFolder;
    choice.FileName = PathText(ErrorLogFileName(ctx_.ClientFolder, ctx_.state.ClientName));
    choice.Filter = "Logfile (*.log)|*.log;";
    choice.DefaultExtension = "log";
    choice.ConfirmOverwrite = true;
    if (const auto file = services_.files.ChooseSaveFile(choice))
        SaveErrorLog(*file, lines_, ctx_.prompter);
}

// The font is fitted to the device's width. Each line's y comes from ErrorLogPlaces, plus the
// ascent to reach the baseline, and a new page starts whenever a line's page differs from the
// current one. If the job fails to begin, nothing is drawn.
void TShowErrors::PrintToPrinter(QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Hourly Distribution Report Errors and Warnings"));
    PrintJob job(printer, ctx_.prompter);
    QPainter painter;
    if (!job.Begin(painter))
        return;
    QPagedPaintDevice& device = job.Device();
    const int h = ErrorLogFontHeight(device.width(), [&](std::string_view text, int height) {
        return QFontMetrics(ReportFont(height), &device).horizontalAdvance(ToQt(text));
    });
    painter.setFont(ReportFont(h));
    const int ascent = QFontMetrics(ReportFont(h), &device).ascent();
    const std::vector<LogLinePlace> places = ErrorLogPlaces(lines_.size(), h, device.height());
    int page = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (places[i].Page != page) {
            device.newPage();
            page = places[i].Page;
        }
        painter.drawText(0, places[i].Y + ascent, ToQt(lines_[i]));
    }
    job.End(painter);
}

TShowDistribution::TShowDistribution(AppContext& ctx, HourlyReportServices& services, QWidget* parent,
                                     bool hideSleepAndNap)
    : QDialog(parent), ctx_(ctx), services_(services), distribution_(ctx.state),
      printer_(QPrinter::HighResolution)
{
    // The page formulas cap the font at 100 pixels: 600 pixels per inch keeps printed text readable.
    printer_.setResolution(600);
    setObjectName(QStringLiteral("ShowDistribution"));
    setWindowTitle(QStringLiteral("Hourly Distribution Report"));
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    FileMenu = menu->addMenu(QStringLiteral("&File"));
    // The file menu stays disabled until the report has been run.
    FileMenu->setEnabled(false);
    PrintReportAction = FileMenu->addAction(QStringLiteral("&Print Report"));
    CloseAction = menu->addAction(QStringLiteral("&Close"));
    HelpAction = menu->addAction(QStringLiteral("&Help"));
    layout->setMenuBar(menu);

    AssumptionsGroupBox = new QGroupBox(QStringLiteral("Overnight/Day Visit Hourly Assumptions"), this);
    AssumptionsGroupBox->setObjectName(QStringLiteral("AssumptionsGroupBox"));
    auto* group = new QVBoxLayout(AssumptionsGroupBox);
    // Builds one caption row with read-only hour and minute boxes. The panel is returned so the
    // sleep and nap rows can be named and hidden.
    auto row = [&](const char* caption, const char* hint, QLineEdit*& hours, QLineEdit*& minutes,
                   const char* hName, const char* mName) {
        auto* panel = new QWidget(AssumptionsGroupBox);
        auto* h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(QString::fromLatin1(caption), panel);
        label->setMinimumWidth(160);
        h->addWidget(label);
        for (auto [edit, name, unit] :
             {std::tuple{&hours, hName, "Hrs."}, std::tuple{&minutes, mName, "Mins."}}) {
            *edit = new QLineEdit(panel);
            (*edit)->setObjectName(QString::fromLatin1(name));
            (*edit)->setReadOnly(true);
            (*edit)->setMaximumWidth(40);
            (*edit)->setToolTip(QString::fromLatin1(hint));
            h->addWidget(*edit);
            h->addWidget(new QLabel(QString::fromLatin1(unit), panel));
        }
        h->addStretch();
        panel->setToolTip(QString::fromLatin1(hint));
        group->addWidget(panel);
        return panel;
    };
    row("Overnight Total Hours", "Length of Overnight Stay (Max = 24 Hrs)", OvrStyHrs, OvrStyMins,
        "OvrStyHrs", "OvrStyMins");
    SleepTimePanel =
        row("Overnight Sleep Time:", "How long does the child sleep at night? (Max Sleep Time = 12 Hours)",
            SleepHrs, SleepMins, "SleepHrs", "SleepMins");
    SleepTimePanel->setObjectName(QStringLiteral("SleepTimePanel"));
    row("Day Visit Total Hours:", "How long is a day visit? ", DVStyHrs, DVStyMins, "DVStyHrs", "DVStyMins");
    NapTimePanel =
        row("Day Visit Nap Time:", "How long does the child nap?", NapHrs, NapMins, "NapHrs", "NapMins");
    NapTimePanel->setObjectName(QStringLiteral("NapTimePanel"));
    // The hideSleepAndNap flag hides both rows.
    SleepTimePanel->setVisible(!hideSleepAndNap);
    NapTimePanel->setVisible(!hideSleepAndNap);
    ChangeAssumptionsBtn = new QPushButton(QStringLiteral("Change &Assumptions"), AssumptionsGroupBox);
    ChangeAssumptionsBtn->setObjectName(QStringLiteral("ChangeAssumptionsBtn"));
    group->addWidget(ChangeAssumptionsBtn, 0, Qt::AlignHCenter);
    layout->addWidget(AssumptionsGroupBox);

    RunBtn = new QPushButton(QStringLiteral("&Run Hourly Distribution Report"), this);
    RunBtn->setObjectName(QStringLiteral("RunBtn"));
    layout->addWidget(RunBtn, 0, Qt::AlignHCenter);

    Scroller = new QScrollArea(this);
    Scroller->setObjectName(QStringLiteral("ReportScroller"));
    Scroller->setFrameShape(QFrame::NoFrame);
    // With the vertical bar always shown, it never appears later and narrows the viewport after
    // the page width has been fitted to it.
    Scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    surface_ = new HourlySurface(this);
    Scroller->setWidget(surface_);
    Scroller->hide();
    layout->addWidget(Scroller, 1);
    // A 2 x 2 white child that FitPage keeps at the surface's bottom-right corner.
    DummyPanel = new QWidget(surface_);
    DummyPanel->setObjectName(QStringLiteral("DummyPanel"));
    DummyPanel->setFixedSize(2, 2);
    DummyPanel->setAutoFillBackground(true);
    DummyPanel->setPalette(QPalette(Qt::white));

    ScrollTimer = new QTimer(this);
    ScrollTimer->setObjectName(QStringLiteral("ScrollTimer"));
    // One scroll step every 100 ms while the mouse is in a zone.
    ScrollTimer->setInterval(100);
    connect(ScrollTimer, &QTimer::timeout, this, &TShowDistribution::ScrollTimerTick);
    connect(ChangeAssumptionsBtn, &QPushButton::clicked, this, &TShowDistribution::ChangeAssumptionsClick);
    connect(RunBtn, &QPushButton::clicked, this, &TShowDistribution::RunBtnClick);
    connect(PrintReportAction, &QAction::triggered, this, &TShowDistribution::PrintReportClick);
    connect(CloseAction, &QAction::triggered, this, &QDialog::close);
    connect(HelpAction, &QAction::triggered, this, &TShowDistribution::HelpClick);
}

TShowDistribution::~TShowDistribution() = default;

void TShowDistribution::showEvent(QShowEvent* event)
{
    // Runs on the first show after construction or after a close has reset activated_. The surface
    // stays blank until the report is run.
    if (!activated_) {
        activated_ = true;
        ScrollTimer->stop();
        suppressed_ = true;
        FillAssumptions();
        AssumptionsGroupBox->show();
        RunBtn->show();
        FitOnScreen(this);
    }
    QDialog::showEvent(event);
}

void TShowDistribution::FillAssumptions()
{
    const Preferences& p = ctx_.state.Prefs;
    // Hours are the first two characters and minutes the two starting at index 3. For example,
    // "08:30" gives "08" and "30", and a setting of three characters or fewer leaves the minutes
    // empty.
    auto fill = [](QLineEdit* hours, QLineEdit* minutes, const std::string& setting) {
        hours->setText(ToQt(setting.substr(0, std::min<std::size_t>(2, setting.size()))));
        minutes->setText(ToQt(setting.size() > 3 ? setting.substr(3, 2) : std::string()));
    };
    fill(OvrStyHrs, OvrStyMins, p.OVERNITEHOURS);
    fill(SleepHrs, SleepMins, p.SLEEPTIME);
    fill(DVStyHrs, DVStyMins, p.DAYVISITHOURS);
    fill(NapHrs, NapMins, p.NAPTIME);
    distribution_.RebuildAssumedTexts();
}

void TShowDistribution::ChangeAssumptionsClick()
{
    // The assumptions are refilled whether or not preferences were shown or changed.
    if (services_.ShowPreferences)
        services_.ShowPreferences();
    FillAssumptions();
}

// The width is at least 1. The font is measured with the surface's metrics, and the height is
// ScreenHeight, for example 176 × 20 = 3520 when L is 20.
void TShowDistribution::FitPage()
{
    const int width = std::max(Scroller->viewport()->width(), 1);
    const int L = FitFontHeight(width, [this](std::string_view text, int height) {
        return QFontMetrics(ReportFont(height), surface_).horizontalAdvance(ToQt(text));
    });
    pageWidth_ = width;
    pageHeight_ = ScreenHeight(L);
    surface_->setFixedSize(pageWidth_, pageHeight_);
    DummyPanel->move(pageWidth_ - 2, pageHeight_ - 2);
}

void TShowDistribution::RunBtnClick()
{
    // The window takes the whole available screen area.
    setGeometry(ScreenArea(this));
    AssumptionsGroupBox->hide();
    RunBtn->hide();
    Scroller->show();
    // Activating the layout first gives the viewport its new width before FitPage measures it.
    layout()->activate();
    FitPage();
    Scroller->verticalScrollBar()->setValue(0);
    Scroller->horizontalScrollBar()->setValue(0);
    FileMenu->setEnabled(true);
    suppressed_ = false;
    surface_->update();
    // Set last: resizeEvent refits the page only once this is true.
    run_ = true;
}

void TShowDistribution::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (run_)
        FitPage();
}

void TShowDistribution::PaintPage(QPainter& painter, int width, int height)
{
    // Every paint builds fresh input with the current time, and DrawHourlyScreen repeats the
    // screen run each time.
    HourlyPageInput input{ctx_.state, distribution_, ctx_.state.ClientName, GeneratedLine(services_.Now())};
    DrawHourlyScreen(painter, width, height, input);
}

bool TShowDistribution::InUpperZone() const
{
    // Between 20 and 100 pixels below the dialog's top, excluding both bounds.
    return mouseY_ > 20 && mouseY_ < 100;
}

bool TShowDistribution::InLowerZone() const
{
    return mouseY_ > height() - 100;
}

void TShowDistribution::MouseMovedTo(int y)
{
    mouseY_ = y;
    // The timer starts on entering a zone and is not restarted while it runs, so moving inside a
    // zone keeps the 100 ms rhythm.
    if (InUpperZone() || InLowerZone()) {
        if (!ScrollTimer->isActive())
            ScrollTimer->start();
    } else {
        ScrollTimer->stop();
    }
}

// Scrolls 20 pixels per tick. The scroll bar clamps its own range, and the timer stops itself if
// the last recorded position is outside both zones.
void TShowDistribution::ScrollTimerTick()
{
    QScrollBar* bar = Scroller->verticalScrollBar();
    if (InUpperZone())
        bar->setValue(bar->value() - 20);
    else if (InLowerZone())
        bar->setValue(bar->value() + 20);
    else
        ScrollTimer->stop();
}

void TShowDistribution::HelpClick()
{
    ctx_.ShowHelp("html/cale46t0.htm");
}

void TShowDistribution::PrintReportClick()
{
    // Suppressing keeps a repaint during the dialogs and the print from starting a screen run. The
    // repaint at the end restores the screen view.
    suppressed_ = true;
    PrintRequest request;
    request.JobTitle = "Hourly Distribution Report";
    request.PdfName = ReportPdfName(ctx_.state.ClientName, "Hourly Distribution");
    const PrintTarget target = services_.print.ChoosePrintTarget(printer_, request);
    if (target != PrintTarget::Cancelled) {
        printer_.setPageOrientation(QPageLayout::Portrait);
        HourlyPageInput input{ctx_.state, distribution_, ctx_.state.ClientName,
                              GeneratedLine(services_.Now())};
        if (target == PrintTarget::ImageFiles) {
            // Nothing is saved when no destination is chosen. Without a failure both pages were
            // written, so Written holds two paths.
            if (ChooseImageDestination(ctx_, services_.files, services_.formats)) {
                const SavedImages saved =
                    SaveHourlyImages(input, ctx_.ClientFolder, FormatOrJpeg(ctx_.state));
                if (saved.Failed)
                    ctx_.prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
                else
                    ctx_.prompter.Show(
                        PromptKind::Information,
                        HourlyImagesSavedMessage(PathText(saved.Written[0]), PathText(saved.Written[1])));
            }
        } else {
            printer_.setDocName(QStringLiteral("Hourly Distribution Report"));
            PrintJob job(printer_, ctx_.prompter);
            QPainter painter;
            if (job.Begin(painter)) {
                PaintHourlyDocument(painter, job.Device(), input);
                job.End(painter);
            }
        }
    }
    suppressed_ = false;
    surface_->update();
}

void TShowDistribution::done(int result)
{
    // The closing sequence runs once for this window, because closing_ is never cleared.
    if (!closing_) {
        closing_ = true;
        ScrollTimer->stop();
        if (run_)
            distribution_.RunScreen(); // the list as the window shows it, also right after printing
        CloseHourlyReport(ctx_.state, ctx_.prompter, run_, distribution_, [this] {
            TShowErrors errors(ctx_, services_, distribution_.ErrorList, this);
            errors.exec();
        });
        run_ = false;
        activated_ = false;
        suppressed_ = false;
        ctx_.Refresh();
    }
    QDialog::done(result);
}

// The window is modal and lives on the stack, so each call builds a new distribution from the
// current state.
void ShowHourlyReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent, bool hideSleepAndNap)
{
    TShowDistribution window(ctx, services, parent, hideSleepAndNap);
    window.exec();
}

} // namespace hs
