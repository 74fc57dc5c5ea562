// Every print path says so when its printer (here a PDF file that cannot be created) does not start.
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
#include <filesystem>
#include <functional>
#include <map>

using namespace hs;

class PrintFailureTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    std::unique_ptr<AppContext> ctx;
    PdfPrintSetup print;
    ScriptedFileChooser files;
    ScriptedFormats formats;
    QTemporaryDir dir;

    std::filesystem::path Folder() const { return dir.path().toStdString(); }

private slots:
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
        e.OvernightStart = "07:00PM";
        e.OvernightEnd = "09:00AM";
        state.RecountTotals();
        state.QTOTOVRNITES = 1;
        state.QTOTOVRNITEMINS = 840;
        state.HourlyReportStale = false;
        prompter = ScriptedPrompter();
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        print = PdfPrintSetup();
        print.file = dir.filePath(QStringLiteral("missing/out.pdf")); // a folder that does not exist
    }

    void cleanup() { CloseLeftoverModals(); }

    void EveryPrintPathReportsAPrinterThatDoesNotStart_data()
    {
        QTest::addColumn<QString>("path");
        for (const char* path :
             {"calendar, one year per page", "calendar, overnight listing", "calendar, current month",
              "hourly report", "hourly errors list", "care time report", "care time form",
              "quality time report", "quality time form", "parenting time by method", "two plans side by side"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void EveryPrintPathReportsAPrinterThatDoesNotStart()
    {
        QFETCH(QString, path);
        HourlyReportServices reports{.print = print, .files = files, .formats = formats};
        CalendarPrintServices calendar{.print = print, .files = files, .formats = formats};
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
                 const CalendarState proposal = state;
                 TComparePlans w(*ctx, reports, proposal, "Proposal");
                 w.show();
                 w.PrintClick();
             }},
        };
        paths.at(path)();
        const std::string expected =
            PrintFailedMessage(print.file.toStdString(), "No such file or directory");
        QCOMPARE(expected, "Error!  Could not print to\n\r" + print.file.toStdString() +
                               " (No such file or directory)");
        const std::vector<std::string> texts = prompter.Texts();
        QCOMPARE(std::count(texts.begin(), texts.end(), expected), std::ptrdiff_t{1});
        QVERIFY(std::none_of(texts.begin(), texts.end(),
                             [](const std::string& t) { return t.find("saved") != std::string::npos; }));
        QVERIFY(!std::filesystem::exists(Folder() / "missing"));
    }
};

QTEST_MAIN(PrintFailureTest)
#include "print_failure_test.moc"
