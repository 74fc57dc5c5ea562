// Every print path says so when its printer (here a PDF file that cannot be created, or one whose disk fills
// while it is written) fails.
#include "reports/care_time_window.h"
#include "reports/compare_window.h"
#include "reports/hourly_report_window.h"
#include "reports/methods_window.h"
#include "reports/print_calendar_dialog.h"
#include "reports/quality_time_window.h"
#include "reports/report_printing.h"
#include "support/modal_helper.h"
#include "support/pdf_print.h"
#include "support/report_window_support.h"

#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>

#include <sys/resource.h>

using namespace hs;

// Qt test class whose single data-driven test runs one print path per row against a PDF target
// that cannot be written, then checks the prompter's recorded messages and the files left in the
// temporary folder.
class PrintFailureTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    // Records the text of every message box the code under test raises; the test counts those
    // texts with Texts() after the print has run.
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    std::unique_ptr<AppContext> ctx;
    PdfPrintSetup print;
    ScriptedFileChooser files;
    ScriptedFormats formats;
    QTemporaryDir dir;

    // Every file the test creates or expects lives under this temporary directory, which
    // QTemporaryDir removes when the test object is destroyed.
    std::filesystem::path Folder() const { return dir.path().toStdString(); }

private slots:
    // QtTest calls init before each data row, so every row starts from the same 2024 calendar and
    // the unwritable default target.
    void init()
    {
        state = CalendarState();
        state.StartYearText = "2024";
        state.BuildCalendar(2024, 0);
        state.ClientName = "Ann";
        state.Prefs.CUSTODIALNAME = "Mom";
        state.Prefs.NONCUSTODIALNAME = "Dad";
        auto& e = state.DayEntryList[4];
        e.Overnight = true;
        e.OvernightReason = "Weekend";
        // From 07:00PM to 09:00AM is 14 hours, which is the 840 minutes given to QTOTOVRNITEMINS
        // below.
        e.OvernightStart = "07:00PM";
        e.OvernightEnd = "09:00AM";
        // Recounted after editing the entry; the quality-time totals just below are then set by
        // hand to one overnight of 840 minutes.
        state.RecountTotals();
        state.QTOTOVRNITES = 1;
        state.QTOTOVRNITEMINS = 840;
        state.HourlyReportStale = false;
        // A fresh prompter per row, so the count of the failure message starts at zero.
        prompter = ScriptedPrompter();
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        print = PdfPrintSetup();
        // The subfolder "missing" is never created; the final check that it still does not exist
        // shows that no print path creates it.
        print.file = dir.filePath(QStringLiteral("missing/out.pdf")); // a folder that does not exist
    }

    void cleanup() { CloseLeftoverModals(); }

    // Eleven paths, each with two failure kinds, give 22 rows, each named after its path and
    // failure kind.
    void EveryPrintPathReportsAPrinterThatDoesNotStart_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("midway");
        for (const char* path :
             {"calendar, one year per page", "calendar, overnight listing", "calendar, current month",
              "hourly report", "hourly errors list", "care time report", "care time form",
              "quality time report", "quality time form", "parenting time by method", "two plans side by side"})
            for (const bool midway : {false, true})
                QTest::newRow(qPrintable(QString::fromLatin1(path) +
                                         (midway ? QStringLiteral(", the disk fills") : QStringLiteral(", no folder"))))
                    << QString::fromLatin1(path) << midway;
    }

    // A PDF file of any print path: into a folder that does not exist, or over an old file on a disk that
    // fills while it is written (the file size limit makes write() fail part-way, as a full disk does). Either
    // way the system's reason is said once, nothing is said saved, and the old file stays whole.
    void EveryPrintPathReportsAPrinterThatDoesNotStart()
    {
        QFETCH(QString, path);
        QFETCH(bool, midway);
        // Midway rows write this text to the target first; after the failed print the file must
        // still hold exactly this text.
        const std::string old = "%PDF-1.4 the old court document, whole\n";
        if (midway) {
            // In an existing folder the file opens, so only the writes fail once the size limit is
            // reached.
            print.file = dir.filePath(QStringLiteral("old.pdf"));
            std::ofstream(print.file.toStdString(), std::ios::binary) << old;
        }
        // Both service bundles share one print setup, file chooser and formats object, so every
        // path prints to the same print.file.
        HourlyReportServices reports{.print = print, .files = files, .formats = formats};
        CalendarPrintServices calendar{.print = print, .files = files, .formats = formats};
        // Maps each row's path name to a lambda that opens that window and presses its print
        // control; the lambdas capture by reference so they use the row's ctx and print.
        const std::map<QString, std::function<void()>> paths = {
            {QStringLiteral("calendar, one year per page"),
             [&] {
                 TPrintCalendar d(*ctx, calendar, PrintMode::All);
                 d.show();
                 d.OnePage->setChecked(true);
                 d.PrintBtnClick();
                 QCOMPARE(d.PrntProg->value(), 0); // no run to show
             }},
            {QStringLiteral("calendar, overnight listing"),
             [&] {
                 TPrintCalendar d(*ctx, calendar, PrintMode::All);
                 d.show();
                 d.OvrChecked->setChecked(true);
                 d.PrintBtnClick();
             }},
            {QStringLiteral("calendar, current month"),
             [&] {
                 TPrintCalendar d(*ctx, calendar, PrintMode::Single);
                 d.show();
                 // The current-month path is started through its timer tick rather than a button;
                 // qWait lets queued events run before the visibility check.
                 d.TwelvePageTimerTick();
                 QTest::qWait(300);
                 QVERIFY(d.isVisible()); // it stays open to try again
             }},
            {QStringLiteral("hourly report"),
             [&] {
                 TShowDistribution w(*ctx, reports);
                 w.PrintReportClick();
             }},
            {QStringLiteral("hourly errors list"),
             [&] {
                 TShowErrors e(*ctx, reports, {"Legend", "ON = Overnight Stay"});
                 e.PrintClick();
             }},
            {QStringLiteral("care time report"),
             [&] {
                 TPrintCareTime w(*ctx, reports);
                 w.show();
                 w.PrintClick();
             }},
            {QStringLiteral("care time form"),
             [&] {
                 TPrintCareTime w(*ctx, reports);
                 w.show();
                 w.PrintFormClick();
             }},
            {QStringLiteral("quality time report"),
             [&] {
                 TPrintQuality w(*ctx, reports);
                 // The report is given figures from CheckAwayTimes with no activities before
                 // printing; the form path below prints without them.
                 w.SetFigures(CheckAwayTimes(QualityInputsOf(state), {}).Figures, {});
                 w.show();
                 w.PrintClick();
             }},
            {QStringLiteral("quality time form"),
             [&] {
                 TPrintQuality w(*ctx, reports);
                 w.show();
                 w.PrintFormClick();
             }},
            {QStringLiteral("parenting time by method"),
             [&] {
                 TMethodsReport w(*ctx, reports);
                 w.show();
                 w.PrintClick();
             }},
            {QStringLiteral("two plans side by side"),
             [&] {
                 // The proposal is a copy of the current state, so both plans are identical.
                 const CalendarState proposal = state;
                 TComparePlans w(*ctx, reports, proposal, "Current", "Proposal");
                 w.show();
                 w.PrintClick();
             }},
        };
        if (midway) {
            // The current limit is saved so it can be restored once the path has run.
            rlimit saved{};
            QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
            // Going past RLIMIT_FSIZE sends SIGXFSZ, which by default ends the process; when the
            // signal is ignored, write() instead fails with EFBIG.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = saved;
            small.rlim_cur = 2048; // every one of these documents is larger
            QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
            // Only the print path runs under the 2048-byte limit; the limit and the old signal
            // handler are restored straight after it.
            paths.at(path)();
            ::setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, oldHandler);
        } else {
            paths.at(path)();
        }
        // These are the system texts for EFBIG and ENOENT, the two errors the two row kinds
        // produce.
        const char* reason = midway ? "File too large" : "No such file or directory";
        const std::string expected = PrintFailedMessage(print.file.toStdString(), reason);
        // Pins the message format, for example "Error!  Could not print to\n\r<dir>/old.pdf (File
        // too large)".
        QCOMPARE(expected,
                 "Error!  Could not print to\n\r" + print.file.toStdString() + " (" + reason + ")");
        const std::vector<std::string> texts = prompter.Texts();
        // Exactly one copy of the message: a path that reported the failure twice, or not at all,
        // fails here.
        QCOMPARE(std::count(texts.begin(), texts.end(), expected), std::ptrdiff_t{1});
        QVERIFY(std::none_of(texts.begin(), texts.end(),
                             [](const std::string& t) { return t.find("saved") != std::string::npos; }));
        QVERIFY(!std::filesystem::exists(Folder() / "missing"));
        if (midway) {
            std::ifstream in(print.file.toStdString(), std::ios::binary);
            QCOMPARE(std::string(std::istreambuf_iterator<char>(in), {}), old);
            // Nothing else is left in the folder (no half-written file beside it).
            int files = 0;
            // The folder should hold only old.pdf, because "missing" was never created; a leftover
            // partial or temporary file would make the count 2.
            for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Folder()))
                ++files;
            QCOMPARE(files, 1);
        }
    }
};

// QTEST_MAIN supplies main(), which creates the QApplication and runs every private slot.
QTEST_MAIN(PrintFailureTest)
#include "print_failure_test.moc"
