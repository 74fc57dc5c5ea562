/*
 * Qt widget tests for the three holiday dialogs: US (TSRHolidays), UK (TUnitedKingdom) and Canada
 * (TCanadianHolidays). Each test builds a calendar and opens a dialog through RunUnderProtocol.
 * That helper copies the main window's snapshot-and-restore handling around exec() and runs a
 * script from a zero-delay timer inside the dialog's event loop. The scripts find controls by
 * object name, click them, and read back control state and calendar days. Prompt answers and
 * picked times come from scripted queues, so each must be queued before the click that uses it.
 */
#include "holidays/holiday_dialogs.h"
#include "holidays/register_holiday_dialogs.h"

#include "core/bulk_dialogs.h"
#include "core/main_window_hooks.h"
#include "core/preview_hook.h"
#include "core/tbrm_main_calendar.h"

#include "support/modal_helper.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace hs;

class HolidayDialogsTest : public QObject
{
    Q_OBJECT

private:
    CalendarState state;
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};

    // Replaces the whole state and clears the prompt and time records and answers, so leftovers
    // from an earlier test cannot feed this one. The zero-based month also indexes MonthNames for
    // the start-month text.
    void Build(int year, int month)
    {
        state = CalendarState{};
        state.BuildCalendar(year, month);
        state.StartMonthText = std::string(MonthNames[static_cast<std::size_t>(month)]);
        prompter.records.clear();
        times.labels.clear();
        times.answers.clear();
    }
    TDayEntry& Day(int year, int month0, int day) { return state.DayEntryList[*state.PositionOf(year, month0, day)]; }

    // Looks up a child by object name. qFatal stops the whole run when the name is absent, so
    // renaming a control in a dialog breaks these tests at once.
    template <typename T>
    static T* Find(QWidget* w, const char* name)
    {
        T* child = w->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no control %s", name);
        return child;
    }

    // The main window's bulk dialog protocol around one dialog run, with `script` driving it.
    int RunUnderProtocol(QDialog& dialog, std::function<void()> script)
    {
        // The snapshot and the zeroed ChangeCount let the code after exec() tell a cancel from a
        // save, and whether anything changed.
        state.TakeCancelSnapshot();
        state.ChangeCount = 0;
        // A failed check inside the script must not leave the dialog waiting.
        QTimer::singleShot(0, &dialog, [&dialog, script] {
            script();
            if (dialog.isVisible())
                dialog.done(-1);
        });
        const int result = dialog.exec();
        // A rejected run restores the snapshot and recounts the totals. An accepted run with
        // changes marks the hourly report stale and the file changed.
        if (result == QDialog::Rejected) {
            state.RestoreCancelSnapshot();
            state.RecountTotals();
        } else if (state.ChangeCount > 0) {
            state.HourlyReportStale = true;
            state.FileChanged = true;
        }
        return result;
    }

private slots:
    // Closes any modal widget left open by a failed test, so the next test does not start behind
    // it.
    void cleanup()
    {
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    void opensWithTheCalendarsStateAndAppliesTicks()
    {
        Build(2025, 0);
        TDayEntry& x = Day(2025, 11, 25);
        x.Overnight = true;
        x.OvernightReason = "NN-Christmas Day";
        x.OvernightStart = "05:00PM";
        x.OvernightEnd = "10:00AM";
        state.HourlyReportStale = false;

        // True opens the overnight variant, and the checks below show that its controls start from
        // the calendar's existing Christmas mark.
        TSRHolidays dialog(ctx, true);
        const int result = RunUnderProtocol(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Add/Remove OverNight Holidays"));
            auto* tabs = Find<QTabWidget>(&dialog, "PageControl1");
            QCOMPARE(tabs->tabText(0), QStringLiteral("Begins January 2025"));
            QCOMPARE(Find<QLabel>(&dialog, "SelectedYear")->text(), QStringLiteral("First Year Begins in January 2025"));
            auto* xmas = Find<QCheckBox>(&dialog, "ChristmasDay");
            QVERIFY(xmas->isChecked());
            QCOMPARE(Find<QLineEdit>(&dialog, "ChristmasStrt")->text(), QStringLiteral("05:00PM"));
            QVERIFY(Find<QCheckBox>(&dialog, "ChristmasNoNap")->isChecked());
            QCOMPARE(xmas->toolTip(), QStringLiteral("December 25th"));
            // The button started disabled here is BitBtn1, the one the preview test clicks.
            QVERIFY(!Find<QPushButton>(&dialog, "BitBtn1")->isEnabled());

            // Tick Independence Day, give it a pickup time, apply.
            auto* july = Find<QCheckBox>(&dialog, "IndependenceDay");
            auto* julyNoNap = Find<QCheckBox>(&dialog, "IndependenceNoNap");
            // A row's no-nap box is disabled until the row is ticked.
            QVERIFY(!julyNoNap->isEnabled());
            july->click();
            QVERIFY(july->isChecked());
            QVERIFY(julyNoNap->isEnabled());
            times.answers.push_back(std::string("06:00PM"));
            // Clicking the time box opens the scripted chooser, which uses the queued "06:00PM".
            // BitBtn2 then applies and CloseBtn ends with Accepted.
            QTest::mouseClick(Find<QLineEdit>(&dialog, "IndependenceStrt"), Qt::LeftButton);
            QCOMPARE(Find<QLineEdit>(&dialog, "IndependenceStrt")->text(), QStringLiteral("06:00PM"));
            QTest::mouseClick(Find<QPushButton>(&dialog, "BitBtn2"), Qt::LeftButton);
            QTest::mouseClick(Find<QPushButton>(&dialog, "CloseBtn"), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(times.labels.back(), std::string("Set Start Time for Independence Day"));
        const TDayEntry& july = Day(2025, 6, 4);
        QVERIFY(july.Overnight);
        QCOMPARE(july.OvernightReason, std::string("Independence Day"));
        QCOMPARE(july.OvernightStart, std::string("06:00PM"));
        // Christmas stayed ticked with no-nap, so its "NN-" reason comes back unchanged.
        QCOMPARE(x.OvernightReason, std::string("NN-Christmas Day"));
        QVERIFY(state.HourlyReportStale);
        QVERIFY(state.FileChanged);
        QVERIFY(prompter.records.empty());
    }

    // Preview shows the calendar as Apply would leave it; the calendar itself waits for Apply.
    void previewShowsTheHolidaysBeforeApply()
    {
        Build(2025, 0);
        std::optional<CalendarState> shown;
        // Both hooks are global. They are replaced here and reset to nullptr at the end, so other
        // tests do not capture previews.
        PreviewHook() = [] {};
        PreviewTrialHook() = [&shown](const CalendarState& trial) { shown = trial; };
        TSRHolidays dialog(ctx, true);
        RunUnderProtocol(dialog, [&] {
            Find<QCheckBox>(&dialog, "IndependenceDay")->click();
            Find<QPushButton>(&dialog, "BitBtn1")->click();
            QVERIFY(shown.has_value());
            QCOMPARE(shown->DayEntryList[*state.PositionOf(2025, 6, 4)].OvernightReason, std::string("Independence Day"));
            // Preview shows a trial copy only: the real day, ChangeCount and the tick are all left
            // as they were until BitBtn2 applies.
            QVERIFY(!Day(2025, 6, 4).Overnight);
            QCOMPARE(state.ChangeCount, 0);
            QVERIFY(Find<QCheckBox>(&dialog, "IndependenceDay")->isChecked());
            // Apply afterwards marks the day as the preview showed it.
            QTest::mouseClick(Find<QPushButton>(&dialog, "BitBtn2"), Qt::LeftButton);
            QCOMPARE(Day(2025, 6, 4).OvernightReason, std::string("Independence Day"));
            QTest::mouseClick(Find<QPushButton>(&dialog, "CloseBtn"), Qt::LeftButton);
        });
        PreviewHook() = nullptr;
        PreviewTrialHook() = nullptr;
    }

    void cancelAfterTwoAppliesRestoresTheCalendar()
    {
        Build(2025, 0);
        const DayList before = state.DayEntryList;
        TCanadianHolidays dialog(ctx, false);
        // The Yes for the cancel warning is queued up front because the warning is asked inside
        // the script, within exec().
        prompter.QueueAnswer(BtnYes); // the cancel warning
        const int result = RunUnderProtocol(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Add/Remove Day Visit Holidays"));
            Find<QCheckBox>(&dialog, "CanadaDayCa")->click();
            QTest::mouseClick(Find<QPushButton>(&dialog, "ApplyClose"), Qt::LeftButton);
            QVERIFY(Day(2025, 6, 1).DayVisit);
            // Second year, another holiday.
            Find<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(1);
            QCOMPARE(Find<QLabel>(&dialog, "SelectedYear")->text(),
                     QStringLiteral("Second Year Begins in January of 2026"));
            QVERIFY(!Find<QCheckBox>(&dialog, "CanadaDayCa")->isChecked());
            Find<QCheckBox>(&dialog, "BoxingDayCa")->click();
            QTest::mouseClick(Find<QPushButton>(&dialog, "ApplyClose"), Qt::LeftButton);
            QVERIFY(Day(2026, 11, 26).DayVisit);
            QTest::mouseClick(Find<QPushButton>(&dialog, "CancelBtn"), Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(prompter.LastText(),
                 std::string("Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?"));
        // Cancel restores the day list from the snapshot, but the reason list keeps "Canada Day
        // (Ca.)", as asserted.
        QVERIFY(state.DayEntryList == before);
        QVERIFY(state.DayVisitReasons.ContainsExact("Canada Day (Ca.)"));
    }

    void closeBoxKeepsTheDialogOpenOnNo()
    {
        Build(2002, 0);
        TUnitedKingdom dialog(ctx, true);
        bool stillOpen = false;
        bool jubileeSecondYear = true;
        const int result = RunUnderProtocol(dialog, [&] {
            // The jubilee box shows on the 2002 tab and is hidden on the 2003 tab.
            QVERIFY(Find<QCheckBox>(&dialog, "QueenElizabethIIsGoldenJubilee")->isVisible());
            Find<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(1);
            jubileeSecondYear = Find<QCheckBox>(&dialog, "QueenElizabethIIsGoldenJubilee")->isVisible();
            Find<QTabWidget>(&dialog, "PageControl1")->setCurrentIndex(0);
            Find<QCheckBox>(&dialog, "BoxingDayUK")->click();
            QTest::mouseClick(Find<QPushButton>(&dialog, "ApplyClose"), Qt::LeftButton);
            prompter.records.clear();
            prompter.QueueAnswer(BtnNo);
            // The first close is answered No: the dialog stays visible and the Save/Close hint
            // follows the question (Texts().at(1)). The second close, answered Yes, ends the run
            // Rejected, so Boxing Day 2002 is rolled back.
            dialog.close();
            stillOpen = dialog.isVisible();
            prompter.QueueAnswer(BtnYes);
            dialog.close();
        });
        QVERIFY(!jubileeSecondYear);
        QVERIFY(stillOpen);
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(prompter.Texts().at(1), std::string("Please use the \"Save/Close\" button\n\rto save your changes and close."));
        QVERIFY(!Day(2002, 11, 26).Overnight);
    }

    void dayVisitTimeErrorBlocksApplyAndFocusesThePickup()
    {
        Build(2025, 0);
        TSRHolidays dialog(ctx, false);
        QWidget* focused = nullptr;
        RunUnderProtocol(dialog, [&] {
            // An unticked row's time box does not open the picker.
            QTest::mouseClick(Find<QLineEdit>(&dialog, "FlagStrt"), Qt::LeftButton);
            QVERIFY(times.labels.empty());
            Find<QCheckBox>(&dialog, "FlagDay")->click();
            times.answers.push_back(std::string("10:00AM"));
            QTest::mouseClick(Find<QLineEdit>(&dialog, "FlagStrt"), Qt::LeftButton);
            // With a pickup and no drop-off, Apply raises one error, moves the focus to FlagStrt
            // and leaves 14 June unmarked.
            Find<QPushButton>(&dialog, "BitBtn2")->click();
            focused = QApplication::focusWidget();
            QVERIFY(!Day(2025, 5, 14).DayVisit);
            // With a drop-off time the same Apply goes through.
            times.answers.push_back(std::string("04:00PM"));
            QTest::mouseClick(Find<QLineEdit>(&dialog, "FlagEnd"), Qt::LeftButton);
            Find<QPushButton>(&dialog, "BitBtn2")->click();
            QVERIFY(Day(2025, 5, 14).DayVisit);
            QVERIFY(Find<QCheckBox>(&dialog, "FlagDay")->isChecked());
            QTest::mouseClick(Find<QPushButton>(&dialog, "CloseBtn"), Qt::LeftButton);
        });
        QCOMPARE(prompter.records.size(), size_t(1));
        // 38 characters is the length of the heading line "Error in times for holiday Flag Day!"
        // plus "\n\r".
        QCOMPARE(prompter.records[0].text.substr(0, 38), std::string("Error in times for holiday Flag Day!\n\r"));
        QCOMPARE(focused, static_cast<QWidget*>(dialog.findChild<QLineEdit*>(QStringLiteral("FlagStrt"))));
        QCOMPARE(Day(2025, 5, 14).DayVisitEnd, std::string("04:00PM"));
    }

    // Tabbing onto Apply reports a day-visit time error at once and sends the focus to that row's pickup.
    void tabbingOntoApplyChecksTheTimes()
    {
        Build(2025, 0);
        TCanadianHolidays dialog(ctx, false);
        QWidget* focused = nullptr;
        RunUnderProtocol(dialog, [&] {
            // The window must be active for focus changes to take effect, so this waits until it
            // is.
            QApplication::setActiveWindow(&dialog);
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            Find<QCheckBox>(&dialog, "CanadaDayCa")->click();
            times.answers.push_back(std::string("05:00PM"));
            QTest::mouseClick(Find<QLineEdit>(&dialog, "CanadaDayCaEnd"), Qt::LeftButton);
            // Giving Apply the focus with TabFocusReason imitates tabbing onto it. QTRY_COMPARE
            // polls because the check runs from the focus event. Only a drop-off was set, so the
            // error points at the pickup box.
            Find<QPushButton>(&dialog, "ApplyClose")->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(prompter.records.size(), size_t(1));
            focused = QApplication::focusWidget();
            // done(Rejected) ends the run directly, without the cancel warning.
            dialog.done(QDialog::Rejected);
        });
        QCOMPARE(prompter.records[0].text.substr(0, 48),
                 std::string("Error in times for holiday Canada Day (Ca.)!\n\rIf"));
        QCOMPARE(focused, static_cast<QWidget*>(dialog.findChild<QLineEdit*>(QStringLiteral("CanadaDayCaStrt"))));
        QVERIFY(!Day(2025, 6, 1).DayVisit);
    }

    void registeredFactoriesOpenTheThreeDialogs()
    {
        Build(2025, 0);
        // After registration, each factory produces a dialog that is a HolidayDialog; false and
        // nullptr are passed as its second and third arguments.
        RegisterHolidayDialogs();
        for (BulkDialog which : {BulkDialog::USHolidays, BulkDialog::UKHolidays, BulkDialog::CanadianHolidays}) {
            auto factory = BulkDialogFactoryFor(which);
            QVERIFY(factory);
            auto dialog = factory(ctx, false, nullptr);
            QVERIFY(dialog);
            QVERIFY(dynamic_cast<HolidayDialog*>(dialog.get()));
        }
    }

    // The real main window opens the dialogs from both "Lists" menus for their own target and keeps or
    // rolls back what they did.
    void mainWindowMenusOpenTheDialogsForTheirTarget()
    {
        RegisterHolidayDialogs();
        MainWindowHooks hooks;
        TBRMMainCalendar window(ctx, hooks);
        // The window starts without a calendar; build it as the Start button would.
        Build(2025, 0);
        state.DayVisitStrtTime = "10:00AM";
        state.DayVisitEndTime = "04:00PM";
        window.EnterCalendarState();
        window.show();
        state.FileChanged = false;
        state.HourlyReportStale = false;
        // Finds the "Apply/Remove a Holiday" submenu inside the named Lists menu and returns its
        // entry with the given text. It stops the run with qFatal if either is missing.
        auto holidayAction = [&window](const char* listsMenu, const QString& text) -> QAction* {
            for (QAction* a : window.findChild<QMenu*>(QString::fromLatin1(listsMenu))->actions()) {
                if (a->menu() && a->text() == QStringLiteral("Apply/Remove a Holiday")) {
                    for (QAction* entry : a->menu()->actions()) {
                        if (entry->text() == text)
                            return entry;
                    }
                }
            }
            qFatal("no holiday entry");
        };

        QString title;
        QString flagPickup;
        // The script is set up before the action is triggered, and it applies Flag Day and closes
        // the dialog.
        WhenModal<TSRHolidays>([&](TSRHolidays* d) {
            title = d->windowTitle();
            flagPickup = Find<QLineEdit>(d, "FlagStrt")->text();
            Find<QCheckBox>(d, "FlagDay")->click();
            Find<QPushButton>(d, "BitBtn2")->click();
            Find<QPushButton>(d, "CloseBtn")->click();
        });
        holidayAction("DayVisitListsMenu", QStringLiteral("U. S. Holidays"))->trigger();
        QCOMPARE(title, QStringLiteral("Add/Remove Day Visit Holidays"));
        QCOMPARE(flagPickup, QStringLiteral("10:00AM"));
        const TDayEntry& flag = Day(2025, 5, 14);
        QVERIFY(flag.DayVisit);
        QVERIFY(!flag.Overnight);
        QCOMPARE(flag.DayVisitReason, std::string("Flag Day"));
        QCOMPARE(flag.DayVisitEnd, std::string("04:00PM"));
        QVERIFY(state.FileChanged);
        QVERIFY(state.HourlyReportStale);

        const DayList before = state.DayEntryList;
        // The UK entry in the overnight menu opens the overnight dialog. Applying then cancelling
        // with Yes leaves the day list as before and no modal widget open.
        WhenModal<TUnitedKingdom>([&](TUnitedKingdom* d) {
            title = d->windowTitle();
            Find<QCheckBox>(d, "BoxingDayUK")->click();
            Find<QPushButton>(d, "ApplyClose")->click();
            prompter.QueueAnswer(BtnYes);
            Find<QPushButton>(d, "CancelBtn")->click();
        });
        holidayAction("OvernightListsMenu", QStringLiteral("United Kingdom Holidays"))->trigger();
        QCOMPARE(title, QStringLiteral("Add/Remove OverNight Holidays"));
        QVERIFY(state.DayEntryList == before);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Saves the three dialogs as images for a look at their layout.
    void grabImages()
    {
        Build(2025, 0);
        // Christmas is marked first so the images include a ticked row with its times.
        Day(2025, 11, 25).Overnight = true;
        Day(2025, 11, 25).OvernightReason = "Christmas Day";
        Day(2025, 11, 25).OvernightStart = "07:00PM";
        Day(2025, 11, 25).OvernightEnd = "08:00AM";
        const QString dir = qEnvironmentVariable("HS_GRAB_DIR");
        // The test is skipped unless HS_GRAB_DIR names a directory. Each dialog is shown without
        // exec(), grabbed after pending events are processed, then hidden.
        if (dir.isEmpty())
            QSKIP("set HS_GRAB_DIR to save images");
        TSRHolidays us(ctx, true);
        TUnitedKingdom uk(ctx, true);
        TCanadianHolidays ca(ctx, true);
        const std::pair<QDialog*, const char*> all[] = {{&us, "us"}, {&uk, "uk"}, {&ca, "ca"}};
        for (auto [d, name] : all) {
            d->show();
            QApplication::processEvents();
            QVERIFY(d->grab().save(dir + QStringLiteral("/holidays_%1.png").arg(QLatin1String(name))));
            d->hide();
        }
    }
};

QTEST_MAIN(HolidayDialogsTest)
#include "holiday_dialogs_test.moc"
