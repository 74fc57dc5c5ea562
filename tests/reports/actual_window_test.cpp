/*
 * Tests how records of what actually happened are kept against the planned calendar, and every
 * window that shows them: the actual-time report with its tables, CSV, preview, image and PDF
 * output; the What happened dialog; the one-day dialog's way into it; the main window's recording
 * mode with its signs, spoken cell names, tooltips and legend; the layout of signs in a day cell;
 * and the methods report's actual count. Each test starts from the calendar that init builds, with
 * the clock fixed at kNow. Dialogs are driven by WhenModal handlers set up before the click that
 * opens them. Scripted prompter, file and print objects give queued answers in the order the
 * windows ask and keep the messages shown.
 */
#include "core/main_window_hooks.h"
#include "core/month_grid.h"
#include "core/set_aon_day_dialog.h"
#include "core/tbrm_main_calendar.h"
#include "core/what_happened_dialog.h"
#include "reports/actual_window.h"
#include "reports/methods_window.h"
#include "reports/report_printing.h"
#include "support/modal_helper.h"
#include "support/pdf_print.h"
#include "support/report_window_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QAccessible>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace hs;
using namespace std::chrono_literals;

namespace {

// The one clock reading used everywhere, through ctx->Now and the explicit RecordActual calls, so
// a record's Recorded stamp can be compared exactly.
constexpr std::chrono::sys_seconds kNow{std::chrono::sys_days{std::chrono::year{2027} / 3 / 1} + 9h};

} // namespace

// Qt Test runs init before and cleanup after each private slot, so every test sees the same fresh
// calendar, prompter and context.
class ActualWindowTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    // The tests edit state after ctx is built and expect the windows made from ctx to show the
    // change, so ctx is rebuilt in init after state is reset.
    std::unique_ptr<AppContext> ctx;
    ScriptedPrintSetup print;
    ScriptedFileChooser files;
    ScriptedFormats formats;
    // Print, file and format helpers for the report windows; the PDF part of the first test builds
    // its own set around a PdfPrintSetup instead.
    std::unique_ptr<HourlyReportServices> services;
    // Serves as both program and client folder, so exported CSV, image and PDF files land here.
    QTemporaryDir dir;

    std::filesystem::path Folder() const { return dir.path().toStdString(); }
    // Yields an empty string for a cell with no item, so a check on a blank cell fails by
    // comparison instead of dereferencing null.
    static QString Cell(QTableWidget* t, int row, int column)
    {
        return t->item(row, column) ? t->item(row, column)->text() : QString();
    }
    // The date text must parse, because the optional from ActualDateOf is dereferenced unchecked;
    // cause and note default to none and empty.
    ActualRequest Request(const char* date, ActualWhat what, ActualBy by = ActualBy::None,
                          const char* note = "")
    {
        ActualRequest r;
        r.Date = *ActualDateOf(date);
        r.What = what;
        r.By = by;
        r.Note = note;
        return r;
    }

private slots:
    void init()
    {
        // Overnights on 2 to 4 January 2026 (pickup 07:00PM) and on 1 January 2027, a visit on 5 January
        // 2026.
        state = CalendarState();
        state.BuildCalendar(2026, 0);
        state.ClientName = "Smith";
        // Index 0 is 1 January 2026, so indices 1 to 3 are the 2nd to the 4th, and 365 is 1
        // January 2027 because 2026 has 365 days.
        for (const std::size_t day : {1u, 2u, 3u, 365u}) {
            state.DayEntryList[day].Overnight = true;
            state.DayEntryList[day].OvernightReason = "Weekend";
            state.DayEntryList[day].OvernightStart = "07:00PM";
        }
        state.DayEntryList[4].DayVisit = true;
        state.DayEntryList[4].DayVisitReason = "Lunch";
        // The entries were edited directly, so the totals are recounted from them before any
        // window reads the state.
        state.RecountTotals();
        // A fresh prompter makes LastText and the count of records refer only to messages from the
        // running test.
        prompter = ScriptedPrompter();
        ctx = std::make_unique<AppContext>(AppContext{.state = state,
                                                      .prompter = prompter,
                                                      .times = times,
                                                      .ProgramFolder = Folder(),
                                                      .ClientFolder = Folder()});
        ctx->Now = [] { return kNow; };
        print = ScriptedPrintSetup();
        files = ScriptedFileChooser();
        services = std::make_unique<HourlyReportServices>(
            HourlyReportServices{.print = print, .files = files, .formats = formats});
    }

    void cleanup() { CloseLeftoverModals(); }

    // Four records are made, then the plan drops the 2 January overnight. That leaves three
    // planned overnights (3 and 4 January 2026, 1 January 2027). Two of them are missed, so one of
    // three happened. The 2 January record no longer matches any plan and moves to the not-fitting
    // table.
    void TheReportShowsTheFiguresAndEveryDifferenceAndExportsThem()
    {
        QCOMPARE(
            RecordActual(state,
                         Request("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial, "Door shut"),
                         kNow),
            std::string());
        QCOMPARE(RecordActual(state, Request("2026-01-10", ActualWhat::ExtraVisit), kNow), std::string());
        QCOMPARE(
            RecordActual(state, Request("2027-01-01", ActualWhat::MissedOvernight, ActualBy::Agreed), kNow),
            std::string());
        QCOMPARE(RecordActual(
                     state, Request("2026-01-02", ActualWhat::MissedOvernight, ActualBy::NonCustodial), kNow),
                 std::string());
        // Changing the plan after recording is what turns the NonCustodial record for 2 January
        // into the single not-fitting row.
        state.DayEntryList[1].Overnight = false; // the plan changed after the last record

        TActualReport w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.BothYearsBtn->isChecked());
        QCOMPARE(Cell(w.SummaryTable, 0, 0), QStringLiteral("Planned"));
        QCOMPARE(Cell(w.SummaryTable, 0, 1), QStringLiteral("3"));
        QCOMPARE(Cell(w.SummaryTable, 1, 1), QStringLiteral("1"));
        QCOMPARE(Cell(w.SummaryTable, 1, 2), QStringLiteral("2"));
        QCOMPARE(Cell(w.SummaryTable, 2, 0), QStringLiteral("Missed, withheld by Custodial"));
        QCOMPARE(w.ExercisedLabel->text(),
                 QStringLiteral("Planned overnights that happened: 33.3% (1 of 3)."));
        // Rows for 3 January (missed), 10 January (extra visit) and 1 January 2027 (missed by
        // agreement); the unfitting 2 January record is not among them.
        QCOMPARE(w.DifferencesTable->rowCount(), 3);
        QCOMPARE(Cell(w.DifferencesTable, 0, 0), QStringLiteral("Sat 2026-01-03"));
        QCOMPARE(Cell(w.DifferencesTable, 0, 5), QStringLiteral("Door shut"));
        QVERIFY(!w.NotFittingTable->isHidden());
        QCOMPARE(w.NotFittingTable->rowCount(), 1);
        Grab(&w, "actual_window");

        // The second year holds only the planned 1 January 2027 overnight, which was missed,
        // giving 0 of 1; the not-fitting 2 January record belongs to the first year, so its table
        // hides.
        w.SecondYearBtn->click();
        QCOMPARE(w.DifferencesTable->rowCount(), 1);
        QCOMPARE(w.ExercisedLabel->text(),
                 QStringLiteral("Planned overnights that happened: 0.0% (0 of 1)."));
        QVERIFY(w.NotFittingTable->isHidden());

        // The file chooser takes its answers from this queue, so the path must be queued before
        // the click that asks for it.
        files.answers.push_back(Folder() / "diff.csv");
        w.ExportCsvBtn->click();
        std::ifstream in(Folder() / "diff.csv", std::ios::binary);
        std::ostringstream csv;
        csv << in.rdbuf();
        QVERIFY(csv.str().find("\"2027-01-01\",\"Friday\",\"Missed overnight\",\"by agreement\"") !=
                std::string::npos);

        int previewPages = 0;
        // The handler runs while the preview click is still in progress, so previewPages is
        // already set when the click returns.
        WhenModal<TPreviewPages>([&previewPages](TPreviewPages* p) {
            previewPages = static_cast<int>(p->Pages.size());
            Grab(p, "actual_preview");
            p->ContinueBtn->click();
        });
        w.PreviewBtn->click();
        QCOMPARE(previewPages, 1);

        // Printing asks first for a target and then for a file; the queued name with Names Auto
        // Generated leads to Smith_ActualYr2_1.bmp, from the client name and the second year still
        // selected.
        print.answers.push_back(PrintTarget::ImageFiles);
        files.answers.push_back(Folder() / "(Names Auto Generated)");
        w.PrintBtn->click();
        QVERIFY(std::filesystem::exists(Folder() / "Smith_ActualYr2_1.bmp"));
        w.close();

        // A second window with PDF services prints the same report to a real file, whose page
        // count is then read back.
        PdfPrintSetup pdf;
        pdf.file = dir.filePath(QStringLiteral("actual.pdf"));
        HourlyReportServices withPdf{.print = pdf, .files = files, .formats = formats};
        TActualReport p(*ctx, withPdf);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.PrintBtn->click();
        QCOMPARE(PdfPages(pdf.file), 1);
        p.close();

        // With no calendar, opening the report only prompts and shows no window.
        state.ClearCalendar();
        ShowActualReport(*ctx, *services, nullptr);
        QCOMPARE(prompter.LastText(), std::string(kNoCalendarForActualMessage));
    }

    // The dialog is run twice on index 2 (3 January 2026), once as the overnight and once as a
    // visit. The two records are stored apart, keyed by that flag, so removing one leaves the
    // other.
    void WhatHappenedIsUsedFromTheKeyboardAndRefusesWhatDoesNotFit()
    {
        TWhatHappened d(*ctx);
        // Every choice and field has its accelerator.
        for (QRadioButton* r : {d.AsPlannedBtn, d.MissedBtn, d.ChangedBtn, d.ExtraBtn})
            QVERIFY(r->text().contains(QLatin1Char('&')));
        bool stayedOpen = false;
        WhenModal<TWhatHappened>([&stayedOpen](TWhatHappened* w) {
            // A planned overnight starts as As planned and offers no Extra choice; both must hold
            // for stayedOpen to become true.
            const bool planned = w->AsPlannedBtn->isChecked() && w->ExtraBtn->isHidden();
            // A change without another time is refused and the dialog stays.
            w->ChangedBtn->setChecked(true);
            w->OKBtn->click();
            stayedOpen = planned && w->isVisible();
            QTest::keyClicks(w->ActualDropoff, QStringLiteral("09:30am"));
            QTest::keyClicks(w->ActualNote, QStringLiteral("Back late"));
            Grab(w, "what_happened");
            w->OKBtn->click();
            // If OK was refused, rejecting here lets Run return instead of leaving the test
            // waiting on an open dialog.
            if (w->isVisible())
                w->reject();
        });
        QVERIFY(d.Run(2, true));
        QVERIFY(stayedOpen);
        QCOMPARE(prompter.records.size(), std::size_t{1});
        // Only one message appears across the whole run: the refusal of a change with no new time.
        QCOMPARE(prompter.LastText(),
                 std::string("A changed overnight needs a pickup or drop-off time other than the planned one."));
        const ActualEntry* e = state.Actual.Find({2026, 1, 3}, true);
        QVERIFY(e);
        QCOMPARE(e->What, ActualWhat::ChangedOvernight);
        // The time typed in lower case is stored as 09:30AM.
        QCOMPARE(e->Dropoff, std::string("09:30AM"));
        QCOMPARE(e->Note, std::string("Back late"));
        QCOMPARE(e->Recorded, kNow);
        QVERIFY(state.FileChanged);

        // An unplanned visit offers extra time only; "As planned" takes the record away again.
        bool missedHidden = false;
        WhenModal<TWhatHappened>([&missedHidden](TWhatHappened* w) {
            missedHidden = w->MissedBtn->isHidden();
            w->ExtraBtn->setChecked(true);
            QTest::keyClicks(w->ActualPickup, QStringLiteral("02:00PM"));
            w->OKBtn->click();
            if (w->isVisible())
                w->reject();
        });
        // On a day with no planned visit, Missed is hidden and Extra is the choice; the pickup
        // typed here becomes the visit record's time.
        QVERIFY(d.Run(2, false));
        QVERIFY(missedHidden);
        QCOMPARE(state.Actual.Find({2026, 1, 3}, false)->Pickup, std::string("02:00PM"));
        QString note;
        WhenModal<TWhatHappened>([&note](TWhatHappened* w) {
            // Reopening the overnight preloads the stored change and its note, which is why note
            // is read only when Changed is checked.
            note = w->ChangedBtn->isChecked() ? w->ActualNote->text() : QString();
            w->AsPlannedBtn->setChecked(true);
            w->OKBtn->click();
            if (w->isVisible())
                w->reject();
        });
        QVERIFY(d.Run(2, true));
        QCOMPARE(note, QStringLiteral("Back late"));
        QVERIFY(!state.Actual.Find({2026, 1, 3}, true));
        QVERIFY(state.Actual.Find({2026, 1, 3}, false));
    }

    // Modifies the 2 January overnight (index 1). The record made through What happened is still
    // kept after the one-day dialog is rejected and Run returns false.
    void TheOneDayDialogOpensWhatHappenedAndShowsTheRecord()
    {
        TSetAONDay oneDay(*ctx);
        OneDayRequest request;
        request.Kind = MarkKind::Overnight;
        request.Modifying = true;
        request.DayCursor = 1;
        request.Caption = "Modifying an Overnight.";
        QString shown;
        WhenModal<TSetAONDay>([&shown](TSetAONDay* d) {
            auto* button = d->findChild<QPushButton*>(QStringLiteral("WhatHappenedBtn"));
            // If the button is missing, shown stays empty and the later comparison fails.
            if (button) {
                WhenModal<TWhatHappened>([](TWhatHappened* w) {
                    w->MissedBtn->setChecked(true);
                    // Index 1 of the cause box gives NonCustodial, as the label and stored record
                    // confirm.
                    w->CausedByBox->setCurrentIndex(1);
                    w->OKBtn->click();
                    if (w->isVisible())
                        w->reject();
                });
                button->click();
                shown = d->findChild<QLabel*>(QStringLiteral("ActualLbl"))->text();
                Grab(d, "one_day_what_happened");
            }
            d->reject();
        });
        QVERIFY(!oneDay.Run(request));
        QCOMPARE(shown, QStringLiteral("What happened: Missed overnight, not used by Non-Custodial"));
        QCOMPARE(state.Actual.Find({2026, 1, 2}, true)->By, ActualBy::NonCustodial);
    }

    // Builds a calendar through the main window's own controls, plans one overnight on 3 January,
    // then records by clicking cells with RecordActual checked, checking that the plan itself
    // never changes.
    void TheMainWindowsRecordingModeRecordsWithAClick()
    {
        MainWindowHooks hooks;
        CalendarState fresh;
        AppContext mainCtx{
            .state = fresh, .prompter = prompter, .times = times, .ProgramFolder = Folder(), .ClientFolder = Folder()};
        mainCtx.Now = [] { return kNow; };
        TBRMMainCalendar window(mainCtx, hooks);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::keyClicks(window.findChild<QLineEdit*>(QStringLiteral("ClientName")), QStringLiteral("Smith"));
        window.findChild<QComboBox*>(QStringLiteral("UserYear"))->setCurrentText(QStringLiteral("2026"));
        window.findChild<QComboBox*>(QStringLiteral("SelUserMonth"))
            ->setCurrentText(QStringLiteral("January"));
        QVERIFY(window.StartBtnClick());
        // The plan is edited directly, so the month page is redrawn to pick it up.
        fresh.DayEntryList[2].Overnight = true;
        window.RedrawMonthPage();
        std::vector<std::string> asked;
        // Replaces the prompt for a cause with one that notes each question and always answers
        // Custodial.
        window.AskWhoCaused = [&asked](const ActualDate& d, bool overnight,
                                       ActualBy) -> std::optional<ActualBy> {
            asked.push_back(IsoText(d) + (overnight ? " overnight" : " visit"));
            return ActualBy::Custodial;
        };
        auto* record = window.findChild<QCheckBox*>(QStringLiteral("RecordActual"));
        QVERIFY(record && record->isVisible());
        record->setChecked(true);
        // January 2026 begins on a Thursday: the 3rd is cell 7, the 6th cell 10.
        window.EditDay(7, false, false);
        window.EditDay(10, false, false);
        // Only the planned overnight that was missed asks for a cause; the extra overnight on the
        // 6th is recorded without a question.
        QCOMPARE(asked, std::vector<std::string>{"2026-01-03 overnight"});
        QCOMPARE(fresh.Actual.Entries.size(), std::size_t{2});
        QCOMPARE(fresh.Actual.Find({2026, 1, 6}, true)->What, ActualWhat::ExtraOvernight);
        // The plan is untouched.
        QVERIFY(fresh.DayEntryList[2].Overnight);
        QVERIFY(!fresh.DayEntryList[5].Overnight);
        // The cells sign what happened, their spoken names say it, and the legend tells the signs.
        auto* grid = window.findChild<TMonthGrid*>(QStringLiteral("MonthGrid"));
        auto* legend = window.findChild<QLabel*>(QStringLiteral("ActualLegend"));
        QVERIFY(grid && legend);
        auto signs = [grid](int cell) {
            return grid->Model()->IndexOfCell(cell).data(TMonthGridModel::SignsRole).toStringList();
        };
        QCOMPARE(signs(7), QStringList{QStringLiteral("-N")});
        QCOMPARE(signs(10), QStringList{QStringLiteral("+N")});
        QCOMPARE(signs(8), QStringList());
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QVERIFY(table && table->tableInterface());
        // Row 0, column 6 is the Saturday of the first week, the same 3 January that the code
        // calls cell 7.
        QCOMPARE(table->tableInterface()->cellAt(0, 6)->text(QAccessible::Name),
                 QStringLiteral("Saturday, January 3, 2026: overnight stay; actually: overnight missed"));
        QVERIFY(legend->isVisible());
        // Hovering a sign shows the same words.
        const QRect cell7 = grid->visualRect(grid->Model()->IndexOfCell(7));
        // Finds the first sign box of cell 7 in grid coordinates, so the hover lands on the sign
        // itself and not just on the cell.
        const QRect box = TDayCellDelegate::SignRects(grid->font(), cell7.size(), QStringLiteral("3"), signs(7))
                              .front()
                              .translated(cell7.topLeft());
        QHelpEvent hover(QEvent::ToolTip, box.center(), grid->viewport()->mapToGlobal(box.center()));
        QApplication::sendEvent(grid->viewport(), &hover);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("actually: overnight missed"));
        QToolTip::hideText();
        // Measured once at the first size; the loop scales its centre by the window width over 792
        // to estimate it at each size.
        const QRect caption = window.findChild<QLabel*>(QStringLiteral("MonthYearLbl"))->geometry();
        for (const QSize size : {window.size(), QSize(1280, 860)}) {
            window.resize(size);
            QTRY_COMPARE(window.size(), size);
            // Clear of the widest month's name.
            const QFontMetrics fm(window.findChild<QLabel*>(QStringLiteral("MonthYearLbl"))->font());
            // The widest month name centred on that point gives its right edge; the legend must
            // start past it.
            const int nameRight = caption.center().x() * window.width() / 792 +
                                  fm.horizontalAdvance(QStringLiteral("September    2026")) / 2;
            QVERIFY2(legend->geometry().left() > nameRight, qPrintable(QString::number(nameRight)));
            Grab(&window, qPrintable(QStringLiteral("recording_mode_%1").arg(size.width())));
        }
        // With the second argument true, clicking a cell in recording mode removes its record, as
        // the checks after it show.
        window.EditDay(10, true, false);
        QVERIFY(!fresh.Actual.Find({2026, 1, 6}, true));
        QCOMPARE(signs(10), QStringList());
        // With the last record gone, so is the legend.
        window.EditDay(7, true, false);
        QVERIFY(fresh.Actual.Empty());
        QCOMPARE(signs(7), QStringList());
        QVERIFY(!legend->isVisible());
        record->setChecked(false);
        // A record made through the one-day dialog's "What happened" shows as soon as the dialog closes.
        WhenModal<TSetAONDay>([](TSetAONDay* d) {
            WhenModal<TWhatHappened>([](TWhatHappened* w) {
                w->MissedBtn->setChecked(true);
                w->CausedByBox->setCurrentIndex(1);
                w->OKBtn->click();
                if (w->isVisible())
                    w->reject();
            });
            if (auto* button = d->findChild<QPushButton*>(QStringLiteral("WhatHappenedBtn")))
                button->click();
            d->reject();
        });
        window.EditDay(7, false, false);
        QVERIFY(fresh.Actual.Find({2026, 1, 3}, true));
        QCOMPARE(signs(7), QStringList{QStringLiteral("-N")});
        QVERIFY(legend->isVisible());
        window.close();
    }

    // The boxed signs stay in the middle row between the day number and the crescent, at the design's cell
    // and at grown ones; what does not fit right of the number goes to its left.
    void TheSignsKeepClearOfTheNumberTheCrescentAndTheTexts()
    {
        const QFont base(QStringLiteral("Arial"), 8);
        const QString day = QStringLiteral("28");
        const QStringList glyphSets[] = {
            {QStringLiteral("-N")}, {QStringLiteral("~V")}, {QStringLiteral("+N"), QStringLiteral("-V")}};
        // The cell sizes range from the smallest to the largest tried; every box must pass each
        // check at every size.
        for (const QSize cell : {QSize(94, 59), QSize(152, 92), QSize(228, 111)}) {
            const QRect number = TDayCellDelegate::DayNumberRect(base, cell, day);
            const QRect moon = TDayCellDelegate::OvernightSignRect(cell);
            const QFontMetrics fm(TDayCellDelegate::SignFont(cell));
            for (const QStringList& glyphs : glyphSets) {
                const std::vector<QRect> boxes = TDayCellDelegate::SignRects(base, cell, day, glyphs);
                QCOMPARE(boxes.size(), std::size_t(glyphs.size()));
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    const QRect& b = boxes[i];
                    const QString what = QStringLiteral("%1x%2 %3")
                                             .arg(cell.width())
                                             .arg(cell.height())
                                             .arg(glyphs[qsizetype(i)]);
                    QVERIFY2(QRect(QPoint(0, 0), cell).contains(b), qPrintable(what));
                    // Only horizontal clearance from the day number is required; a box may share
                    // the number's rows.
                    QVERIFY2(b.right() < number.left() || b.left() > number.right(), qPrintable(what));
                    QVERIFY2(!b.intersects(moon), qPrintable(what));
                    for (int strip = 0; strip < 4; ++strip)
                        QVERIFY2(!b.intersects(TDayCellDelegate::TextStrip(cell, strip)), qPrintable(what));
                    // The glyph must be strictly narrower than its box, and the box taller than
                    // cap height plus two pixels.
                    QVERIFY2(fm.horizontalAdvance(glyphs[qsizetype(i)]) < b.width(), qPrintable(what));
                    QVERIFY2(fm.capHeight() + 2 < b.height(), qPrintable(what));
                    for (std::size_t j = 0; j < i; ++j)
                        QVERIFY2(!b.intersects(boxes[j]), qPrintable(what));
                }
                // The first is the one nearest the crescent.
                QVERIFY(boxes.front().left() > number.right());
            }
        }
    }

    // Of the three first-year planned overnights (2 to 4 January 2026), the one missed on the 3rd
    // drops the actual count from 3 to 2 once CountActual is clicked.
    void TheMethodsWindowCountsTheActualTimeOnRequest()
    {
        QCOMPARE(RecordActual(state, Request("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial),
                              kNow),
                 std::string());
        TMethodsReport w(*ctx, *services);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.FirstYearBtn->click();
        QCOMPARE(w.Methods().Of(CareTimePeriod::FirstYear).Overnights, 3);
        w.CountActual->click();
        QCOMPARE(w.Methods().Of(CareTimePeriod::FirstYear).Overnights, 2);
        QVERIFY(w.YearLabel->text().endsWith(QStringLiteral("(actual time as recorded, not the plan)")));
        w.close();
    }
};

QTEST_MAIN(ActualWindowTest)
#include "actual_window_test.moc"
