/*
 * Runs the dialog that prints the calendar as year pages, month pages or the overnight and
 * day-visit listings, either to a printer or as image files. The constructor builds the widgets
 * and wires the buttons and two single-shot timers. Activate fills range_ and the listing buttons
 * on the first showing, and ChoiceChanged keeps range_ in step with the radio buttons. A run goes
 * RunForm → ChooseTarget → ChosenRange → an optional confirmation for month pages → SaveImages or
 * PrintPages. After pages are saved or printed, EndRun fills the bar and starts a timer that
 * either clears the bar for another run or closes a single-month dialog.
 */
#include "reports/print_calendar_dialog.h"

#include "core/lifecycle.h"
#include "platform/text_codec.h"
#include "reports/calendar_pages.h"
#include "reports/hourly_page.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace hs {

namespace {

constexpr int kProgressWidth = 364;
// Advance multiplies pages done by 360/total in integer division. For 24 pages each page adds 15;
// for 7 pages each adds 51, so the bar stops at 357 until EndRun sets the full 360.
constexpr int kProgressFull = 360;

// True only when all three calendar colours equal their defaults; PrintPages skips the colour
// printer question in that case.
bool DefaultColours(const Preferences& p)
{
    return p.BACKGRNDCOL == kDefaultBackgroundColour && p.OVERNITECOL == kDefaultOvernightColour &&
           p.DAYVISITCOL == kDefaultDayVisitColour;
}

} // namespace

TPrintCalendar::TPrintCalendar(AppContext& ctx, CalendarPrintServices& services, PrintMode mode, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), mode_(mode), printer_(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("PrintCalendar"));
    setWindowTitle(mode == PrintMode::All ? QStringLiteral("Printing Calendar") : QStringLiteral("Printing Current Month"));

    auto* choices = new QGroupBox(QStringLiteral("Print"), this);
    auto* grid = new QGridLayout(choices);
    OnePage = new QRadioButton(QStringLiteral("One year per page"), choices);
    OnePage->setObjectName(QStringLiteral("OnePage"));
    TwelvePage = new QRadioButton(QStringLiteral("One month per page"), choices);
    TwelvePage->setObjectName(QStringLiteral("TwelvePage"));
    OvrChecked = new QRadioButton(QStringLiteral("OverNights (Textual Printout)"), choices);
    OvrChecked->setObjectName(QStringLiteral("OvrChecked"));
    DailyChecked = new QRadioButton(QStringLiteral("DayVisits (Textual Printout)"), choices);
    DailyChecked->setObjectName(QStringLiteral("DailyChecked"));
    Bracket = new QLabel(QStringLiteral("}  Listings of the whole calendar"), choices);
    Bracket->setObjectName(QStringLiteral("Bracket"));
    grid->addWidget(OnePage, 0, 0);
    grid->addWidget(TwelvePage, 1, 0);
    grid->addWidget(OvrChecked, 2, 0);
    grid->addWidget(DailyChecked, 3, 0);
    // The bracket label spans rows 2 and 3, beside the two listing buttons it describes.
    grid->addWidget(Bracket, 2, 1, 2, 1);

    InclHeaders = new QCheckBox(QStringLiteral("Include Header Information"), this);
    InclHeaders->setObjectName(QStringLiteral("InclHeaders"));
    // Both boxes start checked; Input reads them again at every run, so later changes apply to the
    // next run.
    InclHeaders->setChecked(true);
    InclTrailer = new QCheckBox(QStringLiteral("Include Trailer Information"), this);
    InclTrailer->setObjectName(QStringLiteral("InclTrailer"));
    InclTrailer->setChecked(true);

    PrintBtn = new QPushButton(QStringLiteral("&Print"), this);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    QuitBtn = new QPushButton(QStringLiteral("&Quit"), this);
    QuitBtn->setObjectName(QStringLiteral("QuitBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PrintBtn);
    buttons->addWidget(QuitBtn);

    ProgressBox = new QGroupBox(QStringLiteral("Progress"), this);
    auto* progressLayout = new QVBoxLayout(ProgressBox);
    PrntProg = new QProgressBar(ProgressBox);
    PrntProg->setObjectName(QStringLiteral("PrntProg"));
    PrntProg->setFixedWidth(kProgressWidth);
    PrntProg->setRange(0, kProgressFull);
    PrntProg->setTextVisible(false);
    progressLayout->addWidget(PrntProg);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choices);
    layout->addWidget(InclHeaders);
    layout->addWidget(InclTrailer);
    layout->addWidget(ProgressBox);
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    TwelvePageTimer = new QTimer(this);
    TwelvePageTimer->setSingleShot(true);
    // A month-page run starts 250 ms after the Print click, from this timer's tick, instead of
    // inside the click handler.
    TwelvePageTimer->setInterval(250);
    EnableClose = new QTimer(this);
    // The interval is set in EndRun, because it depends on the mode.
    EnableClose->setSingleShot(true);

    connect(PrintBtn, &QPushButton::clicked, this, &TPrintCalendar::PrintBtnClick);
    connect(QuitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(TwelvePageTimer, &QTimer::timeout, this, &TPrintCalendar::TwelvePageTimerTick);
    connect(EnableClose, &QTimer::timeout, this, &TPrintCalendar::EnableCloseTick);
    // toggled fires for the button turned off as well as the one turned on; acting only on "on"
    // makes ChoiceChanged run once per change.
    for (QRadioButton* b : {OnePage, TwelvePage, OvrChecked, DailyChecked})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ChoiceChanged();
        });

    // In single-month mode the form is fixed to month pages and all four choices are locked. The
    // bracket is hidden because the listings cannot be picked.
    if (mode_ == PrintMode::Single) {
        TwelvePage->setChecked(true);
        for (QRadioButton* b : {OnePage, TwelvePage, OvrChecked, DailyChecked})
            b->setEnabled(false);
        Bracket->hide();
    }
}

void TPrintCalendar::showEvent(QShowEvent* event)
{
    // Activate runs on the first showing only, so range_ and the choices survive any later
    // showing.
    if (!activated_) {
        activated_ = true;
        Activate();
    }
    QDialog::showEvent(event);
}

void TPrintCalendar::Activate()
{
    const CalendarState& s = ctx_.state;
    if (mode_ == PrintMode::Single) {
        const int month = ShownCalendarMonth(s);
        // One month gives a range whose first and last page are both the shown month's number.
        range_ = {month, month};
        setWindowTitle(ToQt(SingleMonthCaption(s)));
    } else {
        // All 24 months are the default range until a choice narrows it.
        range_ = {1, 24};
        for (QRadioButton* b : {OvrChecked, DailyChecked}) {
            // A checked auto-exclusive radio button ignores setChecked(false). Exclusivity is
            // switched off for a moment so the listing choices start unchecked.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        // A listing can be chosen only when the calendar holds marks of its kind over both years.
        OvrChecked->setEnabled(s.Counters.BothYears.Overnights > 0);
        DailyChecked->setEnabled(s.Counters.BothYears.DayVisits > 0);
    }
    PrntProg->setValue(0);
}

void TPrintCalendar::ChoiceChanged()
{
    if (mode_ == PrintMode::Single)
        return;
    // Choosing a listing leaves range_ as it was, because listings are not ranged.
    if (OnePage->isChecked())
        range_ = {1, 2};
    else if (TwelvePage->isChecked())
        range_ = {1, 24};
}

void TPrintCalendar::PrintBtnClick()
{
    // Month pages are deferred to TwelvePageTimerTick; the other forms run at once.
    if (TwelvePage->isChecked()) {
        TwelvePageTimer->start();
        return;
    }
    if (OnePage->isChecked()) {
        range_ = {1, 2};
        RunForm(CalendarForm::YearPage);
    } else if (OvrChecked->isChecked()) {
        RunForm(CalendarForm::OvernightListing);
    } else if (DailyChecked->isChecked()) {
        RunForm(CalendarForm::DayVisitListing);
    } else {
        // In the whole-calendar mode no choice is checked after Activate, so Print can be pressed
        // with nothing selected.
        ctx_.prompter.Show(PromptKind::Error, kNoSelection);
    }
}

void TPrintCalendar::TwelvePageTimerTick()
{
    RunForm(CalendarForm::MonthPage);
}

CalendarPageInput TPrintCalendar::Input(bool landscape)
{
    // The generated line takes its time from services_.Now, so a run's stamp can be fixed by
    // replacing that function.
    CalendarPageInput input{ctx_.state, ctx_.state.ClientName, GeneratedLine(services_.Now())};
    input.Header = InclHeaders->isChecked();
    input.Trailer = InclTrailer->isChecked();
    input.Landscape = landscape;
    input.SingleMonth = mode_ == PrintMode::Single;
    return input;
}

void TPrintCalendar::Advance(int done, int total)
{
    // max(total, 1) keeps a zero total from dividing by zero, and min caps the bar at 360. For
    // example, 3 of 24 pages gives 3 × 15 = 45.
    PrntProg->setValue(std::min(kProgressFull, done * (kProgressFull / std::max(total, 1))));
    // The run is long on a printer: paint the bar and keep the window drawn between pages.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPrintCalendar::RunForm(CalendarForm form)
{
    const std::optional<PrintTarget> target = ChooseTarget(form);
    if (!target)
        return;
    const PageRange range = ChosenRange(form);
    const bool toFiles = *target == PrintTarget::ImageFiles;
    // Only month pages can ask for confirmation, because they are the form that can run to many
    // pages.
    if (form == CalendarForm::MonthPage && !MonthPagesConfirmed(range, toFiles))
        return;
    if (toFiles)
        SaveImages(form, range);
    else
        PrintPages(form, range);
}

std::string TPrintCalendar::PdfReportName(CalendarForm form) const
{
    switch (form) {
    case CalendarForm::OvernightListing:
        return "Overnight Stays Listing";
    case CalendarForm::DayVisitListing:
        return "Day Visits Listing";
    case CalendarForm::YearPage:
        return "Calendar, One Year per Page";
    case CalendarForm::MonthPage:
        break;
    }
    // The single-month name indexes MonthName and MonthYear with range_.First, giving "Calendar,
    // <month name> <year>".
    if (mode_ == PrintMode::Single) {
        const auto m = static_cast<std::size_t>(range_.First);
        return "Calendar, " + ctx_.state.MonthName[m] + " " + std::to_string(ctx_.state.MonthYear[m]);
    }
    return "Calendar, One Month per Page";
}

// The whole calendar's year or month pages, whose page range the print dialog offers.
bool TPrintCalendar::Ranged(CalendarForm form) const
{
    const bool listing = form == CalendarForm::OvernightListing || form == CalendarForm::DayVisitListing;
    // Listings are never ranged, and neither is anything in single-month mode.
    return !listing && mode_ == PrintMode::All;
}

// The print dialog, offering the form's page range when the whole calendar is printed; nothing when it was
// cancelled, with the message said.
std::optional<PrintTarget> TPrintCalendar::ChooseTarget(CalendarForm form)
{
    PrintRequest request;
    request.JobTitle = "Calendar " + ctx_.state.ClientName;
    request.PdfName = ReportPdfName(ctx_.state.ClientName, PdfReportName(form));
    // The print dialog offers pages 1–2 for year pages and 1–24 for month pages.
    if (Ranged(form)) {
        request.MinPage = 1;
        request.MaxPage = form == CalendarForm::YearPage ? 2 : 24;
    }
    // Writing range_ into the printer makes the print dialog open with the prepared range.
    printer_.setFromTo(range_.First, range_.Last);
    const PrintTarget target = services_.print.ChoosePrintTarget(printer_, request);
    if (target == PrintTarget::Cancelled) {
        ctx_.prompter.Show(PromptKind::Information, kPrintCancelled);
        return std::nullopt;
    }
    return target;
}

// The pages chosen in the print dialog, else the ones prepared here.
PageRange TPrintCalendar::ChosenRange(CalendarForm form) const
{
    // fromPage() stays 0 when the print dialog set no range; range_ is then used as it stands.
    if (Ranged(form) && printer_.fromPage() > 0)
        return ClipRange(form, printer_.fromPage(), printer_.toPage());
    return range_;
}

// Many month pages are sent only after the user agrees; a refusal ends the run with its message.
bool TPrintCalendar::MonthPagesConfirmed(PageRange range, bool toFiles)
{
    // The question is asked only when AsksBeforeSending says so for this page count and target.
    // Any answer other than Yes ends the run with the aborted message.
    if (AsksBeforeSending(range.Count(), toFiles) &&
        ctx_.prompter.Ask(PromptKind::Confirmation, SendPagesQuestion(range.Count()), BtnYes | BtnNo) != BtnYes) {
        ctx_.prompter.Show(PromptKind::Information, kPrintoutAborted);
        return false;
    }
    return true;
}

void TPrintCalendar::SaveImages(CalendarForm form, PageRange range)
{
    // The stored format is cleared first, so ChosenFormat below returns only a format picked
    // during this run.
    ClearFormatChoice(ctx_.state);
    if (form == CalendarForm::MonthPage) {
        // Month pages ask for the format and then the destination. A refusal here returns without
        // a message, unlike the other forms, which show the aborted message.
        if (!ChooseFormatThenDestination(ctx_, services_.files, services_.formats))
            return;
    } else if (!ChooseImageDestination(ctx_, services_.files, services_.formats)) {
        ctx_.prompter.Show(PromptKind::Information, kImageSaveAborted);
        return;
    }
    const std::optional<ImageFormat> format = ChosenFormat(ctx_.state);
    if (!format)
        return; // the format box was closed without a choice
    // The orientation chosen in the print dialog also shapes the saved images.
    CalendarPageInput input = Input(printer_.pageLayout().orientation() == QPageLayout::Landscape);
    const CalendarImages saved = SaveCalendarImages(
        input, ctx_.ClientFolder, form, range, *format,
        [this](const std::filesystem::path& file) {
            // Yes lets the file be overwritten; Cancel or any other answer makes the callback
            // return false for that file.
            return ctx_.prompter.Ask(PromptKind::Confirmation, OverwriteQuestion(PathText(file)),
                                     BtnYes | BtnCancel) == BtnYes;
        },
        [this](int done, int total) { Advance(done, total); });
    // A failed write is reported with its path, and the run still ends through EndRun.
    if (saved.Failed)
        ctx_.prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
    EndRun();
}

void TPrintCalendar::PrintPages(CalendarForm form, PageRange range)
{
    CalendarPageInput input = Input(printer_.pageLayout().orientation() == QPageLayout::Landscape);
    // The colour question is asked only for calendar pages in non-default colours. Answering false
    // prints the default colours.
    if ((form == CalendarForm::YearPage || form == CalendarForm::MonthPage) && !DefaultColours(ctx_.state.Prefs))
        input.DefaultColours = !services_.AskColorPrinter();
    printer_.setDocName(ToQt("Calendar " + ctx_.state.ClientName));
    // The pages are drawn on the whole sheet as the printer reports it, the range chosen here.
    printer_.setPrintRange(QPrinter::AllPages);
    PrintJob job(printer_, ctx_.prompter);
    QPainter painter;
    // A printer or file that cannot be printed to is said so; the dialog stays open to try again.
    if (!job.Begin(painter))
        return;
    QPagedPaintDevice& device = job.Device();
    // The pages are worked out from the device's own width and height, the form, the range and the
    // input.
    const std::vector<int> pages = PagesOfRun(&device, device.width(), device.height(), form, range, input);
    PaintCalendarDocument(painter, device, form, pages, input, [this](int done, int total) { Advance(done, total); });
    // EndRun only follows a job that ended successfully.
    if (job.End(painter))
        EndRun();
    else
        PrntProg->setValue(0); // a PDF that could not be written shows no run

}

void TPrintCalendar::EndRun()
{
    PrntProg->setValue(kProgressFull);
    // A whole-calendar dialog waits 1 s and then clears the bar for another run; a single-month
    // dialog closes after 100 ms.
    EnableClose->setInterval(mode_ == PrintMode::All ? 1000 : 100);
    EnableClose->start();
}

void TPrintCalendar::EnableCloseTick()
{
    if (mode_ == PrintMode::All)
        PrntProg->setValue(0);
    else
        accept();
}

void TPrintCalendar::done(int result)
{
    // Both timers are stopped so a pending tick cannot start a run or call accept while the dialog
    // is closing.
    TwelvePageTimer->stop();
    EnableClose->stop();
    QDialog::done(result);
}

void ShowPrintCalendar(AppContext& ctx, CalendarPrintServices& services, PrintMode mode, QWidget* parent)
{
    // The dialog lives on the stack, and exec blocks until it closes.
    TPrintCalendar dialog(ctx, services, mode, parent);
    dialog.adjustSize();
    // The parent's screen is used, else the primary screen; with no screen the dialog is not
    // moved.
    if (QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        dialog.move(area.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    }
    dialog.exec();
}

} // namespace hs
