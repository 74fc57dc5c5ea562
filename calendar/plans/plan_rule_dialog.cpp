/*
 * Edits one plan rule in a modal dialog: TimeSpecEdit and MomentEdit are small composite widgets
 * for a time of day and for an anchored day, and PlanRuleDialog stacks the fields common to all
 * rules above a page built only for the rule's kind. The constructor calls Build to create the
 * widgets and then Load to copy the given rule into them. Value reads the widgets back over a copy
 * of that rule, so fields no page shows are kept. Ok passes Value to the caller's accept function
 * and closes only when it agrees; Load and Value switch on the same kind as Build, so they only
 * touch widgets that exist.
 */
#include "plans/plan_rule_dialog.h"

#include "patterns/common_schedules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace hs::plans {

namespace {

QDate ToQDate(Date d)
{
    // Field-by-field copy between the plan's Date and QDate, with no range check on either side.
    return QDate(YearOf(d), MonthOf(d), DayOf(d));
}

Date FromQDate(const QDate& d)
{
    return MakeDate(d.year(), d.month(), d.day());
}

QDateEdit* NewDateEdit(const QString& name, QWidget* parent)
{
    // Every date field shares the ISO display format and the drop-down calendar, and carries an
    // object name so it can be found by name.
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    e->setCalendarPopup(true);
    return e;
}

QComboBox* NewCombo(const QString& name, const QStringList& items, QWidget* parent)
{
    // The combo's item indexes follow the order of `items`; callers cast those indexes straight to
    // and from enum values, so the list order is part of the data format.
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(items);
    return c;
}

// Sunday comes first because a combo index is stored as the rule's weekday number, so Sunday is 0
// and Saturday is 6.
const QStringList kWeekdays = {QStringLiteral("Sunday"),   QStringLiteral("Monday"), QStringLiteral("Tuesday"),
                               QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
                               QStringLiteral("Saturday")};

// The anchors a moment of each kind may have, in the combo's order.
std::vector<std::pair<DayAnchor, QString>> AnchorsFor(RuleKind kind)
{
    // A school break can start or end relative to its dismissal day, its resume day, Thanksgiving,
    // or a fixed month and day.
    if (kind == RuleKind::SchoolBreak)
        return {{DayAnchor::Dismissal, QStringLiteral("the day school dismisses")},
                {DayAnchor::Resumes, QStringLiteral("the day school resumes")},
                {DayAnchor::Thanksgiving, QStringLiteral("Thanksgiving Day")},
                {DayAnchor::MonthDay, QStringLiteral("a month and day")}};
    // A summer only has fixed month/day bounds. Every other kind, here the yearly day, has only
    // its own day as the anchor.
    if (kind == RuleKind::Summer)
        return {{DayAnchor::MonthDay, QStringLiteral("a month and day")}};
    return {{DayAnchor::Occasion, QStringLiteral("the day itself")}};
}

} // namespace

TimeSpecEdit::TimeSpecEdit(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    // The child widgets take the given name plus "Base" and "Clock", so two edits in one dialog
    // keep distinct object names.
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    base_ = NewCombo(name + QStringLiteral("Base"),
                     {QStringLiteral("at"), QStringLiteral("at school dismissal"), QStringLiteral("at school start")},
                     this);
    clock_ = new QTimeEdit(this);
    clock_->setObjectName(name + QStringLiteral("Clock"));
    clock_->setDisplayFormat(QStringLiteral("h:mm AP"));
    row->addWidget(base_);
    row->addWidget(clock_);
    row->addStretch();
    // Focus given to this widget, for example through a label's buddy, lands on the base combo.
    setFocusProxy(base_);
    // Only the first item, "at", uses the clock; the school-based times come from the school
    // calendar, so the clock is disabled for them.
    connect(base_, &QComboBox::currentIndexChanged, this, [this](int i) { clock_->setEnabled(i == 0); });
}

void TimeSpecEdit::SetValue(const TimeSpec& time)
{
    // The combo order ("at", dismissal, school start) has to match the TimeBase values, because
    // the enum is used directly as the index.
    base_->setCurrentIndex(static_cast<int>(time.base));
    // Minutes since midnight are split into hours and minutes, for example 1050 becomes 17:30.
    clock_->setTime(QTime(time.minutes / 60, time.minutes % 60));
    // Set explicitly because setCurrentIndex does not emit a signal when the index is already the
    // same, so the lambda would not run.
    clock_->setEnabled(time.base == TimeBase::Clock);
}

TimeSpec TimeSpecEdit::Value() const
{
    TimeSpec t;
    t.base = static_cast<TimeBase>(base_->currentIndex());
    // Minutes are read only for a clock time; for the school-based bases they keep TimeSpec's
    // default.
    if (t.base == TimeBase::Clock)
        t.minutes = clock_->time().hour() * 60 + clock_->time().minute();
    return t;
}

MomentEdit::MomentEdit(const QString& name, RuleKind kind, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    anchor_ = new QComboBox(this);
    anchor_->setObjectName(name + QStringLiteral("Anchor"));
    // Each item stores its DayAnchor as an int in the item data. Lookups go by that data, not by
    // position, because the list differs between kinds.
    for (const auto& [anchor, text] : AnchorsFor(kind))
        anchor_->addItem(text, static_cast<int>(anchor));
    month_ = new QSpinBox(this);
    month_->setObjectName(name + QStringLiteral("Month"));
    month_->setRange(1, 12);
    month_->setPrefix(QStringLiteral("month "));
    day_ = new QSpinBox(this);
    day_->setObjectName(name + QStringLiteral("Day"));
    day_->setRange(1, 31);
    day_->setPrefix(QStringLiteral("day "));
    offset_ = new QSpinBox(this);
    offset_->setObjectName(name + QStringLiteral("Offset"));
    // The offset moves the anchored day by up to 60 days either way; a negative value means
    // earlier.
    offset_->setRange(-60, 60);
    offset_->setSuffix(QStringLiteral(" days"));
    offset_->setPrefix(QStringLiteral("moved "));
    time_ = new TimeSpecEdit(name + QStringLiteral("Time"), this);
    row->addWidget(anchor_);
    row->addWidget(month_);
    row->addWidget(day_);
    row->addWidget(offset_);
    row->addWidget(time_);
    setFocusProxy(anchor_);
    // The month and day fields follow the chosen anchor. The explicit call sets the starting
    // state, since no index change has happened yet.
    connect(anchor_, &QComboBox::currentIndexChanged, this, [this] { Enable(); });
    Enable();
}

void MomentEdit::Enable()
{
    // Month and day only mean something for the month-and-day anchor, so they are disabled for
    // every other anchor.
    const bool monthDay = static_cast<DayAnchor>(anchor_->currentData().toInt()) == DayAnchor::MonthDay;
    month_->setEnabled(monthDay);
    day_->setEnabled(monthDay);
}

void MomentEdit::SetValue(const Moment& m)
{
    const int i = anchor_->findData(static_cast<int>(m.anchor));
    // An anchor this kind does not offer (findData gives -1) falls back to the first one listed.
    anchor_->setCurrentIndex(i < 0 ? 0 : i);
    // A month or day of 0, as stored for anchors that do not use them, is shown as 1 to stay
    // inside the spin boxes' 1–12 and 1–31 ranges.
    month_->setValue(m.month == 0 ? 1 : m.month);
    day_->setValue(m.day == 0 ? 1 : m.day);
    offset_->setValue(m.offset);
    time_->SetValue(m.time);
    // Called again because setCurrentIndex emits nothing when the index does not change.
    Enable();
}

Moment MomentEdit::Value() const
{
    Moment m;
    m.anchor = static_cast<DayAnchor>(anchor_->currentData().toInt());
    // Month and day are written only for the month-and-day anchor; otherwise they keep Moment's
    // default, so the values shown as 1 do not flow back into the rule.
    if (m.anchor == DayAnchor::MonthDay) {
        m.month = month_->value();
        m.day = day_->value();
    }
    m.offset = offset_->value();
    m.time = time_->Value();
    return m;
}

PlanRuleDialog::PlanRuleDialog(const Rule& rule, bool adding, std::function<bool(const Rule&)> accept,
                               QWidget* parent)
    : QDialog(parent)
    , rule_(rule)
    , accept_(std::move(accept))
{
    setObjectName(QStringLiteral("PlanRuleDialog"));
    // KindName gives a string_view, which need not end in a null character, so its length is
    // passed explicitly.
    QString kind = QString::fromUtf8(KindName(rule.kind).data(), static_cast<int>(KindName(rule.kind).size()));
    setWindowTitle((adding ? QStringLiteral("Add a Rule: ") : QStringLiteral("Change a Rule: ")) + kind);
    // Build has to run first: Load writes into the widgets Build creates, and only those for this
    // rule's kind.
    Build();
    Load();
}

void PlanRuleDialog::Build()
{
    auto* outer = new QVBoxLayout(this);
    auto* common = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("RuleName"));
    // The tooltip says the name becomes the reason on the marks; the 80-character cap limits what
    // that reason can hold.
    name_->setMaxLength(80);
    name_->setToolTip(QStringLiteral("Becomes the reason of the marks the rule gives."));
    // The combos in this block are indexed by the Layer, Parent, Years and Condition enums in Load
    // and Value, so their item order must match those enums.
    layer_ = NewCombo(QStringLiteral("RuleLayer"),
                      {QStringLiteral("Regular"), QStringLiteral("Summer"), QStringLiteral("Holidays"),
                       QStringLiteral("One-time changes"), QStringLiteral("Birthday")},
                      this);
    parent_ = NewCombo(QStringLiteral("RuleParent"),
                       {QStringLiteral("the non-custodial parent"), QStringLiteral("the custodial parent"),
                        QStringLiteral("the mother"), QStringLiteral("the father"),
                        QStringLiteral("the parent who does not have the child then")},
                       this);
    years_ = NewCombo(QStringLiteral("RuleYears"),
                      {QStringLiteral("every year"), QStringLiteral("odd years"), QStringLiteral("even years")}, this);
    when_ = NewCombo(QStringLiteral("RuleWhen"),
                     {QStringLiteral("always"), QStringLiteral("when the mother is non-custodial"),
                      QStringLiteral("when the father is non-custodial")},
                     this);
    common->addRow(QStringLiteral("&Name:"), name_);
    common->addRow(QStringLiteral("&Layer:"), layer_);
    common->addRow(QStringLiteral("&Gives the time to:"), parent_);
    common->addRow(QStringLiteral("&Years:"), years_);
    common->addRow(QStringLiteral("In &force:"), when_);
    outer->addLayout(common);
    // A one-time rule happens once, so it has no yearly choice. The combo still holds and saves
    // the rule's value.
    years_->setEnabled(rule_.kind != RuleKind::OneTime);

    auto* box = new QGroupBox(QStringLiteral("When"), this);
    auto* boxLayout = new QVBoxLayout(box);
    QWidget* page = nullptr;
    // Only one page is built. The other kinds' member pointers stay nullptr, which is why Load and
    // Value switch on the same kind.
    switch (rule_.kind) {
    case RuleKind::Rotation: page = RotationPage(); break;
    case RuleKind::Weekend: page = WeekendPage(); break;
    case RuleKind::Weekly: page = WeeklyPage(); break;
    case RuleKind::SchoolBreak: page = BreakPage(); break;
    case RuleKind::YearlyDay: page = YearlyPage(); break;
    case RuleKind::Summer: page = SummerPage(); break;
    case RuleKind::OneTime: page = OneTimePage(); break;
    }
    boxLayout->addWidget(page);
    outer->addWidget(box);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("RuleButtons"));
    // OK goes through Ok, so the caller can refuse the rule; Cancel rejects directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &PlanRuleDialog::Ok);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    // The name field gets first focus, even though the kind page was added after it.
    name_->setFocus();
}

QWidget* PlanRuleDialog::RotationPage()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    schedule_ = new QComboBox(w);
    schedule_->setObjectName(QStringLiteral("RuleSchedule"));
    // Item 0 has no data and stands for letters typed by hand. Every later item carries its
    // schedule's letters as item data.
    schedule_->addItem(QStringLiteral("(the letters as typed)"));
    for (const CommonSchedule& s : kCommonSchedules)
        schedule_->addItem(QString::fromUtf8(s.name.data(), static_cast<int>(s.name.size())),
                           QString::fromUtf8(s.letters.data(), static_cast<int>(s.letters.size())));
    letters_ = new QLineEdit(w);
    letters_->setObjectName(QStringLiteral("RuleLetters"));
    // Only O, D and N, in either case, up to 400 days of cycle; Value upper-cases them.
    letters_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ODNodn]{0,400}")), letters_));
    letters_->setToolTip(QStringLiteral("One letter a day of the cycle: O overnight, D day visit, N neither."));
    // `activated` fires only on a user's choice, so Load's setCurrentIndex does not overwrite the
    // letters. The name changes only if it is still empty or the default "Rotation", so a user's
    // own name is kept.
    connect(schedule_, &QComboBox::activated, this, [this](int i) {
        if (i > 0) {
            letters_->setText(schedule_->itemData(i).toString());
            if (name_->text().isEmpty() || name_->text() == QStringLiteral("Rotation"))
                name_->setText(schedule_->itemText(i));
        }
    });
    // `textEdited` fires only for typing, not for setText. Typing therefore unlinks the named
    // schedule, which then saves no pattern name.
    connect(letters_, &QLineEdit::textEdited, this, [this] { schedule_->setCurrentIndex(0); });
    startDate_ = NewDateEdit(QStringLiteral("RuleStartDate"), w);
    auto* endRow = new QHBoxLayout;
    hasEnd_ = new QCheckBox(QStringLiteral("&Until"), w);
    hasEnd_->setObjectName(QStringLiteral("RuleHasEnd"));
    endDate_ = NewDateEdit(QStringLiteral("RuleEndDate"), w);
    // The end date is editable only while "Until" is ticked; Value ignores it when unticked.
    connect(hasEnd_, &QCheckBox::toggled, endDate_, &QWidget::setEnabled);
    endRow->addWidget(hasEnd_);
    endRow->addWidget(endDate_);
    endRow->addStretch();
    stayStart_ = new TimeSpecEdit(QStringLiteral("RuleStayStart"), w);
    stayEnd_ = new TimeSpecEdit(QStringLiteral("RuleStayEnd"), w);
    visitStart_ = new TimeSpecEdit(QStringLiteral("RuleVisitStart"), w);
    visitEnd_ = new TimeSpecEdit(QStringLiteral("RuleVisitEnd"), w);
    f->addRow(QStringLiteral("&Schedule:"), schedule_);
    f->addRow(QStringLiteral("Le&tters (O, D, N):"), letters_);
    f->addRow(QStringLiteral("F&rom:"), startDate_);
    f->addRow(QString(), endRow);
    f->addRow(QStringLiteral("Stays &begin:"), stayStart_);
    f->addRow(QStringLiteral("Stays en&d:"), stayEnd_);
    f->addRow(QStringLiteral("&Visits begin:"), visitStart_);
    f->addRow(QStringLiteral("Visits e&nd:"), visitEnd_);
    return w;
}

QWidget* PlanRuleDialog::WeekendPage()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    auto* row = new QHBoxLayout;
    // The ampersands make the digits mnemonics, so Alt+1..5 toggle the Fridays.
    static const char* kOrdinals[] = {"&1st", "&2nd", "&3rd", "&4th", "&5th"};
    for (int i = 0; i < 5; ++i) {
        // Box i stands for the (i+1)-th Friday of the month; Load and Value convert between that
        // and the 1-based ordinals in Rule::fridays.
        fridays_[i] = new QCheckBox(QString::fromLatin1(kOrdinals[i]), w);
        fridays_[i]->setObjectName(QStringLiteral("RuleFriday%1").arg(i + 1));
        row->addWidget(fridays_[i]);
    }
    row->addStretch();
    weekendStart_ = new TimeSpecEdit(QStringLiteral("RuleWeekendStart"), w);
    weekendEnd_ = new TimeSpecEdit(QStringLiteral("RuleWeekendEnd"), w);
    extend_ = new QCheckBox(QStringLiteral("From &Thursday when the Friday is a day off, to Monday when the Monday is one"), w);
    extend_->setObjectName(QStringLiteral("RuleExtend"));
    hasSchoolStart_ = new QCheckBox(QStringLiteral("In a school &year begin"), w);
    hasSchoolStart_->setObjectName(QStringLiteral("RuleHasSchoolStart"));
    schoolStart_ = new TimeSpecEdit(QStringLiteral("RuleSchoolStart"), w);
    hasSchoolEnd_ = new QCheckBox(QStringLiteral("E&nd at the next school day's"), w);
    hasSchoolEnd_->setObjectName(QStringLiteral("RuleHasSchoolEnd"));
    schoolEnd_ = new TimeSpecEdit(QStringLiteral("RuleSchoolEnd"), w);
    // The school-year time fields are editable only while their boxes are ticked. Value stores a
    // value only when the box is ticked and leaves the optional empty otherwise.
    connect(hasSchoolStart_, &QCheckBox::toggled, schoolStart_, &QWidget::setEnabled);
    connect(hasSchoolEnd_, &QCheckBox::toggled, schoolEnd_, &QWidget::setEnabled);
    f->addRow(QStringLiteral("Fridays of the month:"), row);
    f->addRow(QStringLiteral("Friday &from:"), weekendStart_);
    f->addRow(QStringLiteral("Sunday t&o:"), weekendEnd_);
    f->addRow(extend_);
    f->addRow(hasSchoolStart_, schoolStart_);
    f->addRow(hasSchoolEnd_, schoolEnd_);
    return w;
}

QWidget* PlanRuleDialog::WeeklyPage()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    weekday_ = NewCombo(QStringLiteral("RuleWeekday"), kWeekdays, w);
    weeklyStart_ = new TimeSpecEdit(QStringLiteral("RuleWeeklyStart"), w);
    weeklyEnd_ = new TimeSpecEdit(QStringLiteral("RuleWeeklyEnd"), w);
    nextDay_ = new QCheckBox(QStringLiteral("Ends on the ne&xt day"), w);
    nextDay_->setObjectName(QStringLiteral("RuleNextDay"));
    schoolYearOnly_ = new QCheckBox(QStringLiteral("Only from the first to the last day of each &school year"), w);
    schoolYearOnly_->setObjectName(QStringLiteral("RuleSchoolYearOnly"));
    f->addRow(QStringLiteral("&Every:"), weekday_);
    f->addRow(QStringLiteral("F&rom:"), weeklyStart_);
    f->addRow(QStringLiteral("T&o:"), weeklyEnd_);
    f->addRow(nextDay_);
    f->addRow(schoolYearOnly_);
    return w;
}

QWidget* PlanRuleDialog::BreakPage()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    breakName_ = NewCombo(QStringLiteral("RuleBreak"),
                          {QStringLiteral("Thanksgiving"), QStringLiteral("Christmas"), QStringLiteral("Spring break")}, w);
    breakFrom_ = new MomentEdit(QStringLiteral("RuleBreakFrom"), RuleKind::SchoolBreak, w);
    breakTo_ = new MomentEdit(QStringLiteral("RuleBreakTo"), RuleKind::SchoolBreak, w);
    f->addRow(QStringLiteral("&Break:"), breakName_);
    f->addRow(QStringLiteral("F&rom:"), breakFrom_);
    f->addRow(QStringLiteral("T&o:"), breakTo_);
    // The label explains that a month-and-day anchor is taken in the break's dismissal year and
    // that a negative offset means days before.
    f->addRow(new QLabel(QStringLiteral("A month and day is taken in the year the break dismisses; \"moved\" counts "
                                        "days before (-) or after."),
                         w));
    return w;
}

QWidget* PlanRuleDialog::YearlyPage()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    onKind_ = NewCombo(QStringLiteral("RuleOnKind"),
                       {QStringLiteral("a date"), QStringLiteral("the n-th weekday of a month"),
                        QStringLiteral("the child's birthday")},
                       w);
    onMonth_ = new QSpinBox(w);
    onMonth_->setObjectName(QStringLiteral("RuleOnMonth"));
    onMonth_->setRange(1, 12);
    onDay_ = new QSpinBox(w);
    onDay_->setObjectName(QStringLiteral("RuleOnDay"));
    onDay_->setRange(1, 31);
    onNth_ = NewCombo(QStringLiteral("RuleOnNth"),
                      {QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"), QStringLiteral("4th"),
                       QStringLiteral("5th"), QStringLiteral("last")},
                      w);
    onWeekday_ = NewCombo(QStringLiteral("RuleOnWeekday"), kWeekdays, w);
    // Kind 0 (a date) needs month and day, kind 1 (n-th weekday) needs month, ordinal and weekday,
    // and kind 2 (birthday) needs none of them.
    auto enable = [this] {
        const int k = onKind_->currentIndex();
        onMonth_->setEnabled(k != 2);
        onDay_->setEnabled(k == 0);
        onNth_->setEnabled(k == 1);
        onWeekday_->setEnabled(k == 1);
    };
    // The explicit call below sets the starting state, because Load's setCurrentIndex emits
    // nothing when the kind stays at index 0.
    connect(onKind_, &QComboBox::currentIndexChanged, this, enable);
    yearlyFrom_ = new MomentEdit(QStringLiteral("RuleYearlyFrom"), RuleKind::YearlyDay, w);
    yearlyTo_ = new MomentEdit(QStringLiteral("RuleYearlyTo"), RuleKind::YearlyDay, w);
    auto* nth = new QHBoxLayout;
    nth->addWidget(onNth_);
    nth->addWidget(onWeekday_);
    nth->addStretch();
    f->addRow(QStringLiteral("The &day:"), onKind_);
    f->addRow(QStringLiteral("&Month:"), onMonth_);
    f->addRow(QStringLiteral("D&ay of the month:"), onDay_);
    f->addRow(QStringLiteral("&Weekday:"), nth);
    f->addRow(QStringLiteral("F&rom:"), yearlyFrom_);
    f->addRow(QStringLiteral("T&o:"), yearlyTo_);
    enable();
    return w;
}

QWidget* PlanRuleDialog::SummerPage()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    summerFrom_ = new MomentEdit(QStringLiteral("RuleSummerFrom"), RuleKind::Summer, w);
    summerTo_ = new MomentEdit(QStringLiteral("RuleSummerTo"), RuleKind::Summer, w);
    // The elected start and end times apply to the summer periods entered on the Parameters tab,
    // not to the From/To bounds above.
    electedStart_ = new TimeSpecEdit(QStringLiteral("RuleElectedStart"), w);
    electedEnd_ = new TimeSpecEdit(QStringLiteral("RuleElectedEnd"), w);
    f->addRow(QStringLiteral("F&rom:"), summerFrom_);
    f->addRow(QStringLiteral("T&o:"), summerTo_);
    f->addRow(new QLabel(QStringLiteral("In a year with elected periods (Parameters), each runs:"), w));
    f->addRow(QStringLiteral("From its first day &at:"), electedStart_);
    f->addRow(QStringLiteral("To its last day a&t:"), electedEnd_);
    return w;
}

QWidget* PlanRuleDialog::OneTimePage()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    // A one-time rule always has an end date. Load shows the start date when the rule has none,
    // and Value always stores one.
    onceStartDate_ = NewDateEdit(QStringLiteral("RuleOnceStartDate"), w);
    onceStart_ = new TimeSpecEdit(QStringLiteral("RuleOnceStart"), w);
    onceEndDate_ = NewDateEdit(QStringLiteral("RuleOnceEndDate"), w);
    onceEnd_ = new TimeSpecEdit(QStringLiteral("RuleOnceEnd"), w);
    f->addRow(QStringLiteral("F&rom:"), onceStartDate_);
    f->addRow(QStringLiteral("&at:"), onceStart_);
    f->addRow(QStringLiteral("T&o:"), onceEndDate_);
    f->addRow(QStringLiteral("a&t:"), onceEnd_);
    return w;
}

void PlanRuleDialog::Load()
{
    const Rule& r = rule_;
    name_->setText(QString::fromStdString(r.name));
    // Each enum is used directly as a combo index, so the combo's item order must follow the enum.
    layer_->setCurrentIndex(static_cast<int>(r.layer));
    parent_->setCurrentIndex(static_cast<int>(r.parent));
    years_->setCurrentIndex(static_cast<int>(r.years));
    when_->setCurrentIndex(static_cast<int>(r.when));
    switch (r.kind) {
    case RuleKind::Rotation: {
        letters_->setText(QString::fromStdString(r.letters));
        // A schedule is shown as chosen only if its stored letters still equal the rule's letters.
        // For example, a pattern name whose letters were later edited shows item 0 instead.
        const int i = schedule_->findText(QString::fromStdString(r.patternName));
        schedule_->setCurrentIndex(i > 0 && schedule_->itemData(i).toString() == letters_->text() ? i : 0);
        startDate_->setDate(ToQDate(r.startDate));
        hasEnd_->setChecked(r.endDate.has_value());
        // With no end date the field shows the start date but stays disabled. setEnabled is called
        // directly because setChecked(false) on an unticked box emits no toggled.
        endDate_->setDate(ToQDate(r.endDate.value_or(r.startDate)));
        endDate_->setEnabled(r.endDate.has_value());
        stayStart_->SetValue(r.start);
        stayEnd_->SetValue(r.end);
        visitStart_->SetValue(r.visitStart);
        visitEnd_->SetValue(r.visitEnd);
        break;
    }
    case RuleKind::Weekend:
        for (int i = 0; i < 5; ++i)
            fridays_[i]->setChecked(std::find(r.fridays.begin(), r.fridays.end(), i + 1) != r.fridays.end());
        weekendStart_->SetValue(r.start);
        weekendEnd_->SetValue(r.end);
        extend_->setChecked(r.extendDaysOff);
        hasSchoolStart_->setChecked(r.schoolStart.has_value());
        // Without a school-year start the hidden field defaults to dismissal, and the end field to
        // school start, so ticking a box shows a likely value.
        schoolStart_->SetValue(r.schoolStart.value_or(TimeSpec{TimeBase::Dismissal, 0}));
        schoolStart_->setEnabled(r.schoolStart.has_value());
        hasSchoolEnd_->setChecked(r.schoolEnd.has_value());
        schoolEnd_->SetValue(r.schoolEnd.value_or(TimeSpec{TimeBase::SchoolStart, 0}));
        schoolEnd_->setEnabled(r.schoolEnd.has_value());
        break;
    case RuleKind::Weekly:
        weekday_->setCurrentIndex(r.weekday);
        weeklyStart_->SetValue(r.start);
        weeklyEnd_->SetValue(r.end);
        nextDay_->setChecked(r.endNextDay);
        schoolYearOnly_->setChecked(r.schoolYearOnly);
        break;
    case RuleKind::SchoolBreak:
        breakName_->setCurrentIndex(static_cast<int>(r.breakName));
        breakFrom_->SetValue(r.from);
        breakTo_->SetValue(r.to);
        break;
    case RuleKind::YearlyDay:
        onKind_->setCurrentIndex(static_cast<int>(r.on.kind));
        onMonth_->setValue(r.on.month);
        onDay_->setValue(r.on.day);
        // Ordinal -1 ("last") maps to the sixth item. Other values are clamped to 1–5 and made
        // 0-based, so 3 shows "3rd" and a stray 0 shows "1st".
        onNth_->setCurrentIndex(r.on.nth == -1 ? 5 : std::clamp(r.on.nth, 1, 5) - 1);
        onWeekday_->setCurrentIndex(r.on.weekday);
        yearlyFrom_->SetValue(r.from);
        yearlyTo_->SetValue(r.to);
        break;
    case RuleKind::Summer:
        summerFrom_->SetValue(r.from);
        summerTo_->SetValue(r.to);
        electedStart_->SetValue(r.start);
        electedEnd_->SetValue(r.end);
        break;
    case RuleKind::OneTime:
        onceStartDate_->setDate(ToQDate(r.startDate));
        onceStart_->SetValue(r.start);
        onceEndDate_->setDate(ToQDate(r.endDate.value_or(r.startDate)));
        onceEnd_->SetValue(r.end);
        break;
    }
}

Rule PlanRuleDialog::Value() const
{
    // Starting from the loaded rule keeps its kind and every field this dialog does not show.
    Rule r = rule_;
    r.name = name_->text().trimmed().toStdString();
    r.layer = static_cast<Layer>(layer_->currentIndex());
    r.parent = static_cast<Parent>(parent_->currentIndex());
    r.years = static_cast<Years>(years_->currentIndex());
    r.when = static_cast<Condition>(when_->currentIndex());
    switch (r.kind) {
    case RuleKind::Rotation:
        // Upper-cased so a cycle typed as "ood" is stored as "OOD".
        r.letters = letters_->text().toUpper().toStdString();
        // The pattern name is kept only while a named schedule is chosen; any typing has already
        // reset the combo to item 0.
        r.patternName = schedule_->currentIndex() > 0 ? schedule_->currentText().toStdString() : std::string();
        r.startDate = FromQDate(startDate_->date());
        r.endDate = hasEnd_->isChecked() ? std::optional<Date>(FromQDate(endDate_->date())) : std::nullopt;
        r.start = stayStart_->Value();
        r.end = stayEnd_->Value();
        r.visitStart = visitStart_->Value();
        r.visitEnd = visitEnd_->Value();
        break;
    case RuleKind::Weekend:
        r.fridays.clear();
        for (int i = 0; i < 5; ++i) {
            if (fridays_[i]->isChecked())
                r.fridays.push_back(i + 1);
        }
        r.start = weekendStart_->Value();
        r.end = weekendEnd_->Value();
        r.extendDaysOff = extend_->isChecked();
        r.schoolStart = hasSchoolStart_->isChecked() ? std::optional<TimeSpec>(schoolStart_->Value()) : std::nullopt;
        r.schoolEnd = hasSchoolEnd_->isChecked() ? std::optional<TimeSpec>(schoolEnd_->Value()) : std::nullopt;
        break;
    case RuleKind::Weekly:
        r.weekday = weekday_->currentIndex();
        r.start = weeklyStart_->Value();
        r.end = weeklyEnd_->Value();
        r.endNextDay = nextDay_->isChecked();
        r.schoolYearOnly = schoolYearOnly_->isChecked();
        break;
    case RuleKind::SchoolBreak:
        r.breakName = static_cast<BreakName>(breakName_->currentIndex());
        r.from = breakFrom_->Value();
        r.to = breakTo_->Value();
        break;
    case RuleKind::YearlyDay:
        // The yearly day is rebuilt from defaults, so fields the chosen kind does not use do not
        // carry old values.
        r.on = YearlyDay{};
        r.on.kind = static_cast<YearlyDayKind>(onKind_->currentIndex());
        if (r.on.kind != YearlyDayKind::Birthday)
            r.on.month = onMonth_->value();
        if (r.on.kind == YearlyDayKind::Date)
            r.on.day = onDay_->value();
        if (r.on.kind == YearlyDayKind::NthWeekday) {
            // The reverse of Load's mapping: item 5 gives -1 ("last"), and items 0–4 give ordinals
            // 1–5.
            r.on.nth = onNth_->currentIndex() == 5 ? -1 : onNth_->currentIndex() + 1;
            r.on.weekday = onWeekday_->currentIndex();
        }
        r.from = yearlyFrom_->Value();
        r.to = yearlyTo_->Value();
        break;
    case RuleKind::Summer:
        r.from = summerFrom_->Value();
        r.to = summerTo_->Value();
        r.start = electedStart_->Value();
        r.end = electedEnd_->Value();
        break;
    case RuleKind::OneTime:
        r.startDate = FromQDate(onceStartDate_->date());
        r.start = onceStart_->Value();
        r.endDate = FromQDate(onceEndDate_->date());
        r.end = onceEnd_->Value();
        break;
    }
    return r;
}

void PlanRuleDialog::Ok()
{
    // With no accept function, OK simply accepts. Otherwise the dialog closes only when the
    // function returns true, and stays open with its fields when it returns false.
    if (!accept_ || accept_(Value()))
        accept();
}

} // namespace hs::plans
