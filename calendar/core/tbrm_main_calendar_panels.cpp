// The main window's reason panels (reason box and default times) and its counters panel: how they are
// built, filled from the calendar and edited.
#include "tbrm_main_calendar.h"

#include "main_window_logic.h"
#include "platform/qt_time_chooser.h"
#include "platform/text_codec.h"
#include "platform/typed_reason_box.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <utility>

namespace hs {

// BuildReasonPanel builds one group box for either overnights or day visits. The box holds an
// editable reason combo and read-only start and end time boxes, each with a "..." button. It
// stores these widgets in the matching members. RefreshReasonBoxes and RefreshTimeBoxes use both
// panels' members, so both panels must be built before either refresh runs.
QWidget* TBRMMainCalendar::BuildReasonPanel(QWidget* parent, bool overnight)
{
    auto* panel = new QGroupBox(
        overnight ? QStringLiteral("Overnights Re&ason(s)") : QStringLiteral("Day Visits Re&ason(s)"), parent);
    panel->setObjectName(overnight ? QStringLiteral("OverNightsPanel") : QStringLiteral("DayVisitsPanel"));
    panel->setGeometry(156, 30, 360, 70);

    auto* reasons = new QComboBox(panel);
    reasons->setObjectName(overnight ? QStringLiteral("OverniteReasons") : QStringLiteral("DayVisitReasons"));
    reasons->setAccessibleName(overnight ? QStringLiteral("Reason of new overnight stays")
                                         : QStringLiteral("Reason of new day visits"));
    reasons->setEditable(true);
    // NoInsert stops the combo from adding typed text to its own list. The list changes only
    // through the state (AddReasonToList, ReasonBoxLeft) followed by RefreshReasonBoxes.
    reasons->setInsertPolicy(QComboBox::NoInsert);
    reasons->lineEdit()->setMaxLength(static_cast<int>(kMaxEditorReason));
    KeepTypedReason(reasons);
    // Filters are installed on both the combo and its line edit, so this window's event filter
    // sees events from either widget.
    reasons->installEventFilter(this);
    reasons->lineEdit()->installEventFilter(this);
    // textEdited fires only for user typing, not for setEditText. ReasonBoxEdited can therefore
    // rewrite the box without triggering itself again.
    connect(reasons->lineEdit(), &QLineEdit::textEdited, this,
            [this, overnight](const QString& t) { ReasonBoxEdited(overnight, t); });
    // Picking a list item stores its text straight into the state field for this panel's reason.
    connect(reasons, &QComboBox::textActivated, this, [this, overnight](const QString& t) {
        (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) = FromQt(t);
    });

    // timeBox makes a read-only edit that shows "<None>" until RefreshTimeBoxes fills it, plus a
    // tool button. The button is also kept in timeButtons_, and the pair is returned so the caller
    // can lay both out.
    auto timeBox = [&](const char* name, const QString& spoken) {
        auto* e = new QLineEdit(QStringLiteral("<None>"), panel);
        e->setObjectName(QLatin1String(name));
        e->setAccessibleName(spoken);
        e->setAccessibleDescription(QStringLiteral("Space or Enter chooses the time"));
        e->setReadOnly(true);
        // The width fits the sample text "00:00PMWW" in the window's font, plus 6 pixels.
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00PMWW")) + 6);
        e->installEventFilter(this);
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name) + QStringLiteral("Btn"));
        b->setText(QStringLiteral("..."));
        b->setToolTip(QStringLiteral("Set the default time"));
        b->setAccessibleName(QStringLiteral("Choose the ") + spoken.toLower());
        b->setFixedHeight(e->sizeHint().height());
        // The button passes its edit to DefaultTimeClick, which finds the state field by comparing
        // that pointer with the four time-box members.
        connect(b, &QToolButton::clicked, this, [this, e] { DefaultTimeClick(e); });
        timeButtons_.push_back(b);
        return std::pair{e, b};
    };
    auto [start, startBtn] = timeBox(overnight ? "OverNiteStrtTime" : "DayVisitStrtTime",
                                     overnight ? QStringLiteral("Default pickup time")
                                               : QStringLiteral("Default day visit start time"));
    auto [end, endBtn] = timeBox(overnight ? "OverNiteEndTime" : "DayVisitEndTime",
                                 overnight ? QStringLiteral("Default drop-off time")
                                           : QStringLiteral("Default day visit end time"));

    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(4);
    // Row 0 holds the reason combo across all 7 columns. Row 1 holds the start label, edit and
    // button in columns 0–2 and the end group in columns 4–6.
    grid->addWidget(reasons, 0, 0, 1, 7);
    // Only one of the two panels shows at a time, and only while the start boxes are locked: their
    // mnemonics do not meet. The start boxes' labels stay, so Alt+M stays "Start Mo.".
    auto* startLabel =
        new QLabel(overnight ? QStringLiteral("P&ickup Time:") : QStringLiteral("&Start Time:"), panel);
    startLabel->setBuddy(start);
    grid->addWidget(startLabel, 1, 0);
    grid->addWidget(start, 1, 1);
    grid->addWidget(startBtn, 1, 2);
    auto* endLabel =
        new QLabel(overnight ? QStringLiteral("Dropoff &Time:") : QStringLiteral("End T&ime:"), panel);
    endLabel->setBuddy(end);
    grid->addWidget(endLabel, 1, 4);
    grid->addWidget(end, 1, 5);
    grid->addWidget(endBtn, 1, 6);
    // The empty, stretching column 3 pushes the end-time group to the right edge.
    grid->setColumnStretch(3, 1);

    if (overnight) {
        OverniteReasons = reasons;
        OverNiteStrtTime = start;
        OverNiteEndTime = end;
    } else {
        DayVisitReasons = reasons;
        DayVisitStrtTime = start;
        DayVisitEndTime = end;
    }
    return panel;
}

// BuildCounters builds two column headings, four rows of two value labels each, and three radio
// buttons that choose which year's totals ShowCounters displays.
QWidget* TBRMMainCalendar::BuildCounters(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Current Totals"), parent);
    box->setObjectName(QStringLiteral("CountersPanel"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 0, 6, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    NonCustHeading = new QLabel(QStringLiteral("Non-Cust."), box);
    NonCustHeading->setObjectName(QStringLiteral("NonCustHeading"));
    CustHeading = new QLabel(QStringLiteral("Cust."), box);
    CustHeading->setObjectName(QStringLiteral("CustHeading"));
    for (QLabel* h : {NonCustHeading, CustHeading}) {
        h->setAlignment(Qt::AlignCenter);
        h->setStyleSheet(QStringLiteral("text-decoration: underline"));
    }
    grid->addWidget(NonCustHeading, 0, 1);
    grid->addWidget(CustHeading, 0, 2);
    static const char* rowNames[4] = {
        "No. of Overnights:", "% of Year's Total:", "No. of Day Visits:", "% of Year's Total:"};
    static const char* valueNames[8] = {
        "OvernightsCount", "CustodialOvernightsCount", "OvernightsPercent", "CustodialOvernightsPercent",
        "DayVisitsCount",  "CustodialDaysCount",       "DayVisitsPercent",  "CustodialDaysPercent"};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(QLatin1String(rowNames[r]), box), r + 1, 0);
        for (int c = 0; c < 2; ++c) {
            auto* v = new QLabel(box);
            v->setObjectName(QLatin1String(valueNames[r * 2 + c]));
            v->setAlignment(Qt::AlignCenter);
            grid->addWidget(v, r + 1, c + 1);
            // Labels are stored at index r * 2 + c, the same order as the texts array in
            // ShowCounters. For example, row 1, column 1 gives index 3,
            // "CustodialOvernightsPercent".
            counterLabels_[static_cast<std::size_t>(r * 2 + c)] = v;
        }
    }
    auto* choices = new QHBoxLayout;
    choices->setSpacing(4);
    static const char* choiceText[3] = {"&Both Yrs.", "&1st Yr.", "&2nd Yr."};
    static const char* choiceSpoken[3] = {"Totals of both years", "Totals of the first year",
                                          "Totals of the second year"};
    static const char* choiceNames[3] = {"BothYears", "FirstYear", "SecondYear"};
    for (int i = 0; i < 3; ++i) {
        auto* rb = new QRadioButton(QLatin1String(choiceText[i]), box);
        rb->setObjectName(QLatin1String(choiceNames[i]));
        rb->setAccessibleName(QLatin1String(choiceSpoken[i]));
        choices->addWidget(rb);
        // i is captured by value, so each button reports its own index: 0 both years, 1 first
        // year, 2 second year.
        connect(rb, &QRadioButton::clicked, this, [this, i] { CounterChoiceClicked(i); });
        counterChoices_[static_cast<std::size_t>(i)] = rb;
    }
    // ShowCounters treats any choice other than 1 or 2 as both years, which matches this initially
    // checked button.
    counterChoices_[0]->setChecked(true);
    grid->addLayout(choices, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return box;
}

void TBRMMainCalendar::RecountTotals()
{
    ctx_.state.RecountTotals();
    ShowCounters();
}

void TBRMMainCalendar::ShowCounters()
{
    const CounterSet& set = ctx_.state.Counters;
    // counterChoice_ selects the counter set: 1 is the first year, 2 is the second, and anything
    // else is both years.
    const TCounters& c = counterChoice_ == 1   ? set.FirstYear
                         : counterChoice_ == 2 ? set.SecondYear
                                               : set.BothYears;
    const std::string* texts[8] = {
        &c.OvernightsText, &c.CustodialOvernightsText, &c.OvernightsPercent, &c.CustodialOvernightsPercent,
        &c.DayVisitsText,  &c.CustodialDaysText,       &c.DayVisitsPercent,  &c.CustodialDaysPercent};
    // Each figure has a name that reads well alone: "Overnights, 38.1 percent of the year".
    const QString period = counterChoice_ == 0 ? QStringLiteral("of both years") : QStringLiteral("of the year");
    static const char* const spoken[8] = {"Overnights",         "Custodial overnights", "Overnights",
                                          "Custodial overnights", "Day visits",         "Custodial days",
                                          "Day visits",         "Custodial days"};
    for (std::size_t i = 0; i < counterLabels_.size(); ++i) {
        const QString text = ToQt(*texts[i]);
        counterLabels_[i]->setText(text);
        QString value = text.trimmed();
        // Pairs alternate between count and percent, so (i / 2) is odd only for indices 2, 3, 6
        // and 7. For example, i = 6 gives 3, which is odd, so index 6 is a percent.
        const bool percent = (i / 2) % 2 == 1;
        // A text such as "38.1%" becomes "38.1 percent of the year". An empty text is read as
        // "none".
        if (percent && value.endsWith(QLatin1Char('%')))
            value = value.chopped(1).trimmed() + QStringLiteral(" percent ") + period;
        counterLabels_[i]->setAccessibleName(QLatin1String(spoken[i]) + QStringLiteral(", ") +
                                             (value.isEmpty() ? QStringLiteral("none") : value));
    }
}

// When GuardCounters refuses, the previously chosen radio button is checked again, so the buttons
// keep matching counterChoice_ and no recount runs.
void TBRMMainCalendar::CounterChoiceClicked(int which)
{
    if (!GuardCounters(CalendarExists(), ctx_.prompter)) {
        counterChoices_[static_cast<std::size_t>(counterChoice_)]->setChecked(true);
        return;
    }
    counterChoice_ = which;
    RecountTotals();
}

void TBRMMainCalendar::SetCounterHeadings(const std::string& nonCust, const std::string& cust)
{
    // The heading shows the shortened name from CounterHeadingText, while the tooltip keeps the
    // full name.
    NonCustHeading->setText(ToQt(CounterHeadingText(nonCust)));
    NonCustHeading->setToolTip(ToQt(nonCust));
    CustHeading->setText(ToQt(CounterHeadingText(cust)));
    CustHeading->setToolTip(ToQt(cust));
}

void TBRMMainCalendar::RefreshReasonBoxes()
{
    const CalendarState& s = ctx_.state;
    // fill rebuilds the combo's items only when they differ from the list, so an unchanged list is
    // not cleared. It then sets the edit text only if it differs from the state's text.
    auto fill = [](QComboBox* box, const ReasonList& list, const std::string& text) {
        QStringList items;
        for (const auto& item : list.Items())
            items << ToQt(item);
        QStringList current;
        for (int i = 0; i < box->count(); ++i)
            current << box->itemText(i);
        if (current != items) {
            box->clear();
            box->addItems(items);
        }
        // The edit text is checked after any clear or addItems, since those can change the combo's
        // current text.
        if (box->currentText() != ToQt(text))
            box->setEditText(ToQt(text));
    };
    fill(OverniteReasons, s.OverniteReasons, s.OverniteReasonText);
    fill(DayVisitReasons, s.DayVisitReasons, s.DayVisitReasonText);
}

void TBRMMainCalendar::RefreshTimeBoxes()
{
    const CalendarState& s = ctx_.state;
    OverNiteStrtTime->setText(ToQt(s.OverNiteStrtTime));
    OverNiteEndTime->setText(ToQt(s.OverNiteEndTime));
    DayVisitStrtTime->setText(ToQt(s.DayVisitStrtTime));
    DayVisitEndTime->setText(ToQt(s.DayVisitEndTime));
}

void TBRMMainCalendar::AddReasonToList(const std::string& reason, bool overnight)
{
    hs::AddReasonToList(ctx_.state, reason, overnight);
    RefreshReasonBoxes();
}

void TBRMMainCalendar::ReasonBoxEdited(bool overnight, const QString& text)
{
    QComboBox* box = overnight ? OverniteReasons : DayVisitReasons;
    const std::string bytes = FromQt(text);
    // CheckReasonBoxText may return text that differs from what was typed. The box is then
    // rewritten, and the state always receives the kept text.
    const std::string kept = CheckReasonBoxText(bytes, ctx_.prompter);
    if (kept != bytes)
        box->setEditText(ToQt(kept));
    (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) = kept;
}

void TBRMMainCalendar::ReasonBoxLeft(bool overnight)
{
    QComboBox* box = overnight ? OverniteReasons : DayVisitReasons;
    const std::string text = FromQt(box->currentText());
    (overnight ? ctx_.state.OverniteReasonText : ctx_.state.DayVisitReasonText) = text;
    // On leaving the box, its text goes to the state field and is handed to hs::ReasonBoxLeft with
    // that panel's reason list. The refresh then shows any change to the list.
    hs::ReasonBoxLeft(overnight ? ctx_.state.OverniteReasons : ctx_.state.DayVisitReasons, text);
    RefreshReasonBoxes();
}

// DefaultTimeClick ignores a disabled box. It finds the state field whose box is `box`; a box that
// matches none of the four does nothing.
void TBRMMainCalendar::DefaultTimeClick(QLineEdit* box)
{
    if (!box->isEnabled())
        return;
    CalendarState& s = ctx_.state;
    struct Target
    {
        QLineEdit* box;
        std::string* value;
        const char* label;
    };
    const Target targets[4] = {
        {OverNiteStrtTime, &s.OverNiteStrtTime, "Set Calendar Default Overnight Start Time"},
        {OverNiteEndTime, &s.OverNiteEndTime, "Set Calendar Default Overnight End Time (next day)"},
        {DayVisitStrtTime, &s.DayVisitStrtTime, "Set Calendar Default Day Visit Start Time"},
        {DayVisitEndTime, &s.DayVisitEndTime, "Set Calendar Default Day Visit End Time"},
    };
    for (const Target& t : targets) {
        if (t.box != box)
            continue;
        if (auto* chooser = dynamic_cast<QtTimeChooser*>(&ctx_.times))
            chooser->SetNextPosition(box->mapToGlobal(QPoint(0, box->height() + 2)));
        // An empty result from PickTime leaves the value, the box and FileChanged untouched. A
        // picked time is cut to kMaxTime before being stored and shown.
        if (auto picked = ctx_.times.PickTime(FromQt(box->text()), t.label)) {
            *t.value = CutTo(*picked, kMaxTime);
            box->setText(ToQt(*t.value));
            s.FileChanged = true;
        }
        return;
    }
}

} // namespace hs
