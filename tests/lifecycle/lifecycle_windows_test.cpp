/*
 * Drives the whole program through Qt Test: a TBRMMainCalendar attached to a LifecycleShell, over
 * a scripted prompter, file chooser and colour chooser and a RecordingProgramStarter, with every
 * settings file under a QTemporaryDir. Modal dialogs are answered by zero-time QTimer callbacks
 * queued just before the call that opens them; the modal's own event loop runs the callback, which
 * clicks buttons found by object name. MakeProgram rebuilds all objects while the folder stays, so
 * a second call reads back what the previous run wrote, as a restart would. Later tests use
 * LocateFolders, QtFileChooser, the hand-over socket, the single-instance guard and the built
 * program as a child process directly.
 */
#include "app/command_line.h"
#include "app/lifecycle_window.h"

#include "core/client_file.h"

#include "platform/qt_file_chooser.h"
#include "platform/single_instance.h"
#include "platform/window_state.h"
#include "support/modal_helper.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace hs;
namespace fs = std::filesystem;

namespace {

// Binary read so the "\r\n" line ends of settings files compare as written.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Saves a picture of a window when HS_GRAB_DIR names a folder (for looking at the windows).
void Grab(QWidget* w, const char* name)
{
    // qgetenv gives an empty array when the variable is unset, so by default nothing is saved.
    const QByteArray dir = qgetenv("HS_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

void Click(QWidget* parent, const char* name)
{
    // The button is found by object name among all descendants; on a miss QVERIFY2 records the
    // failure and returns from Click alone, not from the test.
    auto* b = parent->findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    QTest::mouseClick(b, Qt::LeftButton);
}

} // namespace

// The whole program around one main window, with scripted answers, file choices and program starts.
class LifecycleWindowsTest : public QObject
{
    Q_OBJECT

private:
    // Replaced in init; its folder and files go when it is destroyed.
    std::unique_ptr<QTemporaryDir> dir;
    fs::path root;
    // Held by pointer so MakeProgram can replace the whole program within one test.
    std::unique_ptr<CalendarState> state;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<ScriptedTimeChooser> times;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MainWindowHooks> hooks;
    std::unique_ptr<ScriptedFileChooser> files;
    std::unique_ptr<ScriptedColorChooser> colours;
    std::unique_ptr<RecordingProgramStarter> starter;
    // shell and window refer to ctx and hooks, so they are destroyed first in MakeProgram and
    // cleanup.
    std::unique_ptr<LifecycleShell> shell;
    std::unique_ptr<TBRMMainCalendar> window;
    // Counts calls of the shell's ResetPatternDialogs hook.
    int patternResets = 0;

    ProgramFolders Folders() const
    {
        // Every folder and file lies under root, so no test touches the user's settings.
        return {.ProgramFolder = root,
                .SettingsFile = root / "Calendar.ini",
                .DefaultsFile = root / "NewCalendar.ini",
                .DefaultClientFolder = root / "ClientFiles",
                .TutorialsFolder = root / "Tutorials",
                .WindowStateFile = root / "MainWindow.ini",
                .RecoveryFolder = root / "recovery"};
    }

    void MakeProgram()
    {
        // Window and shell go first because they hold references to the context and hooks replaced
        // below.
        window.reset();
        shell.reset();
        state = std::make_unique<CalendarState>();
        prompter = std::make_unique<ScriptedPrompter>();
        times = std::make_unique<ScriptedTimeChooser>();
        // ctx refers to state, prompter and times, so those are rebuilt together and must outlive
        // it.
        ctx = std::make_unique<AppContext>(AppContext{*state, *prompter, *times, {}, {}, {}, {}, {}});
        ctx->Today = [] { return SimpleDate{2026, 12, 14}; };
        hooks = std::make_unique<MainWindowHooks>();
        files = std::make_unique<ScriptedFileChooser>();
        colours = std::make_unique<ScriptedColorChooser>();
        starter = std::make_unique<RecordingProgramStarter>();
        // Shell and window share ctx and hooks; Attach links them once both exist.
        shell = std::make_unique<LifecycleShell>(*ctx, *hooks, *files, *colours, *starter, Folders());
        shell->ResetPatternDialogs = [this] { ++patternResets; };
        window = std::make_unique<TBRMMainCalendar>(*ctx, *hooks);
        shell->Attach(*window);
    }

    // Start with the main window's boxes and the Start button; the preferences dialog is answered with OK.
    void StartCalendar(const QString& name)
    {
        // The name goes into both the box and the state.
        window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->setText(name);
        state->ClientName = name.toStdString();
        // Queued before StartBtnClick because the preferences dialog is modal; the timer fires
        // inside its event loop and presses OK.
        QTimer::singleShot(0, this, [] { Click(QApplication::activeModalWidget(), "OkBtn"); });
        QVERIFY(window->StartBtnClick());
    }

private slots:
    void init()
    {
        // A fresh temporary folder for each test function; init runs before every one.
        dir = std::make_unique<QTemporaryDir>();
        root = fs::path(dir->path().toStdString());
        patternResets = 0;
        MakeProgram();
    }
    void cleanup()
    {
        // Closes any dialog a failing step left open, so the next test's modal checks do not find
        // it.
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
        // Window before shell, the reverse of creation.
        window.reset();
        shell.reset();
    }

    // Full wizard start: name, year and month in the wizard, then the preferences it leads to,
    // ending with a calendar in the window.
    void startByWizardAndPreferences()
    {
        // WIZARD=TRUE makes FirstActivation open the start wizard.
        std::ofstream(root / "Calendar.ini") << "WIZARD=TRUE\r\n";
        bool sawPreferences = false;
        // Capturing sawPreferences by reference holds because FirstActivation does not return
        // until the wizard and preferences are closed.
        QTimer::singleShot(0, this, [&] {
            QWidget* wizard = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<TTheStartWizard*>(wizard));
            // The first Next leaves the opening page; the name, year and month pages follow, each
            // left with Next.
            Click(wizard, "NextButton");
            wizard->findChild<QLineEdit*>(QStringLiteral("WizardClientName"))->setText(QStringLiteral("Doe Jane"));
            Click(wizard, "NextButton");
            wizard->findChild<QComboBox*>(QStringLiteral("WizardUserYear"))->setCurrentText(QStringLiteral("2025"));
            Click(wizard, "NextButton");
            wizard->findChild<QComboBox*>(QStringLiteral("WizardSelUserMonth"))->setCurrentText(QStringLiteral("March"));
            Click(wizard, "NextButton");
            // Queued before Close, since closing the wizard opens the modal preferences dialog.
            QTimer::singleShot(0, this, [&] {
                QWidget* prefs = QApplication::activeModalWidget();
                sawPreferences = qobject_cast<TUserInitialize*>(prefs) != nullptr;
                prefs->findChild<QComboBox*>(QStringLiteral("CustodialName"))->setCurrentText(QStringLiteral("Mom"));
                Click(prefs, "OkBtn");
            });
            Click(wizard, "CloseButton");
        });
        shell->FirstActivation();
        QVERIFY(sawPreferences);
        QVERIFY(state->HasCalendar());
        // Month index 2 is March, chosen on the month page.
        QCOMPARE(state->StartYear(), 2025);
        QCOMPARE(state->StartMonthIndex, 2);
        QCOMPARE(state->ClientName, std::string("Doe Jane"));
        QCOMPARE(state->Prefs.CUSTODIALNAME, std::string("Mom"));
        // "[*]" is Qt's place for the unsaved-changes mark in the title.
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=Doe Jane.cdb[*]"));
        // Starting the calendar reset the pattern dialogs once.
        QCOMPARE(patternResets, 1);
        // The default client folder is created on the way.
        QVERIFY(fs::is_directory(root / "ClientFiles"));
    }

    // The wizard's existing-calendar path opens a client file from CLIENTDIR.
    void wizardOpensAnExistingCalendarThroughOpenFile()
    {
        {
            // Written in its own block, so this state and prompter are gone before the program
            // starts.
            CalendarState saved;
            saved.ClientName = "Kim";
            saved.BuildCalendar(2024, 5);
            ScriptedPrompter p;
            fs::create_directories(root / "ClientFiles");
            QVERIFY(WriteClientFile(saved, root / "ClientFiles" / "Kim.cdb", p));
        }
        // CLIENTDIR ends with "/", as the program itself writes it.
        std::ofstream(root / "Calendar.ini") << "CLIENTDIR=" << (root / "ClientFiles").string() << "/\r\n";
        files->answers.push_back(root / "ClientFiles" / "Kim.cdb");
        QTimer::singleShot(0, this, [&] {
            QWidget* wizard = QApplication::activeModalWidget();
            // Choosing the existing-calendar option turns Close into "&Done", and Close then runs
            // Open File.
            wizard->findChild<QRadioButton*>(QStringLiteral("RadioOld"))->setChecked(true);
            Click(wizard, "NextButton");
            QCOMPARE(wizard->findChild<QPushButton*>(QStringLiteral("CloseButton"))->text(), QStringLiteral("&Done"));
            Click(wizard, "CloseButton");
        });
        shell->FirstActivation();
        QCOMPARE(files->requests.size(), std::size_t(1));
        // The open dialog starts in CLIENTDIR.
        QCOMPARE(files->requests[0].choice.Folder, root / "ClientFiles");
        QVERIFY(state->HasCalendar());
        QCOMPARE(state->StartMonthIndex, 5);
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=Kim.cdb[*]"));
        // With a calendar open, Start is disabled.
        QVERIFY(!window->findChild<QPushButton*>(QStringLiteral("StartBtn"))->isEnabled());
    }

    // Save, New, Open Recent and Save As through the window's hooks, watching the title and recent
    // list.
    void saveOpenRoundTripAndRecentList()
    {
        // WIZARD=FALSE: FirstActivation shows no dialog.
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        shell->FirstActivation();
        QVERIFY(!window->WizardChecked());
        StartCalendar(QStringLiteral("Smith"));
        state->DayEntryList[20].Overnight = true;
        state->DayEntryList[20].OvernightReason = "Weekend";
        state->FileChanged = true;
        // The title carries Qt's mark of unsaved changes, whatever set the flag.
        QVERIFY(window->isWindowModified());
        // The default client folder, ClientFiles, receives the file without a dialog.
        hooks->SaveFile();
        QVERIFY(!window->isWindowModified());
        const fs::path smith = root / "ClientFiles" / "Smith.cdb";
        QVERIFY(fs::exists(smith));
        QCOMPARE(window->RecentFiles(), std::vector<std::string>{smith.string()});
        QCOMPARE(window->RecentFileChecked(), 0);

        hooks->NewFile();
        QVERIFY(!state->HasCalendar());
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=NewClient.cdb[*]"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->text(), QString());
        // -1: nothing is ticked after New.
        QCOMPARE(window->RecentFileChecked(), -1);

        files->answers.push_back(smith);
        // Recent entry 0 still goes through the chooser, answered with the same path.
        hooks->OpenRecentFile(0);
        QVERIFY(state->HasCalendar());
        QVERIFY(state->DayEntryList[20].Overnight);
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=Smith.cdb[*]"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->text(), QStringLiteral("Smith"));
        QCOMPARE(window->RecentFileChecked(), 0);

        // Save As to five more names: the newest first, the oldest pushed out.
        for (const char* n : {"B", "C", "D", "E", "F"}) {
            // Six names in all, Smith and then B to F; with five kept, Smith is dropped and F
            // leads.
            files->answers.push_back(root / "ClientFiles" / (std::string(n) + ".cdb"));
            hooks->SaveFileAs();
        }
        const auto recent = window->RecentFiles();
        QCOMPARE(recent.size(), std::size_t(5));
        QCOMPARE(recent.front(), (root / "ClientFiles" / "F.cdb").string());
        QCOMPARE(recent.back(), (root / "ClientFiles" / "B.cdb").string());
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=F.cdb[*]"));
        // Size set only for the picture.
        window->resize(1280, 800);
        Grab(window.get(), "main_after_save_as");
    }

    // Titles and default times confirmed in the preferences are what the next new calendar starts with, in
    // this run and the next.
    void newCalendarsStartWithTheConfirmedTitlesAndTimes()
    {
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        shell->FirstActivation();
        // Before any preferences are confirmed, the heading shows its default text.
        QCOMPARE(window->findChild<QLabel*>(QStringLiteral("NonCustHeading"))->text(),
                 QStringLiteral("Non-Custodial"));
        window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->setText(QStringLiteral("Smith"));
        state->ClientName = "Smith";
        // Consumed when the end-time field in the preferences is clicked.
        times->answers.push_back(std::string("08:30AM"));
        QTimer::singleShot(0, this, [] {
            QWidget* prefs = QApplication::activeModalWidget();
            prefs->findChild<QComboBox*>(QStringLiteral("CustodialName"))->setCurrentText(QStringLiteral("Mom"));
            prefs->findChild<QComboBox*>(QStringLiteral("NonCustodialName"))->setCurrentText(QStringLiteral("Dad"));
            // A click on the field asks the time chooser.
            QTest::mouseClick(prefs->findChild<QLineEdit*>(QStringLiteral("OverNiteEndTime")), Qt::LeftButton);
            Click(prefs, "OkBtn");
        });
        QVERIFY(window->StartBtnClick());
        QCOMPARE(state->OverNiteEndTime, std::string("08:30AM"));
        // Confirming the preferences writes NewCalendar.ini for later calendars.
        QVERIFY(fs::exists(root / "NewCalendar.ini"));

        // First pass within the same run; second after a rebuild that reads the ini back.
        for (const bool nextRun : {false, true}) {
            // Nothing unsaved, so New asks nothing.
            state->FileChanged = false;
            hooks->NewFile();
            if (nextRun)
                MakeProgram(), shell->FirstActivation();
            QCOMPARE(state->Prefs.NONCUSTODIALNAME, std::string("Dad"));
            StartCalendar(QStringLiteral("Jones"));
            QCOMPARE(state->Prefs.CUSTODIALNAME, std::string("Mom"));
            QCOMPARE(state->Prefs.NONCUSTODIALNAME, std::string("Dad"));
            QCOMPARE(state->OverNiteEndTime, std::string("08:30AM"));
            // A time never set stays "<None>".
            QCOMPARE(state->OverNiteStrtTime, std::string("<None>"));
            // The confirmed non-custodial name becomes the heading.
            QCOMPARE(window->findChild<QLabel*>(QStringLiteral("NonCustHeading"))->text(), QStringLiteral("Dad"));
            QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("OverNiteEndTime"))->text(),
                     QStringLiteral("08:30AM"));
        }
    }

    void closeQueryWithUnsavedChangesWritesSettings()
    {
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        shell->FirstActivation();
        // Starting a calendar counts as a change.
        StartCalendar(QStringLiteral("Brown"));
        QVERIFY(state->FileChanged);
        // Help is open while closing, and CloseQuery must close it.
        shell->Help().ShowHelpTopic(window.get(), "html/cale1nzi.htm");
        const fs::path other = root / "elsewhere";
        fs::create_directories(other);
        // Chosen in a new folder, which becomes the client folder.
        files->answers.push_back(other / "Brown Final.cdb");
        prompter->QueueAnswer(BtnYes);
        // One Yes is enough: the name and folder are free, so no second question comes.
        QVERIFY(hooks->CloseQuery());
        QCOMPARE(prompter->Texts(), std::vector<std::string>{"Save Pending Changes?"});
        QVERIFY(fs::exists(other / "Brown Final.cdb"));
        QCOMPARE(shell->Help().OpenCount(), 0);
        // Settings are written in this order: the folder with a trailing slash, the wizard flag,
        // then CHKMARK followed directly by the ticked recent file.
        QCOMPARE(Slurp(root / "Calendar.ini"), "CLIENTDIR=" + other.string() + "/\r\nWIZARD=FALSE\r\nCHKMARK" +
                                                  (other / "Brown Final.cdb").string() + "\r\n");

        // The next run starts in that folder, with that recent file and no wizard.
        MakeProgram();
        // The new program reads those settings back: folder, recent list and no wizard.
        shell->FirstActivation();
        QCOMPARE(ctx->ClientFolder, other);
        QCOMPARE(window->RecentFiles(), std::vector<std::string>{(other / "Brown Final.cdb").string()});
        // No modal dialog is open after the start.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Wizard toggle through the hook, then the two Quillbook starts.
    void wizardToggleAndQuillbook()
    {
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        shell->FirstActivation();
        // Toggles from off to on.
        hooks->ToggleWizard();
        QVERIFY(window->WizardChecked());
        QAction* action = nullptr;
        // The menu entry's caption follows the setting.
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->text() == QStringLiteral("Startup Wizard ON (Toggles)"))
                action = a;
        }
        QVERIFY(action);
        // WriteSettings stores the new flag.
        QVERIFY(shell->WriteSettings());
        QVERIFY(Slurp(root / "Calendar.ini").find("WIZARD=TRUE\r\n") != std::string::npos);

        // A file named "quillbook" in the program folder is enough to start it here.
        std::ofstream(root / "quillbook") << "x";
        StartCalendar(QStringLiteral("Lee"));
        // The custom list starts Quillbook with the start year, the month name, the client name
        // and the client folder with a trailing slash.
        hooks->CreateModifyCustomList();
        hooks->RunQuillbookStandAlone();
        QCOMPARE(starter->started.size(), std::size_t(2));
        QCOMPARE(starter->started[0].Program, root / "quillbook");
        QCOMPARE(starter->started[0].Arguments,
                 (std::vector<std::string>{"2026", "January", "Lee", (root / "ClientFiles").string() + "/"}));
        // The stand-alone start passes no arguments.
        QVERIFY(starter->started[1].Arguments.empty());
    }

    // The same toggle through a real click in the File menu, three times in a row.
    void wizardToggleThroughTheFileMenu()
    {
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        shell->FirstActivation();
        // Shown so the menu can pop up over a real window.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* fileMenu = window->findChild<QMenu*>(QStringLiteral("FileMenu"));
        QVERIFY(fileMenu);
        QAction* action = nullptr;
        for (QAction* a : fileMenu->actions()) {
            // Found by its menu text, which differs from the toggle caption checked below.
            if (a->text() == QStringLiteral("Use the Startup Wizard"))
                action = a;
        }
        QVERIFY(action);
        const std::string on = "You have turned the Startup Wizard on.\n\rThe Startup Wizard will be on "
                               "whenever\n\ryou start the Calendar program.";
        const std::string off = "You have turned the Startup Wizard off.\n\rThe Startup Wizard will be off "
                                "whenever\n\ryou start the Calendar program.";
        struct Step
        {
            bool ticked;
            QString caption;
            std::string message;
            const char* settingsLine;
        };
        // Starting from off, each step flips the setting and gives its tick, caption, message and
        // settings line.
        const Step steps[] = {
            {true, QStringLiteral("Startup Wizard ON (Toggles)"), on, "WIZARD=TRUE\r\n"},
            {false, QStringLiteral("Startup Wizard Off (Toggles)"), off, "WIZARD=FALSE\r\n"},
            {true, QStringLiteral("Startup Wizard ON (Toggles)"), on, "WIZARD=TRUE\r\n"},
        };
        for (const Step& step : steps) {
            // A click on the entry of the open menu, as the user does it.
            fileMenu->popup(window->mapToGlobal(QPoint(10, 10)));
            QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
            // The click lands at the centre of the entry's rectangle.
            QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(action).center());
            // The menu closes after the click; QTRY waits for that.
            QTRY_VERIFY(!fileMenu->isVisible());
            QCOMPARE(window->WizardChecked(), step.ticked);
            QCOMPARE(action->isChecked(), step.ticked);
            QCOMPARE(action->text(), step.caption);
            QCOMPARE(prompter->LastText(), step.message);
            QVERIFY(shell->WriteSettings());
            QVERIFY(Slurp(root / "Calendar.ini").find(step.settingsLine) != std::string::npos);
        }
    }

    // The wizard passes on a name and a year; Start takes them, and closing asks to save even when the
    // preferences that follow Start are cancelled.
    void wizardValuesReachStartAndCountAsAChange()
    {
        // Blanks around the year are accepted, as CheckYearText allows.
        for (const QString& yearText : {QStringLiteral("2025"), QStringLiteral("2025 "), QStringLiteral(" 2025")}) {
            // A new program each pass, so FirstActivation meets the wizard setting again.
            MakeProgram();
            // Written after MakeProgram because the previous pass's close may have rewritten
            // Calendar.ini.
            std::ofstream(root / "Calendar.ini") << "WIZARD=TRUE\r\n";
            QTimer::singleShot(0, this, [&] {
                QWidget* wizard = QApplication::activeModalWidget();
                QVERIFY(qobject_cast<TTheStartWizard*>(wizard));
                Click(wizard, "NextButton");
                wizard->findChild<QLineEdit*>(QStringLiteral("WizardClientName"))->setText(QStringLiteral("Doe Jane"));
                Click(wizard, "NextButton");
                wizard->findChild<QComboBox*>(QStringLiteral("WizardUserYear"))->setCurrentText(yearText);
                Click(wizard, "NextButton");
                // The month page is left as it is.
                Click(wizard, "NextButton");
                // Queued before Close: the preferences that follow Start are cancelled.
                QTimer::singleShot(0, this, [] { Click(QApplication::activeModalWidget(), "CancelBtn"); });
                Click(wizard, "CloseButton");
            });
            shell->FirstActivation();
            QVERIFY2(state->HasCalendar(), qPrintable(yearText));
            // Nothing was asked, since the wizard's name and year passed the checks.
            QCOMPARE(prompter->Texts(), std::vector<std::string>{});
            QCOMPARE(state->StartYear(), 2025);
            QCOMPARE(state->ClientName, std::string("Doe Jane"));
            // Cancelling the preferences still leaves the calendar changed.
            QVERIFY(state->FileChanged);
            prompter->QueueAnswer(BtnNo);
            // No to "Save Pending Changes?" closes with no second question.
            QVERIFY(hooks->CloseQuery());
            QCOMPARE(prompter->Texts(), std::vector<std::string>{"Save Pending Changes?"});
        }
    }

    // Reading a calendar shows its client name; that alone is nothing to save.
    void openedClientNameIsNoChange()
    {
        {
            CalendarState saved;
            saved.ClientName = "Kim";
            saved.BuildCalendar(2024, 5);
            ScriptedPrompter p;
            QVERIFY(WriteClientFile(saved, root / "Kim.cdb", p));
        }
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        shell->FirstActivation();
        files->answers.push_back(root / "Kim.cdb");
        hooks->OpenFile();
        // The box shows the file's client name.
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->text(), QStringLiteral("Kim"));
        // Filling the box on open does not set FileChanged.
        QVERIFY(!state->FileChanged);
        window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->setText(QStringLiteral("Kim B"));
        // A user edit does, and it updates ClientName too.
        QVERIFY(state->FileChanged);
        QCOMPARE(state->ClientName, std::string("Kim B"));
    }

    // Closing keeps the window's size and position beside Calendar.ini; the next run opens it so.
    void windowSizeAndPositionAreRemembered()
    {
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        shell->FirstActivation();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Position and size are set directly; QTRY waits until the window system applies them.
        window->setGeometry(QRect(QPoint(40, 30), QSize(1100, 760)));
        QTRY_COMPARE(window->size(), QSize(1100, 760));
        // Read back, since the window system may place the window differently from the request.
        const QRect placed = window->geometry();
        // CloseQuery writes MainWindow.ini; Calendar.ini gets no window data.
        QVERIFY(hooks->CloseQuery());
        QVERIFY(fs::exists(root / "MainWindow.ini"));
        QVERIFY(Slurp(root / "Calendar.ini").find("MainWindow") == std::string::npos);

        MakeProgram();
        // RestoreWindowState reads the saved geometry into the new window before it is shown.
        QVERIFY(RestoreWindowState(*window, root / "MainWindow.ini"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->geometry(), placed);
        // A missing file gives false.
        QVERIFY(!RestoreWindowState(*window, root / "none.ini"));
    }

    // Per-user folders by default, also where the program folder could be written (a build folder);
    // the program folder only for a portable installation, one with a Calendar.ini beside the program.
    void foldersArePerUserUnlessACalendarIniStandsBesideTheProgram()
    {
        // The old values are kept to be put back at the end.
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        const QByteArray oldState = qgetenv("XDG_STATE_HOME");
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        qputenv("XDG_STATE_HOME", QByteArray::fromStdString((root / "state").string()));
        const fs::path program = root / "bin";
        fs::create_directories(program);

        // No Calendar.ini beside the program: settings go to the XDG config folder and client
        // files to the XDG data folder, each under "Hearthstead".
        const ProgramFolders user = LocateFolders(program);
        QVERIFY(!user.Portable);
        QCOMPARE(user.SettingsFile, root / "config" / "Hearthstead" / "Calendar.ini");
        QCOMPARE(user.DefaultClientFolder, root / "data" / "Hearthstead" / "ClientFiles");
        QCOMPARE(user.WindowStateFile.parent_path(), root / "config" / "Hearthstead");
        // Tutorials stay beside the program.
        QCOMPARE(user.TutorialsFolder, program / "Tutorials");
        // A program path that is not a folder gives the same per-user settings file.
        QCOMPARE(LocateFolders(root / "not-a-folder").SettingsFile, user.SettingsFile);
        QCOMPARE(user.RecoveryFolder, root / "state" / "Hearthstead" / "recovery");
        // Unset or not an absolute path: the default under the home folder.
        qputenv("HOME", QByteArray::fromStdString((root / "home").string()));
        // An empty value and a relative path are both replaced by HOME/.local/state.
        for (const char* state : {"", "relative/state"}) {
            qputenv("XDG_STATE_HOME", state);
            QCOMPARE(LocateFolders(program).RecoveryFolder,
                     root / "home" / ".local" / "state" / "Hearthstead" / "recovery");
        }

        // A Calendar.ini beside the program makes it portable, and every folder moves there.
        std::ofstream(program / "Calendar.ini") << "WIZARD=FALSE\r\n";
        const ProgramFolders portable = LocateFolders(program);
        QVERIFY(portable.Portable);
        QCOMPARE(portable.SettingsFile, program / "Calendar.ini");
        QCOMPARE(portable.DefaultClientFolder, program / "ClientFiles");
        QCOMPARE(portable.WindowStateFile.parent_path(), program);
        QCOMPARE(portable.RecoveryFolder, program / "recovery");

        // Environment restored for later tests.
        qputenv("XDG_CONFIG_HOME", oldConfig);
        qputenv("XDG_DATA_HOME", oldData);
        qputenv("XDG_STATE_HOME", oldState);
        qputenv("HOME", oldHome);
    }

    void qtFileChooserStartsInTheFolderAndOffersTheFilter()
    {
        // Worked example: "desc|*.cdb;*.tcl;" becomes "desc (*.cdb *.tcl)", with semicolons turned
        // into blanks, the trailing one dropped and pairs joined by ";;"; "Bitmaps(*.bmp)|*.bmp;"
        // stays "Bitmaps(*.bmp)", as does the second input, whose description already ends with
        // its one pattern in brackets.
        QCOMPARE(QtFilterOf("Client Database(*.cdb),Templates(*.tcl)|*.cdb;*.tcl;|Bitmaps(*.bmp)|*.bmp;"),
                 QStringLiteral("Client Database(*.cdb),Templates(*.tcl) (*.cdb *.tcl);;Bitmaps(*.bmp)"));
        QCOMPARE(QtFilterOf("Client Data Base Files (*.cdb)|*.cdb"), QStringLiteral("Client Data Base Files (*.cdb)"));
        QtFileChooser chooser;
        FileChoice choice;
        choice.Title = "Open";
        choice.Folder = root;
        // Gone.cdb does not exist.
        choice.FileName = "Gone.cdb";
        choice.Filter = "Client Data Base Files (*.cdb)|*.cdb";
        choice.DefaultExtension = "cdb";
        QString seenFolder;
        // Accepts at once, recording the folder the dialog opened in.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            seenFolder = dialog->directory().absolutePath();
            // QFileDialog declares accept as protected; called through QDialog, the override still
            // runs virtually.
            static_cast<QDialog*>(dialog)->accept();
        });
        // A missing file is still returned: the program answers it with its own message.
        const auto chosen = chooser.ChooseOpenFile(choice);
        QCOMPARE(seenFolder, QString::fromStdString(root.string()));
        QVERIFY(chosen);
        QCOMPARE(*chosen, root / "Gone.cdb");
    }

    void lockFileTakesTheProposedClientFileThroughTheRealDialog()
    {
        // The lock dialog proposes the client name alone; accepting it must lock that client's file.
        const fs::path folder = root / "ClientFiles";
        fs::create_directories(folder);
        std::ofstream(folder / "Doe Jane.cdb") << "x";
        ctx->ClientFolder = folder;
        state->ClientName = "Doe Jane";
        QtFileChooser chooser;
        // A FileCommands built over the real Qt chooser.
        FileCommands commands(*ctx, chooser);
        for (bool lock : {true, false}) {
            // Yes to the "Are you sure" question; the dialog is accepted with the name it
            // proposes.
            prompter->QueueAnswer(BtnYes);
            QTimer::singleShot(0, this, [] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                static_cast<QDialog*>(dialog)->accept();
            });
            commands.LockFile(lock);
            // Locked after the first pass, unlocked after the second.
            QCOMPARE(IsLockedFile(folder / "Doe Jane.cdb"), lock);
            QCOMPARE(prompter->LastText(), "File " + (folder / "Doe Jane.cdb").string() + " has been " +
                                               (lock ? "locked." : "unlocked."));
        }
    }

    // Writes a two-year calendar for `name` into `folder` and returns its file.
    static fs::path ClientFile(const fs::path& folder, const std::string& name, int year, int month)
    {
        CalendarState saved;
        saved.ClientName = name;
        saved.BuildCalendar(year, month);
        saved.DayEntryList[3].Overnight = true;
        saved.DayEntryList[3].OvernightReason = "Weekend";
        ScriptedPrompter p;
        fs::create_directories(folder);
        const fs::path file = folder / (name + ".cdb");
        // qFatal ends the whole test program, so a file that cannot be written stops every test.
        if (!WriteClientFile(saved, file, p))
            qFatal("cannot write %s", file.c_str());
        return file;
    }

    // `hearthstead FILE.cdb`: the file is open after the first activation, as Open File leaves it, and the
    // start wizard does not come; an unreadable one gets Open's message and the usual start.
    void startFileOpensAtFirstActivationWithoutTheWizard()
    {
        const QString program = QStringLiteral("hearthstead");
        // No argument after the program name means no start file.
        QCOMPARE(StartFileArgument({program}), std::nullopt);
        // A relative path is made absolute from the current folder, with "sub/.." removed.
        QCOMPARE(StartFileArgument({program, QStringLiteral("sub/../Smith.cdb")}),
                 std::optional(QDir::current().absoluteFilePath(QStringLiteral("Smith.cdb"))));
        // A file URL becomes a local path, with "%20" decoded as a blank.
        QCOMPARE(StartFileArgument({program, QStringLiteral("file:///home/u/Ann%20Lee.cdb")}),
                 std::optional(QStringLiteral("/home/u/Ann Lee.cdb")));

        // The wizard is on in the settings, yet a start file skips it.
        std::ofstream(root / "Calendar.ini") << "WIZARD=TRUE\r\n";
        const fs::path smith = ClientFile(root / "elsewhere", "Smith", 2025, 2);
        // Set before FirstActivation, which opens the file.
        shell->SetStartFile(smith);
        shell->FirstActivation();
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(prompter->records.empty());
        QVERIFY(state->HasCalendar());
        QCOMPARE(state->StartMonthIndex, 2);
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=Smith.cdb[*]"));
        QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->text(), QStringLiteral("Smith"));
        // The client folder follows the opened file's folder.
        QCOMPARE(ctx->ClientFolder, root / "elsewhere");
        QCOMPARE(window->RecentFiles(), std::vector<std::string>{smith.string()});
        QVERIFY(window->WizardChecked()); // the option itself stays as it was
        QCOMPARE(patternResets, 1);

        // A missing file and a settings file that is not a client file both fail to open.
        for (const fs::path& bad : {root / "missing.cdb", root / "Calendar.ini"}) {
            MakeProgram();
            shell->SetStartFile(bad);
            bool wizardShown = false;
            // The callback closes the wizard when it appears and records that it came.
            WhenModal<TTheStartWizard>([&](TTheStartWizard* w) {
                wizardShown = true;
                w->close();
            });
            shell->FirstActivation();
            QVERIFY(wizardShown);
            QVERIFY(!state->HasCalendar());
            QVERIFY(!prompter->records.empty());
            QCOMPARE(prompter->records.front().kind, PromptKind::Error);
            // 17 is the length of "Cannot open file ", so the compared prefix is that text plus
            // the path.
            if (bad.filename() == "missing.cdb")
                QCOMPARE(prompter->Texts().front().substr(0, 17 + bad.string().size()),
                         "Cannot open file " + bad.string());
        }
    }

    // A second start's file: opened once no dialog is open, with Open's question about unsaved changes.
    void handedFileWaitsForDialogsAndAsksAboutUnsavedChanges()
    {
        std::ofstream(root / "Calendar.ini") << "WIZARD=FALSE\r\n";
        const fs::path jones = ClientFile(root / "ClientFiles", "Jones", 2024, 4);
        // Before the first activation nothing is opened: the settings are not read yet.
        shell->OpenHandedFile(jones);
        // 300 ms of events, to show nothing opens yet.
        QTest::qWait(300);
        QVERIFY(!state->HasCalendar());
        shell->FirstActivation();
        // FirstActivation opens the held file.
        QVERIFY(state->HasCalendar());
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=Jones.cdb[*]"));

        // New, then a changed calendar for Doe.
        hooks->NewFile();
        StartCalendar(QStringLiteral("Doe"));
        state->FileChanged = true;
        // An open modal dialog holds back the hand-over.
        QDialog dialog(window.get());
        dialog.setModal(true);
        dialog.show();
        shell->OpenHandedFile(jones);
        QTest::qWait(400);
        // 400 ms with the dialog open, and no question was asked.
        QVERIFY(prompter->records.empty()); // nothing asked over the open dialog
        QCOMPARE(state->ClientName, std::string("Doe"));
        // Queued before the dialog closes, which lets the pending open ask.
        prompter->QueueAnswer(BtnCancel);
        dialog.close();
        // QTRY waits for the deferred open to ask its question.
        QTRY_COMPARE(prompter->records.size(), std::size_t(1));
        // Close File's question: Save, Don't Save or Cancel.
        QCOMPARE(prompter->LastText(), std::string("Save changes to Doe?"));
        QCOMPARE(prompter->records.back().buttons, unsigned(BtnYes | BtnNo | BtnCancel));
        QCOMPARE(state->ClientName, std::string("Doe")); // Cancel keeps the calendar

        // With no dialog open, No and then Yes to "sure?" let the file open within the call.
        prompter->QueueAnswer(BtnNo);
        prompter->QueueAnswer(BtnYes);
        shell->OpenHandedFile(jones);
        QCOMPARE(state->ClientName, std::string("Jones"));
        QVERIFY(!state->FileChanged);
    }

    // The socket beside the lock takes an absolute path and answers it; anything else is dropped.
    void handOverReachesTheRunningInstance()
    {
        const QString folder = QString::fromStdString(root.string());
        // No server: HandOverFile waits 200 ms, then gives false.
        QVERIFY(!HandOverFile(QStringLiteral("/x/A.cdb"), folder, 200)); // nobody listens
        InstanceServer server(folder);
        QVERIFY(server.Listen());
        QStringList received;
        // Collects each path the server reports.
        connect(&server, &InstanceServer::FileHandedOver, this, [&](const QString& f) { received << f; });

        std::atomic<int> result = -1;
        // HandOverFile blocks, so it runs in another thread while this thread's event loop serves
        // the server; the relative path arrives made absolute.
        QThread* second = QThread::create([&] { result = HandOverFile(QStringLiteral("sub/../Ann Lee.cdb"), folder) ? 1 : 0; });
        second->start();
        QTRY_COMPARE(result.load(), 1);
        second->wait();
        delete second;
        QCOMPARE(received, QStringList{QDir::current().absoluteFilePath(QStringLiteral("Ann Lee.cdb"))});

        // A relative path, an empty line and a line with no end are all dropped.
        for (const QByteArray& bad : {QByteArray("relative.cdb\n"), QByteArray("\n"), QByteArray("/no/line/end")}) {
            QLocalSocket peer;
            peer.connectToServer(QDir(folder).filePath(QStringLiteral("TestforHearthstead.socket")));
            QVERIFY(peer.waitForConnected(1000));
            peer.write(bad);
            QVERIFY(peer.waitForBytesWritten(1000));
            // With a line end the server closes the connection; without one the test gives it 100
            // ms, and nothing arrives.
            if (bad.endsWith('\n'))
                QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
            else
                QTest::qWait(100);
        }
        // Only the one valid path was received.
        QCOMPARE(received.size(), 1);
    }

    // The real program: a second start with a file hands it over and ends at once; --help names the file.
    void secondProgramStartHandsItsFileOver()
    {
        // The child gets its own home and runtime folder, so it never reads the user's.
        const fs::path home = root / "home";
        const fs::path runtime = root / "rt";
        fs::create_directories(home / ".config" / "Hearthstead");
        fs::create_directories(runtime);
        // Owner-only permissions, which Qt checks XDG_RUNTIME_DIR for.
        fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
        std::ofstream(home / ".config" / "Hearthstead" / "Calendar.ini") << "WIZARD=FALSE\r\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), QString::fromStdString(home.string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((home / ".config").string()));
        env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString((home / ".local" / "share").string()));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
        // The offscreen platform needs no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess help;
        help.setProcessEnvironment(env);
        // HS_CALENDAR is a macro naming the program to run.
        help.start(QStringLiteral(HS_CALENDAR), {QStringLiteral("--help")});
        QVERIFY(help.waitForFinished(20000));
        QCOMPARE(help.exitCode(), 0);
        QVERIFY(help.readAllStandardOutput().contains("FILE.cdb"));

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(HS_CALENDAR), {});
        QVERIFY(first.waitForStarted(20000));
        // The socket appearing in XDG_RUNTIME_DIR shows the first run is listening.
        QTRY_VERIFY_WITH_TIMEOUT(fs::exists(runtime / "TestforHearthstead.socket"), 20000);
        const fs::path kim = ClientFile(root / "ClientFiles", "Kim", 2024, 5);
        QProcess second;
        second.setProcessEnvironment(env);
        // A second run with a file hands it over and exits with 0.
        second.start(QStringLiteral(HS_CALENDAR), {QString::fromStdString(kim.string())});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // The first run is still going.
        QVERIFY(first.state() == QProcess::Running);
        first.kill();
        first.waitForFinished(5000);
    }

    // Single-instance guard: a second guard is refused, a stale lock is taken over, and when no
    // lock can be made the user decides.
    void secondInstanceIsRefusedAndStaleLockTaken()
    {
        const QString folder = QString::fromStdString(root.string());
        SingleInstanceGuard first(folder);
        ScriptedPrompter p;
        // The first guard is admitted.
        QVERIFY(AdmitSingleInstance(first, p));
        SingleInstanceGuard second(folder);
        // A second guard on the same folder is refused with the message.
        QVERIFY(!AdmitSingleInstance(second, p));
        QCOMPARE(p.Texts(), std::vector<std::string>{"The Hearthstead is already running!\n\rPlease check your task bar."});

        // A lock left by a run that crashed: its process is gone.
        const fs::path staleFolder = root / "stale";
        fs::create_directories(staleFolder);
        // The lock file's lines are a process id, the application name and the host name; the id
        // belongs to no running process.
        std::ofstream(staleFolder / "TestforHearthstead")
            << "999999\n" << QCoreApplication::applicationName().toStdString() << "\n"
            << QSysInfo::machineHostName().toStdString() << "\n";
        SingleInstanceGuard after(QString::fromStdString(staleFolder.string()));
        // The stale lock is taken over.
        QCOMPARE(after.TryAcquire(), SingleInstanceGuard::Result::Acquired);

        // No lock can be made at all: the user decides whether to go on.
        std::ofstream(root / "plain-file") << "x";
        // A folder under a plain file cannot be created, so no lock can be made.
        const QString impossible = QString::fromStdString((root / "plain-file" / "sub").string());
        for (PromptButton answer : {BtnNo, BtnYes}) {
            SingleInstanceGuard broken(impossible);
            ScriptedPrompter q;
            q.QueueAnswer(answer);
            // The answer decides: Yes goes on, No stops.
            QCOMPARE(AdmitSingleInstance(broken, q), answer == BtnYes);
            QCOMPARE(q.LastText(), std::string(kCannotCreateMutexMessage));
        }
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot as a test, with init and cleanup
// around every one.
QTEST_MAIN(LifecycleWindowsTest)
#include "lifecycle_windows_test.moc"
