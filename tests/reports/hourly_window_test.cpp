/*
 * Drives the hourly distribution report window through Qt Test with scripted prompter,
 * print-setup, file-chooser and format doubles, then checks the window's widgets and what it left
 * in the calendar state, the prompts and the written files. init rebuilds a two-year calendar, the
 * context and the services before each test. WithWindow shows a TShowDistribution, runs the report
 * if asked, hands the window to the test body and closes it. Modal dialogs that open during a run
 * are answered by WhenModal handlers queued beforehand, and prompter answers are queued in the
 * order the questions come.
 */
#include "reports/hourly_report.h"
#include "reports/hourly_report_window.h"
#include "reports/report_printing.h"
#include "reports/sel_graphic_format_dialog.h"
#include "support/modal_helper.h"
#include "support/report_window_support.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace hs;

namespace {

// Reads the whole file in binary mode. A file that cannot be opened gives an empty string, so the
// header comparisons that use it fail instead of throwing.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Bits per pixel in a BMP file's header.
int BmpBits(const std::string& bytes)
{
    // Only the low byte at offset 28 is read, which covers 8 and 24. A file of 29 bytes or fewer
    // gives -1, which matches neither expected value.
    return bytes.size() > 29 ? static_cast<unsigned char>(bytes[28]) : -1;
}

} // namespace

// One object serves every test function, and init resets the members below before each one. A test
// can therefore change state, prompter, print or files freely, then read them back after the
// window has used them.
class HourlyWindowTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    // The scripted doubles take queued answers before a call; the texts and requests they saw are
    // read afterwards.
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    std::unique_ptr<AppContext> ctx;
    ScriptedPrintSetup print;
    ScriptedFileChooser files;
    // formats is not reset in init, so each test that depends on its bitmap flag sets the flag
    // itself.
    ScriptedFormats formats;
    std::unique_ptr<HourlyReportServices> services;
    // This directory serves as both the program folder and the client folder. It lives as long as
    // the test object, so files written by earlier tests stay in it.
    QTemporaryDir dir;

    std::filesystem::path Folder() const { return dir.path().toStdString(); }

    // Opens the window, runs the report when asked and hands it to `body`, then closes it.
    void WithWindow(bool run, const std::function<void(TShowDistribution&)>& body,
                    bool hideSleepAndNap = false)
    {
        // The window is built on the stack with no parent, so leaving WithWindow destroys it even
        // when the QVERIFY below returns early.
        TShowDistribution w(*ctx, *services, nullptr, hideSleepAndNap);
        w.show();
        // Waits until the window is exposed, so that sizes, scroll ranges and data filled during
        // painting exist before the body reads them.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (run)
            w.RunBtnClick();
        body(w);
        // Callers check the prompter and the state only after this returns, so any messages the
        // window gives while closing are included.
        w.close();
    }

private slots:
    void init()
    {
        state = CalendarState();
        // RecountTotals runs after the calendar is built, so the totals the window reads match the
        // unmarked days.
        state.BuildCalendar(2024, 0);
        state.ClientName = "ClientA";
        state.RecountTotals();
        // Marked stale so that a test can see a run clear it; a window closed without running
        // leaves it set.
        state.HourlyReportStale = true;
        prompter = ScriptedPrompter();
        // Both folders point at the temporary directory. The image-saving test checks that
        // ClientFolder moves to the folder the user picked.
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        print = ScriptedPrintSetup();
        files = ScriptedFileChooser();
        services = std::make_unique<HourlyReportServices>(
            HourlyReportServices{.print = print, .files = files, .formats = formats});
        // A fixed clock keeps anything the window stamps with the current time the same from run
        // to run.
        services->Now = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); };
    }

    // Qt Test calls this after every test function, whether it passed or failed, so a dialog left
    // open by a failed test cannot block the next one.
    void cleanup() { CloseLeftoverModals(); }

    void ClosingBeforeRunningChangesNothing()
    {
        // Set beforehand to show that closing without a run leaves the error flag as it was.
        state.HourlyReportErrors = true;
        WithWindow(false, [&](TShowDistribution& w) {
            QVERIFY(w.AssumptionsGroupBox->isVisible());
            QVERIFY(w.RunBtn->isVisible());
            QVERIFY(!w.FileMenu->isEnabled());
            // The boxes show the default assumptions as two-digit hours: 24 for overnight, 12 for
            // a day visit and 08 for sleep.
            QCOMPARE(w.OvrStyHrs->text(), QStringLiteral("24"));
            QCOMPARE(w.DVStyHrs->text(), QStringLiteral("12"));
            QCOMPARE(w.SleepHrs->text(), QStringLiteral("08"));
            QVERIFY(w.OvrStyHrs->isReadOnly());
            QVERIFY(w.SleepTimePanel->isVisible());
            Grab(&w, "hourly_assumptions");
        });
        // The only prompt is the cancel message. Stale stays set and FileChanged stays false
        // because nothing was computed.
        QCOMPARE(prompter.Texts(), std::vector<std::string>{std::string(kHourlyCanceledMessage)});
        QVERIFY(state.HourlyReportStale);
        QVERIFY(state.HourlyReportErrors);
        QVERIFY(!state.FileChanged);
    }

    void OpenedFromCareTimeHidesSleepAndNap()
    {
        // The third argument opens the window as from the care-time form, which hides the sleep
        // and nap panels but keeps the day-visit box.
        WithWindow(
            false,
            [&](TShowDistribution& w) {
                QVERIFY(!w.SleepTimePanel->isVisible());
                QVERIFY(!w.NapTimePanel->isVisible());
                QVERIFY(w.DVStyHrs->isVisible());
            },
            true);
    }

    void ChangeAssumptionsRefillsTheBoxes()
    {
        // The preferences dialog is replaced by a lambda that edits the strings directly, so the
        // click tests only the refill. "10:30" splits into 10 hours and 30 minutes, and "01:15"
        // leaves 15 in the nap minutes box.
        services->ShowPreferences = [&] {
            state.Prefs.OVERNITEHOURS = "10:30";
            state.Prefs.NAPTIME = "01:15";
        };
        WithWindow(false, [&](TShowDistribution& w) {
            w.ChangeAssumptionsBtn->click();
            QCOMPARE(w.OvrStyHrs->text(), QStringLiteral("10"));
            QCOMPARE(w.OvrStyMins->text(), QStringLiteral("30"));
            QCOMPARE(w.NapMins->text(), QStringLiteral("15"));
            QCOMPARE(w.Distribution().AssumedOvernightText, std::string(" 10 Hrs. 30 Mins. "));
        });
    }

    void CleanRunCongratulatesAndStoresTheTotals()
    {
        // Day 4 gets an overnight from 7 PM to 9 AM the next morning. That is 300 minutes before
        // midnight plus 540 after, giving the 840 checked below.
        state.DayEntryList[4].Overnight = true;
        state.DayEntryList[4].OvernightStart = "07:00PM";
        state.DayEntryList[4].OvernightEnd = "09:00AM";
        state.HourlyReportErrors = true;
        WithWindow(true, [&](TShowDistribution& w) {
            // After a run the file menu is enabled and the assumptions box is hidden, leaving room
            // for the report pages.
            QVERIFY(w.ReportRun());
            QVERIFY(w.FileMenu->isEnabled());
            QVERIFY(!w.AssumptionsGroupBox->isVisible());
            QVERIFY(w.PageWidth() > 0);
            QCOMPARE(w.PageHeight() % 176, 0);
            // QTRY_COMPARE polls because the list is filled while painting. A list holding only
            // the legend lines means the run found no errors.
            QTRY_COMPARE(w.Distribution().ErrorList.size(), kLegendLines); // painted
            Grab(&w, "hourly_screen");
        });
        QCOMPARE(prompter.Texts(), std::vector<std::string>{std::string(kHourlyCongratulationMessage)});
        QVERIFY(!state.HourlyReportErrors);
        QVERIFY(!state.HourlyReportStale);
        QVERIFY(state.FileChanged); // the totals changed and belong in the client file
        QCOMPARE(state.QTOTOVRNITEMINS, 840LL);
    }

    void ProblemsOfferTheMessageList()
    {
        state.DayEntryList[4].Overnight = true; // no times
        // Yes answers the question whether to view the messages, which opens the error list as a
        // modal dialog.
        prompter.QueueAnswer(BtnYes);
        int listed = -1;
        // The handler must be registered before the run, because the modal error dialog would
        // otherwise block RunBtnClick. It records the count and closes the dialog.
        WhenModal<TShowErrors>([&](TShowErrors* e) {
            listed = e->ErrorListBox->count();
            QCOMPARE(e->ErrorListBox->item(7)->text().left(11), QStringLiteral("ON Error - "));
            Grab(e, "hourly_errors");
            e->CloseBtn->click();
        });
        WithWindow(true, [](TShowDistribution&) {});
        // Eight lines are listed, the last an ON error for the untimed overnight. The run still
        // clears the stale flag but leaves the error flag set.
        QCOMPARE(listed, 8);
        QCOMPARE(prompter.Texts(), (std::vector<std::string>{std::string(kHourlyViewMessagesQuestion),
                                                             std::string(kHourlyAccuracyNote)}));
        QVERIFY(state.HourlyReportErrors);
        QVERIFY(!state.HourlyReportStale);
    }

    void EdgeScrollingMovesTheVirtualPage()
    {
        WithWindow(true, [&](TShowDistribution& w) {
            QScrollBar* bar = w.Scroller->verticalScrollBar();
            QVERIFY(bar->maximum() > 100);
            // A point 10 pixels above the bottom lies in the lower edge zone and starts the 100 ms
            // timer.
            w.MouseMovedTo(w.height() - 10);
            QVERIFY(w.ScrollTimer->isActive());
            QCOMPARE(w.ScrollTimer->interval(), 100);
            // The ticks are called directly rather than waited for. Each moves 20 pixels, so two
            // ticks go from 0 to 40, and the upper-zone tick below brings it back to 20.
            w.ScrollTimerTick();
            w.ScrollTimerTick();
            QCOMPARE(bar->value(), 40);
            w.MouseMovedTo(50);
            QVERIFY(w.ScrollTimer->isActive());
            w.ScrollTimerTick();
            QCOMPARE(bar->value(), 20);
            w.MouseMovedTo(10); // above the upper zone
            // Leaving both edge zones, either above the upper one or in the middle, stops the
            // timer.
            QVERIFY(!w.ScrollTimer->isActive());
            w.MouseMovedTo(w.height() / 2);
            QVERIFY(!w.ScrollTimer->isActive());
        });
    }

    void SavingAsImagesWritesBothPagesUnderTheClientName()
    {
        state.DayEntryList[4].Overnight = true;
        const std::filesystem::path other = Folder() / "other";
        std::filesystem::create_directories(other);
        // Runs once writing bitmaps and once writing JPEGs. The prompter is reset on each pass, so
        // records.front() is that pass's first message.
        for (bool bitmap : {true, false}) {
            formats.bitmap = bitmap;
            print.answers = {PrintTarget::ImageFiles};
            // The typed name and its .jpg extension are not used. The pages are named from the
            // client name and numbered, and the extension comes from formats.bitmap.
            files.answers = {other / "typed name.jpg"};
            prompter = ScriptedPrompter();
            prompter.QueueAnswer(BtnOk); // the files' names
            prompter.QueueAnswer(BtnNo); // the messages are not viewed
            WithWindow(true, [&](TShowDistribution& w) { w.PrintReportClick(); });
            const char* ext = bitmap ? ".bmp" : ".jpg";
            const auto first = other / (std::string("ClientA_01_DistRpt") + ext);
            const auto second = other / (std::string("ClientA_02_DistRpt") + ext);
            QCOMPARE(prompter.records.front().text,
                     HourlyImagesSavedMessage(first.string(), second.string()));
            const std::string bytes = ReadAll(first);
            if (bitmap) {
                QCOMPARE(bytes.substr(0, 2), std::string("BM"));
                // The report's bitmap pages are written with 8 bits per pixel.
                QCOMPARE(BmpBits(bytes), 8);
            } else {
                QCOMPARE(bytes.substr(0, 2), std::string("\xFF\xD8"));
            }
            QVERIFY(std::filesystem::file_size(second) > 1000);
            // Saving moves the client folder to the one the user picked. The chooser was shown a
            // placeholder instead of a file name.
            QCOMPARE(ctx->ClientFolder, other);
            QCOMPARE(files.requests.back().choice.FileName, std::string("(Names Auto Generated)"));
        }
        QCOMPARE(print.requests.front().OfferImageFiles, true);
    }

    void PrintingToPdfGivesTwoPagesOfText()
    {
        const auto pdf = Folder() / "report.pdf";
        print.answers = {PrintTarget::Printer};
        WithWindow(true, [&](TShowDistribution& w) {
            // The QPrinter is redirected to a PDF file, so choosing Printer writes to disk rather
            // than to a device.
            w.Printer().setOutputFormat(QPrinter::PdfFormat);
            w.Printer().setOutputFileName(QString::fromStdString(pdf.string()));
            w.PrintReportClick();
            // After printing, the window must not be left with painting suppressed.
            QVERIFY(!w.PaintingSuppressed());
        });
        const std::string bytes = ReadAll(pdf);
        // In a PDF page tree, /Count gives the number of pages, here the report's two. /Font shows
        // the pages were drawn as text.
        QVERIFY(bytes.find("/Count 2") != std::string::npos);
        QVERIFY(bytes.find("/Font") != std::string::npos);
    }

    void ErrorLogIsSavedOrPrinted()
    {
        prompter = ScriptedPrompter();
        const std::vector<std::string> lines = {"Legend", "  ", "DV Error January 2, 2024 x"};
        // The error window is built straight from three lines, and the two-space spacer line is
        // kept as an entry.
        TShowErrors e(*ctx, *services, lines);
        e.show();
        QCOMPARE(e.ErrorListBox->count(), 3);
        // Choosing the image-files target from this window saves the list as a log file, under the
        // label checked below.
        print.answers = {PrintTarget::ImageFiles};
        const auto log = Folder() / "ClientA_DistRpt.log";
        files.answers = {log};
        e.PrintClick();
        QCOMPARE(print.requests.back().ImageFilesText,
                 std::string("Print to File (save the list as a log file)"));
        const FileChoice& asked = files.requests.back().choice;
        QCOMPARE(asked.Title, std::string("Save Distribution Report Error Log File"));
        QCOMPARE(asked.Filter, std::string("Logfile (*.log)|*.log;"));
        QVERIFY(asked.ConfirmOverwrite);
        QCOMPARE(asked.FileName, log.string());
        // Each line, the last one included, ends with CRLF, and the spacer line keeps its two
        // spaces.
        QCOMPARE(ReadAll(log), std::string("Legend\r\n  \r\nDV Error January 2, 2024 x\r\n"));
        QCOMPARE(prompter.LastText(),
                 "Hourly Distribution Errors have been saved to file\n\r" + log.string());
        e.close();
        // Closing the window empties the list.
        QCOMPARE(e.ErrorListBox->count(), 0);
    }

    void GraphicFormatBoxKeepsItsChoice()
    {
        // The same box and state are used twice, to show that the second showing starts from the
        // choice saved by the first.
        TSelGraphicFormat box;
        CalendarState s;
        WhenModal<TSelGraphicFormat>([](TSelGraphicFormat* b) {
            // OK stays disabled until a format is picked.
            QVERIFY(!b->OKToGo->isEnabled());
            Grab(b, "graphic_format");
            b->SelJpegFormat->click();
            QVERIFY(b->OKToGo->isEnabled());
            b->OKToGo->click();
        });
        box.ShowGraphicFormat(s);
        QVERIFY(s.JpegChosen);
        QVERIFY(!s.BitmapChosen);
        WhenModal<TSelGraphicFormat>([](TSelGraphicFormat* b) {
            QVERIFY(b->OKToGo->isEnabled());
            QVERIFY(b->SelJpegFormat->isChecked());
            b->SelBitmapFormat->click();
            b->reject(); // closed from the title bar: nothing changes
        });
        box.ShowGraphicFormat(s);
        // The bitmap click never reached the state because the choice is written only through OK.
        QVERIFY(s.JpegChosen);
        QVERIFY(!s.BitmapChosen);
    }

    void PrintFormSavesThePictureOrAsksFirst()
    {
        QWidget form;
        form.resize(300, 200);
        form.show();
        QPrinter printer;
        formats.bitmap = true;
        print.answers = {PrintTarget::ImageFiles};
        files.answers = {Folder() / "x.bmp"};
        // The typed x.bmp name is ignored. The form is saved under the client name and form kind
        // at 24 bits per pixel, unlike the report's 8.
        PrintForm(form, FormKind::CareTime, *ctx, printer, print, files, formats);
        const auto care = Folder() / "ClientA_caretime_form.bmp";
        QCOMPARE(prompter.LastText(), "Parental Care Time Form has been saved to file\n\r" + care.string());
        QCOMPARE(BmpBits(ReadAll(care)), 24);
        QVERIFY(print.requests.back().SinglePageRange);

        // Cancel answers a question asked before the print setup, which is why the request count
        // stays at one.
        prompter.QueueAnswer(BtnCancel);
        PrintForm(form, FormKind::QualityTime, *ctx, printer, print, files, formats);
        QCOMPARE(prompter.LastText(), std::string("Okay, maybe later"));
        QCOMPARE(print.requests.size(), std::size_t(1));
    }
};

// The moc output is included because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(HourlyWindowTest)
#include "hourly_window_test.moc"
