/*
 * Exercises the calendar print dialog in single-month and all-months modes, the two-phase
 * previewer, and how print choices carry over from one printout to the next. `init` builds a
 * two-year calendar from February 2025 with one overnight and installs scripted print, file and
 * format services. Each dialog test queues answers before calling `PrintBtnClick`, or calls
 * `TwelvePageTimerTick` directly to run the twelve-page path without waiting for the timer.
 * Messages are compared with the prompter's recorded texts. The `PrintChoices` tests check the
 * paper, orientation and PDF file proposed for each report, using real `QPrinter` objects and, in
 * one test, Qt's own print dialog.
 */
#include "reports/previewer.h"
#include "reports/paper_printer.h"
#include "reports/print_calendar_dialog.h"
#include "support/modal_helper.h"
#include "support/pdf_print.h"
#include "support/report_window_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace hs;

class PrintCalendarTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    std::unique_ptr<AppContext> ctx;
    ScriptedPrintSetup print;
    ScriptedFileChooser files;
    ScriptedFormats formats;
    std::unique_ptr<CalendarPrintServices> services;
    QTemporaryDir dir;

    std::filesystem::path Folder() const { return dir.path().toStdString(); }

private slots:
    void init()
    {
        state = CalendarState();
        state.StartYearText = "2025";
        // Starting in February makes entry 3 the 4th of February 2025, the day the previewer test
        // looks for.
        state.BuildCalendar(2025, 1); // February 2025 to January 2027
        state.ClientName = "Ann";
        state.DayEntryList[3].Overnight = true;
        state.DayEntryList[3].OvernightReason = "Weekend";
        // Totals are recounted after the overnight is set, so the dialog sees it; it offers the
        // overnight option from it and not the daily one.
        state.RecountTotals();
        prompter = ScriptedPrompter();
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        print = ScriptedPrintSetup();
        files = ScriptedFileChooser();
        formats = ScriptedFormats();
        // With bitmaps off the image run writes .jpg files; the replace test turns bitmaps on and
        // expects .bmp.
        formats.bitmap = false;
        services = std::make_unique<CalendarPrintServices>(
            CalendarPrintServices{.print = print, .files = files, .formats = formats});
    }

    void cleanup() { CloseLeftoverModals(); }

    void CurrentMonthOfTheSecondYearSavesPage14AndCloses()
    {
        state.ShownMonthIndex = 2; // March 2026
        state.ShowingFirstYear = false;
        TPrintCalendar d(*ctx, *services, PrintMode::Single);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Counting pages from February 2025, January 2026 is page 12 and February page 13, so
        // March 2026 is page 14, the page in the file name below.
        QCOMPARE(d.windowTitle(), QStringLiteral("Printing Current Month = March, 2026"));
        QVERIFY(d.TwelvePage->isChecked());
        for (QRadioButton* b : {d.OnePage, d.TwelvePage, d.OvrChecked, d.DailyChecked})
            QVERIFY(!b->isEnabled());
        QVERIFY(!d.Bracket->isVisible());
        Grab(&d, "print_current_month");

        print.answers = {PrintTarget::ImageFiles};
        files.answers = {Folder() / "(Names Auto Generated)"};
        d.PrintBtnClick();
        // The click only starts the run on a timer; `QTRY_VERIFY` then waits for the run to finish
        // and close the dialog.
        QVERIFY(d.TwelvePageTimer->isActive());
        QTRY_VERIFY(!d.isVisible()); // the run, then the dialog closes itself
        QVERIFY(std::filesystem::exists(Folder() / "Ann_14_March.jpg"));
        QCOMPARE(formats.shown, 1);
        QCOMPARE(print.requests.at(0).MaxPage, 0); // only printing to a file is offered
        QVERIFY(prompter.records.empty()); // six pages and more are asked about on a printer only
    }

    void AllMonthsToThePrinterAskFirstAndNoSelectionIsAnError()
    {
        TPrintCalendar d(*ctx, *services, PrintMode::All);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Printing Calendar"));
        QVERIFY(d.OvrChecked->isEnabled());
        QVERIFY(!d.DailyChecked->isEnabled()); // no day visits in the calendar
        QCOMPARE(d.PrntProg->width(), 364);
        Grab(&d, "print_all_months");

        // Neither page option is checked yet, so the run stops at once with the no-selection
        // message.
        d.PrintBtnClick();
        QCOMPARE(prompter.LastText(), std::string(kNoSelection));

        d.TwelvePage->setChecked(true);
        QCOMPARE(d.PreparedRange().Count(), 24);
        print.answers = {PrintTarget::Printer};
        prompter.QueueAnswer(BtnNo);
        // Called directly instead of waiting for the timer. With 24 monthly pages, the queued No
        // answers the question about sending them, and the printout is aborted.
        d.TwelvePageTimerTick();
        QCOMPARE(print.requests.at(0).MaxPage, 24);
        const std::vector<std::string> want = {std::string(kNoSelection), SendPagesQuestion(24),
                                               std::string(kPrintoutAborted)};
        QCOMPARE(prompter.Texts(), want);

        d.OnePage->setChecked(true);
        // One page per year: two pages for a two-year calendar.
        QCOMPARE(d.PreparedRange().Count(), 2);
        // No answer is queued for the print setup here, so the run ends with the cancelled
        // message.
        d.PrintBtnClick(); // the print dialog is cancelled
        QCOMPARE(prompter.LastText(), std::string(kPrintCancelled));
    }

    void YearPagesToFilesAskBeforeReplacing()
    {
        // A three-byte file stands where the first year's picture will go, so the run must ask
        // before replacing it.
        std::ofstream(Folder() / "Ann_1st OnePageCal.bmp") << "old";
        TPrintCalendar d(*ctx, *services, PrintMode::All);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.OnePage->setChecked(true);
        print.answers = {PrintTarget::ImageFiles};
        files.answers = {Folder() / "x"};
        formats.bitmap = true;
        prompter.QueueAnswer(BtnCancel);
        d.PrintBtnClick();
        QCOMPARE(prompter.Texts().size(), std::size_t{1});
        // Cancel to the replace question keeps the old file at three bytes. The second year's
        // picture is still written, so the run goes on past the skipped file.
        QCOMPARE(std::filesystem::file_size(Folder() / "Ann_1st OnePageCal.bmp"), std::uintmax_t{3});
        QVERIFY(std::filesystem::file_size(Folder() / "Ann_2nd OnePageCal.bmp") > 1000);
        QCOMPARE(d.PrntProg->value(), 360);
        QTRY_COMPARE(d.PrntProg->value(), 0); // emptied a second after the run; the dialog stays

        // A cancelled picture dialog ends the run with its message.
        print.answers = {PrintTarget::ImageFiles};
        // The file chooser's only answer was used by the previous run, so this run ends with the
        // image-save message.
        d.PrintBtnClick();
        QCOMPARE(prompter.LastText(), std::string(kImageSaveAborted));
    }

    void PreviewerDrawsInTwoPhasesAndClosesOnClick()
    {
        TPreviewer p(*ctx);
        p.ShowPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(p.Phase1->isActive());
        // Passes only when the picture's height is even, since integer division drops one row of
        // an odd height.
        QCOMPARE(p.APreview().height(), 2 * p.APreview().height() / 2);
        QTRY_VERIFY(p.Phase2->isActive());
        QTRY_VERIFY(!p.Phase2->isActive()); // days drawn, no scrolling wanted
        // Some pixel of the picture now holds the overnight colour of 4 February 2025.
        bool overnight = false;
        const QImage& pic = p.APreview();
        // Stepping by two pixels quarters the scan and still finds the coloured day, which is
        // wider than one pixel.
        for (int y = 0; y < pic.height() && !overnight; y += 2)
            for (int x = 0; x < pic.width() && !overnight; x += 2)
                overnight = pic.pixel(x, y) == qRgb(0xC0, 0xC0, 0xC0);
        QVERIFY(overnight);
        Grab(&p, "previewer");
        p.ScrollBar->setValue(50);
        p.close();
        // Closing resets the scroll position and the picture's centre is white again.
        QCOMPARE(p.ScrollPosition(), 0);
        QCOMPARE(p.APreview().pixel(p.APreview().width() / 2, p.APreview().height() / 2), qRgb(255, 255, 255));
    }

    // The choices of the run: the default paper first; each report's PDF proposed in the client folder under
    // its own name, whether a printer is installed or not; the file confirmed for a report proposed again
    // for that report, never for another.
    void PrintChoicesProposeEachReportItsOwnPdf()
    {
        const QString methods = QStringLiteral("Ann - Parenting Time by Method, First Year.pdf");
        const QString compare = QStringLiteral("Ann - Two Plans Side by Side with Ann.proposal, First Year.pdf");
        for (const bool printerInstalled : {false, true}) {
            PrintChoices choices;
            QPrinter first;
            // The proposal is the client folder joined to the report's PDF name, returned whether
            // or not a printer is installed.
            const QString proposed = choices.ApplyTo(first, Folder(), methods, printerInstalled);
            QCOMPARE(proposed, dir.filePath(methods));
            QVERIFY(first.pageLayout().pageSize().isEquivalentTo(DefaultPageSize()));
            QCOMPARE(first.pageLayout().orientation(), QPageLayout::Portrait);
            // Without a printer the PDF is written at once; with one the dialog offers it for its PDF choice.
            QCOMPARE(first.outputFileName(), printerInstalled ? QString() : proposed);

            first.setOutputFormat(QPrinter::PdfFormat);
            first.setOutputFileName(QStringLiteral("/else/where/Mine.pdf"));
            first.setPageSize(QPageSize(QPageSize::Legal));
            first.setPageOrientation(QPageLayout::Landscape);
            // Recorded under the methods report's name, so only a later printout of that same
            // report gets this file, paper and orientation back.
            choices.TakeFrom(first, methods);
            QPrinter next;
            QCOMPARE(choices.ApplyTo(next, Folder(), methods, printerInstalled), QStringLiteral("/else/where/Mine.pdf"));
            QCOMPARE(next.outputFormat(), QPrinter::PdfFormat);
            QCOMPARE(next.outputFileName(), QStringLiteral("/else/where/Mine.pdf"));
            QCOMPARE(next.pageLayout().pageSize().id(), QPageSize::Legal);
            QCOMPARE(next.pageLayout().orientation(), QPageLayout::Landscape);
            QPrinter other;
            // A different report name ignores the recorded file and gets its own name in the
            // client folder.
            QCOMPARE(choices.ApplyTo(other, Folder(), compare, printerInstalled), dir.filePath(compare));
            QCOMPARE(other.outputFileName(), dir.filePath(compare));
        }
        // The name is the client, " - ", the report, then ", " and the period when one is given,
        // and ".pdf".
        QCOMPARE(ReportPdfName("Smith", "Hourly Distribution"), std::string("Smith - Hourly Distribution.pdf"));
        QCOMPARE(ReportPdfName("Smith", "Parenting Time by Method", PeriodName(CareTimePeriod::BothYears)),
                 std::string("Smith - Parenting Time by Method, Both Years.pdf"));
    }

    // The real dialog, on a machine with a printer and on one without: its PDF choice proposes the report's
    // file in the client folder, and each report its own.
    void PrintDialogProposesTheReportsPdfInTheClientFolder()
    {
        for (const bool printerInstalled : {true, false}) {
            QtPrintSetup setup;
            setup.ClientFolder = [this] { return Folder(); };
            setup.PrinterInstalled = [printerInstalled] { return printerInstalled; };
            PrintRequest request;
            request.JobTitle = "Calendar Ann";
            for (const char* name : {"Ann - Hourly Distribution.pdf", "Ann - Care Time, First Year.pdf"}) {
                request.PdfName = name;
                QString shown;
                WhenModal<QPrintDialog>([&](QPrintDialog* d) {
                    Grab(d, "print_dialog");
                    // Reads Qt's own file name field by its object name. If the field is not
                    // found, `shown` stays empty and the comparison below fails.
                    if (auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                        shown = file->text();
                    // Rejecting the dialog is what makes `ChoosePrintTarget` return `Cancelled`.
                    d->reject();
                });
                QPrinter printer(QPrinter::HighResolution);
                QCOMPARE(setup.ChoosePrintTarget(printer, request), PrintTarget::Cancelled);
                QCOMPARE(shown, dir.filePath(QString::fromLatin1(name)));
                QVERIFY(printer.pageLayout().pageSize().isEquivalentTo(DefaultPageSize()));
            }
        }
    }

    // Every page of every calendar printout of a run is on the paper and in the orientation last chosen,
    // also in the next opening of the dialog.
    void CalendarPrintoutsKeepThePaperOfTheRun()
    {
        PrintChoices choices;
        {
            QPrinter chosen;
            chosen.setOutputFormat(QPrinter::PdfFormat);
            chosen.setPageSize(QPageSize(QPageSize::Legal));
            chosen.setPageOrientation(QPageLayout::Landscape);
            // The printer goes out of scope at the end of this block; only what `choices` took
            // from it is used below.
            choices.TakeFrom(chosen, QStringLiteral("chosen.pdf"));
        }
        PdfPrintSetup pdf;
        pdf.choices = &choices;
        CalendarPrintServices withPdf{.print = pdf, .files = files, .formats = formats};
        for (const auto& [name, pages] : {std::pair{"months.pdf", 24}, std::pair{"years.pdf", 2}}) {
            pdf.file = dir.filePath(QString::fromLatin1(name));
            TPrintCalendar d(*ctx, withPdf, PrintMode::All);
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            if (pages == 24) {
                d.TwelvePage->setChecked(true);
                prompter.QueueAnswer(BtnYes); // 24 pages to the printer
                d.TwelvePageTimerTick();
            } else {
                d.OnePage->setChecked(true);
                d.PrintBtnClick();
            }
            // Legal landscape in points, 14 × 72 by 8.5 × 72, on every page of both printouts.
            QCOMPARE(PdfPageBoxes(pdf.file), QStringList(pages, QStringLiteral("1008 612")));
        }
    }

    // The wheel scrolls the picture; the caption says how to close it, and Escape does.
    void PreviewerScrollsWithTheWheelAndClosesOnEscape()
    {
        TPreviewer p(*ctx);
        p.ShowPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QVERIFY(p.windowTitle().contains(QStringLiteral("click")));
        QVERIFY(p.windowTitle().contains(QStringLiteral("Escape")));
        // The wheel events must go to the picture widget under the cursor, not to the scroll bar,
        // or the scroll position would not change.
        QWidget* picture = QApplication::widgetAt(p.mapToGlobal(QPoint(10, 10)));
        QVERIFY(picture != nullptr && picture != p.ScrollBar);
        const auto wheel = [&](int notches) {
            const QPointF at(10, 10);
            // 120 is one wheel notch; a negative vertical delta scrolls down and raises the
            // position.
            QWheelEvent e(at, picture->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(picture, &e);
        };
        wheel(-2);
        const int down = p.ScrollPosition();
        QVERIFY(down > 0);
        wheel(1);
        QVERIFY(p.ScrollPosition() < down);
        QVERIFY(p.isVisible());
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
        QCOMPARE(p.ScrollPosition(), 0);
    }

    // From a dialog that blocks the other windows the previewer takes the input until it closes; from the
    // main window it blocks nothing.
    void PreviewerOverAModalDialogTakesTheInput()
    {
        TPreviewer p(*ctx);
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        p.ShowPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Shown over a modal dialog, the previewer becomes the active modal widget, and the dialog
        // gets the input back once it closes.
        QCOMPARE(QApplication::activeModalWidget(), &p);
        p.close();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        dialog.close();
        p.ShowPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Shown again with no modal dialog open, the previewer blocks no other window.
        QCOMPARE(p.windowModality(), Qt::NonModal);
        p.close();
    }
};

// Creates the application and runs each private slot as a test, with `init` before and `cleanup`
// after each.
QTEST_MAIN(PrintCalendarTest)
#include "print_calendar_test.moc"
