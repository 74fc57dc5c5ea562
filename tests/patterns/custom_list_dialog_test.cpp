/*
 * Qt tests of the custom-list dialog, built through the bulk-dialog factory or reached from the
 * main window's Lists menu. A single CalendarState is shared through an AppContext with scripted
 * prompter, time and file choosers; init rebuilds a January 2025 calendar with default times and
 * resets the prompter and file chooser before each test. Each test queues an answer for the file
 * chooser the dialog opens when shown, waits for the list widget to fill, then clicks buttons and
 * reads days back from state. The list file made in initTestCase holds two ON lines and one DV
 * line.
 */
#include "patterns/custom_list_dialog.h"

#include "core/bulk_dialogs.h"
#include "core/main_window_hooks.h"
#include "core/preview_hook.h"
#include "core/tbrm_main_calendar.h"

#include "support/modal_helper.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

using namespace hs;
namespace fs = std::filesystem;

class CustomListDialogTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    ScriptedFileChooser files;
    // ctx is declared after state, prompter and times, so they are constructed before it; the two
    // lambdas are do-nothing callbacks.
    AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};
    // The process id keeps concurrent runs out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("custom_list_dialog_test_" + std::to_string(::getpid()));
    fs::path list;

    template <typename T> static T* Child(QWidget* d, const char* name)
    {
        // qFatal ends the run when a named widget is missing, instead of letting a null pointer be
        // used.
        T* child = d->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    const TDayEntry& Day(int y, int m, int d) const
    {
        // m is 1-based while PositionOf takes a zero-based month; dereferencing assumes the date
        // is in the calendar.
        return state.DayEntryList[*state.PositionOf(y, m - 1, d)];
    }

private slots:
    void initTestCase()
    {
        // Registration happens once, before any test builds the dialog, and hands it the scripted
        // file chooser.
        RegisterCustomListDialog(files);
        fs::create_directories(dir);
        list = dir / "2025JanuaryClientA.tcl";
        // Three items: a night on March 7, a night on March 8 and a Zoo visit on March 9.
        std::ofstream(list, std::ios::binary)
            << "Creating Custom List for 2 year Calendars beginning on January 1, 2025 and ending on "
               "December 31, "
               "2026\r\nON March 07, 2025 Camp\r\nON March 08, 2025 Camp\r\nDV March 09, 2025 Zoo\r\n";
    }
    void cleanupTestCase() { fs::remove_all(dir); }

    void init()
    {
        // Month 0 is January, matching the start texts set below.
        state.BuildCalendar(2025, 0);
        state.StartYearText = "2025";
        state.StartMonthText = "January";
        state.OverNiteStrtTime = "06:00PM";
        state.OverNiteEndTime = "08:00AM";
        state.DayVisitStrtTime = "10:00AM";
        state.DayVisitEndTime = "04:00PM";
        // Tests compare ChangeCount to exact values, so each starts from 0.
        state.ChangeCount = 0;
        // Fresh objects keep answers queued and requests recorded by an earlier test from carrying
        // over.
        prompter = ScriptedPrompter();
        files = ScriptedFileChooser();
        // A folder that cannot exist shows that the chooser is opened in ctx.ClientFolder.
        ctx.ClientFolder = "/nowhere";
    }
    void cleanup() { CloseLeftoverModals(); }

    void cancelledFileDialogClosesTheDialog()
    {
        // No file answer is queued, so the chooser yields nothing and the dialog closes itself
        // with Rejected.
        auto dialog = BulkDialogFactoryFor(BulkDialog::CustomList)(ctx, true, nullptr);
        dialog->show();
        // The dialog closes after show returns, so QTRY_VERIFY polls until it is hidden.
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(prompter.LastText(), std::string("Please select another file and try again."));
        QCOMPARE(files.requests.size(), std::size_t(1));
        QCOMPARE(files.requests[0].choice.Folder, fs::path("/nowhere"));
    }

    void controlsShowTheFileAndApplySelectedLines()
    {
        files.answers.push_back(list);
        auto dialog = BulkDialogFactoryFor(BulkDialog::CustomList)(ctx, true, nullptr);
        dialog->show();
        auto* dates = Child<QListWidget>(dialog.get(), "CustomDates");
        QTRY_COMPARE(dates->count(), 3);
        QTest::qWait(300); // past the close check
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add/Remove a Custom List"));
        // The reason defaults to the chosen file's name.
        QCOMPARE(Child<QLineEdit>(dialog.get(), "CustomReason")->text(),
                 QStringLiteral("2025JanuaryClientA.tcl"));
        // The label repeats the file's header with Creating turned into Apply.
        QCOMPARE(Child<QLabel>(dialog.get(), "CreationLbl")->text(),
                 QStringLiteral(
                     "Apply Custom List for 2 year Calendars beginning on January 1, 2025 and ending on "
                     "December 31, 2026"));
        QCOMPARE(Child<QLineEdit>(dialog.get(), "DayVisitEndTime")->text(), QStringLiteral("04:00PM"));
        // Choosing a file moves ClientFolder to that file's folder.
        QCOMPARE(ctx.ClientFolder, dir);
        QVERIFY(!Child<QPushButton>(dialog.get(), "UndoBtn")->isEnabled());

        times.answers.push_back(std::string("09:00AM"));
        // Clicking the time box opens the time chooser, which answers 09:00AM.
        QTest::mouseClick(Child<QLineEdit>(dialog.get(), "OverNiteEndTime"), Qt::LeftButton);
        QCOMPARE(Child<QLineEdit>(dialog.get(), "OverNiteEndTime")->text(), QStringLiteral("09:00AM"));

        // Only the two nights are selected: March 7 gets no drop-off because March 8 follows,
        // March 8 gets 09:00AM, and the March 9 visit is not applied.
        dates->item(0)->setSelected(true);
        dates->item(1)->setSelected(true);
        QTest::mouseClick(Child<QPushButton>(dialog.get(), "ApplyCustomBtn"), Qt::LeftButton);
        QVERIFY(Day(2025, 3, 7).Overnight);
        QCOMPARE(Day(2025, 3, 7).OvernightEnd, std::string("<None>"));
        QCOMPARE(Day(2025, 3, 8).OvernightEnd, std::string("09:00AM"));
        QVERIFY(!Day(2025, 3, 9).DayVisit);
        QVERIFY(Child<QPushButton>(dialog.get(), "UndoBtn")->isEnabled());
        QCOMPARE(state.ChangeCount, 1);

        // Undo restores the days and takes ChangeCount back to 0.
        QTest::mouseClick(Child<QPushButton>(dialog.get(), "UndoBtn"), Qt::LeftButton);
        QVERIFY(!Day(2025, 3, 7).Overnight);
        QCOMPARE(state.ChangeCount, 0);

        dates->clearSelection();
        dates->item(2)->setSelected(true);
        QTest::mouseClick(Child<QPushButton>(dialog.get(), "ApplyCustomBtn"), Qt::LeftButton);
        QVERIFY(Day(2025, 3, 9).DayVisit);
        // BitBtn1 is Save/Close, which accepts the dialog.
        QTest::mouseClick(Child<QPushButton>(dialog.get(), "BitBtn1"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // Preview shows the calendar with the selected lines laid on, before Apply; the calendar, Undo and Cancel
    // stay as they were. Without a selected line it shows the calendar as it is.
    void previewShowsTheSelectedLinesBeforeApply()
    {
        std::optional<CalendarState> shown;
        int plain = 0;
        // plain counts previews of the calendar as it is; shown captures the trial calendar when
        // lines are selected.
        PreviewHook() = [&plain] { ++plain; };
        PreviewTrialHook() = [&shown](const CalendarState& trial) { shown = trial; };
        files.answers.push_back(list);
        auto dialog = BulkDialogFactoryFor(BulkDialog::CustomList)(ctx, true, nullptr);
        dialog->show();
        auto* dates = Child<QListWidget>(dialog.get(), "CustomDates");
        QTRY_COMPARE(dates->count(), 3);
        QTest::qWait(300); // past the close check
        Child<QPushButton>(dialog.get(), "PreviewBtn")->click();
        QCOMPARE(plain, 1);
        QVERIFY(!shown);

        const DayList before = state.DayEntryList;
        const auto reasonsBefore = state.OverniteReasons.Items();
        const std::size_t asked = prompter.records.size();
        // The March 7 night and March 9 visit are selected; with no night on March 8 following,
        // March 7 takes the default 08:00AM drop-off.
        dates->item(0)->setSelected(true);
        dates->item(2)->setSelected(true);
        Child<QPushButton>(dialog.get(), "PreviewBtn")->click();
        QVERIFY(shown.has_value());
        const auto at = [](const CalendarState& s, int day) { return s.DayEntryList[*s.PositionOf(2025, 2, day)]; };
        QVERIFY(at(*shown, 7).Overnight);
        QCOMPARE(at(*shown, 7).OvernightEnd, std::string("08:00AM"));
        QCOMPARE(at(*shown, 9).DayVisitReason, std::string("Zoo"));
        QVERIFY(!at(*shown, 8).Overnight);
        // Preview must leave days, change count and reason lists untouched.
        QCOMPARE(state.DayEntryList, before);
        QCOMPARE(state.ChangeCount, 0);
        QCOMPARE(state.OverniteReasons.Items(), reasonsBefore);
        QVERIFY(!Child<QPushButton>(dialog.get(), "UndoBtn")->isEnabled());
        // The counts of a real Apply are not shown; nothing is pending, so Cancel closes without its question.
        QCOMPARE(prompter.records.size(), asked);
        Child<QPushButton>(dialog.get(), "CancelBtn")->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(prompter.records.size(), asked);
        // The hooks are shared beyond this test, so they are cleared before it ends.
        PreviewHook() = nullptr;
        PreviewTrialHook() = nullptr;
    }

    void cancelAsksAndTheMainWindowRollsBack()
    {
        MainWindowHooks hooks;
        TBRMMainCalendar window(ctx, hooks);
        // init runs again after the window is built, so the calendar starts from the same January
        // 2025 state as the other tests.
        init();
        window.EnterCalendarState();
        window.show();
        // Clearing FileChanged lets the check after Save/Close show that applying set it.
        state.FileChanged = false;
        files.answers.push_back(list);
        QAction* action = nullptr;
        // The action is found by its menu text.
        for (QAction* a : window.findChild<QMenu*>(QStringLiteral("ListsMenu"))->actions()) {
            if (a->text() == QStringLiteral("Apply/Remove a Custom List"))
                action = a;
        }
        QVERIFY(action);

        // Applied and kept with Save/Close.
        WhenModal<TACustomList>([this](TACustomList* d) {
            auto* dates = Child<QListWidget>(d, "CustomDates");
            QTRY_COMPARE(dates->count(), 3);
            dates->selectAll();
            Child<QPushButton>(d, "ApplyCustomBtn")->click();
            Child<QPushButton>(d, "BitBtn1")->click();
        });
        action->trigger();
        QVERIFY(Day(2025, 3, 9).DayVisit);
        QVERIFY(state.FileChanged);
        // Applying adds the list's visit reason to the day-visit reason list.
        QVERIFY(state.DayVisitReasons.ContainsExact("Zoo"));

        // Removed, then cancelled with Yes: the removal is rolled back.
        files.answers.push_back(list);
        WhenModal<TACustomList>([this](TACustomList* d) {
            auto* dates = Child<QListWidget>(d, "CustomDates");
            QTRY_COMPARE(dates->count(), 3);
            dates->selectAll();
            Child<QPushButton>(d, "RemoveCustomBtn")->click();
            QVERIFY(!Day(2025, 3, 9).DayVisit);
            // Yes answers the cancel warning whose text is checked below.
            prompter.QueueAnswer(BtnYes);
            Child<QPushButton>(d, "CancelBtn")->click();
        });
        action->trigger();
        // After Yes, the main window restores both the March 9 visit and the March 7 night that
        // the removal took away.
        QVERIFY(Day(2025, 3, 9).DayVisit);
        QVERIFY(Day(2025, 3, 7).Overnight);
        QCOMPARE(
            prompter.LastText(),
            std::string(
                "Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?"));
    }
};

QTEST_MAIN(CustomListDialogTest)
#include "custom_list_dialog_test.moc"
