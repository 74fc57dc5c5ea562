/*
 * Qt Test cases that drive the CSV export dialog through the tools window fixture. Each test first
 * queues answers on the fixture's prompter and file chooser and registers a WhenModal callback
 * that works the dialog while it is open. It then triggers the "Write Calendar to .CSV Formatted
 * File" action and checks the recorded prompts, the file requests and the bytes written. The
 * callback and queued answers are set up before the trigger, because the checks after the trigger
 * rely on them having been consumed. A per-process scratch folder is recreated by init and removed
 * by cleanup, which also closes any modal left open.
 */
#include "reports/csv_window.h"
#include "support/tools_window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace hs;

// Slots under "private slots" run as test cases in declaration order, with init before and cleanup
// after each one.
class CsvWindowTest : public QObject
{
    Q_OBJECT

private:
    // Scratch folder for the current test, named with the process id so that parallel runs of the
    // suite use different folders.
    std::filesystem::path dir;

    // Reads in binary mode so the expected "\r\n" line endings are compared byte for byte; a file
    // that cannot be opened gives an empty string.
    static std::string Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Looks up a child widget by object name and aborts the whole run through qFatal when it is
    // absent, so a renamed control fails loudly instead of being dereferenced as null.
    template <typename T> static T* In(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        if (!c)
            qFatal("no child %s", name);
        return c;
    }

private slots:
    // remove_all before create_directories clears what an aborted earlier run may have left
    // behind.
    void init()
    {
        dir = std::filesystem::temp_directory_path() / ("hs_csv_window_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Closing leftover modals first keeps a callback that failed midway from leaving a dialog that
    // would block the next test.
    void cleanup()
    {
        CloseLeftoverModals();
        std::filesystem::remove_all(dir);
    }

    void controlsTooltipsAndEnabling()
    {
        ToolsWindow w;
        TCsvConvert* d = w.tools->CsvConvert();
        QCOMPARE(d->windowTitle(), QStringLiteral("Calendar to Comma Separated Values (.csv) File Format"));
        // Year, Month and Day are expected to be ticked and locked, so the date columns cannot be
        // switched off.
        for (const char* name : {"CsvYear", "CsvMonth", "CsvDay"}) {
            QVERIFY(In<QCheckBox>(d, name)->isChecked());
            QVERIFY(!In<QCheckBox>(d, name)->isEnabled());
        }
        QCOMPARE(In<QCheckBox>(d, "CsvOvrNiteReason")->toolTip(),
                 QStringLiteral("The Over Night Stay Reason, written whole"));
        QCOMPARE(In<QCheckBox>(d, "CsvBlankDays")->toolTip(),
                 QStringLiteral("Include blank days (no reason or comments)"));
        QCOMPARE(In<QRadioButton>(d, "RadioCustom")->toolTip(),
                 QStringLiteral("Enter your character choice for the field separator."));

        const char* const overnight[] = {"CsvOvrNiteReason", "CsvOvrNiteStrtTime", "CsvOvrNiteEndTime"};
        const char* const visit[] = {"CsvDayVisitReason", "CsvDayVisitStrtTime", "CsvDayVisitEndTime"};
        // Both lambdas take exactly three names; a group with mixed states fails both, so each
        // check proves the whole group moved together.
        auto enabled = [&](const char* const(&names)[3]) {
            return In<QCheckBox>(d, names[0])->isEnabled() && In<QCheckBox>(d, names[1])->isEnabled() &&
                   In<QCheckBox>(d, names[2])->isEnabled();
        };
        auto disabled = [&](const char* const(&names)[3]) {
            return !In<QCheckBox>(d, names[0])->isEnabled() && !In<QCheckBox>(d, names[1])->isEnabled() &&
                   !In<QCheckBox>(d, names[2])->isEnabled();
        };
        QVERIFY(disabled(overnight) && disabled(visit));

        // Tick boxes, choose semicolon and a custom character; Cancel. The ticks stay, the separator does
        // not.
        w.prompter.QueueAnswer(BtnYes); // nothing marked: export anyway
        // The dialog opens with focus on CsvWeekDay; ticking CsvOvrNites enables only its three
        // detail boxes, and two clicks on CsvDayVisits leave that group disabled. Typing "|" into
        // RadioEdit is expected to select RadioCustom by itself.
        WhenModal<TCsvConvert>([&](TCsvConvert* c) {
            QVERIFY(c->focusWidget() == In<QCheckBox>(c, "CsvWeekDay"));
            In<QCheckBox>(c, "CsvOvrNites")->click();
            QVERIFY(enabled(overnight) && disabled(visit));
            In<QCheckBox>(c, "CsvOvrNiteReason")->click();
            In<QCheckBox>(c, "CsvDayVisits")->click();
            In<QCheckBox>(c, "CsvDayVisits")->click();
            QVERIFY(disabled(visit));
            QTest::keyClicks(In<QLineEdit>(c, "RadioEdit"), QStringLiteral("|"));
            QVERIFY(In<QRadioButton>(c, "RadioCustom")->isChecked());
            In<QPushButton>(c, "CancelBtn")->click();
        });
        // Cancel must not reach the file chooser, so no request is recorded.
        w.Action(QStringLiteral("Write Calendar to .CSV Formatted File"))->trigger();
        QVERIFY(w.files.requests.empty());

        w.prompter.QueueAnswer(BtnYes);
        bool checked = false;
        // On reopening, the ticks from the cancelled run are still set, while the separator is
        // back to comma with an empty custom field. The flag proves the callback really ran.
        WhenModal<TCsvConvert>([&](TCsvConvert* c) {
            QVERIFY(In<QCheckBox>(c, "CsvOvrNites")->isChecked());
            QVERIFY(In<QCheckBox>(c, "CsvOvrNiteReason")->isChecked());
            QVERIFY(enabled(overnight) && disabled(visit));
            QVERIFY(In<QRadioButton>(c, "RadioComma")->isChecked());
            QVERIFY(In<QLineEdit>(c, "RadioEdit")->text().isEmpty());
            checked = true;
            c->reject();
        });
        w.Action(QStringLiteral("Write Calendar to .CSV Formatted File"))->trigger();
        QVERIFY(checked);
    }

    // Two overnights with only a pickup and only a drop-off show how missing times are written,
    // and the chosen file's folder becomes the new client folder.
    void savesWhatTheBoxesSayThroughTheMenu()
    {
        ToolsWindow w;
        w.Overnight(2024, 1, 5, "Weekend", "07:00PM", "<None>");
        w.Overnight(2024, 1, 6, "Weekend", "<None>", "12:45PM");
        w.ctx.ClientFolder = dir;
        const auto target = dir / "sub" / "Smith.csv";
        std::filesystem::create_directories(target.parent_path());
        // The queued path is what the fake file chooser returns; its parent is created first so
        // the write can succeed.
        w.files.answers.push_back(target);
        WhenModal<TCsvConvert>([&](TCsvConvert* c) {
            In<QCheckBox>(c, "CsvOvrNites")->click();
            In<QCheckBox>(c, "CsvOvrNiteStrtTime")->click();
            In<QCheckBox>(c, "CsvOvrNiteEndTime")->click();
            In<QRadioButton>(c, "RadioSemicolon")->click();
            In<QPushButton>(c, "SaveBtn")->click();
        });
        w.Action(QStringLiteral("Write Calendar to .CSV Formatted File"))->trigger();
        // A save with boxes ticked and a valid client raises no prompt.
        QVERIFY(w.prompter.records.empty());
        QCOMPARE(w.files.requests.size(), std::size_t(1));
        // The chooser is offered the client's file name without extension and the current client
        // folder.
        QCOMPARE(w.files.requests[0].choice.FileName, std::string("Smith"));
        QCOMPARE(w.files.requests[0].choice.Folder, dir);
        QCOMPARE(w.ctx.ClientFolder, target.parent_path());
        // Texts are quoted and times are bare hhmm numbers: 07:00PM becomes 1900, and "<None>"
        // becomes 0. Rows end in "\r\n" and use the chosen semicolon.
        QCOMPARE(Read(target),
                 std::string("\"Year\";\"Month\";\"Day\";\"Overnight Stay Pickup Time\";\"Overnight Stay "
                             "Dropoff Time\"\r\n\"2024\";\"January\";\"5\";1900;0\r\n"
                             "\"2024\";\"January\";\"6\";0;1245\r\n"));
        QCOMPARE(w.tools->CsvConvert()->LastResult(), std::optional(CsvSaveResult::Written));

        // "Times as hh:mm" is kept like the other boxes and writes clock texts, empty for no time.
        w.files.answers.push_back(target);
        // The separator is not kept between runs, so this file uses commas, while CsvClockTimes
        // starts unticked and stays ticked afterwards.
        WhenModal<TCsvConvert>([&](TCsvConvert* c) {
            QVERIFY(!In<QCheckBox>(c, "CsvClockTimes")->isChecked());
            In<QCheckBox>(c, "CsvClockTimes")->click();
            In<QPushButton>(c, "SaveBtn")->click();
        });
        w.Action(QStringLiteral("Write Calendar to .CSV Formatted File"))->trigger();
        // With clock times on, each time is a quoted "hh:mm" text, such as 07:00PM giving "19:00",
        // and a missing time is an empty quoted field.
        QCOMPARE(Read(target),
                 std::string("\"Year\",\"Month\",\"Day\",\"Overnight Stay Pickup Time\",\"Overnight Stay "
                             "Dropoff Time\"\r\n\"2024\",\"January\",\"5\",\"19:00\",\"\"\r\n"
                             "\"2024\",\"January\",\"6\",\"\",\"12:45\"\r\n"));
        QVERIFY(w.tools->CsvConvert()->Columns().ClockTimes);
    }

    void badSeparatorClosesWithTheError()
    {
        // A client named "No Name" triggers the invalid-client prompt, which is answered Yes so
        // the dialog still opens.
        ToolsWindow w(QStringLiteral("No Name"));
        w.Overnight(2024, 1, 5, "Weekend");
        w.prompter.QueueAnswer(BtnYes); // invalid client name: convert anyway
        WhenModal<TCsvConvert>([&](TCsvConvert* c) {
            In<QRadioButton>(c, "RadioCustom")->click();
            // A space as the custom separator is rejected on Save: the dialog closes, the error
            // text is shown and no file is requested.
            QTest::keyClicks(In<QLineEdit>(c, "RadioEdit"), QStringLiteral(" "));
            In<QPushButton>(c, "SaveBtn")->click();
        });
        w.Action(QStringLiteral("Write Calendar to .CSV Formatted File"))->trigger();
        QVERIFY(!w.tools->CsvConvert()->isVisible());
        QCOMPARE(w.prompter.Texts(),
                 (std::vector<std::string>{
                     "Invalid Client name.  Convert to .csv format anyway?",
                     "Error!  The field separator cannot be a space or a null\n\rPlease try again."}));
        QVERIFY(w.files.requests.empty());
    }
};

// QTEST_MAIN supplies main for this class; the moc include is needed because a Q_OBJECT class is
// defined inside the .cpp.
QTEST_MAIN(CsvWindowTest)
#include "csv_window_test.moc"
