/*
 * Drives the quillbook start window and custom-list window under Qt Test, with scripted prompt and
 * file-dialog doubles standing in for the user. init gives each test slot fresh doubles and a
 * per-process temporary folder, and cleanup closes any modal still open and deletes that folder.
 * Modal windows are driven by queuing work before exec blocks: a single-shot timer clicks the
 * start button once the start window's loop runs, and a WhenModal callback acts inside the list
 * window that opens. Scripted answers are set just before the click that asks for them.
 */
#include "quill_windows.h"

#include "support/modal_helper.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace hs::quill;
namespace fs = std::filesystem;

class QuillWindowsTest : public QObject
{
    Q_OBJECT

    ScriptedPrompter prompter;
    ScriptedFileDialogs files;
    // One folder per process id, so parallel runs of the test binary do not share files; init
    // creates it and cleanup removes it with its contents.
    fs::path dir = fs::temp_directory_path() / ("quill_windows_test_" + std::to_string(::getpid()));

    // Delivers a synthetic focus event straight to the widget, so the window's focus-in and
    // focus-out handling runs without moving real keyboard focus.
    static void Focus(QWidget* w, QEvent::Type type)
    {
        QFocusEvent event(type, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &event);
    }

    // Looks a child up by object name, and aborts the run through qFatal instead of returning
    // null, so a renamed widget fails with its name rather than a null dereference.
    template <typename T> static T* Child(QWidget* w, const char* name)
    {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

private slots:
    // Fresh doubles, so answers, records and requests from an earlier slot never reach the next
    // one.
    void init()
    {
        prompter = ScriptedPrompter();
        files = ScriptedFileDialogs();
        fs::create_directories(dir);
    }
    // Qt Test runs this after every slot, passing or failing, so the folder goes even when a
    // QCOMPARE returned early.
    void cleanup()
    {
        CloseLeftoverModals();
        fs::remove_all(dir);
    }

    // Started alone, quillbook works in the calendar's default client folder: the user's data folder, also
    // where its own folder could be written (a build folder); its own folder only for a portable
    // installation, one with a Calendar.ini beside the program.
    void standAloneClientFolderIsTheCalendars()
    {
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        // Redirects XDG_DATA_HOME into the temporary folder, so the expected non-portable path can
        // be built from dir whatever the real environment holds.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "data").string()));
        const fs::path program = dir / "bin";
        fs::create_directories(program);
        QCOMPARE(DefaultClientFolder(program), dir / "data" / "Hearthstead" / "ClientFiles");
        // The same program folder, now with an ini file beside it, gives the portable answer with
        // no other change.
        std::ofstream(program / "Calendar.ini") << "WIZARD=FALSE\r\n";
        QCOMPARE(DefaultClientFolder(program), program / "ClientFiles");
        // Restores the previous value so later slots see the environment they started with.
        qputenv("XDG_DATA_HOME", oldData);
    }

    void startedByTheCalendarBuildsAndSavesAList()
    {
        // Arguments as the calendar passes them: year, month, client file and a folder with a
        // trailing slash, which reaches the save dialog unchanged.
        TNewFormMain start(
            prompter, files,
            MakeStartWindow(ParseArguments({"2003", "March", "ClientA.CDB", dir.string() + "/"}), 2026,
                            "/unused"));
        bool listSeen = false;
        // Runs inside the list window shown from the start window; listSeen proves afterwards that
        // it ran, since a callback that never fires would otherwise pass silently.
        WhenModal<TOldForm>([&](TOldForm* list) {
            listSeen = true;
            // Two years from March 1, 2003 end on February 28, 2005, as 2005 is not a leap year.
            QCOMPARE(list->windowTitle(),
                     QStringLiteral("Creating Custom List for 2 year Calendars beginning on March "
                                    "1, 2003 and ending on February 28, 2005"));
            QCOMPARE(Child<QLabel>(list, "DateRangeLabel")->text(),
                     QStringLiteral("(Selected Date Range is from March 1, 2003  to  February 28, 2005)"));
            QVERIFY(Child<QRadioButton>(list, "DayAndNightBtn")->isChecked());
            QVERIFY(!Child<QAction>(list, "SaveAsMenu")->isEnabled());

            // The day list cannot be entered before a reason is typed.
            auto* days = Child<QListWidget>(list, "SelDay");
            Focus(days, QEvent::FocusIn);
            QCOMPARE(prompter.LastText(),
                     std::string("Error!  You must enter a name for a reason.\n\rPlease try again."));

            QTest::keyClicks(Child<QLineEdit>(list, "TheReason"), QStringLiteral("Spring Break"));
            Child<QComboBox>(list, "SMonths")->setEditText(QStringLiteral("April"));
            // The focus-out is sent after setting the text so the window takes up April; the next
            // focus-in then fills the day list with April's 30 days.
            Focus(Child<QComboBox>(list, "SMonths"), QEvent::FocusOut);
            Focus(days, QEvent::FocusIn);
            QCOMPARE(days->count(), 30);
            QVERIFY(days->height() > 100);
            days->item(0)->setSelected(true);
            days->item(1)->setSelected(true);
            // With Day and Night checked, two selected days give four lines in the order ON 01, ON
            // 02, DV 01, DV 02, which is why item 3 is DV April 02.
            QTest::mouseClick(Child<QPushButton>(list, "Accept"), Qt::LeftButton);
            auto* items = Child<QListWidget>(list, "ReasonDayList");
            QCOMPARE(items->count(), 4);
            QCOMPARE(items->item(0)->text(), QStringLiteral("ON April 01, 2003 Spring Break"));
            QCOMPARE(items->item(3)->text(), QStringLiteral("DV April 02, 2003 Spring Break"));
            QVERIFY(Child<QAction>(list, "SaveAsMenu")->isEnabled());

            items->item(3)->setSelected(true);
            // Removing item 3 leaves the three lines the saved file is checked against below.
            QTest::mouseClick(Child<QPushButton>(list, "RemoveBtn"), Qt::LeftButton);
            QCOMPARE(items->count(), 3);

            // The file dialog will return this path, and the prompter answers Yes to the question
            // raised while saving and closing.
            files.answers = {dir / "2003MarchClientA.tcl"};
            prompter.answers = {Yes};
            QTest::mouseClick(Child<QPushButton>(list, "CloseSave"), Qt::LeftButton);
        });
        // exec blocks in the dialog's own loop, so the start button is clicked from a timer queued
        // on that loop; the click opens the list window whose callback does the rest.
        QTimer::singleShot(50, &start, [&] { Child<QPushButton>(&start, "BitBtn1")->click(); });
        start.exec();
        QVERIFY(listSeen);
        QCOMPARE(start.result(), int(QDialog::Accepted));
        QVERIFY(Child<QLabel>(&start, "RangeInfo")->isVisibleTo(&start));
        QVERIFY(!Child<QComboBox>(&start, "BeginningYear")->isEnabled());
        QCOMPARE(
            prompter.Texts().front(),
            std::string(
                "Building a  calendar template of reasons for\n\rthe yearly period beginning on March 1st "
                "of 2003.\n\rPlease click the \"OK\" button to continue"));
        // The save dialog was offered a name built from year, month and the client name without
        // its .CDB extension.
        QCOMPARE(files.requests.front().second.FileName, std::string("2003MarchClientA.tcl"));
        QCOMPARE(files.requests.front().second.Folder, fs::path(dir.string() + "/"));
        std::ifstream in(dir / "2003MarchClientA.tcl", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The title line, then each remaining item in list order, every line ending in CRLF.
        QCOMPARE(text.str(),
                 std::string("Creating Custom List for 2 year Calendars beginning on March 1, 2003 and "
                             "ending on February 28, 2005\r\nON April 01, 2003 Spring Break\r\nON April 02, "
                             "2003 Spring Break\r\nDV April 01, 2003 Spring Break\r\n"));
    }

    // `quillbook FILE.tcl`: the list window over the list's own range, the list loaded as Open loads it.
    void aListNamedAtStartOpensInTheListWindow()
    {
        const fs::path file = dir / "2004MarchB.tcl";
        std::ofstream(file, std::ios::binary)
            << "Creating Custom List for 2 year Calendars beginning on March 1, 2004 and ending on February 28, "
               "2006\r\nON March 05, 2004 Camp\r\n";
        // PrepareListFile reads the header's range; its start gives the year and month the list
        // window is built over.
        const auto opened = PrepareListFile(file, prompter);
        QVERIFY(opened && opened->start);
        TOldForm list(prompter, files, opened->start->year, opened->start->month, "2004MarchB", dir);
        list.OpenAtStart(file);
        QVERIFY(prompter.records.empty()); // the range matches: no warning
        QCOMPARE(list.windowTitle(), QStringLiteral("Creating Custom List for 2 year Calendars beginning on "
                                                    "March 1, 2004 and ending on February 28, 2006"));
        auto* items = Child<QListWidget>(&list, "ReasonDayList");
        QCOMPARE(items->count(), 1);
        QCOMPARE(items->item(0)->text(), QStringLiteral("ON March 05, 2004 Camp"));
        QVERIFY(Child<QAction>(&list, "SaveAsMenu")->isEnabled());
        QCOMPARE(list.Model().saveName, std::string("2004MarchB.tcl"));
        QCOMPARE(list.Model().saveFolder, dir);

        // A list whose header names no beginning waits for the start window's choice.
        const fs::path odd = dir / "Odd.tcl";
        // A header that is not the standard range sentence; the list window takes it as its title
        // as it stands.
        std::ofstream(odd, std::ios::binary) << "My own list\r\nON May 01, 2026 x\r\n";
        TNewFormMain start(prompter, files, MakeStartWindow(ParseArguments({}), 2026, dir));
        start.SetListFile(odd);
        bool listSeen = false;
        WhenModal<TOldForm>([&](TOldForm* shown) {
            listSeen = true;
            QCOMPARE(shown->windowTitle(), QStringLiteral("My own list"));
            QCOMPARE(Child<QListWidget>(shown, "ReasonDayList")->count(), 1);
            prompter.answers = {No, Yes}; // Save Custom List? No; close without saving? Yes
            QTest::mouseClick(Child<QPushButton>(shown, "CloseSave"), Qt::LeftButton);
        });
        // Same timer pattern: the click shows the list window over the file given to SetListFile.
        QTimer::singleShot(50, &start, [&] { Child<QPushButton>(&start, "BitBtn1")->click(); });
        start.exec();
        QVERIFY(listSeen);
    }

    // The day list keeps its height when the focus leaves it and shows the days chosen; Escape in an open
    // drop-down closes the drop-down alone.
    void dayListKeepsItsHeightAndEscapeClosesADropDownAlone()
    {
        TOldForm list(prompter, files, 2003, 3, "ClientA", dir);
        list.show();
        // The window must be exposed so the heights below are real geometry.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        auto* days = Child<QListWidget>(&list, "SelDay");
        const int height = days->height();
        // At least six rows tall; the actual height is printed on failure.
        QVERIFY2(height >= 6 * days->sizeHintForRow(0), qPrintable(QString::number(height)));
        QTest::keyClicks(Child<QLineEdit>(&list, "TheReason"), QStringLiteral("Camp"));
        // Row 27 is scrolled to and selected while the list has focus, then focus moves away to
        // show that leaving neither shrinks the list nor drops or hides the choice.
        days->setFocus();
        days->scrollToItem(days->item(27));
        days->item(27)->setSelected(true);
        days->setCurrentItem(days->item(27));
        Child<QRadioButton>(&list, "DayVisitBtn")->setFocus();
        QApplication::processEvents();
        QCOMPARE(days->height(), height);
        QVERIFY(days->item(27)->isSelected());
        QVERIFY(days->viewport()->rect().contains(days->visualItemRect(days->item(27))));
        // Coming back into the list must not clear the selection either.
        days->setFocus();
        QApplication::processEvents();
        QVERIFY(days->item(27)->isSelected());

        // Prompts so far; no Escape below may add one.
        const std::size_t asked = prompter.records.size();
        for (const char* name : {"SYear", "SMonths"}) {
            auto* combo = Child<QComboBox>(&list, name);
            combo->setFocus();
            combo->showPopup();
            // QTRY waits because the popup opens and closes through the event loop.
            QTRY_VERIFY(combo->view()->isVisible());
            // Escape goes to the popup's view; the window staying visible shows it closed the
            // drop-down alone.
            QTest::keyClick(combo->view(), Qt::Key_Escape);
            QTRY_VERIFY(!combo->view()->isVisible());
            QVERIFY(list.isVisible());
        }
        QCOMPARE(prompter.records.size(), asked);
    }

    void aloneTheStartIsCheckedAndTheCloseBoxAsks()
    {
        // Started without arguments, showing the window raises exactly one prompt, awaited with
        // QTRY since it may follow the show.
        TNewFormMain start(prompter, files, MakeStartWindow(ParseArguments({}), 2026, dir));
        start.show();
        QTRY_COMPARE(prompter.records.size(), std::size_t(1));
        QVERIFY(!Child<QLabel>(&start, "RangeInfo")->isVisibleTo(&start));
        // A three-digit year is refused: the click leaves an Error prompt and the window stays
        // open.
        Child<QComboBox>(&start, "BeginningYear")->setEditText(QStringLiteral("999"));
        Child<QPushButton>(&start, "BitBtn1")->click();
        QCOMPARE(prompter.records.back().kind, Kind::Error);
        QVERIFY(start.isVisible());

        // Year 1000 with an empty client name gives the global template title.
        TOldForm list(prompter, files, 1000, 1, "", dir);
        list.show();
        QCOMPARE(list.windowTitle(), QStringLiteral("Creating a Global Template Custom List"));
        QTest::keyClicks(Child<QLineEdit>(&list, "TheReason"), QStringLiteral("x"));
        // Accepting day 5 adds an item, so the list has unsaved changes when the close box is
        // used.
        list.findChild<QListWidget*>(QStringLiteral("SelDay"))->item(4)->setSelected(true);
        Child<QPushButton>(&list, "Accept")->click();
        // No to the closing question keeps the window open and points the user to Save/Close.
        prompter.answers = {No};
        list.close();
        QVERIFY(list.isVisible());
        QCOMPARE(prompter.LastText(),
                 std::string("Please use the \"Save/Close\" button\n\rto save your changes and close."));
        // With Yes queued, clicking BitBtn3 closes the window.
        prompter.answers = {Yes};
        Child<QPushButton>(&list, "BitBtn3")->click();
        QVERIFY(!list.isVisible());
    }
};

// Builds the QApplication and runs every private slot, with init and cleanup around each.
QTEST_MAIN(QuillWindowsTest)
#include "quill_windows_test.moc"
