/*
 * Drives the preferences dialog, the start wizard, the tutorials list, the about box, the question
 * boxes and the help viewer through their widgets, as a user would. Controls are found by object
 * name, and a missing name aborts the run. Modal windows are driven from zero-delay timers queued
 * before the blocking call, so the timer fires inside that window's own event loop. The prompter,
 * time chooser and colour chooser return queued answers and record what they were shown, and those
 * records are what the checks compare. init resets all of this before each slot, and cleanup
 * closes any modal window left open.
 */
#include "platform/step_field.h"
#include "prefs/help_window.h"
#include "prefs/info_windows.h"
#include "prefs/start_wizard.h"
#include "prefs/user_initialize.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace hs;

namespace {

// Saves a picture of a window when HS_GRAB_DIR names a folder (for looking at the windows).
void Grab(QWidget* w, const char* name)
{
    // An unset or empty variable saves nothing, so normal runs write no files.
    const QByteArray dir = qgetenv("HS_GRAB_DIR");
    if (!dir.isEmpty())
        w->grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// The main window's boxes and commands, recorded.
class FakeHost final : public WizardHost
{
public:
    // YearItems and MonthItems return fixed lists, while these strings hold what the wizard last
    // wrote, starting from a year and month as if set before the wizard opened.
    QString name, year = QStringLiteral("2026"), month = QStringLiteral("January");
    bool wizardOn = true;
    // starts and opens count Start and OpenFile calls, so a test can check whether finishing the
    // wizard started a calendar.
    int starts = 0, opens = 0;
    // OpenFile copies this into name. When it is left empty, the wizard sees no client name, which
    // the test treats as a cancelled file choice.
    QString nameAfterOpen;

    QString ClientNameText() const override { return name; }
    void SetClientNameText(const QString& t) override { name = t; }
    QStringList YearItems() const override { return {QStringLiteral("2025"), QStringLiteral("2026")}; }
    QString YearText() const override { return year; }
    void SetYearText(const QString& t) override { year = t; }
    QStringList MonthItems() const override { return {QStringLiteral("January"), QStringLiteral("March")}; }
    QString MonthText() const override { return month; }
    void SetMonthText(const QString& t) override { month = t; }
    void OpenFile() override
    {
        ++opens;
        name = nameAfterOpen;
    }
    void Start() override { ++starts; }
    bool WizardOption() const override { return wizardOn; }
    void ToggleWizard() override { wizardOn = !wizardOn; }
};

// The calls a step field made to its window's rules, and those made after the window's destructor ran.
struct RuleCalls
{
    // Set from the window's destructor body, which runs before its members and child widgets are
    // destroyed. Any rule call made during that teardown is therefore counted as after.
    bool windowGone = false;
    int calls = 0;
    int callsAfter = 0;
    void Note()
    {
        ++calls;
        if (windowGone)
            ++callsAfter;
    }
};

// A dialog with a step field whose rules note their calls, as a real window's rules read its members.
class StepFieldWindow final : public QDialog
{
public:
    // The rule lambdas capture the test's RuleCalls rather than the window, so the counts stay
    // readable after the window is deleted.
    explicit StepFieldWindow(RuleCalls& calls) : calls_(calls), box(new QLineEdit(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(box);
        layout->addWidget(new QLineEdit(this));
        MakeStepField(box, guard_,
                      {.accepts =
                           [&calls](int) {
                               calls.Note();
                               return true;
                           },
                       .step = [&calls](bool) { calls.Note(); },
                       .typed = [&calls](int) { calls.Note(); }});
    }
    // In C++ this body runs first. guard_ is destroyed next, and the QDialog base then deletes
    // box, so any check box runs on its way out comes after windowGone is set.
    ~StepFieldWindow() override { calls_.windowGone = true; }

private:
    RuleCalls& calls_;
    // Declared after calls_, so it is destroyed before calls_ and before the base class deletes
    // the child line edits.
    StepFieldGuard guard_;

public:
    QLineEdit* box;
};

} // namespace

class PrefsWindowsTest : public QObject
{
    Q_OBJECT

private:
    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    ScriptedColorChooser colours;
    // The dialogs under test reach state, prompter and times through this context. The checks then
    // read those same members directly.
    AppContext ctx{state, prompter, times, {}, {}, {}, {}, {}};
    std::vector<std::string> helpTopics;

    template <typename T> T* Child(QWidget* w, const char* name)
    {
        // qFatal stops the whole run on a renamed or missing control, where a null pointer would
        // otherwise crash a later check.
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qFatal("missing control %s", name);
        return c;
    }

private slots:
    // QtTest calls every slot on one object, so these members would carry values from test to test
    // unless reset here.
    void init()
    {
        state = CalendarState{};
        prompter = ScriptedPrompter{};
        times.answers.clear();
        times.labels.clear();
        colours.answers.clear();
        helpTopics.clear();
        // Set again each time because helpTopics is cleared above. Each help request is recorded
        // by topic path.
        ctx.ShowHelp = [this](std::string_view t) { helpTopics.emplace_back(t); };
    }
    void cleanup()
    {
        // Closes every modal window left open, for example by a check that failed inside a timer
        // callback, so the next test does not start behind it.
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    void preferencesShowValuesInForceAndOkKeepsThem()
    {
        TUserInitialize dialog(ctx, colours);
        std::pair<std::string, std::string> headings;
        dialog.SetCounterHeadings = [&](const std::string& n, const std::string& c) { headings = {n, c}; };
        // ShowPreferences blocks in its own loop. This zero-delay callback runs inside that loop,
        // checks the shown values, asks for help and then presses OK so the call can return.
        QTimer::singleShot(0, &dialog, [&] {
            Grab(&dialog, "preferences");
            QCOMPARE(Child<QComboBox>(&dialog, "CustodialName")->currentText(), QStringLiteral("Custodial"));
            QCOMPARE(Child<QComboBox>(&dialog, "NonCustodialName")->currentText(), QStringLiteral("Non-Custodial"));
            QCOMPARE(Child<QLineEdit>(&dialog, "OverNiteStrtTime")->text(), QStringLiteral("<None>"));
            QCOMPARE(Child<QLineEdit>(&dialog, "OvrStyHrs")->text(), QStringLiteral("24"));
            QCOMPARE(Child<QLineEdit>(&dialog, "SleepHrs")->text(), QStringLiteral("08"));
            QCOMPARE(Child<QLineEdit>(&dialog, "NapMins")->text(), QStringLiteral("00"));
            QCOMPARE(Child<QWidget>(&dialog, "OverNiteColPanel")->palette().color(QPalette::Window),
                     QColor(192, 192, 192));
            QTest::mouseClick(Child<QPushButton>(&dialog, "HelpBtn"), Qt::LeftButton);
            QTest::mouseClick(Child<QPushButton>(&dialog, "OkBtn"), Qt::LeftButton);
        });
        // Accepted, together with FileChanged, shows that OK put the draft in force.
        QCOMPARE(dialog.ShowPreferences(), int(QDialog::Accepted));
        QVERIFY(state.FileChanged);
        QCOMPARE(helpTopics, std::vector<std::string>{"html/cale4asz.htm"});
        // The heading callback receives the non-custodial name first and the custodial name
        // second.
        QCOMPARE(headings.first, std::string("Non-Custodial"));
        QCOMPARE(headings.second, std::string("Custodial"));
    }

    void preferencesSpinTimeAndColourChangeOnlyTheWorkingCopy()
    {
        TUserInitialize dialog(ctx, colours);
        // Queued answers for the colour and time choosers. Each chooser takes the next answer when
        // the dialog opens it.
        colours.answers.push_back(0x0000FF);
        times.answers.push_back(std::string("07:00PM"));
        dialog.LoadFromState();
        QVERIFY(!dialog.Touched());
        // The first tool button inside UpDown1 is used as the up arrow: SleepHrs goes from 08 to
        // 09.
        auto* sleepUp = Child<QWidget>(&dialog, "UpDown1")->findChildren<QToolButton*>().at(0);
        QTest::mouseClick(sleepUp, Qt::LeftButton);
        QCOMPARE(Child<QLineEdit>(&dialog, "SleepHrs")->text(), QStringLiteral("09"));
        QVERIFY(dialog.Touched());
        QVERIFY(state.HourlyReportStale);
        QTest::mouseClick(Child<QToolButton>(&dialog, "Clicker1"), Qt::LeftButton);
        QCOMPARE(times.labels, std::vector<std::string>{"Set Default Overnight Pickup Time"});
        QCOMPARE(Child<QLineEdit>(&dialog, "OverNiteStrtTime")->text(), QStringLiteral("07:00PM"));
        dialog.ColourClick(1);
        // The chooser opens on the colour in force, which is still the default. Only the draft
        // takes the chosen 0x0000FF.
        QCOMPARE(colours.shown, std::vector<std::uint32_t>{kDefaultOvernightColour});
        QCOMPARE(dialog.Draft().OvernightColour, 0x0000FFu);
        // Nothing is in force before OK; Cancel after a change asks first, No keeps the dialog.
        QCOMPARE(state.Prefs.SLEEPTIME, std::string("08:00"));
        QCOMPARE(state.OverNiteStrtTime, std::string("<None>"));
        dialog.show();
        // With BtnNo queued, CancelBtnClick must leave the dialog visible. The next answer,
        // BtnYes, lets it close with nothing saved.
        prompter.QueueAnswer(BtnNo);
        dialog.CancelBtnClick();
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompter.LastText(),
                 std::string("Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?"));
        prompter.QueueAnswer(BtnYes);
        dialog.CancelBtnClick();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.Prefs.OVERNITECOL, kDefaultOvernightColour);
        QVERIFY(!state.FileChanged);
    }

    // The hour and minute boxes take typed digits and the Up and Down keys as spin boxes do, and refuse what
    // would put a duration out of its range as it is typed.
    void durationBoxesTakeDigitsAndArrowKeys()
    {
        TUserInitialize dialog(ctx, colours);
        dialog.LoadFromState();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Selecting all before typing makes the keys replace the box's text rather than append to
        // it.
        const auto type = [](QLineEdit* box, const char* keys) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(keys));
        };
        // A synthetic focus-out runs the box's on-leave formatting, which pads a single digit to
        // two (1 becomes 01).
        const auto leave = [](QLineEdit* box) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box, &out);
        };
        auto* hours = Child<QLineEdit>(&dialog, "SleepHrs");
        auto* minutes = Child<QLineEdit>(&dialog, "SleepMins");
        QVERIFY(!hours->isReadOnly());

        type(hours, "13"); // sleep is at most 12 hours: the 3 is refused
        QCOMPARE(hours->text(), QStringLiteral("1"));
        leave(hours);
        QCOMPARE(hours->text(), QStringLiteral("01"));
        QVERIFY(dialog.Touched());
        QVERIFY(state.HourlyReportStale);
        type(minutes, "60");
        QCOMPARE(minutes->text(), QStringLiteral("6"));
        type(minutes, "45");
        QTest::keyClick(minutes, Qt::Key_Up);
        // The minutes go 45, 46, 45, 44 and the hours go 01 to 02, giving the {2, 44} checked
        // below.
        QCOMPARE(minutes->text(), QStringLiteral("46"));
        QTest::keyClick(minutes, Qt::Key_Down);
        QTest::keyClick(minutes, Qt::Key_Down);
        QTest::keyClick(hours, Qt::Key_Up);
        QCOMPARE(hours->text(), QStringLiteral("02"));
        QCOMPARE(dialog.Draft().Duration(DurationKind::Sleep), (DurationValue{2, 44}));
        type(hours, "12"); // 12:44 would pass the maximum
        // With 44 minutes set, 12 hours is over the limit, so only the 1 is kept. Leaving then
        // makes it 01, which gives the 01:44 saved below.
        QCOMPARE(hours->text(), QStringLiteral("1"));
        leave(hours);

        // At the maximum only 00 minutes can be typed: the refused digit leaves the box as it was.
        auto* overnight = Child<QLineEdit>(&dialog, "OvrStyMins");
        type(overnight, "5");
        QCOMPARE(overnight->text(), QStringLiteral("00"));
        leave(overnight);
        QCOMPARE(overnight->text(), QStringLiteral("00"));
        // An emptied box is 00 when left.
        auto* nap = Child<QLineEdit>(&dialog, "NapHrs");
        type(nap, "3");
        nap->clear();
        leave(nap);
        QCOMPARE(nap->text(), QStringLiteral("00"));
        QCOMPARE(dialog.Draft().Duration(DurationKind::Nap), (DurationValue{0, 0}));
        // An emptied box steps from the 00 it stands for.
        type(nap, "5");
        QTest::keyClick(nap, Qt::Key_Backspace);
        QTest::keyClick(nap, Qt::Key_Up);
        QCOMPARE(nap->text(), QStringLiteral("01"));
        QCOMPARE(dialog.Draft().Duration(DurationKind::Nap), (DurationValue{1, 0}));

        // OK puts the draft in force: sleep comes out as 01:44, and the overnight stay stays at
        // its 24:00 maximum.
        dialog.OkBtnClick();
        QCOMPARE(state.Prefs.SLEEPTIME, std::string("01:44"));
        QCOMPARE(state.Prefs.OVERNITEHOURS, std::string("24:00"));
    }

    // Destroying a window hides it and moves the focus out of its step field, whose check then runs again:
    // it must not reach the rules of the window being destroyed.
    void stepFieldRulesEndWithTheirWindow()
    {
        RuleCalls calls;
        auto* window = new StepFieldWindow(calls);
        window->show();
        window->activateWindow();
        // Key clicks reach only a focused widget in an active window, so the window is made active
        // before typing.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window->box->setFocus();
        QTest::keyClicks(window->box, QStringLiteral("7"));
        QTest::keyClick(window->box, Qt::Key_Up);
        QVERIFY(window->box->hasFocus());
        // Proves the rules did run while the window was alive, so the zero after deletion is not a
        // vacuous pass.
        QVERIFY(calls.calls > 0);
        delete window;
        QCOMPARE(calls.callsAfter, 0);
    }

    void preferencesCancelAfterTypingAloneClosesAtOnce()
    {
        state.Prefs.AUTHOR = "Old";
        TUserInitialize dialog(ctx, colours);
        dialog.LoadFromState();
        dialog.show();
        auto* author = Child<QLineEdit>(&dialog, "Author");
        author->setFocus();
        QTest::keyClicks(author, "New");
        // Typing in Author and restoring defaults do not count as a change here: Cancel asks
        // nothing and leaves AUTHOR unchanged.
        dialog.RestoreDefaultsClick();
        dialog.CancelBtnClick();
        QVERIFY(!dialog.isVisible());
        QVERIFY(prompter.records.empty());
        QCOMPARE(state.Prefs.AUTHOR, std::string("Old"));
    }

    void preferencesCloseBoxWhenTouchedAsksAndExplains()
    {
        TUserInitialize dialog(ctx, colours);
        dialog.LoadFromState();
        dialog.show();
        // A nap spin marks the dialog touched, so the close box must ask before closing.
        dialog.Spin(DurationKind::Nap, true, true);
        prompter.QueueAnswer(BtnNo);
        dialog.close();
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompter.Texts(),
                 (std::vector<std::string>{"Closing now will cause all changes to be lost!\n\rClose anyway?",
                                           "Please use the \"OK\" button to\n\rsave your changes and close."}));
        prompter.QueueAnswer(BtnYes);
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.Prefs.NAPTIME, std::string("00:00"));
    }

    void preferencesRefusedOkStaysOpen()
    {
        TUserInitialize dialog(ctx, colours);
        dialog.LoadFromState();
        dialog.show();
        // A name of only blanks counts as empty and OK is refused. A name with leading blanks is
        // trimmed before it is saved.
        Child<QComboBox>(&dialog, "CustodialName")->setCurrentText(QStringLiteral("   "));
        dialog.OkBtnClick();
        QVERIFY(dialog.isVisible());
        QCOMPARE(prompter.LastText(), std::string(kCustodialRequiredMessage));
        Child<QComboBox>(&dialog, "CustodialName")->setCurrentText(QStringLiteral("  Dad"));
        dialog.OkBtnClick();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.Prefs.CUSTODIALNAME, std::string("Dad"));
    }

    void wizardNewCalendarStepsWithChecksAndBack()
    {
        FakeHost host;
        TTheStartWizard wizard(host, prompter);
        wizard.Reset();
        wizard.show();
        Grab(&wizard, "wizard_step1");
        auto* info = Child<QLabel>(&wizard, "InfoLabel");
        auto* name = Child<QLineEdit>(&wizard, "WizardClientName");
        auto* year = Child<QComboBox>(&wizard, "WizardUserYear");
        auto* back = Child<QPushButton>(&wizard, "BackButton");
        auto* close = Child<QPushButton>(&wizard, "CloseButton");
        QVERIFY(!back->isEnabled());
        // Step() is one ahead of the step number shown: Step() 2 displays "Step 1.".
        wizard.NextClick();
        QCOMPARE(wizard.Step(), 2);
        QCOMPARE(info->text(), QStringLiteral("Step 1.  Enter a meaningful name for your Calendar."));

        const std::string restrict = "Error!  Please restrict your filename characters to\n\rupper and lower case "
                                     "letters, numbers, spaces, underscores,\n\rdashes, and apostrophes.\n\r\n\r"
                                     "Please try again.";
        const std::vector<std::pair<QString, std::string>> names = {
            {QStringLiteral("    "), "You must enter a client name before you can continue."},
            {QStringLiteral("Doe.Jane"), restrict},
            {QStringLiteral("a/b"), restrict},
        };
        // Each refused name keeps the wizard on the same step and leaves its own error as the last
        // prompt.
        for (const auto& [text, message] : names) {
            name->setText(text);
            wizard.NextClick();
            QCOMPARE(wizard.Step(), 2);
            QCOMPARE(prompter.LastText(), message);
        }
        // Apostrophes, underscores, dashes and digits pass. The leading blanks are trimmed, both
        // in the host and in the box.
        name->setText(QStringLiteral("  O'Brien_Kate-2024"));
        wizard.NextClick();
        QCOMPARE(wizard.Step(), 3);
        QCOMPARE(host.name, QStringLiteral("O'Brien_Kate-2024"));
        QCOMPARE(name->text(), QStringLiteral("O'Brien_Kate-2024"));

        // 999 and 3000 are refused as outside 1000 to 2999, and 20x4 for its letter. Only the last
        // message, the one for 20x4, is checked.
        for (const char* bad : {"999", "3000", "20x4"}) {
            year->setCurrentText(QString::fromLatin1(bad));
            wizard.NextClick();
            QCOMPARE(wizard.Step(), 3);
        }
        QCOMPARE(prompter.LastText(), std::string("Illegal character in year.  Only the\n\rdigits 0 thru 9 are allowed."));
        // The year passed on is the year checked, without the stray blank.
        year->setCurrentText(QStringLiteral("2999 "));
        wizard.NextClick();
        QCOMPARE(host.year, QStringLiteral("2999"));
        // Back from step 4 gives the main window its year from before the wizard.
        wizard.BackClick();
        QCOMPARE(wizard.Step(), 3);
        QCOMPARE(host.year, QStringLiteral("2026"));
        // 1000 is the lowest year accepted and moves the wizard on to the month step.
        year->setCurrentText(QStringLiteral("1000"));
        wizard.NextClick();
        Child<QComboBox>(&wizard, "WizardSelUserMonth")->setCurrentText(QStringLiteral("March"));
        wizard.NextClick();
        // Step 5 is the end: Next is disabled, Close reads Done, and pressing it starts the
        // calendar once.
        QCOMPARE(wizard.Step(), 5);
        QCOMPARE(host.month, QStringLiteral("March"));
        QCOMPARE(close->text(), QStringLiteral("&Done"));
        QVERIFY(!Child<QPushButton>(&wizard, "NextButton")->isEnabled());
        Grab(&wizard, "wizard_done");
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(host.starts, 1);
        QVERIFY(!wizard.isVisible());
    }

    void wizardOpenAndDisable()
    {
        FakeHost host;
        TTheStartWizard wizard(host, prompter);
        wizard.Reset();
        // Choosing an existing file sends Next to the host's OpenFile instead of the naming steps.
        Child<QRadioButton>(&wizard, "RadioOld")->setChecked(true);
        // The file choice was cancelled: still step 1.
        wizard.NextClick();
        QCOMPARE(host.opens, 1);
        QCOMPARE(wizard.Step(), 1);
        QVERIFY(Child<QPushButton>(&wizard, "NextButton")->isEnabled());
        host.nameAfterOpen = QStringLiteral("Smith");
        wizard.NextClick();
        // Once the open sets a name, the wizard jumps to its finished state without visiting the
        // naming steps.
        QVERIFY(!Child<QPushButton>(&wizard, "NextButton")->isEnabled());
        QCOMPARE(Child<QPushButton>(&wizard, "CloseButton")->text(), QStringLiteral("&Done"));
        // Finishing after an open only closes.
        wizard.CloseClick();
        QCOMPARE(host.starts, 0);

        wizard.Reset();
        // Checking the box turns the host's wizard option off. The test expects unchecking
        // afterwards to leave it off.
        Child<QCheckBox>(&wizard, "DisableBox")->setChecked(true);
        QVERIFY(!host.wizardOn);
        Child<QCheckBox>(&wizard, "DisableBox")->setChecked(false);
        QVERIFY(!host.wizardOn);
    }

    void tutorialsEmptyAndFilledFolders()
    {
        QTemporaryDir dir;
        const std::filesystem::path folder = dir.path().toStdString();
        RecordingProgramStarter starter;
        {
            // A folder that does not exist gives the empty-list state: a placeholder entry and a
            // disabled View button.
            TVTutorials empty(folder / "missing", starter, prompter);
            empty.show();
            auto* list = Child<QComboBox>(&empty, "TutorialList");
            QCOMPARE(list->currentText(), QStringLiteral("There are no tutorials to view"));
            QVERIFY(!Child<QPushButton>(&empty, "ViewBtn")->isEnabled());
            empty.CloseClick();
            // Closing the empty list shows two prompts. The second names the folder with a
            // trailing slash.
            QCOMPARE(prompter.records.size(), 2u);
            QVERIFY(prompter.Texts()[0].rfind("There are no tutorials to display!  You may wish\n\rto view the "
                                              "tutorials on our website at\n\r",
                                              0) == 0);
            QCOMPARE(prompter.Texts()[1], "To make new tutorials permanently available on your system download\n\r"
                                          "them to the following directory:\n\r" +
                                              (folder / "missing").string() + "/");
        }
        // Only the two .exe files should be listed, without their extension; notes.txt is left
        // out.
        for (const char* f : {"Marking Days.exe", "Apply Holidays.exe", "notes.txt"})
            std::ofstream(folder / f) << "x";
        TVTutorials tutorials(folder, starter, prompter);
        tutorials.show();
        Grab(&tutorials, "tutorials");
        auto* list = Child<QComboBox>(&tutorials, "TutorialList");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->currentText(), QStringLiteral("Apply Holidays"));
        // Added later: seen only by a new run.
        std::ofstream(folder / "Zeta.exe") << "x";
        // Hiding and showing again keeps the earlier list, so Zeta.exe is not counted.
        tutorials.hide();
        tutorials.show();
        QCOMPARE(list->count(), 2);
        QTest::mouseClick(Child<QPushButton>(&tutorials, "ViewBtn"), Qt::LeftButton);
        QCOMPARE(starter.started.size(), 1u);
        // View starts the selected entry by its full path in the folder, with no arguments.
        QCOMPARE(starter.started[0].Program, folder / "Apply Holidays.exe");
        QVERIFY(starter.started[0].Arguments.empty());
    }

    void tutorialsFolderMessageShowsTheFolderAsWindows1252()
    {
        QTemporaryDir dir;
        // "Übungen": the file system's UTF-8 name, a single Windows-1252 letter in the message.
        const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "\xC3\x9C" "bungen";
        RecordingProgramStarter starter;
        TVTutorials tutorials(folder, starter, prompter);
        tutorials.show();
        tutorials.CloseClick();
        QCOMPARE(prompter.LastText(), "To make new tutorials permanently available on your system download\n\r"
                                      "them to the following directory:\n\r" +
                                          dir.path().toStdString() + "/\xDC" "bungen/");
    }

    void aboutOpensTheRevisionHistory()
    {
        TAboutBox about;
        about.show();
        Grab(&about, "about");
        bool sawHistory = false;
        // Queued before the click because the click opens the revision history modally and does
        // not return until it closes. The callback checks the text and then accepts the window.
        QTimer::singleShot(0, this, [&] {
            auto* history = qobject_cast<TRevisionHistory*>(QApplication::activeModalWidget());
            QVERIFY(history);
            Grab(history, "revision_history");
            const QString text = history->findChild<QPlainTextEdit*>(QStringLiteral("HistoryText"))->toPlainText();
            sawHistory = text.startsWith(QStringLiteral("Version 4.01")) && text.contains(QStringLiteral("Version 4.10"));
            history->accept();
        });
        QTest::mouseClick(Child<QLabel>(&about, "VersionLabel"), Qt::LeftButton);
        QVERIFY(sawHistory);
    }

    void colourPrinterAndExtendedQuestionsReturnTheButtonPressed()
    {
        // Each question box blocks, so a callback is queued before each call to press a button in
        // the box that call opens.
        QTimer::singleShot(0, this, [] {
            auto* w = QApplication::activeModalWidget();
            Grab(w, "color_printer");
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("NoBtn")), Qt::LeftButton);
        });
        QVERIFY(!AskColorPrinter(nullptr));
        QTimer::singleShot(0, this, [] {
            QTest::mouseClick(QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("YesBtn")),
                              Qt::LeftButton);
        });
        QVERIFY(AskColorPrinter(nullptr));
        QTimer::singleShot(0, this, [] {
            auto* w = QApplication::activeModalWidget();
            Grab(w, "extended_overnight");
            QTest::mouseClick(
                w->findChild<QPushButton*>(QStringLiteral("Btn%1").arg(static_cast<unsigned>(BtnYesToAll))),
                Qt::LeftButton);
        });
        QCOMPARE(AskExtendedOvernight(nullptr, "Line one", "Line two", "Line three"), BtnYesToAll);
        // Alt+Y is the keyboard's "Yes to All".
        QTimer::singleShot(0, this, [] {
            QWidget* box = QApplication::activeModalWidget();
            box->activateWindow(); // shortcuts reach the active window only
            (void)QTest::qWaitForWindowActive(box, 1000);
            QTest::keyClick(box, Qt::Key_Y, Qt::AltModifier);
            // A mnemonic clicks its button after a short animation; a second one would only move the focus.
            if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 1000))
                box->close();
        });
        // The Alt+Y path must return the same answer as clicking the button.
        QCOMPARE(AskExtendedOvernight(nullptr, "Line one", "Line two", "Line three"), BtnYesToAll);
    }

    void helpShowsEveryTopicAndClosesAll()
    {
        // Loads the help pages before HelpTopicExists and ShowHelpTopic look them up.
        InitHelpResources();
        HelpViewer viewer;
        QWidget owner;
        for (const char* topic : {"html/cale1nzi.htm", "html/cale4asz.htm", "html/cale46t0.htm", "html/cale6bhv.htm",
                                  "html/cale896c.htm", "html/cale8hx0.htm"}) {
            QVERIFY2(HelpTopicExists(topic), topic);
            THelpWindow* w = viewer.ShowHelpTopic(&owner, topic);
            // A non-empty title and more than 400 characters of text show that the page was
            // loaded, not just that a window opened.
            QVERIFY(!w->Browser()->documentTitle().isEmpty());
            QVERIFY(w->Browser()->toPlainText().size() > 400);
        }
        Grab(viewer.ShowHelpTopic(&owner, "html/cale1nzi.htm"), "help");
        // After seven requests for the same owner, only one help window is open, so the viewer
        // reuses it. CloseAll then brings the count to zero.
        QCOMPARE(viewer.OpenCount(), 1);
        viewer.CloseAll();
        QCOMPARE(viewer.OpenCount(), 0);
    }
};

// Creates the QApplication the widgets need and runs each private slot, with init before it and
// cleanup after. The moc include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(PrefsWindowsTest)
#include "prefs_windows_test.moc"
