/*
 * Drives the side-by-side comparison window, both through the ShowCompareWith menu path and by
 * building TComparePlans directly. Before each slot, init resets the current calendar (ClientA,
 * January 2024, a Friday-to-Sunday stay), the prompter, the print setup and the file chooser, and
 * then rebuilds `ctx` and `services` from them. The code under test takes its answers from
 * scripted queues (`files.answers`, `print.answers`). Proposal writes a second client file whose
 * stay starts on Thursday. Checks on a modal window are set up with WhenModal before the call that
 * opens it.
 */
#include "core/client_file.h"
#include "reports/compare_window.h"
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
#include <sys/stat.h>

using namespace hs;

class CompareWindowTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    std::unique_ptr<AppContext> ctx;
    ScriptedPrintSetup print;
    ScriptedFileChooser files;
    ScriptedFormats formats;
    std::unique_ptr<HourlyReportServices> services;
    QTemporaryDir dir;

    // The temporary folder is used both as the program folder and as the client folder.
    std::filesystem::path Folder() const { return dir.path().toStdString(); }

    // An empty cell has no item, so this returns an empty string instead of following a null
    // pointer.
    static QString Cell(QTableWidget* t, int row, int column)
    {
        return t->item(row, column) ? t->item(row, column)->text() : QString();
    }

    static void Night(CalendarState& s, int day, const char* pickup, const char* dropoff)
    {
        TDayEntry& e = s.DayEntryList[static_cast<std::size_t>(day)];
        e.Overnight = true;
        e.OvernightReason = "Weekend";
        e.OvernightStart = pickup;
        e.OvernightEnd = dropoff;
    }

    // The proposal on disk: the current weekend from Thursday instead of Friday; `year` chooses its months.
    std::filesystem::path Proposal(int year = 2024)
    {
        CalendarState p;
        p.BuildCalendar(year, 0);
        Night(p, 3, "07:00PM", "<None>");
        Night(p, 4, "<None>", "<None>");
        Night(p, 5, "<None>", "05:00PM");
        // Only the 2024 proposal gets the "ClientA.proposal" name that the titles below expect.
        const std::filesystem::path file = Folder() / (year == 2024 ? "ClientA.proposal.cdb" : "Other.cdb");
        ScriptedPrompter quiet;
        // Without the proposal file no slot can run, so the whole test stops.
        if (!WriteClientFile(p, file, quiet))
            qFatal("cannot write the proposal");
        return file;
    }

private slots:
    void init()
    {
        state = CalendarState();
        state.BuildCalendar(2024, 0);
        state.ClientName = "ClientA";
        Night(state, 4, "07:00PM", "<None>");
        Night(state, 5, "<None>", "05:00PM");
        prompter = ScriptedPrompter();
        // The context is rebuilt after its parts are reset, so every slot starts from the same
        // calendar and an empty prompter.
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        print = ScriptedPrintSetup();
        files = ScriptedFileChooser();
        services = std::make_unique<HourlyReportServices>(
            HourlyReportServices{.print = print, .files = files, .formats = formats});
    }

    void cleanup() { CloseLeftoverModals(); }

    // The menu entry reads the chosen file without changing it or the current calendar.
    void ComparesWithAFileItOnlyReads()
    {
        const std::filesystem::path file = Proposal();
        ::chmod(file.c_str(), 0444);
        const auto before = std::filesystem::last_write_time(file);
        const DayList current = state.DayEntryList;
        // The file chooser returns this file to the next request.
        files.answers.push_back(file);
        bool shown = false;
        // The handler checks the window and closes it, and `shown` proves it ran at all.
        WhenModal<TComparePlans>([&shown](TComparePlans* w) {
            // Both plans by their whole file names, not the client name cut at the first full stop.
            QCOMPARE(w->TitleLabel->text(),
                     QStringLiteral("Comparing ClientA.2024 (current plan) with ClientA.proposal (proposal)"));
            QCOMPARE(w->windowTitle(),
                     QStringLiteral("Two Plans Side by Side: ClientA.2024 and ClientA.proposal"));
            QCOMPARE(w->WhoseLabel->text(), QStringLiteral("Time with Non-Custodial"));
            QVERIFY(w->AssumptionsLabel->isHidden()); // both files assume the same times
            QVERIFY(w->BothYearsBtn->isChecked());
            // Both years: each year's thresholds, named by a first column.
            QCOMPARE(w->ThresholdsTable->rowCount(), 18);
            QCOMPARE(Cell(w->ThresholdsTable, 9, 0), QStringLiteral("Second year"));
            QVERIFY(!w->ThresholdsNote->isHidden());
            QCOMPARE(Cell(w->MethodsTable, 0, 0), QStringLiteral("Overnights"));
            // The current plan has 2 overnights (days 4 and 5) and the proposal has 3 (days 3 to
            // 5), so the difference is +1.
            QCOMPARE(Cell(w->MethodsTable, 0, 1), QStringLiteral("2"));
            QCOMPARE(Cell(w->MethodsTable, 0, 2), QStringLiteral("3"));
            QCOMPARE(Cell(w->MethodsTable, 0, 3), QStringLiteral("+1"));
            // Days 4 and 5 are overnights in both plans, so only Thursday 4 January (index 3)
            // differs.
            QCOMPARE(w->DaysTable->rowCount(), 1);
            QCOMPARE(Cell(w->DaysTable, 0, 0), QStringLiteral("Thu Jan 4, 2024"));
            QCOMPARE(Cell(w->DaysTable, 0, 1), QStringLiteral("Nothing"));
            QCOMPARE(Cell(w->DaysTable, 0, 2), QStringLiteral("Overnight"));
            // With one year chosen, the table shows that year's 9 rows and the note that explains
            // the year column is hidden.
            w->FirstYearBtn->click();
            QVERIFY(!w->ThresholdsTable->isHidden());
            QCOMPARE(w->ThresholdsTable->rowCount(), 9);
            QVERIFY(w->ThresholdsNote->isHidden());
            QCOMPARE(Cell(w->ThresholdsTable, 4, 1), QStringLiteral("Not met: 144 more nights reach it"));
            QCOMPARE(Cell(w->ThresholdsTable, 4, 2), QStringLiteral("Not met: 143 more nights reach it"));
            QCOMPARE(Cell(w->ThresholdsTable, 7, 1), QStringLiteral("Met: 67 more days leave it"));
            Grab(w, "compare_window");
            shown = true;
            w->CloseBtn->click();
        });
        ShowCompareWith(*ctx, *services, nullptr, Folder() / "ClientA.2024.cdb");
        QVERIFY(shown);
        // The chooser was asked only for client files.
        QCOMPARE(files.requests.back().choice.Filter, std::string("Client Data Base Files (*.cdb)|*.cdb"));
        // The current calendar, the client name, the proposal file and the prompter are all
        // unchanged.
        QVERIFY(state.DayEntryList == current);
        QCOMPARE(state.ClientName, std::string("ClientA"));
        QVERIFY(std::filesystem::last_write_time(file) == before);
        QVERIFY(prompter.records.empty());
        ::chmod(file.c_str(), 0644);
    }

    void RefusesOtherMonthsAndNeedsACalendar()
    {
        // The 2025 proposal covers different months from the 2024 calendar, so it is refused with
        // a message.
        files.answers.push_back(Proposal(2025));
        ShowCompareWith(*ctx, *services, nullptr, {});
        QCOMPARE(prompter.LastText(), std::string(kNotSameMonthsMessage));
        // Cancelling the file dialog does nothing.
        const std::size_t messages = prompter.records.size();
        // The answer queue is now empty, so the chooser returns no file, just as when the dialog
        // is cancelled. No new message may appear.
        ShowCompareWith(*ctx, *services, nullptr, {});
        QCOMPARE(prompter.records.size(), messages);
        // With no calendar built, the compare is refused before any comparison is made.
        state.ClearCalendar();
        ShowCompareWith(*ctx, *services, nullptr, {});
        QCOMPARE(prompter.LastText(), std::string(kNoCalendarForCompareMessage));
    }

    // Each plan is counted with its own file's assumed times: both are shown, and a difference is said
    // over the figures.
    void ShowsBothPlansAssumedTimes()
    {
        CalendarState proposal;
        ScriptedPrompter quiet;
        QVERIFY(ReadClientFile(proposal, Proposal(), quiet));
        // The two plans get different overnight hours and share a name for the non-custodial
        // parent, so the difference note shows and the "whose" label uses that name.
        state.Prefs.OVERNITEHOURS = "20:00";
        state.Prefs.DAYVISITHOURS = "06:15";
        proposal.Prefs.OVERNITEHOURS = "12:00";
        proposal.Prefs.NONCUSTODIALNAME = "Dad";
        state.Prefs.NONCUSTODIALNAME = "Dad";
        TComparePlans w(*ctx, *services, proposal, "ClientA.2024", "ClientA.proposal");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.AssumptionsLabel->isHidden());
        QCOMPARE(w.AssumptionsLabel->text(), QString::fromLatin1(kAssumptionsDifferText.data()));
        QCOMPARE(w.WhoseLabel->text(), QStringLiteral("Time with Dad"));
        const QString note = w.AssumedNote->text();
        QVERIFY(note.contains(QStringLiteral(
            "Current plan (ClientA.2024): Overnight Total Hours 20:00, Day Visit Total Hours 06:15.")));
        // Only the start of the proposal's line is checked, leaving its day-visit hours open.
        QVERIFY(note.contains(QStringLiteral(
            "Proposal (ClientA.proposal): Overnight Total Hours 12:00, Day Visit Total Hours ")));
        Grab(&w, "compare_assumptions");
        // The same times say nothing of it.
        proposal.Prefs = state.Prefs;
        proposal.Prefs.OVERNITEHOURS = "20:00";
        w.Compute();
        QVERIFY(w.AssumptionsLabel->isHidden());
        w.close();
    }

    void PreviewsAndPrintsToPdfAndImages()
    {
        CalendarState proposal;
        ScriptedPrompter quiet;
        QVERIFY(ReadClientFile(proposal, Proposal(), quiet));
        const std::string name = "ClientA.proposal";
        TComparePlans w(*ctx, *services, proposal, "ClientA", name);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The plans differ only in January 2024, so the second year lists no days.
        w.SecondYearBtn->click();
        QCOMPARE(w.DaysTable->rowCount(), 0);

        int pages = 0;
        WhenModal<TPreviewPages>([&pages](TPreviewPages* p) {
            pages = static_cast<int>(p->Pages.size());
            Grab(p, "compare_preview");
            p->ContinueBtn->click();
        });
        w.PreviewBtn->click();
        // The preview of one year's comparison fits on one page.
        QCOMPARE(pages, 1);

        print.answers.push_back(PrintTarget::ImageFiles);
        // The placeholder file name sends images to this folder under generated names, such as the
        // client name, year 2 and page 1 below.
        files.answers.push_back(Folder() / "(Names Auto Generated)");
        w.PrintBtn->click();
        const std::filesystem::path file = Folder() / "ClientA_CompareYr2_1.bmp";
        QVERIFY(std::filesystem::exists(file));
        QCOMPARE(prompter.LastText(), "Two Plans Side by Side has been saved to file\n\r" + file.string());
        w.close();

        // A new window opens on both years again, so its PDF has one page for each year's
        // thresholds.
        PdfPrintSetup pdf;
        pdf.file = dir.filePath(QStringLiteral("compare.pdf"));
        HourlyReportServices withPdf{.print = pdf, .files = files, .formats = formats};
        TComparePlans p(*ctx, withPdf, proposal, "ClientA", name);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.PrintBtn->click();
        QCOMPARE(PdfPages(pdf.file), 2); // both years: each year's thresholds
        QCOMPARE(pdf.requests.back().JobTitle, std::string("Two Plans ClientA and ClientA.proposal"));
        p.close();
    }
};

QTEST_MAIN(CompareWindowTest)
#include "compare_window_test.moc"
