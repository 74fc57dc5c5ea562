#include "reports/care_time_window.h"
#include "reports/report_printing.h"
#include "support/modal_helper.h"
#include "support/report_window_support.h"
#include "support/pdf_print.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using namespace hs;

class CareWindowTest : public QObject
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

    // The temporary folder serves as both program and client folder, so output files land in it
    // and go away with it.
    std::filesystem::path Folder() const { return dir.path().toStdString(); }

private slots:
    void init()
    {
        state = CalendarState();
        state.BuildCalendar(2023, 0);
        state.ClientName = "ClientA";
        // 07:00PM to 09:00AM is 14 hours, the overnight time the summary shows.
        auto& e = state.DayEntryList[4];
        e.Overnight = true;
        e.OvernightReason = "Weekend";
        e.OvernightStart = "07:00PM";
        e.OvernightEnd = "09:00AM";
        state.RecountTotals();
        prompter = ScriptedPrompter();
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

    void OpensOnBothYearsAndFollowsThePeriod()
    {
        TPrintCareTime w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.BothYearsBtn->isChecked());
        QCOMPARE(w.YearLabel->text(),
                 QStringLiteral("For Calendar Year Beginning January 2023 through December 2024"));
        QCOMPARE(w.TotalOvrNiteTime->text(), QStringLiteral("14 Hrs 0 Mins"));
        QCOMPARE(w.NonCustTotalTime->text(), QStringLiteral("14 Hrs  0 Mins"));
        // When HS_GRAB_DIR is set, the window is also saved as an image for inspection.
        const QByteArray dirName = qgetenv("HS_GRAB_DIR");
        if (!dirName.isEmpty())
            w.grab().save(QString::fromLocal8Bit(dirName) + QStringLiteral("/care_summary.png"));

        w.SecondYearBtn->click();
        QCOMPARE(w.TotalOvrNiteStays->text(), QStringLiteral("0"));
        w.PrintBtn->click(); // the second year has no marks
        QCOMPARE(prompter.LastText(), EmptyCarePeriodMessage(true));

        // Print to file: the page of the first year as a bitmap under its name.
        w.FirstYearBtn->click();
        print.answers.push_back(PrintTarget::ImageFiles);
        // The file lands in this folder under a name built from the client and the year.
        files.answers.push_back(Folder() / "(Names Auto Generated)");
        w.PrintBtn->click();
        const std::filesystem::path file = Folder() / "ClientA_CareTimeYr1.bmp";
        QVERIFY(std::filesystem::exists(file));
        QCOMPARE(prompter.LastText(), "Parental Care Time Report has been saved to file\n\r" + file.string());
        QCOMPARE(print.requests.back().JobTitle, std::string("Calendar ClientA"));
        w.close();
    }

    // The menu entry opens the one summary of the run: the period chosen stays, and so does an image format
    // chosen after the program started.
    void KeepsThePeriodAndTheFormatForTheWholeRun()
    {
        state.HourlyReportStale = false;
        TPrintCareTime summary(*ctx, *services);
        state.BitmapChosen = true;
        // WhenModal handles the next modal TPrintCareTime: this first showing picks the second
        // year and accepts.
        WhenModal<TPrintCareTime>([](TPrintCareTime* w) {
            w->SecondYearBtn->click();
            w->accept();
        });
        ShowCareTimeReport(*ctx, *services, summary);
        bool second = false;
        QString stays;
        // The second showing reuses the same summary object, so it should still show the second
        // year.
        WhenModal<TPrintCareTime>([&](TPrintCareTime* w) {
            second = w->SecondYearBtn->isChecked();
            stays = w->TotalOvrNiteStays->text();
            w->accept();
        });
        ShowCareTimeReport(*ctx, *services, summary);
        QVERIFY(second);
        QCOMPARE(stays, QStringLiteral("0")); // the labels are those of the second year
        QVERIFY(state.BitmapChosen);
    }

    // The care page is portrait on the paper of the run; printing it leaves the run's landscape choice for
    // the next printout.
    void ReportPrintsPortraitOnThePaperOfTheRun()
    {
        PrintChoices choices;
        {
            QPrinter chosen;
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setPageSize(QPageSize(QPageSize::Legal));
            chosen.setPageOrientation(QPageLayout::Landscape);
            choices.TakeFrom(chosen, QStringLiteral("chosen.pdf"));
        }
        PdfPrintSetup pdf;
        pdf.choices = &choices;
        pdf.file = dir.filePath(QStringLiteral("care.pdf"));
        HourlyReportServices withPdf{.print = pdf, .files = files, .formats = formats};
        TPrintCareTime w(*ctx, withPdf);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.PrintBtn->click();
        // 612 × 1008 points is Legal paper (8.5 × 14 inches at 72 points per inch) in portrait.
        QCOMPARE(PdfPageBoxes(pdf.file), QStringList{QStringLiteral("612 1008")});
        QPrinter next;
        choices.ApplyTo(next, Folder(), QStringLiteral("next.pdf"), true);
        QCOMPARE(next.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(next.pageLayout().pageSize().id(), QPageSize::Legal);
        w.close();
    }

    void PrintingAsksAboutAColourPrinterOnlyForOwnColours()
    {
        state.Prefs.CUSTODIALNAME = "Mom";
        state.Prefs.NONCUSTODIALNAME = "Dad";
        PdfPrintSetup pdf;
        pdf.file = dir.filePath(QStringLiteral("care.pdf"));
        HourlyReportServices withPdf{.print = pdf, .files = files, .formats = formats};
        int questions = 0;
        // The counter keeps counting across both cases, so 0 and then 1 means the default
        // overnight colour asks nothing and blue asks once. Answering false still yields a
        // one-page PDF.
        withPdf.AskColorPrinter = [&questions] {
            ++questions;
            return false;
        };
        const std::pair<std::uint32_t, int> cases[] = {{kDefaultOvernightColour, 0}, {0x0000FF, 1}};
        for (const auto& [colour, asked] : cases) {
            state.Prefs.OVERNITECOL = colour;
            // The old PDF is removed so the page count belongs to this printout.
            QFile::remove(pdf.file);
            TPrintCareTime w(*ctx, withPdf);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.PrintBtn->click();
            QCOMPARE(questions, asked);
            QCOMPARE(PdfPages(pdf.file), 1);
            w.close();
        }
    }
};

QTEST_MAIN(CareWindowTest)
#include "care_window_test.moc"
