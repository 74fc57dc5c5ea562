/*
 * Drives the custom repeat pattern editor, the apply/remove dialog, the cycle strip, the preview
 * hooks and the time pickers through their real widgets, checking the patterns file, the calendar
 * and every message text. Each test works against a per-process temporary folder that init()
 * empties and a calendar rebuilt for 2025. A scripted prompter records each message and answers
 * questions from a queue, so every Yes or No must be queued before the click that asks. Modal
 * windows are handled by WhenModal callbacks registered before the action that opens them, because
 * the opening call blocks until the dialog closes.
 */
#include "patterns/common_schedules.h"
#include "patterns/custom_patterns_dialog.h"
#include "patterns/cycle_strip.h"
#include "patterns/register_pattern_dialogs.h"
#include "patterns/repeat_pattern_window.h"

#include "core/bulk_dialogs.h"
#include "core/main_window_hooks.h"
#include "core/preview_hook.h"
#include "core/tbrm_main_calendar.h"
#include "core/user_clock_dialog.h"
#include "platform/qt_time_chooser.h"

#include "support/modal_helper.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>

using namespace hs;
namespace fs = std::filesystem;

// Qt test object whose private slots run in declaration order, with init() and cleanup() around
// each test. The fields are shared by every test, so init() must put them back to a known state.
class CustomPatternWindowsTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    // Records each message shown and hands out queued answers; tests read LastText(), Texts() and
    // records to check what the user saw.
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    // Context handed to every dialog; its folder is set to the temporary directory in init() and
    // its refresh callback recounts totals.
    AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};
    // Per-process temporary folder holding CustomPats.txt; chosen once in initTestCase().
    fs::path dir;

    // Looks a widget up by object name and aborts the whole run if it is absent, so callers can
    // dereference the result without a check.
    template <typename T> static T* Child(QWidget* d, const char* name)
    {
        T* child = d->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    // Reads in binary so the file's \r\n line ends survive for exact comparison; a missing file
    // yields an empty string.
    std::string FileText() const
    {
        std::ifstream in(dir / "CustomPats.txt", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Replaces CustomPats.txt with the given bytes exactly, line ends included.
    void WriteFile(const std::string& bytes) const
    {
        std::ofstream(dir / "CustomPats.txt", std::ios::binary) << bytes;
    }
    // Takes a 1-based month and passes month - 1, because PositionOf counts months from 0; the
    // date must lie in the built calendar, as the optional is dereferenced unchecked.
    const TDayEntry& Day(int y, int m, int d) const
    {
        return state.DayEntryList[*state.PositionOf(y, m - 1, d)];
    }

    // Saves a screenshot only when HS_PATTERN_GRABS names a folder; otherwise it does nothing, so
    // ordinary runs leave no files.
    static void SaveGrab(QWidget* w, const char* name)
    {
        const QByteArray out = qgetenv("HS_PATTERN_GRABS");
        if (!out.isEmpty())
            w->grab().save(QString::fromLocal8Bit(out) + QLatin1Char('/') + QString::fromLatin1(name) +
                           QStringLiteral(".png"));
    }

    // Finds an entry of the "ListsMenu" menu by its exact text and aborts the run if none matches.
    static QAction* MenuAction(QWidget& window, const QString& text)
    {
        for (QAction* a : window.findChild<QMenu*>(QStringLiteral("ListsMenu"))->actions()) {
            if (a->text() == text)
                return a;
        }
        qFatal("no action");
    }

private slots:
    void initTestCase()
    {
        // Registers the pattern dialogs once for the whole run, before any window is built.
        RegisterPatternDialogs();
        // The process id keeps two runs at once from sharing or deleting each other's folder.
        dir = fs::temp_directory_path() / ("hs_custom_windows_" + std::to_string(::getpid()));
    }

    void init()
    {
        // Wiping and recreating the folder gives each test a start with no patterns file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ctx.ClientFolder = dir;
        // Every test expects the 2025 calendar; the month argument counts from 0.
        state.BuildCalendar(2025, 0);
        state.OverNiteStrtTime = "06:00PM";
        state.OverNiteEndTime = "08:00AM";
        state.DayVisitStrtTime = "10:00AM";
        state.DayVisitEndTime = "04:00PM";
        state.ChangeCount = 0;
        state.FileChanged = false;
        // Set anew each test so the callback captures this object and recounts totals after each
        // change.
        ctx.Refresh = [this] { state.RecountTotals(); };
        // Fresh scripted objects drop answers and records left over from the previous test.
        prompter = ScriptedPrompter();
        times = ScriptedTimeChooser();
        // The remembered reason text persists between showings of the apply dialog, so it is
        // cleared to keep one test's text out of the next.
        CustomPatternDialog().Alias.clear();
    }

    // Closes any modal a failed test left open, so the next test does not block behind it.
    void cleanup() { CloseLeftoverModals(); }
    void cleanupTestCase() { fs::remove_all(dir); }

    // One editor session: the name refuses a leading asterisk, letters are upper-cased and a bad
    // one is refused, Modify takes a line out, the close box asks, and Save/Close writes the file.
    void editorAcceptsModifiesAndSaves()
    {
        WriteFile("Weekends | OONDDD\r\n");
        TMakeRepeatPattern editor(ctx);
        editor.show();
        QCOMPARE(editor.windowTitle(), QStringLiteral("Add/Modify a Custom Repeat Pattern"));
        auto* list = Child<QListWidget>(&editor, "PatsList");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Weekends | OONDDD"));

        auto* name = Child<QLineEdit>(&editor, "PatternName");
        auto* letters = Child<QLineEdit>(&editor, "UserPattrn");
        // The asterisk is dropped as it is typed and the prompter records the error, leaving
        // "2-2-3".
        QTest::keyClicks(name, QStringLiteral("*2-2-3"));
        QCOMPARE(name->text(), QStringLiteral("2-2-3"));
        QCOMPARE(prompter.LastText(), std::string("Error!  Illegal to start a name with an asterick."));
        QTest::keyClicks(letters, QStringLiteral("oonxooo"));
        QTest::keyClick(letters, Qt::Key_Return); // Accept is the default button
        // Only known letters are upper-cased, so "oonxooo" becomes "OONxOOO" with the x kept as
        // typed.
        QCOMPARE(letters->text(), QStringLiteral("OONxOOO"));
        // The caret sits under index 3, where the refused x stands, and the list keeps its single
        // line.
        QCOMPARE(Child<QLabel>(&editor, "ErrorLbl")->text(), QStringLiteral("   ^   "));
        QCOMPARE(list->count(), 1);
        letters->setText(QStringLiteral("OONNOOO"));
        Child<QPushButton>(&editor, "AcceptBtn")->click();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("2-2-3 | OONNOOO"));
        SaveGrab(&editor, "TMakeRepeatPattern");

        // Modify takes the line out of the list into the edits (the prompter's Yes).
        list->item(0)->setSelected(true);
        // BitBtn3 is Modify: the selected line leaves the list and fills the two fields.
        Child<QPushButton>(&editor, "BitBtn3")->click();
        QCOMPARE(name->text(), QStringLiteral("Weekends"));
        QCOMPARE(letters->text(), QStringLiteral("OONDDD"));
        QCOMPARE(list->count(), 1);

        // The close box asks; No keeps the editor open.
        prompter.QueueAnswer(BtnNo);
        editor.close();
        QVERIFY(editor.isVisible());
        QCOMPARE(prompter.LastText(),
                 std::string("Please use the \"Save/Close\" button\n\rto save your changes and close."));

        // Save/Close asks about the pattern out for Modify; Yes adds the pattern as the edits now show it.
        letters->setText(QStringLiteral("oonndd"));
        // Yes adds the edited letters, upper-cased to OONNDD, after 2-2-3, and the file is written
        // with \r\n line ends.
        prompter.QueueAnswer(BtnYes);
        Child<QPushButton>(&editor, "SaveAndClose")->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(editor.result(), int(QDialog::Accepted));
        QCOMPARE(FileText(), std::string("2-2-3 | OONNOOO\r\nWeekends | OONNDD\r\n"));
        // The confirmation names the full path of the file written.
        QCOMPARE(prompter.LastText(), "Custom patterns saved to file " + (dir / "CustomPats.txt").string());
    }

    // Letters refused on the way out keep the editor open with the carets under them.
    void editorSaveCloseWithAPatternOutForModify()
    {
        // Two lines, so the test can see that the pattern taken out comes back in its first place.
        WriteFile("Weekends | OONDDD\r\nMidweek | NNNONNN\r\n");
        TMakeRepeatPattern editor(ctx);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        auto* list = Child<QListWidget>(&editor, "PatsList");
        auto* letters = Child<QLineEdit>(&editor, "UserPattrn");
        list->item(0)->setSelected(true);
        Child<QPushButton>(&editor, "BitBtn3")->click();
        letters->setText(QStringLiteral("OOx"));
        prompter.QueueAnswer(BtnYes);
        Child<QPushButton>(&editor, "SaveAndClose")->click();
        QVERIFY(editor.isVisible());
        // Refused letters stop Save/Close: "OOx" puts the caret under index 2 and the editor stays
        // open.
        QCOMPARE(Child<QLabel>(&editor, "ErrorLbl")->text(), QStringLiteral("  ^"));
        QCOMPARE(letters->text(), QStringLiteral("OOx"));
        SaveGrab(&editor, "TMakeRepeatPattern_modify");

        // No puts the pattern back as it was, where it stood.
        prompter.QueueAnswer(BtnNo);
        Child<QPushButton>(&editor, "SaveAndClose")->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(FileText(), std::string("Weekends | OONDDD\r\nMidweek | NNNONNN\r\n"));
    }

    // A patterns file that cannot be read is not written over: the editor closes after the error.
    void editorClosesOverAnUnreadableFile()
    {
        WriteFile("Weekends | OONDDD\r\n");
        const fs::path file = dir / "CustomPats.txt";
        // Built before the permissions change, so only the read at show() meets the unreadable
        // file.
        TMakeRepeatPattern editor(ctx);
        fs::permissions(file, fs::perms::none);
        const bool root = ::geteuid() == 0; // root reads anything: read as the user nobody
        // Root ignores file permissions, so the effective user is switched only around show(),
        // where the file is read.
        if (root)
            QCOMPARE(::seteuid(65534), 0);
        editor.show();
        if (root)
            QCOMPARE(::seteuid(0), 0);
        // Read access is given back so FileText() and the cleanup can read the file.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        // The editor closes itself after the error, so the test waits for it rather than checking
        // at once.
        QTRY_VERIFY(!editor.isVisible());
        QCOMPARE(editor.result(), int(QDialog::Rejected));
        // Exactly one message is shown, the read error with the system's reason, and the file
        // keeps its bytes.
        QCOMPARE(prompter.Texts(), std::vector<std::string>{"Error!  Could not read file named\n\r" +
                                                            file.string() + "\n\rPermission denied"});
        QCOMPARE(FileText(), std::string("Weekends | OONDDD\r\n"));
    }

    // BitBtn5 deletes and writes the file at once; BitBtn4 then cancels with nothing left
    // unwritten.
    void editorDeleteWritesAtOnceAndCancelAsks()
    {
        WriteFile("A | O\r\nB | D\r\n");
        TMakeRepeatPattern editor(ctx);
        editor.show();
        auto* list = Child<QListWidget>(&editor, "PatsList");
        list->item(1)->setSelected(true);
        Child<QPushButton>(&editor, "BitBtn5")->click();
        QCOMPARE(FileText(), std::string("A | O\r\n"));
        QCOMPARE(prompter.LastText(), std::string("Custom pattern B | D deleted."));
        // Nothing left unwritten: Cancel closes without a question.
        const std::size_t before = prompter.records.size();
        Child<QPushButton>(&editor, "BitBtn4")->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(prompter.records.size(), before);
    }

    void menuEntryOpensTheEditorWithoutACalendar()
    {
        // With the calendar cleared, the menu entry must still open the editor.
        state.ClearCalendar();
        MainWindowHooks hooks;
        // The hook opens the editor with a null parent, the way the main window reaches it.
        hooks.CreateModifyCustomRepeatPattern = [this] { ShowRepeatPatternEditor(ctx, nullptr); };
        TBRMMainCalendar window(ctx, hooks);
        window.show();
        bool shown = false;
        // Registered before the trigger, since the editor is modal and trigger() returns only
        // after the callback closes it.
        WhenModal<TMakeRepeatPattern>([&shown](TMakeRepeatPattern* editor) {
            shown = true;
            Child<QPushButton>(editor, "BitBtn4")->click();
        });
        MenuAction(window, QStringLiteral("Create/Modify a Custom Repeat Pattern"))->trigger();
        QVERIFY(shown);
    }

    // Without a patterns file the user has no patterns of their own; the common schedules are offered all
    // the same, and Cancel with nothing done closes without a question.
    void applyDialogOffersTheCommonSchedulesWithoutAPatternsFile()
    {
        MainWindowHooks hooks;
        TBRMMainCalendar window(ctx, hooks);
        // init() runs again after the window is built, resetting the calendar and the folder the
        // window's construction may have touched.
        init();
        window.EnterCalendarState();
        window.show();
        const DayList before = state.DayEntryList;
        int rows = 0;
        WhenModal<TCustomPatterns>([&rows](TCustomPatterns* d) {
            auto* list = Child<QListWidget>(d, "PatternList");
            rows = list->count();
            QCOMPARE(list->item(0)->text(), QStringLiteral("Common schedules"));
            QVERIFY(Child<QPushButton>(d, "ApplyStandardBtn")->isEnabled());
            Child<QPushButton>(d, "CancelBtn")->click();
        });
        MenuAction(window, QStringLiteral("Apply/Remove a Custom Repeat Pattern"))->trigger();
        // One row for the heading plus one per common schedule, and no user patterns with no file.
        QCOMPARE(rows, int(kCommonSchedules.size()) + 1);
        QVERIFY(prompter.Texts().empty());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(state.DayEntryList, before);
        // Cancel with nothing applied leaves no patterns file, no calendar change and no changed
        // flag.
        QVERIFY(!fs::exists(dir / "CustomPats.txt"));
        QVERIFY(!state.FileChanged);
    }

    // The built-in schedules follow the user's patterns under their heading, each with its share; the strip
    // shows the chosen cycle from the weekday of "Start On"; Apply lays a schedule down and writes no
    // patterns file.
    void commonSchedulesChosenShownAndApplied()
    {
        WriteFile("Weekends | OONDDD\r\n");
        MainWindowHooks hooks;
        TBRMMainCalendar window(ctx, hooks);
        init();
        // Written again because init() just emptied the folder.
        WriteFile("Weekends | OONDDD\r\n");
        window.EnterCalendarState();
        window.show();
        WhenModal<TCustomPatterns>([this](TCustomPatterns* d) {
            auto* list = Child<QListWidget>(d, "PatternList");
            auto* strip = Child<CycleStrip>(d, "CycleStrip");
            // One user pattern, the heading, then every common schedule.
            QCOMPARE(list->count(), 2 + int(kCommonSchedules.size()));
            QCOMPARE(list->item(0)->text(), QStringLiteral("Weekends | OONDDD"));
            QCOMPARE(list->item(1)->text(), QStringLiteral("Common schedules"));
            // The heading cannot be selected, so a click on it leaves the current choice alone.
            QVERIFY(!(list->item(1)->flags() & Qt::ItemIsSelectable));
            QCOMPARE(list->item(2)->text(), QStringLiteral("Alternating weeks"));
            QCOMPARE(list->item(12)->text(), QStringLiteral("Every third weekend"));
            // The share of nights is stored on each schedule row under Qt::UserRole + 2.
            QCOMPARE(list->item(12)->data(Qt::UserRole + 2).toString(), QStringLiteral("9.5%"));
            // No pattern is chosen yet, so the strip is empty.
            QVERIFY(strip->Cycle().empty());
            QVERIFY(!Child<QLabel>(d, "FridayHint")->text().isEmpty());

            // Start On Friday 7 March 2025; a click on "Every weekend".
            Child<QComboBox>(d, "FirstMonth")->setEditText(QStringLiteral("March"));
            Child<QComboBox>(d, "FirstDay")->setEditText(QStringLiteral("7"));
            // Row 10 is "Every weekend", whose letters OONNNNN are checked below.
            const QRect weekend = list->visualItemRect(list->item(10));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, weekend.center());
            QCOMPARE(Child<QLabel>(d, "PatternNameLabel")->text(), QStringLiteral("Every weekend"));
            QCOMPARE(Child<QLabel>(d, "PatternLabel")->text(), QStringLiteral("OONNNNN"));
            QCOMPARE(Child<QLineEdit>(d, "Alias")->text(), QStringLiteral("Every weekend"));
            QCOMPARE(int(strip->Cycle().size()), 7);
            // Friday 7 March is weekday 4, so the cycle starts on Friday; index 1 'O' is Overnight
            // and index 2 'N' is Neither.
            QCOMPARE(strip->Cycle()[0].weekday, 4); // Friday
            QCOMPARE(strip->Cycle()[1].mark, CycleMark::Overnight);
            QCOMPARE(strip->Cycle()[2].mark, CycleMark::Neither);
            SaveGrab(d, "TCustomPatterns_common");

            // The strip follows "Start On"; the heading chooses nothing; the user's own pattern has a strip
            // too.
            Child<QComboBox>(d, "FirstDay")->setEditText(QStringLiteral("8"));
            // Moving Start On to 8 March shifts the strip's first weekday to 5, Saturday.
            QCOMPARE(strip->Cycle()[0].weekday, 5);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(1)).center());
            QCOMPARE(Child<QLabel>(d, "PatternNameLabel")->text(), QStringLiteral("Every weekend"));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(0)).center());
            // The user pattern OONDDD is six days long, and its 'D' at index 3 is a Day Visit.
            QCOMPARE(int(strip->Cycle().size()), 6);
            QCOMPARE(strip->Cycle()[3].mark, CycleMark::DayVisit);
            SaveGrab(d, "TCustomPatterns_user");

            // Back to the schedule, by keyboard, and Apply from Friday 7 March to 30 April.
            list->setCurrentRow(10);
            Child<QComboBox>(d, "FirstDay")->setEditText(QStringLiteral("7"));
            Child<QComboBox>(d, "LastMonth")->setEditText(QStringLiteral("April"));
            Child<QComboBox>(d, "LastYear")->setEditText(QStringLiteral("2025"));
            Child<QComboBox>(d, "LastDay")->setEditText(QStringLiteral("30"));
            Child<QPushButton>(d, "ApplyStandardBtn")->click();
            // From Friday 7 March to 30 April every Friday and Saturday gets a night: eight
            // Fridays plus eight Saturdays give the 16 reported below.
            Child<QPushButton>(d, "BitBtn1")->click();
        });
        MenuAction(window, QStringLiteral("Apply/Remove a Custom Repeat Pattern"))->trigger();
        QCOMPARE(prompter.LastText(),
                 std::string("List of \"Every weekend\" has been applied.\n\r\n\rThere were 16 "
                             "Overnight Stays added.\n\rThere were 0 Day Visits Added."));
        // The schedule's name becomes the reason on each day it marks.
        QCOMPARE(Day(2025, 3, 7).OvernightReason, std::string("Every weekend"));
        // 26 April is a Saturday in the cycle; 27 April, a Sunday, is not.
        QVERIFY(Day(2025, 4, 26).Overnight);
        QVERIFY(!Day(2025, 4, 27).Overnight);
        QVERIFY(state.FileChanged);
        // Applying a common schedule leaves the user's patterns file as it was.
        QCOMPARE(FileText(), std::string("Weekends | OONDDD\r\n"));
    }

    // The editor copies a common schedule into its fields; Accept adds the variant as the user's own.
    void editorCopiesACommonScheduleIntoItsFields()
    {
        // No patterns file here, so the editor's list starts empty.
        TMakeRepeatPattern editor(ctx);
        editor.show();
        auto* box = Child<QComboBox>(&editor, "CommonScheduleBox");
        QCOMPARE(box->count(), int(kCommonSchedules.size()));
        // OONNOOONNOONNN has 7 'O' among 14 letters, so the box shows 50.0% nights.
        QCOMPARE(box->itemText(1), QStringLiteral("2-2-3  (50.0% nights)"));
        box->setCurrentIndex(1);
        Child<QPushButton>(&editor, "CopyScheduleBtn")->click();
        auto* name = Child<QLineEdit>(&editor, "PatternName");
        auto* letters = Child<QLineEdit>(&editor, "UserPattrn");
        QCOMPARE(name->text(), QStringLiteral("2-2-3"));
        QCOMPARE(letters->text(), QStringLiteral("OONNOOONNOONNN"));
        // Copying only fills the fields; nothing joins the list until Accept.
        QCOMPARE(Child<QListWidget>(&editor, "PatsList")->count(), 0);
        SaveGrab(&editor, "TMakeRepeatPattern_copy");
        name->setText(QStringLiteral("2-2-3 from Monday"));
        letters->setText(QStringLiteral("OONNOOONNOONND"));
        // Accept adds the changed variant, and Save/Close writes it as the file's only line.
        Child<QPushButton>(&editor, "AcceptBtn")->click();
        Child<QPushButton>(&editor, "SaveAndClose")->click();
        QVERIFY(!editor.isVisible());
        QCOMPARE(FileText(), std::string("2-2-3 from Monday | OONNOOONNOONND\r\n"));
    }

    void applyUndoRemoveAndSaveCloseThroughTheMenu()
    {
        WriteFile("Weekends | OONDDD\r\nFridays | ONNNNNN\r\n");
        MainWindowHooks hooks;
        TBRMMainCalendar window(ctx, hooks);
        init();
        // Written again after init() emptied the folder.
        WriteFile("Weekends | OONDDD\r\nFridays | ONNNNNN\r\n");
        window.EnterCalendarState();
        window.show();
        WhenModal<TCustomPatterns>([this](TCustomPatterns* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("Apply a Custom Pattern"));
            QCOMPARE(Child<QLineEdit>(d, "ONStrtTime")->text(), QStringLiteral("06:00PM"));
            QCOMPARE(Child<QLineEdit>(d, "DVEndTime")->text(), QStringLiteral("04:00PM"));
            // Undo stays off until something has been applied in this showing.
            QVERIFY(!Child<QPushButton>(d, "UndoBtn")->isEnabled());
            auto* list = Child<QListWidget>(d, "PatternList");
            // The user's two patterns, then the heading and the common schedules.
            QCOMPARE(list->count(), 2 + 1 + int(kCommonSchedules.size()));
            const QRect second = list->visualItemRect(list->item(1));
            // A click on row 1 chooses "Fridays" and copies its name into the reason box.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
            QCOMPARE(Child<QLabel>(d, "PatternNameLabel")->text(), QStringLiteral("Fridays"));
            QCOMPARE(Child<QLabel>(d, "PatternLabel")->text(), QStringLiteral("ONNNNNN"));
            QCOMPARE(Child<QLineEdit>(d, "Alias")->text(), QStringLiteral("Fridays"));
            // From 3 January, a Friday, to 23 January, ONNNNNN marks the 3rd, 10th and 17th: the 3
            // nights reported below.
            Child<QComboBox>(d, "FirstDay")->setEditText(QStringLiteral("3"));
            Child<QComboBox>(d, "LastMonth")->setEditText(QStringLiteral("january"));
            Child<QComboBox>(d, "LastYear")->setEditText(QStringLiteral("2025"));
            Child<QComboBox>(d, "LastDay")->setEditText(QStringLiteral("23"));
            SaveGrab(d, "TCustomPatterns");
            Child<QPushButton>(d, "ApplyStandardBtn")->click();
            // Apply rewrites the typed month "january" in its standard form.
            QCOMPARE(Child<QComboBox>(d, "LastMonth")->currentText(), QStringLiteral("January"));
            QVERIFY(Child<QPushButton>(d, "UndoBtn")->isEnabled());
            QVERIFY(Day(2025, 1, 10).Overnight);
            // Undo takes back the last Apply, so the 10th loses its night; Apply then lays the
            // pattern down again.
            Child<QPushButton>(d, "UndoBtn")->click();
            QVERIFY(!Day(2025, 1, 10).Overnight);
            Child<QPushButton>(d, "ApplyStandardBtn")->click();
            // Remove by a reason that differs in case finds nothing.
            Child<QLineEdit>(d, "Alias")->setText(QStringLiteral("fridays"));
            // Removal matches the reason exactly, so "fridays" finds no day marked "Fridays".
            Child<QPushButton>(d, "RemoveCustPatBtn")->click();
            QVERIFY(Day(2025, 1, 10).Overnight);
            Child<QPushButton>(d, "BitBtn1")->click();
        });
        MenuAction(window, QStringLiteral("Apply/Remove a Custom Repeat Pattern"))->trigger();
        const std::vector<std::string> texts = prompter.Texts();
        // The second Apply's message comes just before the removal message, so the last two texts
        // are checked.
        QVERIFY(texts.size() >= 3);
        QCOMPARE(texts[texts.size() - 2],
                 std::string("List of \"Fridays\" has been applied.\n\r\n\rThere were 3 "
                             "Overnight Stays added.\n\rThere were 0 Day Visits Added."));
        QCOMPARE(texts.back(),
                 std::string("List of \"fridays\" has been removed.\n\r\n\rThere were 0 Overnight "
                             "Stays removed.\n\rThere were 0 Day Visits removed."));
        QVERIFY(Day(2025, 1, 17).Overnight);
        QCOMPARE(Day(2025, 1, 17).OvernightReason, std::string("Fridays"));
        QVERIFY(state.FileChanged);
        // Applying marks the calendar changed and the hourly report out of date.
        QVERIFY(state.HourlyReportStale);

        // Cancel after an Apply rolls the calendar back; the reason box keeps its text to the next showing.
        const DayList before = state.DayEntryList;
        WhenModal<TCustomPatterns>([this](TCustomPatterns* d) {
            // The reason typed last time is still in the box when the dialog opens again.
            QCOMPARE(Child<QLineEdit>(d, "Alias")->text(), QStringLiteral("fridays"));
            Child<QListWidget>(d, "PatternList")->setCurrentRow(0); // by keyboard
            QCOMPARE(Child<QLineEdit>(d, "Alias")->text(), QStringLiteral("Weekends"));
            // The calendar already carries marks from the first session, so Apply asks about
            // overwriting and YesToAll answers it.
            prompter.QueueAnswer(BtnYesToAll);
            Child<QPushButton>(d, "ApplyStandardBtn")->click();
            prompter.QueueAnswer(BtnYes);
            // Cancel after an Apply asks; Yes rolls the calendar back to how it stood when the
            // dialog opened.
            Child<QPushButton>(d, "CancelBtn")->click();
        });
        MenuAction(window, QStringLiteral("Apply/Remove a Custom Repeat Pattern"))->trigger();
        QCOMPARE(state.DayEntryList, before);
    }

    // With a previewer in the program, the Preview button opens it.
    void previewButtonOpensThePreviewer()
    {
        WriteFile("A | O\r\n");
        int previews = 0;
        // The hook is global; it is reset before the test ends because the lambda captures a local
        // counter.
        PreviewHook() = [&previews] { ++previews; };
        CustomPatternsState values;
        TCustomPatterns d(ctx, values);
        QPushButton* preview = Child<QPushButton>(&d, "PreviewBtn");
        QVERIFY(preview->isEnabled());
        preview->click();
        PreviewHook() = nullptr;
        QCOMPARE(previews, 1);
    }

    // Preview shows the calendar with the chosen pattern laid on, before Apply; the calendar, Undo and Cancel
    // stay as they were. Without a chosen pattern it shows the calendar as it is.
    void previewShowsThePatternBeforeApply()
    {
        // Preview with no pattern chosen must call the plain hook and not the trial hook.
        WriteFile("Fridays | ONNNNNN\r\n");
        std::optional<CalendarState> shown;
        int plain = 0;
        PreviewHook() = [&plain] { ++plain; };
        PreviewTrialHook() = [&shown](const CalendarState& trial) { shown = trial; };
        CustomPatternsState values;
        TCustomPatterns d(ctx, values);
        d.show();
        Child<QPushButton>(&d, "PreviewBtn")->click();
        QCOMPARE(plain, 1);
        QVERIFY(!shown);

        // A marked day in the range is asked about before it is overwritten, as Apply asks.
        state.DayEntryList[*state.PositionOf(2025, 0, 17)].Overnight = true;
        state.DayEntryList[*state.PositionOf(2025, 0, 17)].OvernightReason = "Old";
        const DayList before = state.DayEntryList;
        Child<QListWidget>(&d, "PatternList")->setCurrentRow(0);
        Child<QComboBox>(&d, "FirstDay")->setEditText(QStringLiteral("3"));
        Child<QComboBox>(&d, "LastMonth")->setEditText(QStringLiteral("January"));
        Child<QComboBox>(&d, "LastYear")->setEditText(QStringLiteral("2025"));
        Child<QComboBox>(&d, "LastDay")->setEditText(QStringLiteral("23"));
        // YesToAll answers the overwrite question the preview asks, as Apply would.
        prompter.QueueAnswer(BtnYesToAll);
        const std::size_t asked = prompter.records.size();
        Child<QPushButton>(&d, "PreviewBtn")->click();
        QVERIFY(shown.has_value());
        // Copies the January day from any calendar, so the trial copy and the real one are read
        // the same way.
        const auto at = [](const CalendarState& s, int day) { return s.DayEntryList[*s.PositionOf(2025, 0, day)]; };
        QVERIFY(at(*shown, 10).Overnight);
        QCOMPARE(at(*shown, 17).OvernightReason, std::string("Fridays"));
        QCOMPARE(shown->DayEntryList.size(), state.DayEntryList.size());
        // The trial holds the pattern while the real calendar, its change count and Undo stay as
        // before.
        QCOMPARE(state.DayEntryList, before);
        QCOMPARE(state.ChangeCount, 0);
        QVERIFY(!Child<QPushButton>(&d, "UndoBtn")->isEnabled());
        // The overwrite question was asked; the counts of a real Apply were not shown.
        QCOMPARE(prompter.records.size(), asked + 1);
        QVERIFY(prompter.records.back().kind != PromptKind::Information);
        // Nothing is pending: Cancel closes without its question.
        Child<QPushButton>(&d, "CancelBtn")->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(prompter.records.size(), asked + 1);
        // Both global hooks are cleared, as their lambdas capture locals that die with this test.
        PreviewHook() = nullptr;
        PreviewTrialHook() = nullptr;
    }

    // The real picker window carries the title of the time it sets.
    void timePickersCarryTheirTitles()
    {
        WriteFile("A | O\r\n");
        // The real chooser opens TUserClock windows, so each field click has a modal to handle.
        QtTimeChooser chooser(state, prompter);
        // A context of its own, with this folder given in place and the real chooser.
        AppContext real{state, prompter, chooser, [] {}, [](std::string_view) {}, &SystemToday, {}, dir};
        CustomPatternsState values;
        TCustomPatterns d(real, values);
        d.show();
        QStringList titles, labels;
        for (const char* field : {"ONStrtTime", "ONEndTime", "DVStrtTime", "DVEndTime"}) {
            // One callback per click, registered before it, records the title and label, then
            // rejects the window.
            WhenModal<TUserClock>([&titles, &labels](TUserClock* clock) {
                titles << clock->windowTitle();
                labels << Child<QLabel>(clock, "ClockLabel")->text();
                clock->reject();
            });
            // A mouse click on each time field opens its picker.
            QTest::mouseClick(Child<QLineEdit>(&d, field), Qt::LeftButton);
        }
        // Start fields and end fields each share a title, while the labels tell overnight from day
        // visit and mark the next day.
        QCOMPARE(titles, QStringList({"Set Custom Pattern Start Times", "Set Custom Pattern End Times",
                                      "Set Custom Pattern Start Times", "Set Custom Pattern End Times"}));
        QCOMPARE(labels,
                 QStringList(
                     {"Set Start Time for Overnight Stay Custom Pattern",
                      "Set End Time for Custom Pattern (next day)", "Set Start Time for Day Visit Custom Pattern",
                      "Set End Time for Custom Pattern"}));
        // Any picker still among the top-level windows shows "Enter Time" again, so the per-field
        // title does not stay set.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* clock = qobject_cast<TUserClock*>(w))
                QCOMPARE(clock->windowTitle(), QStringLiteral("Enter Time"));
        }
    }
};

// Creates the application object and runs the private slots; the .moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(CustomPatternWindowsTest)
#include "custom_pattern_windows_test.moc"
