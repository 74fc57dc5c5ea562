/*
 * Qt Test suite that drives the parenting-plan window through its named child widgets and checks
 * both the shared CalendarState and the editor state returned by PlanEditor(). Tests start plans
 * from built-in orders, edit the school table and rules, apply and undo, save and reopen plans,
 * and use the same window through the main window's menu. User answers come from the scripted
 * prompter and file chooser, which must be queued before the click that asks. Dialogs opened
 * modally are handled by WhenModal callbacks, which are registered before the action that opens
 * them. Because the editor state lives on between windows, init() resets it, rebuilds the calendar
 * and removes the client's default plan file before every test.
 */
#include "plans/plan_window.h"

#include "core/bulk_dialogs.h"
#include "core/main_window_hooks.h"
#include "core/tbrm_main_calendar.h"
#include "plans/builtin_plans.h"
#include "plans/plan_apply.h"
#include "plans/plan_file.h"
#include "plans/plan_rule_dialog.h"

#include "support/modal_helper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace hs;
using namespace hs::plans;
namespace fs = std::filesystem;

class PlanWindowTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    ScriptedFileChooser files;
    // ctx is built from state, prompter and times, so those members are declared above it and
    // exist when it is initialized; the two empty callbacks do nothing, and ShowHelp is replaced
    // in initTestCase.
    AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};
    // The process id in the folder name keeps separate runs of the suite from sharing files; the
    // folder is removed in cleanupTestCase.
    fs::path dir = fs::temp_directory_path() / ("plan_window_test_" + std::to_string(::getpid()));
    // Set in initTestCase to dir/Smith.cdb; DefaultPlanPath derives the plan file from it, and the
    // save test expects the name Smith.plan.json.
    fs::path client;
    std::vector<std::string> helpShown;

    // Looks a widget up by object name and stops the whole run with qFatal when it is absent, so a
    // renamed widget fails loudly instead of dereferencing null.
    template <typename T> static T* Child(QWidget* d, const char* name)
    {
        T* child = d->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    // Takes a 1-based month and passes m - 1 to PositionOf. The position is dereferenced without a
    // check, so the date must lie inside the built calendar (August 2026 to July 2028).
    TDayEntry& Day(int y, int m, int d) { return state.DayEntryList[*state.PositionOf(y, m - 1, d)]; }

    std::unique_ptr<QDialog> OpenWindow()
    {
        // The window is shown rather than executed, so the test keeps control and can click its
        // widgets directly.
        auto dialog = BulkDialogFactoryFor(BulkDialog::ParentingPlan)(ctx, true, nullptr);
        dialog->show();
        return dialog;
    }

    // Starts the window's plan from the built-in order of that name.
    static void StartFrom(QDialog* d, const QString& name)
    {
        auto* start = Child<QComboBox>(d, "StartFrom");
        // Each item's data is a string list whose second entry is the built-in's name. The last
        // matching item wins. If no item matches, the current choice stays when StartBtn is
        // clicked.
        for (int i = 0; i < start->count(); ++i) {
            if (start->itemData(i).toStringList().value(1) == name)
                start->setCurrentIndex(i);
        }
        Child<QPushButton>(d, "StartBtn")->click();
    }

    static void AddSchoolYears(QDialog* d, int n)
    {
        // Each click adds one row to SchoolTable; the first year added begins 2026-08-17.
        for (int i = 0; i < n; ++i)
            Child<QPushButton>(d, "AddSchoolYearBtn")->click();
    }

private slots:
    void initTestCase()
    {
        fs::create_directories(dir);
        client = dir / "Smith.cdb";
        // Registered once for the whole run; the getter returns the current client so the window
        // can find that client's plan file.
        RegisterPlanWindow(files, [this] { return client; });
        ctx.ShowHelp = [this](std::string_view topic) { helpShown.emplace_back(topic); };
    }
    void cleanupTestCase() { fs::remove_all(dir); }

    void init()
    {
        state = CalendarState();
        // The month is 0-based, so 7 is August: the calendar spans August 2026 through July 2028.
        // That is 365 + 366 = 731 nights, which the preview share reports.
        state.BuildCalendar(2026, 7); // August 2026 .. July 2028
        state.StartYearText = "2026";
        state.StartMonthText = "August";
        state.ChangeCount = 0;
        state.FileChanged = false;
        prompter = ScriptedPrompter();
        files = ScriptedFileChooser();
        ctx.ClientFolder = dir;
        // Without this reset and the removal of the default plan file, OpenWindow could start from
        // a plan left by an earlier test.
        PlanEditor() = PlanEditorState();
        fs::remove(DefaultPlanPath(client));
    }
    // Closes any modal dialog still open, so the next test does not begin with one.
    void cleanup() { CloseLeftoverModals(); }

    void startsFromABuiltinAndPreviewsWhoWon()
    {
        auto d = OpenWindow();
        QCOMPARE(d->windowTitle(), QStringLiteral("Parenting Plan"));
        StartFrom(d.get(), QStringLiteral("texas-spo"));
        const auto spo = LoadBuiltinPlan("texas-spo");
        QCOMPARE(Child<QListWidget>(d.get(), "RuleList")->count(), int(spo->rules.size()));
        QVERIFY(Child<QListWidget>(d.get(), "RuleList")->item(0)->text().contains(QStringLiteral("1st, 3rd and 5th")));
        AddSchoolYears(d.get(), 2);
        QCOMPARE(Child<QTableWidget>(d.get(), "SchoolTable")->rowCount(), 2);
        QCOMPARE(PlanEditor().plan.school.years.size(), std::size_t(2));
        QCOMPARE(DateText(PlanEditor().plan.school.years[0].firstDay), std::string("2026-08-17"));

        // Tab 3 holds the preview widgets read below.
        Child<QTabWidget>(d.get(), "PlanTabs")->setCurrentIndex(3);
        auto* share = Child<QLabel>(d.get(), "PreviewShare");
        QVERIFY2(share->text().contains(QStringLiteral("of 731 nights")), qPrintable(share->text()));
        // The custodial parent's Thanksgiving of 2026 (from Friday November 20) drops, whole, the 3rd-Friday
        // weekend it overlaps, and the list says which rule won.
        auto* grid = Child<QTableWidget>(d.get(), "PreviewGrid");
        QCOMPARE(grid->verticalHeaderItem(0)->text(), QStringLiteral("Aug 2026"));
        // November 2027 is row 15; the night of Friday November 26, 2027 is the non-custodial parent's.
        QVERIFY(grid->item(15, 25)->text().startsWith(QLatin1Char('O')));
        QVERIFY(grid->item(15, 25)->toolTip().contains(QStringLiteral("Thanksgiving")));
        auto* collisions = Child<QListWidget>(d.get(), "CollisionList");
        bool dropped = false;
        // Every entry is scanned because the test does not fix the order of the collision list.
        for (int i = 0; i < collisions->count(); ++i)
            dropped |= collisions->item(i)->text().contains(QStringLiteral("\"Thanksgiving\" (the custodial parent) won over \"Weekend\" (the non-custodial parent) "
                                                                    "(its whole period dropped"));
        QVERIFY(dropped);

        Child<QPushButton>(d.get(), "HelpBtn")->click();
        QCOMPARE(helpShown.back(), std::string(PlanWindow::kHelpTopic));
    }

    void schoolTableRefusesABadCellAndTakesTheCorrection()
    {
        auto d = OpenWindow();
        StartFrom(d.get(), QStringLiteral("texas-spo"));
        AddSchoolYears(d.get(), 1);
        auto* table = Child<QTableWidget>(d.get(), "SchoolTable");
        // A resumption date before the dismissal is reported in SchoolError as soon as the cell
        // changes, with no button pressed.
        table->item(0, kChristmasResumesCol)->setText(QStringLiteral("2026-12-01"));
        QCOMPARE(Child<QLabel>(d.get(), "SchoolError")->text(),
                 QStringLiteral("School year 1, Christmas resumes: the break resumes before it dismisses."));
        // Apply is refused while the table does not read; nothing is asked and nothing changes.
        Child<QPushButton>(d.get(), "ApplyPlanBtn")->click();
        QVERIFY(prompter.LastText().find("must be corrected") != std::string::npos);
        QCOMPARE(state.ChangeCount, 0);

        table->item(0, kChristmasResumesCol)->setText(QStringLiteral("2027-01-06"));
        // The no-school column takes comma-separated dates; two dates become two holidays in the
        // school year.
        table->item(0, kNoSchoolDaysCol)->setText(QStringLiteral("2026-09-07, 2026-10-12"));
        QVERIFY(Child<QLabel>(d.get(), "SchoolError")->text().isEmpty());
        const SchoolYear& y = PlanEditor().plan.school.years[0];
        QCOMPARE(DateText(y.christmas->resumes), std::string("2027-01-06"));
        QCOMPARE(y.holidays.size(), std::size_t(2));
        QVERIFY(PlanEditor().planChanged);
    }

    // Destroying the window moves the focus out of a field it is typing in; that field's handler must not run
    // on the half-destroyed window.
    void fieldHandlersEndWithTheWindow()
    {
        auto d = OpenWindow();
        d->activateWindow();
        // Focus only lands in an active window, so the test waits for activation before focusing
        // the field.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        const std::string before = PlanEditor().dismissalText;
        auto* tabs = d->findChild<QTabWidget*>();
        QVERIFY(tabs);
        tabs->setCurrentIndex(1);
        auto* dismissal = Child<QLineEdit>(d.get(), "DismissalTime");
        dismissal->setFocus();
        QVERIFY(dismissal->hasFocus());
        dismissal->selectAll();
        QTest::keyClicks(dismissal, QStringLiteral("16:45"));
        // Destroying the window here, while DismissalTime still has focus and typed text, is the
        // case under test. The comparison below proves "16:45" never reached dismissalText.
        d.reset();
        QCOMPARE(PlanEditor().dismissalText, before);
    }

    void applyAsksHowManyMarksGoAndUndoBringsThemBack()
    {
        Day(2026, 8, 3).Overnight = true;
        Day(2026, 8, 4).Overnight = true;
        Day(2026, 9, 9).DayVisit = true;
        // Totals are recounted so the counters match the three marks set by hand before the window
        // opens.
        state.RecountTotals();
        const DayList before = state.DayEntryList;
        auto d = OpenWindow();
        StartFrom(d.get(), QStringLiteral("texas-spo"));
        AddSchoolYears(d.get(), 2);

        // Answering No leaves the list untouched, but the question must still count the marks that
        // would go: the two overnights and one day visit set above.
        prompter.QueueAnswer(BtnNo);
        Child<QPushButton>(d.get(), "ApplyPlanBtn")->click();
        QCOMPARE(state.DayEntryList, before);
        QVERIFY(prompter.LastText().find("(2 overnights and 1 day visit)") != std::string::npos);

        prompter.QueueAnswer(BtnYes);
        Child<QPushButton>(d.get(), "ApplyPlanBtn")->click();
        Date first{}, last{};
        QVERIFY(CalendarSpan(state, first, last));
        // The plan is compiled over the calendar's own span, so the applied marks can be counted
        // against the compiler's totals.
        const CompiledMarks expected = CompilePlan(PlanEditor().plan, first, last);
        QCOMPARE(MarksToGo(state), (MarkCounts{expected.overnights, expected.dayVisits}));
        QVERIFY(Day(2027, 11, 26).Overnight); // Thanksgiving of an odd year
        QCOMPARE(Day(2027, 11, 26).OvernightReason, std::string("Thanksgiving"));
        QCOMPARE(state.ChangeCount, 1);
        QVERIFY(state.FileChanged);
        // The counters kept after apply must equal a fresh count of the day list.
        QVERIFY(state.Counters.BothYears == CountTotals(state.DayEntryList, state.SecondYearStart).BothYears);
        QVERIFY(Child<QPushButton>(d.get(), "UndoBtn")->isEnabled());

        Child<QPushButton>(d.get(), "UndoBtn")->click();
        QCOMPARE(state.DayEntryList, before);
        QCOMPARE(state.ChangeCount, 0);
        QVERIFY(!state.FileChanged);
        QVERIFY(!Child<QPushButton>(d.get(), "UndoBtn")->isEnabled());
        // Nothing is pending: Cancel closes without a question.
        const std::size_t asked = prompter.records.size();
        Child<QPushButton>(d.get(), "CancelBtn")->click();
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(prompter.records.size(), asked);
    }

    void theMainWindowKeepsAnAppliedPlanOnClose()
    {
        MainWindowHooks hooks;
        TBRMMainCalendar window(ctx, hooks);
        // The state is reset after the main window is built and before EnterCalendarState shows
        // it.
        init();
        window.EnterCalendarState();
        window.show();
        QAction* action = nullptr;
        // The action is found by its exact text, mnemonic ampersand included.
        for (QAction* a : window.findChild<QMenu*>(QStringLiteral("ListsMenu"))->actions()) {
            if (a->text() == QStringLiteral("Parenting &Plan..."))
                action = a;
        }
        QVERIFY(action);
        // The callback must be queued before trigger(), because the window opens modally and
        // control only returns when it closes.
        WhenModal<PlanWindow>([this](PlanWindow* d) {
            StartFrom(d, QStringLiteral("texas-spo-expanded"));
            AddSchoolYears(d, 2);
            prompter.QueueAnswer(BtnYes);
            Child<QPushButton>(d, "ApplyPlanBtn")->click();
            Child<QPushButton>(d, "CloseBtn")->click();
        });
        action->trigger();
        QVERIFY(state.FileChanged);
        QVERIFY(state.HourlyReportStale);
        QVERIFY(MarksToGo(state).overnights > 200);
        QVERIFY(state.Counters.BothYears == CountTotals(state.DayEntryList, state.SecondYearStart).BothYears);
        QVERIFY(state.OverniteReasons.ContainsExact("Weekend"));

        // Applied again and cancelled: the calendar is as it was before the window.
        const DayList kept = state.DayEntryList;
        WhenModal<PlanWindow>([this](PlanWindow* d) {
            // The second StartFrom asks before replacing a plan that already has rules; Yes lets
            // it go ahead.
            prompter.QueueAnswer(BtnYes); // starting anew asks first: the plan has rules
            StartFrom(d, QStringLiteral("texas-spo"));
            prompter.QueueAnswer(BtnYes);
            Child<QPushButton>(d, "ApplyPlanBtn")->click();
            prompter.QueueAnswer(BtnYes);
            // Cancel after an apply asks first; Yes reverts, so the day list must equal what the
            // first close kept.
            Child<QPushButton>(d, "CancelBtn")->click();
        });
        action->trigger();
        QCOMPARE(state.DayEntryList, kept);
    }

    void savedPlanOpensAgainAndABadFileIsRefusedNamingTheField()
    {
        auto d = OpenWindow();
        StartFrom(d.get(), QStringLiteral("texas-spo"));
        AddSchoolYears(d.get(), 1);
        Child<QComboBox>(d.get(), "NonCustodial")->setCurrentIndex(1);
        auto* birthday = Child<QLineEdit>(d.get(), "Birthday");
        birthday->setText(QStringLiteral("2019-04-12"));
        // setText does not emit editingFinished, so the signal is emitted by hand to commit the
        // birthday.
        emit birthday->editingFinished();
        const Plan saved = PlanEditor().plan;

        // A nullopt answer acts as a cancelled Save As; the request still records the suggested
        // file name and folder.
        files.answers.push_back(std::nullopt); // Save As cancelled: nothing written
        Child<QPushButton>(d.get(), "SavePlanBtn")->click();
        QVERIFY(!fs::exists(DefaultPlanPath(client)));
        QCOMPARE(files.requests.back().choice.FileName, std::string("Smith.plan.json"));
        QCOMPARE(files.requests.back().choice.Folder, dir);
        files.answers.push_back(DefaultPlanPath(client));
        Child<QPushButton>(d.get(), "SavePlanBtn")->click();
        QVERIFY(fs::exists(DefaultPlanPath(client)));
        QVERIFY(!PlanEditor().planChanged);

        // The next opening for the client reads it back.
        d.reset();
        // The editor state is cleared so that the plan can only come back by being read from the
        // saved file.
        PlanEditor() = PlanEditorState();
        d = OpenWindow();
        QCOMPARE(PlanEditor().plan, saved);
        QCOMPARE(Child<QComboBox>(d.get(), "NonCustodial")->currentIndex(), 1);
        QCOMPARE(Child<QTableWidget>(d.get(), "SchoolTable")->rowCount(), 1);

        // A file whose rule has an impossible Friday is refused; the plan shown stays.
        const fs::path bad = dir / "bad.plan.json";
        std::string text = PlanJson(saved);
        // The search relies on PlanJson's layout of a newline and eight spaces before the first
        // Friday; if that layout changes, the QVERIFY below fails rather than passing with an
        // unchanged file.
        const auto at = text.find("\"fridays\": [\n        1");
        QVERIFY(at != std::string::npos);
        text.replace(at, std::string("\"fridays\": [\n        1").size(), "\"fridays\": [\n        9");
        std::ofstream(bad) << text;
        files.answers.push_back(bad);
        Child<QPushButton>(d.get(), "OpenPlanBtn")->click();
        // The refusal names the bad field by its path, rules[0].fridays[0].
        QVERIFY2(prompter.LastText().find("rules[0].fridays[0]") != std::string::npos, prompter.LastText().c_str());
        QCOMPARE(PlanEditor().plan, saved);
        QCOMPARE(PlanEditor().file, DefaultPlanPath(client));
    }

    void ruleEditorAddsChangesAndRefuses()
    {
        auto d = OpenWindow();
        auto* kind = Child<QComboBox>(d.get(), "RuleKind");
        // The kind is chosen by the item data holding the RuleKind value, not by the text shown.
        kind->setCurrentIndex(kind->findData(static_cast<int>(RuleKind::Weekend)));
        // No Friday ticked: refused with the reason, the editor stays open until fixed.
        WhenModal<PlanRuleDialog>([this](PlanRuleDialog* r) {
            Child<QLineEdit>(r, "RuleName")->setText(QStringLiteral("Alternate weekend"));
            for (int i = 1; i <= 5; ++i)
                Child<QCheckBox>(r, qPrintable(QStringLiteral("RuleFriday%1").arg(i)))->setChecked(false);
            r->findChild<QDialogButtonBox*>(QStringLiteral("RuleButtons"))->button(QDialogButtonBox::Ok)->click();
            // The first OK, with no Friday ticked, must leave the editor open and explain the
            // refusal.
            QVERIFY(r->isVisible());
            QVERIFY(prompter.LastText().find("no Friday is chosen") != std::string::npos);
            Child<QCheckBox>(r, "RuleFriday2")->setChecked(true);
            Child<QCheckBox>(r, "RuleFriday4")->setChecked(true);
            r->findChild<QDialogButtonBox*>(QStringLiteral("RuleButtons"))->button(QDialogButtonBox::Ok)->click();
        });
        Child<QPushButton>(d.get(), "AddRuleBtn")->click();
        QCOMPARE(PlanEditor().plan.rules.size(), std::size_t(1));
        QCOMPARE(PlanEditor().plan.rules[0].name, std::string("Alternate weekend"));
        QCOMPARE(PlanEditor().plan.rules[0].fridays, (std::vector<int>{2, 4}));

        // Every kind's editor gives back the rule it was given unchanged.
        const Plan expanded = *LoadBuiltinPlan("texas-spo-expanded");
        // Each built-in rule is passed through its editor to check that Value() returns it
        // unchanged.
        for (const Rule& rule : expanded.rules) {
            PlanRuleDialog r(rule, false, nullptr);
            QCOMPARE(r.Value(), rule);
        }
        for (RuleKind k : {RuleKind::Rotation, RuleKind::OneTime}) {
            const Rule rule = NewRule(k, MakeDate(2026, 8, 1));
            PlanRuleDialog r(rule, true, nullptr);
            QCOMPARE(r.Value(), rule);
        }
    }
};

// QTEST_MAIN supplies main(), which creates the Qt application and runs the private slots. The
// .moc include is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(PlanWindowTest)
#include "plan_window_test.moc"
