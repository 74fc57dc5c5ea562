/*
 * Drives the methods report window over a small calendar with one overnight block and one day
 * visit, and checks what it shows, previews and prints. `init` rebuilds the calendar, the scripted
 * prompter, print setup and file chooser before every test, and each test builds its own
 * `TMethodsReport` over them. The tests click the window's year buttons and options, then read its
 * tables and labels. Preview and print are followed through `WhenModal` handlers and queued
 * scripted answers, which must be set up before the button that opens the dialog is clicked.
 * `cleanup` closes any modal left open so one failed test cannot block the next.
 */
#include "reports/methods_window.h"
#include "reports/layout_report_window.h"
#include "reports/report_printing.h"
#include "support/modal_helper.h"
#include "support/pdf_print.h"
#include "support/report_window_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using namespace hs;

class MethodsWindowTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    // The tests read this prompter's records after the window has run, to check the messages shown
    // to the user.
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    std::unique_ptr<AppContext> ctx;
    ScriptedPrintSetup print;
    ScriptedFileChooser files;
    ScriptedFormats formats;
    std::unique_ptr<HourlyReportServices> services;
    QTemporaryDir dir;
    std::vector<std::string> helpTopics;

    // The temporary folder serves as both program and client folder, so files written by printing
    // land where the test can look for them and are removed with it.
    std::filesystem::path Folder() const { return dir.path().toStdString(); }

    // Returns an empty string for a cell with no item, so a missing cell fails as a text mismatch
    // instead of dereferencing null.
    static QString Cell(QTableWidget* t, int row, int column)
    {
        return t->item(row, column) ? t->item(row, column)->text() : QString();
    }

private slots:
    // Runs before every test, so each starts from the same calendar, an empty message log and no
    // recorded help topics.
    void init()
    {
        // Thursday 4 January 2024 09:00PM to Monday 08:00AM, and a two-hour visit on the 10th.
        state = CalendarState();
        // With January as the first month, entry 0 is 1 January, so entries 3 to 6 are 4 to 7
        // January and entry 9 is the 10th.
        state.BuildCalendar(2024, 0);
        state.ClientName = "ClientA";
        // Four consecutive overnights with a start only on the first and an end only on the last
        // make one block: Thursday 4 January 09:00PM to the morning after entry 6, Monday 8
        // January 08:00AM.
        for (int day = 3; day <= 6; ++day) {
            TDayEntry& e = state.DayEntryList[static_cast<std::size_t>(day)];
            e.Overnight = true;
            e.OvernightReason = "Weekend";
        }
        state.DayEntryList[3].OvernightStart = "09:00PM";
        state.DayEntryList[6].OvernightEnd = "08:00AM";
        TDayEntry& visit = state.DayEntryList[9];
        visit.DayVisit = true;
        visit.DayVisitReason = "Lunch";
        visit.DayVisitStart = "10:00AM";
        visit.DayVisitEnd = "12:00PM";
        // Reset before the context is built, so messages from an earlier test are never counted.
        prompter = ScriptedPrompter();
        helpTopics.clear();
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        // Records the topic instead of opening help, so the help button can be checked by
        // comparing strings.
        ctx->ShowHelp = [this](std::string_view topic) { helpTopics.emplace_back(topic); };
        print = ScriptedPrintSetup();
        files = ScriptedFileChooser();
        // Rebuilt after the print setup and file chooser are reset, so queued answers and recorded
        // requests start empty in every test.
        services = std::make_unique<HourlyReportServices>(
            HourlyReportServices{.print = print, .files = files, .formats = formats});
    }

    // Closes any dialog a failed test left open; otherwise a modal left over would block the
    // following tests.
    void cleanup() { CloseLeftoverModals(); }

    void ShowsThePeriodItsThresholdsAndTheBlocks()
    {
        TMethodsReport w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // It opens on the first year, where the thresholds are.
        QVERIFY(w.FirstYearBtn->isChecked());
        QCOMPARE(w.YearLabel->text(),
                 QStringLiteral("For Calendar Year Beginning January 2024 through December 2024"));
        QVERIFY(!w.ThresholdsTable->isHidden());
        QVERIFY(w.ThresholdsNote->isHidden());
        QCOMPARE(w.ThresholdsTable->rowCount(), 9);
        QCOMPARE(Cell(w.ThresholdsTable, 1, 0), QStringLiteral("UK 104 nights"));
        QCOMPARE(Cell(w.ThresholdsTable, 1, 1), QStringLiteral("No"));
        QCOMPARE(Cell(w.ThresholdsTable, 1, 2), QStringLiteral("100"));
        // Four nights fall in the first year, so 104 − 4 = 100 remain to the band.
        QVERIFY(Cell(w.ThresholdsTable, 1, 3).startsWith(QStringLiteral("100 more nights reach the 104-night band")));
        // Tennessee's 68 days are a ceiling that 3 days meet: 66 more leave it.
        QCOMPARE(Cell(w.ThresholdsTable, 7, 1), QStringLiteral("Yes"));
        QVERIFY(Cell(w.ThresholdsTable, 7, 3).startsWith(QStringLiteral("66 more days leave the 68-day ceiling")));

        // Both years: the table holds each year's thresholds, named by a first column.
        w.BothYearsBtn->click();
        QCOMPARE(w.YearLabel->text(),
                 QStringLiteral("For Calendar Year Beginning January 2024 through December 2025"));
        QCOMPARE(w.MethodsTable->rowCount(), 7);
        QCOMPARE(Cell(w.MethodsTable, 2, 0), QStringLiteral("Arizona days"));
        QCOMPARE(Cell(w.MethodsTable, 2, 1), QStringLiteral("3.5"));
        QVERIFY(!w.ThresholdsTable->isHidden());
        QVERIFY(!w.ThresholdsNote->isHidden());
        // Two sets of nine rows, each headed by its year, so row 10 is the second year's UK line.
        // That year has no nights, so it still needs all 104.
        QCOMPARE(w.ThresholdsTable->rowCount(), 18);
        QCOMPARE(Cell(w.ThresholdsTable, 0, 0), QStringLiteral("First year"));
        QCOMPARE(Cell(w.ThresholdsTable, 9, 0), QStringLiteral("Second year"));
        QCOMPARE(Cell(w.ThresholdsTable, 10, 1), QStringLiteral("UK 104 nights"));
        QCOMPARE(Cell(w.ThresholdsTable, 10, 3), QStringLiteral("104"));
        QCOMPARE(w.BlocksTable->rowCount(), 2);
        QCOMPARE(Cell(w.BlocksTable, 0, 1), QStringLiteral("Thu Jan 4, 2024 09:00PM"));
        QCOMPARE(Cell(w.BlocksTable, 0, 2), QStringLiteral("Mon Jan 8, 2024 08:00AM"));
        QVERIFY(w.AssumedNote->text().contains(QStringLiteral("24:00")));
        // Back on the first year before the picture is grabbed, so the saved image shows the view
        // the window opens on.
        w.FirstYearBtn->click();
        Grab(&w, "methods_window");

        // The short-block option counts the two-hour visit as a quarter day.
        w.AzShortBlocks->click();
        // The block's 3.5 days plus a quarter day for the two-hour visit: 3.5 + 0.25 = 3.75.
        QCOMPARE(Cell(w.MethodsTable, 2, 1), QStringLiteral("3.75"));
        // The second year has no block.
        w.SecondYearBtn->click();
        QCOMPARE(w.BlocksTable->rowCount(), 0);
        QCOMPARE(Cell(w.MethodsTable, 0, 1), QStringLiteral("0"));

        w.HelpBtn->click();
        QCOMPARE(helpTopics, std::vector<std::string>{"html/calemthd.htm"});
        w.close();
    }

    void PreviewShowsThePagesAndPrintsToPdfAndImages()
    {
        TMethodsReport w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.FirstYearBtn->click();

        int previewPages = 0;
        // Registered before the click because the preview runs modally; clicking Continue from the
        // handler lets `PreviewBtn->click()` return.
        WhenModal<TPreviewPages>([&previewPages](TPreviewPages* p) {
            previewPages = static_cast<int>(p->Pages.size());
            QCOMPARE(p->windowTitle(), QStringLiteral("Previewing Parenting Time by Method"));
            Grab(p, "methods_preview");
            p->ContinueBtn->click();
        });
        w.PreviewBtn->click();
        QCOMPARE(previewPages, 1);

        // Images: the format is asked after the picture dialog; one file per page, named after the client.
        print.answers.push_back(PrintTarget::ImageFiles);
        // The file name given here is a placeholder; the file written is built from the client
        // name, the year and the page number, as the next line expects.
        files.answers.push_back(Folder() / "(Names Auto Generated)");
        w.PrintBtn->click();
        const std::filesystem::path file = Folder() / "ClientA_MethodsYr1_1.bmp";
        QVERIFY(std::filesystem::exists(file));
        QCOMPARE(prompter.LastText(), "Parenting Time by Method has been saved to file\n\r" + file.string());
        QCOMPARE(print.requests.back().JobTitle, std::string("Parenting Time by Method ClientA"));
        QCOMPARE(print.requests.back().MaxPage, 1);

        // Cancelling the print dialog writes nothing.
        const std::size_t messages = prompter.records.size();
        w.PrintBtn->click();
        QCOMPARE(prompter.records.size(), messages);
        w.close();

        // A second window prints through `PdfPrintSetup` into a real PDF, whose page count is read
        // back and matches the one page the preview showed.
        PdfPrintSetup pdf;
        pdf.file = dir.filePath(QStringLiteral("methods.pdf"));
        HourlyReportServices withPdf{.print = pdf, .files = files, .formats = formats};
        TMethodsReport p(*ctx, withPdf);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.PrintBtn->click();
        QCOMPARE(PdfPages(pdf.file), 1);
        p.close();
    }

    void NeedsACalendar()
    {
        state.ClearCalendar();
        // With no calendar, only the message is checked; no window is expected to stay open.
        ShowMethodsReport(*ctx, *services, nullptr);
        QCOMPARE(prompter.LastText(), std::string(kNoCalendarForMethodsMessage));
    }
};

// Creates the application and runs each private slot as a test, with `init` before and `cleanup`
// after each.
QTEST_MAIN(MethodsWindowTest)
#include "methods_window_test.moc"
