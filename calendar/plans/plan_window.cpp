/*
 * Edits the parenting plan held in a shared PlanEditorState. Every user edit is passed to a free
 * function that changes that state, and the matching Show* method then redraws from it. ShowStatus
 * refreshes the title, the error labels and which buttons are enabled. The `filling_` flag is set
 * while widgets are being filled from the state, so their change signals do not write back. The
 * four tabs are Rules, School Calendar, Parameters and Preview, and the preview is rebuilt only
 * when its tab is shown. Apply, Undo, Open, Save and Cancel hand the editor to functions that act
 * on the open calendar or on plan files. The state itself lives in one static object reused by
 * every window opened through the registered dialog.
 */
#include "plans/plan_window.h"

#include "core/bulk_dialogs.h"
#include "plans/builtin_plans.h"
#include "plans/plan_apply.h"
#include "plans/plan_rule_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace hs::plans {

namespace {

QString Q(std::string_view s)
{
    // The length is passed explicitly, because a string_view need not end in a null character.
    return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

std::string S(const QString& s)
{
    return s.toStdString();
}

QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Turning off auto-default keeps Enter in a line edit from pressing whichever button last had
    // focus.
    b->setAutoDefault(false);
    return b;
}

// Short month names for the preview's row headings, indexed 0 for January.
constexpr std::array<const char*, 12> kMonthShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

PlanWindow::PlanWindow(AppContext& ctx, PlanEditorState& editor, FileChooser& files, QWidget* parent)
    : QDialog(parent)
    , ctx_(ctx)
    , editor_(editor)
    , files_(files)
{
    setObjectName(QStringLiteral("PlanWindow"));
    setWindowTitle(QStringLiteral("Parenting Plan"));
    auto* outer = new QVBoxLayout(this);
    BuildStart(outer);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PlanTabs"));
    tabs_->addTab(BuildRulesTab(), QStringLiteral("&Rules"));
    tabs_->addTab(BuildSchoolTab(), QStringLiteral("School Ca&lendar"));
    tabs_->addTab(BuildParametersTab(), QStringLiteral("Para&meters"));
    tabs_->addTab(BuildPreviewTab(), QStringLiteral("Pre&view"));
    // Tab 3 is the preview. It is rebuilt only when shown, since it resolves the whole calendar
    // span.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 3)
            ShowPreview();
    });
    outer->addWidget(tabs_, 1);
    BuildButtons(outer);
    resize(980, 640);
    // Runs after every tab exists, because ShowAll and ShowStatus read widgets from all of them.
    ShowAll();
}

// The base destructor hides the window, and the focus leaving a field would run its handler on a window
// whose own part is gone: the handlers are cut first.
PlanWindow::~PlanWindow()
{
    // Only connections from children to this window are cut; child-to-child connections stay.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

void PlanWindow::BuildStart(QLayout* outer)
{
    auto* row = new QHBoxLayout;
    startFrom_ = new QComboBox(this);
    startFrom_->setObjectName(QStringLiteral("StartFrom"));
    // Each item's data is a pair [kind, name] that Start reads back. A built-in plan that fails to
    // load is listed under its name instead of its title.
    for (const std::string& name : StartChoices(PlanStart::Builtin)) {
        const auto plan = LoadBuiltinPlan(name);
        startFrom_->addItem(QStringLiteral("Built-in order: ") + Q(plan ? plan->title : name),
                            QStringList{QStringLiteral("builtin"), Q(name)});
    }
    for (const std::string& name : StartChoices(PlanStart::CommonSchedule))
        startFrom_->addItem(QStringLiteral("Common schedule: ") + Q(name),
                            QStringList{QStringLiteral("schedule"), Q(name)});
    // The empty start has an empty name, which StartPlan receives as is.
    startFrom_->addItem(QStringLiteral("An empty plan"), QStringList{QStringLiteral("empty"), QString()});
    auto* label = new QLabel(QStringLiteral("Start &from:"), this);
    label->setBuddy(startFrom_);
    auto* start = NewButton(QStringLiteral("S&tart"), QStringLiteral("StartBtn"), this);
    start->setToolTip(QStringLiteral("Replace the plan's rules by those of the chosen start; the school calendar "
                                     "and parameters stay."));
    connect(start, &QPushButton::clicked, this, &PlanWindow::Start);
    row->addWidget(label);
    row->addWidget(startFrom_, 1);
    row->addWidget(start);
    // The cast assumes the caller passed the window's vertical layout, as the constructor does.
    static_cast<QVBoxLayout*>(outer)->addLayout(row);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("PlanTitle"));
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(title_);
}

QWidget* PlanWindow::BuildRulesTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    rules_ = new QListWidget(page);
    rules_->setObjectName(QStringLiteral("RuleList"));
    rules_->setWordWrap(true);
    rules_->setAlternatingRowColors(true);
    // Changing the selection only changes which rule buttons are enabled, so only the status is
    // refreshed.
    connect(rules_, &QListWidget::currentRowChanged, this, [this] { ShowStatus(); });
    // Activating an item, by double-click or Enter, opens it as Change... does.
    connect(rules_, &QListWidget::itemActivated, this, [this] { ChangeRuleClicked(); });
    layout->addWidget(rules_, 1);
    auto* side = new QVBoxLayout;
    ruleKind_ = new QComboBox(page);
    ruleKind_->setObjectName(QStringLiteral("RuleKind"));
    // The combo lists kinds in this order and keeps each kind's enum value as item data, so
    // AddRuleClicked reads the data, not the index.
    for (RuleKind k : {RuleKind::Weekend, RuleKind::Weekly, RuleKind::SchoolBreak, RuleKind::YearlyDay,
                       RuleKind::Summer, RuleKind::Rotation, RuleKind::OneTime}) {
        QString text = Q(KindName(k));
        // The kind name is capitalised for the combo; KindName itself stays lower-case for the
        // dialog title.
        text[0] = text[0].toUpper();
        ruleKind_->addItem(text, static_cast<int>(k));
    }
    auto* kindLabel = new QLabel(QStringLiteral("&Kind of a new rule:"), page);
    kindLabel->setBuddy(ruleKind_);
    auto* add = NewButton(QStringLiteral("A&dd..."), QStringLiteral("AddRuleBtn"), page);
    changeRule_ = NewButton(QStringLiteral("Chan&ge..."), QStringLiteral("ChangeRuleBtn"), page);
    removeRule_ = NewButton(QStringLiteral("R&emove"), QStringLiteral("RemoveRuleBtn"), page);
    ruleUp_ = NewButton(QStringLiteral("Move &Up"), QStringLiteral("RuleUpBtn"), page);
    ruleDown_ = NewButton(QStringLiteral("Move Do&wn"), QStringLiteral("RuleDownBtn"), page);
    connect(add, &QPushButton::clicked, this, &PlanWindow::AddRuleClicked);
    connect(changeRule_, &QPushButton::clicked, this, &PlanWindow::ChangeRuleClicked);
    connect(removeRule_, &QPushButton::clicked, this, &PlanWindow::RemoveRuleClicked);
    connect(ruleUp_, &QPushButton::clicked, this, [this] { MoveRuleClicked(-1); });
    connect(ruleDown_, &QPushButton::clicked, this, [this] { MoveRuleClicked(1); });
    side->addWidget(kindLabel);
    side->addWidget(ruleKind_);
    side->addWidget(add);
    side->addSpacing(12);
    side->addWidget(changeRule_);
    side->addWidget(removeRule_);
    side->addWidget(ruleUp_);
    side->addWidget(ruleDown_);
    auto* note = new QLabel(QStringLiteral("Layers, lowest first: regular, summer, holidays, one-time changes, "
                                           "birthday. A higher layer takes its own time; within a layer the "
                                           "later rule wins."),
                            page);
    note->setWordWrap(true);
    note->setMaximumWidth(220);
    side->addWidget(note);
    side->addStretch();
    layout->addLayout(side);
    return page;
}

QWidget* PlanWindow::BuildSchoolTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* times = new QHBoxLayout;
    dismissal_ = new QLineEdit(page);
    dismissal_->setObjectName(QStringLiteral("DismissalTime"));
    dismissal_->setMaximumWidth(80);
    dismissal_->setToolTip(QStringLiteral("hh:mm, 24 hours"));
    schoolStart_ = new QLineEdit(page);
    schoolStart_->setObjectName(QStringLiteral("SchoolStartTime"));
    schoolStart_->setMaximumWidth(80);
    schoolStart_->setToolTip(QStringLiteral("hh:mm, 24 hours"));
    auto* dl = new QLabel(QStringLiteral("D&ismissal time:"), page);
    dl->setBuddy(dismissal_);
    auto* sl = new QLabel(QStringLiteral("School &begins at:"), page);
    sl->setBuddy(schoolStart_);
    // Both time fields go to the editor together on leaving either one, and are ignored while
    // ShowSchool is filling them.
    auto timesEdited = [this] {
        if (filling_)
            return;
        SetSchoolTimes(editor_, S(dismissal_->text()), S(schoolStart_->text()));
        ShowStatus();
    };
    connect(dismissal_, &QLineEdit::editingFinished, this, timesEdited);
    connect(schoolStart_, &QLineEdit::editingFinished, this, timesEdited);
    times->addWidget(dl);
    times->addWidget(dismissal_);
    times->addSpacing(16);
    times->addWidget(sl);
    times->addWidget(schoolStart_);
    times->addStretch();
    layout->addLayout(times);

    school_ = new QTableWidget(0, kSchoolColumns, page);
    school_->setObjectName(QStringLiteral("SchoolTable"));
    QStringList headers;
    // Two-line headings keep the nine date columns inside the window's default width.
    for (int c = 0; c < kSchoolColumns; ++c)
        headers << Q(SchoolColumnTitle(c)).replace(QLatin1Char(' '), QLatin1Char('\n'));
    school_->setHorizontalHeaderLabels(headers);
    school_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    school_->horizontalHeader()->setStretchLastSection(true);
    school_->setTabKeyNavigation(false);
    school_->setToolTip(QStringLiteral("Dates as YYYY-MM-DD. A break's dismissal is the last school day before it; "
                                       "it resumes on the first school day after it. No-school days: holidays "
                                       "and in-service days, separated by commas."));
    // Every cell edit goes to the editor as typed text; SchoolCellChanged ignores changes made
    // while the table is being filled.
    connect(school_, &QTableWidget::cellChanged, this, &PlanWindow::SchoolCellChanged);
    layout->addWidget(school_, 1);

    auto* buttons = new QHBoxLayout;
    auto* add = NewButton(QStringLiteral("Add School &Year"), QStringLiteral("AddSchoolYearBtn"), page);
    add->setToolTip(QStringLiteral("Adds a typical school year after the last one, to be corrected from the "
                                   "school district's calendar."));
    removeYear_ = NewButton(QStringLiteral("R&emove School Year"), QStringLiteral("RemoveSchoolYearBtn"), page);
    connect(add, &QPushButton::clicked, this, [this] {
        Date first = CalendarFirst();
        // The school year is counted from August: a calendar starting 2027-03-10 passes 2026, and
        // one starting 2027-09-01 passes 2027. The new row is then selected.
        AddSchoolYear(editor_, MonthOf(first) >= 8 ? YearOf(first) : YearOf(first) - 1);
        ShowSchool();
        school_->setCurrentCell(school_->rowCount() - 1, 0);
        ShowStatus();
    });
    connect(removeYear_, &QPushButton::clicked, this, [this] {
        // currentRow is -1 when nothing is selected. The table is redrawn only when the editor
        // reports that it removed a row.
        if (RemoveSchoolYear(editor_, school_->currentRow())) {
            ShowSchool();
            ShowStatus();
        }
    });
    buttons->addWidget(add);
    buttons->addWidget(removeYear_);
    buttons->addStretch();
    layout->addLayout(buttons);
    schoolError_ = new QLabel(page);
    schoolError_->setObjectName(QStringLiteral("SchoolError"));
    schoolError_->setStyleSheet(QStringLiteral("color: #b00000"));
    schoolError_->setWordWrap(true);
    layout->addWidget(schoolError_);
    return page;
}

QWidget* PlanWindow::BuildParametersTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    noncustodial_ = new QComboBox(page);
    noncustodial_->setObjectName(QStringLiteral("NonCustodial"));
    noncustodial_->addItems({QStringLiteral("Father"), QStringLiteral("Mother")});
    // Item 1 is Mother and item 0 is Father. The rules are redrawn because whether a rule is in
    // force, and so whether it is greyed, depends on this parameter; the current row is kept.
    connect(noncustodial_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (filling_)
            return;
        SetNonCustodial(editor_, i == 1 ? NonCustodialParent::Mother : NonCustodialParent::Father);
        ShowRules(rules_->currentRow());
        ShowStatus();
    });
    birthday_ = new QLineEdit(page);
    birthday_->setObjectName(QStringLiteral("Birthday"));
    birthday_->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    birthday_->setMaximumWidth(140);
    summer_ = new QLineEdit(page);
    summer_->setObjectName(QStringLiteral("SummerPeriods"));
    summer_->setPlaceholderText(QStringLiteral("2027-06-15..2027-07-15; 2028-06-20..2028-07-20"));
    summer_->setToolTip(QStringLiteral("Periods elected for summer, each first day..last day; a year without one "
                                       "takes the plan's default summer."));
    // The birthday and summer texts go to the editor as typed when the field is left. The editor
    // parses them and reports problems in parametersError, which ShowStatus displays.
    connect(birthday_, &QLineEdit::editingFinished, this, [this] {
        if (filling_)
            return;
        SetBirthdayText(editor_, S(birthday_->text()));
        ShowStatus();
    });
    connect(summer_, &QLineEdit::editingFinished, this, [this] {
        if (filling_)
            return;
        SetSummerText(editor_, S(summer_->text()));
        ShowStatus();
    });
    form->addRow(QStringLiteral("Non-c&ustodial parent:"), noncustodial_);
    form->addRow(QStringLiteral("Child's &birthday:"), birthday_);
    form->addRow(QStringLiteral("Summer periods &elected:"), summer_);
    layout->addLayout(form);
    parametersError_ = new QLabel(page);
    parametersError_->setObjectName(QStringLiteral("ParametersError"));
    parametersError_->setStyleSheet(QStringLiteral("color: #b00000"));
    parametersError_->setWordWrap(true);
    layout->addWidget(parametersError_);
    description_ = new QLabel(page);
    description_->setObjectName(QStringLiteral("PlanDescription"));
    description_->setWordWrap(true);
    layout->addWidget(description_);
    layout->addStretch();
    return page;
}

QWidget* PlanWindow::BuildPreviewTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    share_ = new QLabel(page);
    share_->setObjectName(QStringLiteral("PreviewShare"));
    layout->addWidget(share_);
    // One row per month and one column per day of the month, so two years starting at the
    // calendar's first month.
    preview_ = new QTableWidget(24, 31, page);
    preview_->setObjectName(QStringLiteral("PreviewGrid"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setTabKeyNavigation(false);
    preview_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    preview_->horizontalHeader()->setMinimumSectionSize(18);
    preview_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    preview_->verticalHeader()->setMinimumSectionSize(14);
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QString::number(d);
    preview_->setHorizontalHeaderLabels(days);
    layout->addWidget(preview_, 3);
    auto* legend = new QLabel(QStringLiteral("O: the night with the non-custodial parent   D: a day visit   B: both   "
                                             "C: with the custodial parent   *: rules collided that day (see the "
                                             "list and each day's tip)"),
                              page);
    legend->setWordWrap(true);
    layout->addWidget(legend);
    collisions_ = new QListWidget(page);
    collisions_->setObjectName(QStringLiteral("CollisionList"));
    auto* cl = new QLabel(QStringLiteral("Where rules coll&ided, the rule that won:"), page);
    cl->setBuddy(collisions_);
    layout->addWidget(cl);
    layout->addWidget(collisions_, 1);
    return page;
}

void PlanWindow::BuildButtons(QLayout* outer)
{
    auto* row = new QHBoxLayout;
    auto* open = NewButton(QStringLiteral("&Open..."), QStringLiteral("OpenPlanBtn"), this);
    auto* save = NewButton(QStringLiteral("&Save"), QStringLiteral("SavePlanBtn"), this);
    auto* saveAs = NewButton(QStringLiteral("Save &As..."), QStringLiteral("SavePlanAsBtn"), this);
    auto* apply = NewButton(QStringLiteral("A&pply"), QStringLiteral("ApplyPlanBtn"), this);
    apply->setToolTip(QStringLiteral("Replace every overnight and day visit of the calendar by the plan's."));
    undo_ = NewButton(QStringLiteral("U&ndo"), QStringLiteral("UndoBtn"), this);
    auto* help = NewButton(QStringLiteral("&Help"), QStringLiteral("HelpBtn"), this);
    auto* close = NewButton(QStringLiteral("&Close"), QStringLiteral("CloseBtn"), this);
    close->setToolTip(QStringLiteral("Close the window; the applied plan stays in the calendar."));
    auto* cancel = NewButton(QStringLiteral("Cancel"), QStringLiteral("CancelBtn"), this);
    cancel->setToolTip(QStringLiteral("Close the window and take back what was applied."));
    connect(open, &QPushButton::clicked, this, &PlanWindow::Open);
    connect(save, &QPushButton::clicked, this, [this] { Save(false); });
    connect(saveAs, &QPushButton::clicked, this, [this] { Save(true); });
    connect(apply, &QPushButton::clicked, this, &PlanWindow::Apply);
    connect(undo_, &QPushButton::clicked, this, &PlanWindow::Undo);
    connect(help, &QPushButton::clicked, this, [this] { ctx_.ShowHelp(kHelpTopic); });
    // Close ends the editing session and keeps what was applied. Cancel goes through the reject
    // override, which can take the applied plan back.
    connect(close, &QPushButton::clicked, this, [this] {
        CloseEditor(editor_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &PlanWindow::reject);
    for (QPushButton* b : {open, save, saveAs})
        row->addWidget(b);
    row->addSpacing(16);
    row->addWidget(apply);
    row->addWidget(undo_);
    row->addStretch();
    for (QPushButton* b : {help, close, cancel})
        row->addWidget(b);
    static_cast<QVBoxLayout*>(outer)->addLayout(row);
}

Date PlanWindow::CalendarFirst() const
{
    // Without an open calendar span, today's date is used, so new rules and school years still get
    // a date.
    Date first{}, last{};
    if (CalendarSpan(ctx_.state, first, last))
        return first;
    const SimpleDate today = ctx_.Today();
    return MakeDate(today.year, today.month, today.day);
}

void PlanWindow::ShowAll()
{
    // The current selection is kept across a redraw, and the first row is chosen when there was
    // none.
    ShowRules(rules_->currentRow() < 0 ? 0 : rules_->currentRow());
    ShowSchool();
    ShowParameters();
    if (tabs_->currentIndex() == 3)
        ShowPreview();
    ShowStatus();
}

void PlanWindow::ShowRules(int select)
{
    // The list is rebuilt from the plan each time, so list rows and plan.rules indexes always
    // match.
    rules_->clear();
    for (const Rule& r : editor_.plan.rules) {
        auto* item = new QListWidgetItem(Q(RuleLine(r)), rules_);
        // Rules not in force under the current parameters stay listed but use the disabled text
        // colour.
        if (!RuleInForce(r, editor_.plan.parameters))
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    if (rules_->count() > 0)
        rules_->setCurrentRow(std::clamp(select, 0, rules_->count() - 1));
}

void PlanWindow::ShowSchool()
{
    // setItem and setRowCount emit cellChanged, so the flag keeps SchoolCellChanged from writing
    // the shown text back as an edit.
    filling_ = true;
    dismissal_->setText(Q(editor_.dismissalText));
    schoolStart_->setText(Q(editor_.startText));
    school_->setRowCount(static_cast<int>(editor_.schoolRows.size()));
    for (int r = 0; r < school_->rowCount(); ++r) {
        for (int c = 0; c < kSchoolColumns; ++c)
            school_->setItem(r, c, new QTableWidgetItem(Q(editor_.schoolRows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    }
    filling_ = false;
}

void PlanWindow::ShowParameters()
{
    // Setting the non-custodial combo would otherwise run its handler and redraw the rules in the
    // middle of filling.
    filling_ = true;
    noncustodial_->setCurrentIndex(editor_.plan.parameters.noncustodial == NonCustodialParent::Mother ? 1 : 0);
    birthday_->setText(Q(editor_.birthdayText));
    summer_->setText(Q(editor_.summerText));
    description_->setText(Q(editor_.plan.description));
    filling_ = false;
}

void PlanWindow::ShowPreview()
{
    Date first{}, last{};
    // Cleared first, so a calendar closed since the last view leaves an empty grid and list rather
    // than old data.
    preview_->clearContents();
    collisions_->clear();
    if (!CalendarSpan(ctx_.state, first, last)) {
        share_->setText(QStringLiteral("No calendar is open."));
        return;
    }
    const PlanPreview p = BuildPreview(editor_.plan, first, last);
    const QColor night(0x8f, 0xb8, 0xe8), visit(0xb8, 0xe0, 0xa8), both(0x8f, 0xd0, 0xc8), custodial(0xff, 0xff, 0xff),
        none(0xd8, 0xd8, 0xd8);
    QStringList months;
    for (int row = 0; row < 24; ++row) {
        // Row r shows the r-th month after the first one. For a calendar starting in March 2027,
        // row 10 gives m0 = (2 + 10) % 12 = 0 and year 2027 + 12 / 12, which is January 2028.
        const int m0 = (MonthOf(first) - 1 + row) % 12;
        const int year = YearOf(first) + (MonthOf(first) - 1 + row) / 12;
        months << QStringLiteral("%1 %2").arg(QString::fromLatin1(kMonthShort[static_cast<std::size_t>(m0)])).arg(year);
        for (int col = 0; col < 31; ++col) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            const Date d = MakeDate(year, m0 + 1, col + 1);
            // A day past the month's end, such as February 30, comes back from MakeDate in another
            // month. Those cells and the days outside the calendar span are greyed and made
            // unselectable.
            if (MonthOf(d) != m0 + 1 || d < first || d > last) {
                item->setBackground(none);
                item->setFlags(Qt::NoItemFlags);
                preview_->setItem(row, col, item);
                continue;
            }
            // p.days has one entry per day from the first calendar day, so the day's offset from
            // `first` is its index.
            const PreviewDay& day = p.days[static_cast<std::size_t>((d - first).count())];
            const std::string_view letter = DayLetter(day);
            // An asterisk marks any day on which rules collided. The tooltip below lists those
            // collisions.
            item->setText(Q(letter) + (day.collisions.empty() ? QString() : QStringLiteral("*")));
            // Unrecognised letters fall back to the custodial colour.
            item->setBackground(letter == "O" ? night : letter == "D" ? visit : letter == "B" ? both : custodial);
            QString tip = Q(DateText(d)) + QStringLiteral(": ");
            if (day.overnight)
                tip += QStringLiteral("the night with the non-custodial parent");
            else if (day.dayVisit)
                tip += QStringLiteral("a day visit with the non-custodial parent");
            else
                tip += QStringLiteral("with the custodial parent");
            // An overnight that also has a day visit is described once as the night, with the
            // visit added after it.
            if (day.overnight && day.dayVisit)
                tip += QStringLiteral(", and a day visit");
            if (!day.reason.empty())
                tip += QStringLiteral(" (") + QString::fromLatin1(day.reason.c_str()) + QStringLiteral(")");
            // Each day keeps indexes into the preview's collision texts, so a collision spanning
            // several days is stored once.
            for (int c : day.collisions)
                tip += QStringLiteral("\n") + Q(p.collisions[static_cast<std::size_t>(c)]);
            item->setToolTip(tip);
            preview_->setItem(row, col, item);
        }
    }
    preview_->setVerticalHeaderLabels(months);
    share_->setText(Q(p.Share()));
    for (const std::string& c : p.collisions)
        collisions_->addItem(Q(c));
    if (p.collisions.empty())
        collisions_->addItem(QStringLiteral("No rules collided."));
}

void PlanWindow::ShowStatus()
{
    // The title and path are escaped, because the label renders the text as rich text.
    QString text = QStringLiteral("<b>%1</b>").arg(Q(editor_.plan.title).toHtmlEscaped());
    text += editor_.file.empty() ? QStringLiteral(" \u2014 not saved in a plan file")
                                 : QStringLiteral(" \u2014 ") + QString::fromStdString(editor_.file.string()).toHtmlEscaped();
    if (editor_.planChanged)
        text += QStringLiteral(" (changed)");
    title_->setText(text);
    schoolError_->setText(Q(editor_.schoolError));
    parametersError_->setText(Q(editor_.parametersError));
    const int row = rules_->currentRow();
    const int n = rules_->count();
    // Change and Remove need a selected rule. Move Up needs one above it, and Move Down one below
    // it: in a list of 3, row 2 can only move up.
    changeRule_->setEnabled(row >= 0);
    removeRule_->setEnabled(row >= 0);
    ruleUp_->setEnabled(row > 0);
    ruleDown_->setEnabled(row >= 0 && row + 1 < n);
    // Remove School Year needs a selected row in a table that is not empty.
    removeYear_->setEnabled(school_->currentRow() >= 0 && school_->rowCount() > 0);
    undo_->setEnabled(editor_.undoEnabled);
}

void PlanWindow::Start()
{
    const QStringList data = startFrom_->currentData().toStringList();
    // The data is the [kind, name] pair set in BuildStart; any other shape is ignored.
    if (data.size() != 2)
        return;
    const PlanStart start = data[0] == QStringLiteral("builtin")    ? PlanStart::Builtin
                            : data[0] == QStringLiteral("schedule") ? PlanStart::CommonSchedule
                                                                    : PlanStart::Empty;
    // The confirmation is asked only when there are rules to lose; an empty plan starts at once.
    if (!editor_.plan.rules.empty() &&
        ctx_.prompter.Ask(PromptKind::Confirmation,
                          "Starting anew replaces the plan's rules.\n\rThe school calendar and parameters stay.\n\r"
                          "Start from the chosen plan?",
                          BtnYes | BtnNo) != BtnYes)
        return;
    // The window is redrawn only when StartPlan reports success.
    if (StartPlan(editor_, start, S(data[1]), CalendarFirst(), ctx_.prompter))
        ShowAll();
}

void PlanWindow::AddRuleClicked()
{
    // The new rule takes the kind's enum value from the item data, and its dates are based on the
    // calendar's first day.
    const Rule rule = NewRule(static_cast<RuleKind>(ruleKind_->currentData().toInt()), CalendarFirst());
    // AddRule can refuse the rule; a refusal keeps the dialog open so the user can correct it.
    PlanRuleDialog dialog(rule, true, [this](const Rule& r) { return AddRule(editor_, r, ctx_.prompter); }, this);
    if (dialog.exec() == QDialog::Accepted) {
        // After accepting, the last row is selected, on the expectation that AddRule appended the
        // rule.
        ShowRules(static_cast<int>(editor_.plan.rules.size()) - 1);
        ShowStatus();
    }
}

void PlanWindow::ChangeRuleClicked()
{
    const int row = rules_->currentRow();
    // The row is checked against the plan, not just against the list, before it indexes
    // plan.rules.
    if (row < 0 || row >= static_cast<int>(editor_.plan.rules.size()))
        return;
    PlanRuleDialog dialog(editor_.plan.rules[static_cast<std::size_t>(row)], false,
                          [this, row](const Rule& r) { return ChangeRule(editor_, row, r, ctx_.prompter); }, this);
    if (dialog.exec() == QDialog::Accepted) {
        ShowRules(row);
        ShowStatus();
    }
}

void PlanWindow::RemoveRuleClicked()
{
    const int row = rules_->currentRow();
    if (row < 0 || row >= static_cast<int>(editor_.plan.rules.size()))
        return;
    if (ctx_.prompter.Ask(PromptKind::Confirmation,
                          "Remove the rule \"" + editor_.plan.rules[static_cast<std::size_t>(row)].name + "\"?",
                          BtnYes | BtnNo) != BtnYes)
        return;
    // ShowRules clamps the row, so removing the last rule selects the one before it.
    RemoveRule(editor_, row);
    ShowRules(row);
    ShowStatus();
}

void PlanWindow::MoveRuleClicked(int delta)
{
    const int row = rules_->currentRow();
    // Nothing is redrawn when MoveRule refuses, for example moving the first rule up. Otherwise
    // the selection follows the moved rule.
    if (MoveRule(editor_, row, delta)) {
        ShowRules(row + delta);
        ShowStatus();
    }
    // Focus returns to the list, because the clicked button may have just become disabled.
    rules_->setFocus();
}

void PlanWindow::SchoolCellChanged(int row, int column)
{
    if (filling_)
        return;
    const QTableWidgetItem* item = school_->item(row, column);
    // A cell with no item counts as an empty text.
    SetSchoolCell(editor_, row, column, item ? S(item->text()) : std::string());
    ShowStatus();
}

void PlanWindow::Apply()
{
    // An edit still open in a line is taken first.
    SetSchoolTimes(editor_, S(dismissal_->text()), S(schoolStart_->text()));
    SetBirthdayText(editor_, S(birthday_->text()));
    SetSummerText(editor_, S(summer_->text()));
    ApplyFromEditor(editor_, ctx_);
    ShowStatus();
}

void PlanWindow::Undo()
{
    UndoApply(editor_, ctx_);
    ShowStatus();
}

void PlanWindow::Open()
{
    if (OpenPlanFile(editor_, ctx_, files_))
        ShowAll();
    else
        ShowStatus();
}

void PlanWindow::Save(bool saveAs)
{
    // As in Apply, the text fields are pushed to the editor first, because editingFinished has not
    // yet fired for a field that still has focus.
    SetSchoolTimes(editor_, S(dismissal_->text()), S(schoolStart_->text()));
    SetBirthdayText(editor_, S(birthday_->text()));
    SetSummerText(editor_, S(summer_->text()));
    SavePlanFile(editor_, ctx_, files_, saveAs);
    ShowStatus();
}

// Cancel, Escape and the close box: what was applied goes back after the question.
void PlanWindow::reject()
{
    // The dialog closes only if MayCancel agrees. Otherwise Cancel, Escape and the close box leave
    // the window open.
    if (MayCancel(editor_, ctx_))
        QDialog::reject();
}

PlanEditorState& PlanEditor()
{
    // A function-local static is created on first use and lives for the rest of the program, so
    // the plan survives between openings of the window.
    static PlanEditorState editor;
    return editor;
}

void RegisterPlanWindow(FileChooser& files, std::function<std::filesystem::path()> clientFile)
{
    // The factory keeps `files` by reference, so the FileChooser must outlive this registration.
    // The unnamed bool parameter is not used.
    RegisterBulkDialog(BulkDialog::ParentingPlan,
                       [&files, clientFile = std::move(clientFile)](AppContext& ctx, bool, QWidget* parent) {
                           // The editor is prepared each time, before a window is built on it. An
                           // empty clientFile function passes an empty path.
                           PrepareEditor(PlanEditor(), clientFile ? clientFile() : std::filesystem::path(),
                                         ctx.prompter);
                           return std::unique_ptr<QDialog>(new PlanWindow(ctx, PlanEditor(), files, parent));
                       });
}

} // namespace hs::plans
