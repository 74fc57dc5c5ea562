/*
 * Edits a client's list of away activities and turns it into the quality time summary, preview and
 * printout. TComputeQuality keeps the working list as text in a six-column grid and rebuilds
 * entries from it by writing each row in stored form and parsing that back, so the grid and
 * ctx_.state.Exclusions compare through the same parser. "Check Away Times" computes the figures
 * from the calendar and the grid rows, hands both to the TPrintQuality it owns, and opens that
 * summary only when the check passes. The summary previews both pages through TPreviewQuality, or
 * prints them or saves them as images. Closing the away dialog asks to save only when the grid
 * differs from the stored list.
 */
#include "reports/quality_time_window.h"

#include "core/lifecycle.h"
#include "platform/step_field.h"
#include "platform/text_codec.h"
#include "prefs/user_initialize.h"
#include "reports/hourly_page.h"
#include "reports/pie_page_painter.h"
#include "reports/pie_report_opening.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace hs {

namespace {

// The digits of a day field; nothing when it holds anything else (also when it is empty).
std::optional<int> DayNumber(const QString& text)
{
    const std::string s = text.toStdString();
    // Empty text, anything but digits, or more than six characters gives nothing, so "" and "12a"
    // both fail. Six digits stay below 1,000,000, which always fits in int, so the result of
    // from_chars need not be checked.
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    int value = 0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

QString TwoDigits(int value)
{
    // Pads to at least two digits without cutting: 7 gives "07" and 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// The summary.

TPrintQuality::TPrintQuality(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), printer_(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("PrintQuality"));
    setWindowTitle(QStringLiteral("Check before Printing"));
    ClearFormatChoice(ctx_.state);
    auto* outer = new QVBoxLayout(this);
    AddSummaryHeading(outer, this, QStringLiteral("Quality Time Summary"));
    YearLabel = NamedLabel(this, "YearLabel");
    YearLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(YearLabel);

    // The formula notes stand out in the colour of an active title bar.
    QPalette notePalette = palette();
    notePalette.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::Highlight));
    const auto note = [&](QWidget* panel, const char* name, const char* text) {
        QLabel* label = NamedLabel(panel, name);
        label->setText(QString::fromLatin1(text));
        label->setPalette(notePalette);
        label->setWordWrap(true);
        return label;
    };
    struct Row
    {
        const char* caption;
        const char* value;
    };
    // Builds one parent's panel: a bold title row with the parent's name, then one caption and
    // value row per entry. Each value label is registered in values_ under its object name so
    // SetFigures can find it. The formula note spans both columns right after the row whose index
    // equals noteAfter, so 2 puts the custodial note under "Quality Time Hours (Sub-Total)" and 7
    // puts the non-custodial note under its sub-total row.
    const auto panel = [&](const char* title, QLabel*& nameLabel, const char* nameLabelName,
                           std::initializer_list<Row> rows, int noteAfter, QLabel*& noteLabel,
                           const char* noteName, const char* noteText) {
        auto* box = new QGroupBox(this);
        auto* grid = new QGridLayout(box);
        grid->setColumnStretch(1, 1);
        nameLabel = NamedLabel(box, nameLabelName);
        auto* titleLabel = new QLabel(QString::fromLatin1(title), box);
        QFont bold = titleLabel->font();
        bold.setBold(true);
        titleLabel->setFont(bold);
        nameLabel->setFont(bold);
        int r = 0;
        grid->addWidget(titleLabel, r, 0);
        grid->addWidget(nameLabel, r++, 1);
        int index = 0;
        for (const Row& row : rows) {
            grid->addWidget(new QLabel(QString::fromLatin1(row.caption), box), r, 0);
            QLabel* value = NamedLabel(box, row.value);
            values_[row.value] = value;
            grid->addWidget(value, r++, 1);
            // A noteAfter past the last row index adds no note.
            if (index++ == noteAfter) {
                noteLabel = note(box, noteName, noteText);
                grid->addWidget(noteLabel, r++, 0, 1, 2);
            }
        }
        // The stretch row below the last one keeps the rows packed at the top of the box.
        grid->setRowStretch(r, 1);
        return box;
    };
    auto* panels = new QHBoxLayout;
    panels->addWidget(panel("Custodial Parent:  ", CustodialParentNameLbl, "CustodialParentNameLbl",
                            {{"Total Time:", "CustSubTotalTime"},
                             {"Total Sleep Time:", "CustTotSleep"},
                             {"Quality Time Hours (Sub-Total):", "CustSubTotal"},
                             {"Total Custodial Away Time:", "CustAway"},
                             {"Total Quality Time Hours:", "CusttotQual"},
                             {"Quality Time:", "CustQualTime"}},
                            2, CustFormulaNote, "CustFormulaNote", "(Total Time - Total Sleep Time)"),
                      1);
    panels->addWidget(panel("Non-Custodial Parent:  ", NonCustodialParentNameLbl, "NonCustodialParentNameLbl",
                            {{"Total Time:", "NonCustTotalTime"},
                             {"Total Number of Overnight Stays:", "TotalOvrNiteStays"},
                             {"Total Overnight Stay Time:", "TotalOvrNiteTime"},
                             {"Total Overnight Sleep + Nap Time:", "TotalOvrNiteSleep"},
                             {"Total Number of Day Visits:", "TotalDayVisits"},
                             {"Total Day Visit Time:", "TotalDayVisitTime"},
                             {"Total Day Visit Nap Time:", "TotalDayVisitSleep"},
                             {"Quality Time Hours (Sub-total):", "SubTotalQualityTime"},
                             {"Total Non-Custodial Away Time:", "NonCustAway"},
                             {"Total Quality Time Hours:", "NonCustTotQual"},
                             {"Quality Time:", "NonCustQualTime"}},
                            7, NonCustFormulaNote, "NonCustFormulaNote",
                            "(OvernightStayTime + DayVisitTime - OvernightSleepTime - DayVisitNapTime)"),
                      1);
    outer->addLayout(panels);

    auto* buttons = new QHBoxLayout;
    PreviewBtn = new QPushButton(QStringLiteral("&Preview Quality Time Report"), this);
    PrintBtn = new QPushButton(QStringLiteral("P&rint Quality Time Report"), this);
    PrintFormBtn = new QPushButton(QStringLiteral("Print &Form"), this);
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    PreviewBtn->setToolTip(QStringLiteral("Look at both pages of the report before printing"));
    PrintBtn->setToolTip(QStringLiteral("Print both pages, or save them as pictures"));
    PrintFormBtn->setToolTip(QStringLiteral("Print this summary form, or save it as a picture"));
    for (QPushButton* b : {PreviewBtn, PrintBtn, PrintFormBtn, CloseBtn})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    connect(PreviewBtn, &QPushButton::clicked, this, &TPrintQuality::PreviewClick);
    connect(PrintBtn, &QPushButton::clicked, this, &TPrintQuality::PrintClick);
    connect(PrintFormBtn, &QPushButton::clicked, this, &TPrintQuality::PrintFormClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    resize(752, 458);
}

// Gives null for a name no panel registered, which SetFigures then skips.
QLabel* TPrintQuality::Value(const std::string& name) const
{
    const auto it = values_.find(name);
    return it == values_.end() ? nullptr : it->second;
}

// The figures and the activity rows are kept for Input, so the preview and the printout show what
// was last checked, not the stored list.
void TPrintQuality::SetFigures(const QualityTimeFigures& figures, std::vector<AwayTimeEntry> activities)
{
    figures_ = figures;
    activities_ = std::move(activities);
    for (const auto& [name, text] : QualityLabelTexts(figures_))
        if (QLabel* label = Value(name))
            label->setText(ToQt(text));
}

// Names and the year range are set again on every showing, because preferences and counters can
// change between checks. The range covers only the months of QualityPeriodOf, which leaves out a
// year without counted marks.
void TPrintQuality::showEvent(QShowEvent* event)
{
    const CalendarState& s = ctx_.state;
    CustodialParentNameLbl->setText(ToQt(s.Prefs.CUSTODIALNAME));
    NonCustodialParentNameLbl->setText(ToQt(s.Prefs.NONCUSTODIALNAME));
    const QualityPeriod period = QualityPeriodOf(s.Counters);
    YearLabel->setText(ToQt(YearRangeText(s, period.FirstMonth, period.LastMonth)));
    QDialog::showEvent(event);
}

QualityPageInput TPrintQuality::Input(bool preview) const
{
    QualityPageInput in = QualityPageInputOf(ctx_.state, figures_, GeneratedLine(services_.Now()), preview);
    // CheckClick passes the grid rows here, so the pages list those rows even when they were never
    // saved.
    in.Activities = activities_; // the rows that were checked, saved or not
    return in;
}

void TPrintQuality::PreviewClick()
{
    // Nothing opens until both parent names are set.
    if (!ParentNamesSet(ctx_.state.Prefs, ctx_.prompter))
        return;
    // The constructor already draws page 1, which fills LeftOffActivities, so the notice about
    // rows left off comes before the preview shows.
    TPreviewQuality preview(Input(true), PreviewWidth(*this), this);
    ShowActivitiesLeftOff(ctx_.prompter, preview.LeftOffActivities());
    preview.exec();
}

void TPrintQuality::PrintClick()
{
    if (!ParentNamesSet(ctx_.state.Prefs, ctx_.prompter))
        return;
    PrintRequest request;
    request.JobTitle = "Calendar " + ctx_.state.ClientName;
    request.PdfName = ReportPdfName(ctx_.state.ClientName, "Quality Time");
    request.MinPage = 1;
    request.MaxPage = 2;
    // The print dialog offers only pages 1 to 2.
    printer_.setFromTo(1, 2);
    const PrintTarget target = ChooseSummaryTarget(ctx_, services_.print, printer_, request);
    if (target == PrintTarget::Cancelled)
        return;
    QualityPageInput input = Input(false);
    if (target == PrintTarget::ImageFiles) {
        const std::optional<ImageFormat> format = ChooseSummaryImages(ctx_, services_.files, services_.formats);
        if (!format)
            return;
        const PieImages saved = SaveQualityImages(input, ctx_.ClientFolder, *format);
        ShowActivitiesLeftOff(ctx_.prompter, saved.LeftOffActivities);
        if (saved.Failed) {
            ctx_.prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
            return;
        }
        // Image output writes one file per page; the message names Written[0] and Written[1].
        ctx_.prompter.Show(PromptKind::Information, "Quality Time Report has been saved to file\n\r" +
                                                        PathText(saved.Written[0]) + "\n" + "\r" + "And " +
                                                        "\n" + "\r" + PathText(saved.Written[1]));
        return;
    }
    // When custom colours are set and the colour-printer question is declined, only this
    // printout's input falls back to the default colours; the preferences are not changed.
    if (!UsesDefaultColours(ctx_.state.Prefs) && !services_.AskColorPrinter())
        UseDefaultColours(input);
    // "All pages" leaves the range at 0 to 0.
    const int first = printer_.fromPage() >= 1 ? std::min(printer_.fromPage(), 2) : 1;
    const int last = printer_.toPage() >= 1 ? std::clamp(printer_.toPage(), first, 2) : 2;
    std::vector<std::string> leftOff;
    // The painting callback fills leftOff, which is reported only when printing went through.
    const bool printed = PrintSummaryPages(ctx_, printer_, [&](QPainter& painter, QPagedPaintDevice& device) {
        leftOff = PaintQualityDocument(painter, device, input, first, last);
    });
    if (printed)
        ShowActivitiesLeftOff(ctx_.prompter, leftOff);
}

void TPrintQuality::PrintFormClick()
{
    // The summary form itself is printed or saved by the shared form printer, independent of the
    // report pages.
    PrintForm(*this, FormKind::QualityTime, ctx_, printer_, services_.print, services_.files,
              services_.formats);
}

// ---------------------------------------------------------------------------------------------------------
// The preview.

TPreviewQuality::TPreviewQuality(const QualityPageInput& input, int width, QWidget* parent)
    : QDialog(parent), input_(input), width_(width), height_(PreviewPageHeight(width))
{
    setObjectName(QStringLiteral("PreviewQuality"));
    const PreviewBody body = AddPreviewBody(*this, QStringLiteral("&Continue"), true);
    layout()->setContentsMargins(0, 0, 0, 0);
    Scroller = body.Scroller;
    Image = body.Image;
    ContinueBtn = body.ContinueBtn;
    Scroller->setWidget(body.Content);
    connect(ContinueBtn, &QPushButton::clicked, this, &TPreviewQuality::ContinueClick);
    // Drawing page 1 in the constructor makes leftOff_ ready before exec, which PreviewClick
    // relies on.
    DrawPage(1);
    SizePreview(*this, width_);
}

void TPreviewQuality::DrawPage(int page)
{
    page_ = page;
    setWindowTitle(QStringLiteral("Previewing Quality Time Report Page %1 of 2").arg(page));
    // Each page is drawn on a fresh white surface, so nothing from page 1 shows through on page 2.
    QImage surface(width_, height_, QImage::Format_RGB32);
    surface.fill(Qt::white);
    {
        // The painter lives in this block so it is destroyed, and painting finished, before the
        // surface becomes a pixmap.
        QPainter painter(&surface);
        const PieLayout layout = DrawQualityPage(painter, width_, height_, page, input_);
        // Only page 1 decides which activities are left off.
        if (page == 1)
            leftOff_ = layout.LeftOffActivities;
    }
    Image->setPixmap(QPixmap::fromImage(surface));
    // A newly drawn page starts at its top.
    Scroller->verticalScrollBar()->setValue(0);
}

// The first click shows page 2 and renames the button "Exit"; the click on page 2 closes the
// preview.
void TPreviewQuality::ContinueClick()
{
    if (page_ == 2) {
        accept();
        return;
    }
    ContinueBtn->setText(QStringLiteral("Exit"));
    DrawPage(2);
}

// ---------------------------------------------------------------------------------------------------------
// The away times dialog.

namespace {

// The column order matches the cells InsertRow writes and the field order of the stored form.
const char* const kGridHeadings[] = {"Activity Name",  "Daily Hrs.",         "Total Days",
                                     "Custodial Days", "Non-Custodial Days", "Add Nap"};

void AddCaption(QGridLayout* grid, QWidget* entry, const char* text, int row, int column)
{
    grid->addWidget(new QLabel(QString::fromLatin1(text), entry), row, column);
}

QLineEdit* SmallField(QWidget* entry, const char* name, int chars, bool readOnly)
{
    auto* field = new QLineEdit(entry);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(chars);
    field->setReadOnly(readOnly);
    field->setAlignment(Qt::AlignRight);
    // The field is as wide as four zeros plus a 12-pixel margin, whatever its length limit.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return field;
}

UpDownButtons* FieldSpin(QWidget* entry, const char* name)
{
    auto* buttons = new UpDownButtons(entry);
    buttons->setObjectName(QString::fromLatin1(name));
    // Tab moves from field to field; the arrows are for the mouse.
    buttons->UpButton()->setFocusPolicy(Qt::NoFocus);
    buttons->DownButton()->setFocusPolicy(Qt::NoFocus);
    return buttons;
}

} // namespace

// The summary is created once as a child, so its figures and activities remain between checks
// until the next check replaces them.
TComputeQuality::TComputeQuality(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services),
      summary_(std::make_unique<TPrintQuality>(ctx, services, this))
{
    setObjectName(QStringLiteral("ComputeQuality"));
    setWindowTitle(QStringLiteral("Away Times"));
    auto* outer = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("Away activities (school, day care...) are not counted as quality "
                                  "time of the parent they fall to."),
                   this);
    outer->addWidget(intro);
    outer->addWidget(BuildGrid(), 1);
    outer->addWidget(BuildEntryFields());
    outer->addLayout(BuildButtons());
    // The fields start from a default AwayTimeEntry: an empty name, 00:00, zero days and no nap.
    ResetFields();
}

QTableWidget* TComputeQuality::BuildGrid()
{
    Exclusions = new QTableWidget(0, 6, this);
    Exclusions->setObjectName(QStringLiteral("Exclusions"));
    QStringList headings;
    for (const char* h : kGridHeadings)
        headings << QString::fromLatin1(h);
    Exclusions->setHorizontalHeaderLabels(headings);
    Exclusions->verticalHeader()->hide();
    Exclusions->setSelectionBehavior(QAbstractItemView::SelectRows);
    Exclusions->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows cannot be edited in place; they change only through the entry fields and the buttons.
    Exclusions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen with the arrows; Tab goes on to the next control.
    Exclusions->setTabKeyNavigation(false);
    Exclusions->setMinimumSize(680, 200);
    SizeColumns();
    return Exclusions;
}

QGroupBox* TComputeQuality::BuildEntryFields()
{
    auto* entry = new QGroupBox(QStringLiteral("Away Activity"), this);
    auto* grid = new QGridLayout(entry);
    AddCaption(grid, entry, "Activity Name", 0, 0);
    AwayActivity = new QLineEdit(entry);
    AwayActivity->setObjectName(QStringLiteral("AwayActivity"));
    AwayActivity->setMaxLength(static_cast<int>(kMaxActivityName));
    // The name field is at least as wide as 28 "x" characters.
    AwayActivity->setMinimumWidth(
        AwayActivity->fontMetrics().horizontalAdvance(QString(28, QLatin1Char('x'))));
    grid->addWidget(AwayActivity, 1, 0);
    AddCaption(grid, entry, "Daily Hrs.", 0, 1);
    grid->addLayout(BuildDailyTime(entry), 1, 1);
    AddDayColumn(grid, "Total Days", 2, AwayDays, "AwayDays", AwayDaysSpin, "AwayDaysSpin");
    AddDayColumn(grid, "Custodial Days", 3, AwayCustDays, "AwayCustDays", AwayCustDaysSpin, "AwayCustDaysSpin");
    AddDayColumn(grid, "Non-Custodial Days", 4, AwayNonCustDays, "AwayNonCustDays", AwayNonCustDaysSpin,
                 "AwayNonCustDaysSpin");
    AddNapTime = new QCheckBox(QStringLiteral("Add Nap Time"), entry);
    AddNapTime->setObjectName(QStringLiteral("AddNapTime"));
    AddNapTime->setToolTip(QStringLiteral("Tick when the child also naps during this activity"));
    grid->addWidget(AddNapTime, 1, 5);
    grid->setColumnStretch(0, 1);
    // Leaving the name field is checked in eventFilter.
    AwayActivity->installEventFilter(this);
    connect(AwayActivity, &QLineEdit::textEdited, this, [this](const QString& text) {
        // textEdited fires only for user edits, not for setText. The notice appears once the text
        // reaches 50 characters, the length limit set above, so typing the 50th character shows
        // it.
        if (static_cast<std::size_t>(text.size()) > kMaxActivityName - 1)
            ctx_.prompter.Show(PromptKind::Information, kActivityNameLengthNotice);
    });
    return entry;
}

// The daily time: hours and minutes, each with its up/down buttons.
QHBoxLayout* TComputeQuality::BuildDailyTime(QWidget* entry)
{
    // Both fields are read-only; their values change only through MakeStepField and the up/down
    // buttons.
    AwayHrs = SmallField(entry, "AwayHrs", 2, true);
    AwayMins = SmallField(entry, "AwayMins", 2, true);
    AwayHrsSpin = FieldSpin(entry, "AwayHrsSpin");
    AwayMinsSpin = FieldSpin(entry, "AwayMinsSpin");
    auto* time = new QHBoxLayout;
    time->setSpacing(2);
    time->addWidget(AwayHrs);
    time->addWidget(AwayHrsSpin);
    time->addWidget(new QLabel(QStringLiteral(":"), entry));
    time->addWidget(AwayMins);
    time->addWidget(AwayMinsSpin);
    connect(AwayHrsSpin, &UpDownButtons::stepped, this, [this](bool up) { StepTime(true, up); });
    connect(AwayMinsSpin, &UpDownButtons::stepped, this, [this](bool up) { StepTime(false, up); });
    // Typed digits, Up and Down work as in a spin box; a time out of range cannot be typed.
    for (const bool hours : {true, false})
        MakeStepField(hours ? AwayHrs : AwayMins, stepGuard_,
                      {.accepts =
                           [this, hours](int value) {
                               // The typed value is checked together with the other field, so
                               // hours of 24 are refused while the minutes are 30, as
                               // AwayDailyFits allows 00:00 to 24:00.
                               return hours ? AwayDailyFits(value, AwayMins->text().toInt())
                                            : AwayDailyFits(AwayHrs->text().toInt(), value);
                           },
                       .step = [this, hours](bool up) { StepTime(hours, up); },
                       .typed = {}});
    return time;
}

// One column of day counts: its caption, its field and the field's up/down buttons.
void TComputeQuality::AddDayColumn(QGridLayout* grid, const char* caption, int column, QLineEdit*& field,
                                   const char* name, UpDownButtons*& buttons, const char* buttonsName)
{
    // The grid was created on the entry group box, so its parent widget is that box.
    QWidget* entry = grid->parentWidget();
    AddCaption(grid, entry, caption, 0, column);
    // Three characters let 999 be typed; the buttons keep to 0..kMaxAwayDays.
    field = SmallField(entry, name, 3, false);
    buttons = FieldSpin(entry, buttonsName);
    auto* box = new QHBoxLayout;
    box->setSpacing(2);
    box->addWidget(field);
    box->addWidget(buttons);
    grid->addLayout(box, 1, column);
    // Leaving each day field runs LeaveDayField through eventFilter.
    field->installEventFilter(this);
    // The lambda copies the field pointer, so each column's buttons step only their own field.
    connect(buttons, &UpDownButtons::stepped, this, [this, f = field](bool up) { StepDays(f, up); });
}

QHBoxLayout* TComputeQuality::BuildButtons()
{
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // Without auto-default, pressing Enter in a field does not click whichever button last had
        // focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    AddBtn = button("&Add To List", "AddBtn");
    ModifyBtn = button("Modify Selection", "ModifyBtn");
    DeleteBtn = button("&Delete Selection", "DeleteBtn");
    buttons->addStretch();
    CheckBtn = button("Chec&k Away Times", "CheckBtn");
    HelpBtn = button("&Help", "HelpBtn");
    CloseBtn = button("&Close", "CloseBtn");
    connect(AddBtn, &QPushButton::clicked, this, &TComputeQuality::AddClick);
    connect(ModifyBtn, &QPushButton::clicked, this, &TComputeQuality::ModifyClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TComputeQuality::DeleteClick);
    connect(CheckBtn, &QPushButton::clicked, this, &TComputeQuality::CheckClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TComputeQuality::HelpClick);
    // Close rejects; done() still asks about saving, whether the dialog is accepted or rejected.
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

// Defined here, where TPrintQuality is a complete type, as the unique_ptr that owns the summary
// needs for its deleter.
TComputeQuality::~TComputeQuality() = default;

void TComputeQuality::SizeColumns()
{
    QHeaderView* header = Exclusions->horizontalHeader();
    // The name column takes the width the five narrower columns leave over.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 6; ++c)
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

void TComputeQuality::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring a minimised window, keeps the grid. Only a show that
    // the program triggers reloads it from the stored list and shows the period notes.
    if (event->spontaneous())
        return;
    LoadGrid();
    AwayActivity->setFocus();
    ShowNotes();
}

void TComputeQuality::ShowNotes()
{
    // One warning for each year left out of the quality period; none when every year counts.
    for (const std::string& note : QualityPeriodNotes(ctx_.state.Counters))
        ctx_.prompter.Show(PromptKind::Warning, note);
}

void TComputeQuality::LoadGrid()
{
    // Reloading discards grid rows that were not saved and ends any pending modify.
    Exclusions->setRowCount(0);
    const std::vector<AwayTimeEntry> entries = ParseAwayTimeEntries(ctx_.state.Exclusions);
    for (std::size_t i = 0; i < entries.size(); ++i)
        InsertRow(static_cast<int>(i), entries[i]);
    modifying_.reset();
    ModifyBtn->setText(QStringLiteral("Modify Selection"));
    AddBtn->setEnabled(true);
    DeleteBtn->setEnabled(true);
    ResetFields();
}

void TComputeQuality::InsertRow(int row, const AwayTimeEntry& e)
{
    Exclusions->insertRow(row);
    // Dates are not stored: the nap flag shows as "Yes" or "No", and Entries turns those back into
    // "True" or "False".
    const QString cells[] = {ToQt(e.Name),
                             ToQt(e.Daily),
                             QString::number(e.TotalDays),
                             QString::number(e.CustodialDays),
                             QString::number(e.NonCustodialDays),
                             e.AddNap ? QStringLiteral("Yes") : QStringLiteral("No")};
    for (int c = 0; c < 6; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        // Every column except the name is centred.
        if (c > 0)
            item->setTextAlignment(Qt::AlignCenter);
        Exclusions->setItem(row, c, item);
    }
}

// Each row becomes a stored line such as "School,06:30,180,120,60,True" and is parsed back. Day
// text that is not a number therefore reads as 0, exactly as it would from the client file. Every
// cell exists because InsertRow fills all six.
std::vector<AwayTimeEntry> TComputeQuality::Entries() const
{
    std::vector<AwayTimeEntry> entries;
    for (int r = 0; r < Exclusions->rowCount(); ++r) {
        std::string stored;
        for (int c = 0; c < 6; ++c) {
            const QString text = Exclusions->item(r, c)->text();
            stored += c < 5 ? FromQt(text) + "," : (text == QLatin1String("Yes") ? "True" : "False");
        }
        entries.push_back(ParseAwayTimeEntry(stored));
    }
    return entries;
}

bool TComputeQuality::ListChanged() const
{
    // Order counts: the same entries in a different order differ from the stored list and count as
    // a change.
    return Entries() != ParseAwayTimeEntries(ctx_.state.Exclusions);
}

std::optional<int> TComputeQuality::SelectedRow() const
{
    const QList<QTableWidgetItem*> selected = Exclusions->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // With single-row selection, every selected item is in the same row, so the first one gives
    // it.
    return selected.front()->row();
}

AwayTimeEntry TComputeQuality::FieldsEntry() const
{
    AwayTimeEntry e;
    e.Name = FromQt(AwayActivity->text());
    // A field still being typed in counts with the digits it holds.
    e.Daily = FromQt(TwoDigits(AwayHrs->text().toInt()) + QLatin1Char(':') + TwoDigits(AwayMins->text().toInt()));
    e.TotalDays = DayNumber(AwayDays->text()).value_or(0);
    e.CustodialDays = DayNumber(AwayCustDays->text()).value_or(0);
    e.NonCustodialDays = DayNumber(AwayNonCustDays->text()).value_or(0);
    e.AddNap = AddNapTime->isChecked();
    return e;
}

// The daily text is taken as hh:mm: "07:05" puts "07" in the hours field and "05" in the minutes
// field.
void TComputeQuality::LoadFields(const AwayTimeEntry& e)
{
    AwayActivity->setText(ToQt(e.Name));
    const QString daily = ToQt(e.Daily);
    AwayHrs->setText(daily.left(2));
    AwayMins->setText(daily.mid(3, 2));
    AwayDays->setText(QString::number(e.TotalDays));
    AwayCustDays->setText(QString::number(e.CustodialDays));
    AwayNonCustDays->setText(QString::number(e.NonCustodialDays));
    AddNapTime->setChecked(e.AddNap);
}

void TComputeQuality::ResetFields()
{
    LoadFields(AwayTimeEntry{});
}

bool TComputeQuality::LeaveName()
{
    if (!AwayActivity->text().contains(QLatin1Char(',')))
        return true;
    // The focus goes back to the name, so the comma has to be removed before leaving it.
    ctx_.prompter.Show(PromptKind::Error, kActivityCommaMessage);
    AwayActivity->setFocus();
    return false;
}

// Fills in the other side of the split: with 180 total days, leaving the custodial field at 120
// sets the non-custodial field to 60. Custodial or non-custodial days above the total are refused,
// and the focus stays in the field.
bool TComputeQuality::LeaveDayField(QLineEdit* field)
{
    // An emptied field counts as 0 and says so.
    if (field->text().isEmpty())
        field->setText(QStringLiteral("0"));
    const std::optional<int> value = DayNumber(field->text());
    if (!value) {
        ctx_.prompter.Show(PromptKind::Error, kIllegalNumberMessage);
        field->setFocus();
        return false;
    }
    // Leaving the total field changes neither of the other two.
    if (field == AwayDays)
        return true;
    const int total = DayNumber(AwayDays->text()).value_or(0);
    // With no total yet, or a zero in the field being left, nothing is cross-checked or filled in.
    if (total <= 0 || *value <= 0)
        return true;
    const bool custodial = field == AwayCustDays;
    if (*value > total) {
        ctx_.prompter.Show(PromptKind::Error,
                           custodial ? "Number of Custodial days is greater than total days."
                                     : "Number of Non-Custodial days is greater than total days.");
        field->setFocus();
        return false;
    }
    (custodial ? AwayNonCustDays : AwayCustDays)->setText(QString::number(total - *value));
    return true;
}

bool TComputeQuality::eventFilter(QObject* watched, QEvent* event)
{
    // checking_ stops nested checks: the message box and setFocus move the focus and raise further
    // FocusOut events while a check is still running. Hidden dialogs, such as one closing, check
    // nothing.
    if (event->type() == QEvent::FocusOut && !checking_ && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A message box or menu taking the focus is not leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            checking_ = true;
            if (watched == AwayActivity)
                LeaveName();
            else if (auto* field = qobject_cast<QLineEdit*>(watched))
                LeaveDayField(field);
            checking_ = false;
        }
    }
    // The event always goes on to the base filter; the checks never block the focus change.
    return QDialog::eventFilter(watched, event);
}

void TComputeQuality::StepTime(bool hours, bool up)
{
    const int h = AwayHrs->text().toInt();
    const int m = AwayMins->text().toInt();
    const std::optional<int> next = hours ? StepAwayHours(h, m, up) : StepAwayMinutes(h, m, up);
    // A refused step leaves both fields as they are.
    if (!next)
        return;
    (hours ? AwayHrs : AwayMins)->setText(TwoDigits(*next));
}

void TComputeQuality::StepDays(QLineEdit* field, bool up)
{
    const int value = DayNumber(field->text()).value_or(0);
    // Text that is not a number steps from 0; the result stays within 0..kMaxAwayDays, so 365 up
    // stays 365 and 0 down stays 0.
    field->setText(QString::number(std::clamp(value + (up ? 1 : -1), 0, kMaxAwayDays)));
}

bool TComputeQuality::FieldsValid()
{
    // A comma would split the stored line of the client file.
    if (!LeaveName())
        return false;
    const AwayTimeEntry e = FieldsEntry();
    // Every message of the validation is shown, in order, before the result is returned.
    const EntryValidation v = ValidateAwayEntry(e);
    for (const std::string& error : v.Errors)
        ctx_.prompter.Show(PromptKind::Error, error);
    // When the daily time is 00:00, the focus goes to the hours so it can be stepped up.
    if (!v.Accepted && e.DailyMinutes() == 0)
        AwayHrs->setFocus();
    return v.Accepted;
}

void TComputeQuality::AddClick()
{
    if (!FieldsValid())
        return;
    // New entries always go at the end of the list.
    InsertRow(Exclusions->rowCount(), FieldsEntry());
    ResetFields();
}

// Works in two steps. "Modify Selection" takes the selected row out into the fields and remembers
// it with its index in modifying_. "Insert Change" then validates the fields and appends the
// edited entry at the end of the list, not at its old place.
void TComputeQuality::ModifyClick()
{
    if (modifying_) { // "Insert Change"
        if (!FieldsValid())
            return;
        // The changed entry is appended after the last row.
        const int row = Exclusions->rowCount();
        InsertRow(row, FieldsEntry());
        ResetFields();
        modifying_.reset();
        AddBtn->setEnabled(true);
        DeleteBtn->setEnabled(true);
        ModifyBtn->setText(QStringLiteral("Modify Selection"));
        Exclusions->selectRow(row);
        return;
    }
    const std::optional<int> row = SelectedRow();
    if (!row) {
        ctx_.prompter.Show(PromptKind::Information,
                           "You must click on an entry in the list before you can modify it.");
        return;
    }
    // Entries() follows the grid's row order, so the selected row indexes it directly.
    const AwayTimeEntry e = Entries()[static_cast<std::size_t>(*row)];
    if (ctx_.prompter.Ask(PromptKind::Confirmation, AwayEntryQuestion("Modify", e), BtnYes | BtnNo) != BtnYes)
        return;
    LoadFields(e);
    // While a row is out, Add and Delete are disabled, so only "Insert Change" or closing follow;
    // done() puts the row back if it is never inserted.
    Exclusions->removeRow(*row);
    modifying_ = std::make_pair(*row, e);
    AddBtn->setEnabled(false);
    DeleteBtn->setEnabled(false);
    ModifyBtn->setText(QStringLiteral("Insert Change"));
}

void TComputeQuality::DeleteClick()
{
    const std::optional<int> row = SelectedRow();
    if (!row) {
        ctx_.prompter.Show(PromptKind::Information,
                           "You must click on an entry in the list before you can delete it.");
        return;
    }
    // Entries() follows the grid's row order, so the selected row indexes it directly.
    const AwayTimeEntry e = Entries()[static_cast<std::size_t>(*row)];
    if (ctx_.prompter.Ask(PromptKind::Confirmation, AwayEntryQuestion("delete", e), BtnYes | BtnNo) != BtnYes)
        return;
    // The row leaves only the grid; the stored list changes only if done() saves.
    Exclusions->removeRow(*row);
}

void TComputeQuality::HelpClick()
{
    ctx_.ShowHelp("html/cale6bhv.htm");
}

void TComputeQuality::CheckClick()
{
    // The grid rows are checked, not the stored list, so unsaved entries count.
    const std::vector<AwayTimeEntry> entries = Entries();
    const AwayCheck check = CheckAwayTimes(QualityInputsOf(ctx_.state), entries);
    for (const std::string& error : check.Errors)
        ctx_.prompter.Show(PromptKind::Error, error);
    // The summary receives the figures even when the check fails, but it is opened only when the
    // check passes.
    summary_->SetFigures(check.Figures, entries);
    if (!check.Ok())
        return;
    // A passing check still warns when the hourly distribution report found problems on the
    // calendar.
    if (ctx_.state.HourlyReportErrors)
        ctx_.prompter.Show(PromptKind::Warning, kAwayCheckOkWithErrorsMessage);
    else
        ctx_.prompter.Show(PromptKind::Information, kAwayCheckOkMessage);
    summary_->exec();
    // The period notes repeat when the summary closes and this dialog comes back.
    ShowNotes(); // the dialog becomes active again
}

void TComputeQuality::done(int result)
{
    // An entry taken out by "Modify Selection" and never inserted goes back where it was, so that closing
    // does not lose it.
    if (modifying_) {
        // min keeps the old index within the current rows; with Add and Delete disabled while
        // modifying, the old index normally still fits.
        InsertRow(std::min(modifying_->first, Exclusions->rowCount()), modifying_->second);
        modifying_.reset();
    }
    // Only a list that differs from the stored one is a change: an entry modified and put back unchanged
    // is none.
    if (ListChanged() &&
        ctx_.prompter.Ask(PromptKind::Confirmation, "Save Changes?", BtnYes | BtnNo) == BtnYes) {
        // The grid is written back in stored form, and the client is marked as changed so it can
        // be saved.
        ctx_.state.Exclusions = StoredForms(Entries());
        ctx_.state.FileChanged = true;
    }
    QDialog::done(result);
}

void ShowQualityTimeReport(AppContext& ctx, HourlyReportServices& services, TComputeQuality& dialog)
{
    // runHourly shows the hourly distribution report under the away dialog's parent;
    // RunPieReportOpening decides whether it is called.
    const auto runHourly = [&] { ShowHourlyReport(ctx, services, dialog.parentWidget()); };
    // The away times dialog opens only when the opening checks for the quality time report pass.
    if (!RunPieReportOpening(ctx.state, ctx.prompter, PieReport::QualityTime, runHourly))
        return;
    dialog.exec();
}

} // namespace hs
