/*
 * Drives the odd/even/all and monthly bulk pattern dialogs through their named child widgets under
 * Qt Test, using scripted prompt answers and time picks in place of a user. Each test opens a
 * dialog through the registered factory against one shared CalendarState built from January 2025.
 * It then checks captions, generated reason text, day entries, ChangeCount and the recorded
 * prompts. init rebuilds the calendar and calls ResetPatternDialogs before every test, and cleanup
 * closes any modal left open, so tests do not carry state into each other. The last tests run the
 * real time picker and the real main window's menus around the same dialogs.
 */
#include "patterns/monthly_dialog.h"
#include "patterns/odd_even_all_dialog.h"
#include "patterns/register_pattern_dialogs.h"

#include "core/bulk_dialogs.h"
#include "core/preview_hook.h"
#include "core/tbrm_main_calendar.h"
#include "core/user_clock_dialog.h"
#include "platform/qt_time_chooser.h"

#include "support/modal_helper.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace hs;

class PatternDialogsTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    // Members are initialized in declaration order, so state, prompter and times exist before ctx
    // is built from them.
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    // The two lambdas are no-op callbacks; init replaces Refresh so applied changes recount
    // totals.
    AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};

    // The parent is nullptr, so the returned unique_ptr alone owns the dialog. show() rather than
    // exec() keeps the test running, so clicks can be sent right away.
    std::unique_ptr<QDialog> Open(BulkDialog which, bool overnight)
    {
        auto dialog = BulkDialogFactoryFor(which)(ctx, overnight, nullptr);
        dialog->show();
        return dialog;
    }

    // Looks a widget up by objectName; qFatal aborts the whole run, so a renamed control fails
    // loudly instead of dereferencing null.
    template <typename T> static T* Child(QDialog* d, const char* name)
    {
        T* child = d->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    // Rows count from Monday: 0 is Monday, 4 Friday, 6 Sunday. The selection is cleared first, so
    // an empty list means no weekday at all.
    static void SelectWeekdays(QDialog* d, std::initializer_list<int> rows)
    {
        auto* list = Child<QListWidget>(d, "WeekDay");
        list->clearSelection();
        for (int r : rows)
            list->item(r)->setSelected(true);
    }

    // Sets only the edit text of an editable combo, so the dialog must parse what is typed; for
    // example, "march" comes back as "March" after Apply.
    static void SetCombo(QDialog* d, const char* name, const QString& text)
    {
        Child<QComboBox>(d, name)->setEditText(text);
    }

    // Takes a 1-based month, while PositionOf takes a 0-based one: Day(2025, 3, 7) looks up
    // PositionOf(2025, 2, 7). The optional is dereferenced unchecked, so the date must lie inside
    // the built calendar.
    const TDayEntry& Day(int y, int m, int d) const { return state.DayEntryList[*state.PositionOf(y, m - 1, d)]; }

private slots:
    // Registration runs once for the whole run; the per-test reset happens in init.
    void initTestCase() { RegisterPatternDialogs(); }

    void init()
    {
        ResetPatternDialogs();
        // In this calendar January 3, 2025 is the first Friday, which later tests rely on.
        state.BuildCalendar(2025, 0);
        state.OverNiteStrtTime = "06:00PM";
        state.OverNiteEndTime = "08:00AM";
        state.DayVisitStrtTime = "10:00AM";
        state.DayVisitEndTime = "04:00PM";
        state.ChangeCount = 0;
        ctx.Refresh = [this] { state.RecountTotals(); };
        // The members are assigned rather than rebuilt, so ctx keeps working with the same objects
        // it was constructed with.
        prompter = ScriptedPrompter();
        times = ScriptedTimeChooser();
    }

    void cleanup()
    {
        // A modal left open by a failed test would otherwise sit over the next test's dialogs.
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    void twinsHaveTheirCaptionsAndNoNapTexts()
    {
        struct Case
        {
            BulkDialog which;
            bool overnight;
            const char* caption;
            // Selects which ending the NoNapBox text must have, "Overnight Stays." or "Day
            // Visits.".
            bool napOvernight;
        } cases[] = {
            {BulkDialog::OddEvenAll, true, "Select Odd/Even/All Patterns for Overnight Stays", true},
            {BulkDialog::OddEvenAll, false, "Select All/Even/Odd Patterns for Day Visits", false},
            {BulkDialog::Monthly, true, "Monthly Patterns for Overnights", true},
            {BulkDialog::Monthly, false, "Monthly Patterns for Day Visits", false},
        };
        for (const Case& c : cases) {
            auto d = Open(c.which, c.overnight);
            QCOMPARE(d->windowTitle(), QString::fromLatin1(c.caption));
            QCOMPARE(Child<QCheckBox>(d.get(), "NoNapBox")->text().endsWith(
                         c.napOvernight ? QStringLiteral("Overnight Stays.") : QStringLiteral("Day Visits.")),
                     true);
            QCOMPARE(Child<QComboBox>(d.get(), "FirstMonth")->currentText(), QStringLiteral("January"));
            QCOMPARE(Child<QComboBox>(d.get(), "LastDay")->currentText(), QStringLiteral("31"));
            QCOMPARE(Child<QLineEdit>(d.get(), "StrtTime")->text(),
                     c.overnight ? QStringLiteral("06:00PM") : QStringLiteral("10:00AM"));
            QVERIFY(!Child<QPushButton>(d.get(), "UndoBtn")->isEnabled());
            QVERIFY(!Child<QPushButton>(d.get(), "BitBtn3")->isEnabled());
            QVERIFY(!Child<QGroupBox>(d.get(), "SelectFullWeekBeginDay")->isEnabled());
            QVERIFY(Child<QRadioButton>(d.get(), "FirstBox")->isChecked());
            // Setting HS_PATTERN_GRABS to a directory saves a screenshot of each dialog, named
            // after the last part of its class name; "hs::TOddEvenAllON" becomes
            // "TOddEvenAllON.png".
            const QByteArray dir = qgetenv("HS_PATTERN_GRABS");
            if (!dir.isEmpty()) {
                d->resize(d->sizeHint());
                d->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/") +
                               QString::fromLatin1(d->metaObject()->className()).section(QLatin1Char(':'), -1) +
                               QStringLiteral(".png"));
            }
            // Close accepts the dialog, unlike Cancel, which rejects it.
            Child<QPushButton>(d.get(), "CloseBtn")->click();
            QCOMPARE(d->result(), int(QDialog::Accepted));
        }
    }

    // With a previewer in the program, each dialog's Preview button opens it.
    void previewButtonsOpenThePreviewer()
    {
        int previews = 0;
        // PreviewHook returns an assignable hook, which is cleared afterwards so later tests do
        // not call into this lambda's dead locals.
        PreviewHook() = [&previews] { ++previews; };
        for (BulkDialog which : {BulkDialog::OddEvenAll, BulkDialog::Monthly}) {
            auto d = Open(which, true);
            QPushButton* preview = Child<QPushButton>(d.get(), "BitBtn3");
            QVERIFY(preview->isEnabled());
            preview->click();
        }
        PreviewHook() = nullptr;
        QCOMPARE(previews, 2);
    }

    // Preview shows the calendar with the pattern laid on, before Apply; the calendar itself is untouched.
    void previewShowsThePatternBeforeApply()
    {
        std::optional<CalendarState> shown;
        int plain = 0;
        PreviewHook() = [&plain] { ++plain; };
        // Receives the trial copy of the calendar, so the test can compare it with the live state.
        PreviewTrialHook() = [&shown](const CalendarState& trial) { shown = trial; };
        for (BulkDialog which : {BulkDialog::OddEvenAll, BulkDialog::Monthly}) {
            shown.reset();
            auto d = Open(which, true);
            // A marked day in the range is asked about before it is overwritten, as Apply asks.
            state.DayEntryList[*state.PositionOf(2025, 2, 14)].Overnight = true;
            state.DayEntryList[*state.PositionOf(2025, 2, 14)].OvernightReason = "Old";
            SelectWeekdays(d.get(), {4});
            if (which == BulkDialog::OddEvenAll)
                Child<QRadioButton>(d.get(), "ThirdBox")->click();
            SetCombo(d.get(), "FirstMonth", QStringLiteral("March"));
            SetCombo(d.get(), "LastMonth", QStringLiteral("March"));
            SetCombo(d.get(), "LastYear", QStringLiteral("2025"));
            // Answers the overwrite question for the marked March 14 entry.
            prompter.QueueAnswer(BtnYesToAll);
            // Remembers where this preview's prompts begin, so the loop below checks only those.
            const std::size_t before = prompter.records.size();
            Child<QPushButton>(d.get(), "BitBtn3")->click();
            QVERIFY(shown.has_value());
            // The trial has the Fridays of the pattern; the calendar has none of them.
            const std::size_t friday = *state.PositionOf(2025, 2, 7);
            QVERIFY(shown->DayEntryList[friday].Overnight);
            QVERIFY(!state.DayEntryList[friday].Overnight);
            QCOMPARE(state.DayEntryList[*state.PositionOf(2025, 2, 14)].OvernightReason, std::string("Old"));
            QVERIFY(!Child<QPushButton>(d.get(), "UndoBtn")->isEnabled());
            QCOMPARE(state.ChangeCount, 0);
            // The overwrite question was asked; the count of days added was not shown.
            for (std::size_t i = before; i < prompter.records.size(); ++i)
                QVERIFY(prompter.records[i].kind != PromptKind::Information);
            // Unmarks March 14 so the second dialog in the loop starts from the same calendar.
            state.DayEntryList[*state.PositionOf(2025, 2, 14)].Overnight = false;
            state.DayEntryList[*state.PositionOf(2025, 2, 14)].OvernightReason.clear();
            d->reject();
        }
        // Without a weekday the calendar is shown as it is.
        auto d = Open(BulkDialog::OddEvenAll, true);
        // With no weekday selected, Preview falls back to the plain hook instead of building a
        // trial.
        SelectWeekdays(d.get(), {});
        Child<QPushButton>(d.get(), "BitBtn3")->click();
        QCOMPARE(plain, 1);
        PreviewHook() = nullptr;
        PreviewTrialHook() = nullptr;
    }

    void applyUndoAndSaveCloseThroughTheControls()
    {
        auto d = Open(BulkDialog::OddEvenAll, true);
        // Friday, Saturday and Sunday; the default FirstBox gives the "Odd" prefix, and ThirdBox
        // switches it to "All".
        SelectWeekdays(d.get(), {4, 5, 6});
        QCOMPARE(Child<QLineEdit>(d.get(), "Alias")->text(), QStringLiteral("Odd Friday, Saturday, Sunday"));
        Child<QRadioButton>(d.get(), "ThirdBox")->click();
        QCOMPARE(Child<QLineEdit>(d.get(), "Alias")->text(), QStringLiteral("All Friday, Saturday, Sunday"));
        SetCombo(d.get(), "FirstMonth", QStringLiteral("march"));
        SetCombo(d.get(), "LastMonth", QStringLiteral("March"));
        SetCombo(d.get(), "LastYear", QStringLiteral("2025"));
        // The range becomes March 1 to 9, which holds exactly Friday 7, Saturday 8 and Sunday 9;
        // hence "Added 3 days" below.
        SetCombo(d.get(), "LastDay", QStringLiteral("9"));
        // The scripted chooser hands out this answer when the StrtTime field is clicked.
        times.answers = {std::string("05:30PM")};
        QTest::mouseClick(Child<QLineEdit>(d.get(), "StrtTime"), Qt::LeftButton);
        QCOMPARE(Child<QLineEdit>(d.get(), "StrtTime")->text(), QStringLiteral("05:30PM"));
        QCOMPARE(times.labels.back(), std::string("Set Overnight Stay Pickup Time"));

        Child<QPushButton>(d.get(), "ApplyBtn")->click();
        QCOMPARE(prompter.LastText(), std::string("Added 3 days of All Friday, Saturday, Sunday to Calendar."));
        QCOMPARE(Child<QComboBox>(d.get(), "FirstMonth")->currentText(), QStringLiteral("March"));
        QCOMPARE(Day(2025, 3, 7).OvernightStart, std::string("05:30PM"));
        // The end time was not changed, so it keeps the 08:00AM that init set.
        QCOMPARE(Day(2025, 3, 9).OvernightEnd, std::string("08:00AM"));
        QVERIFY(Child<QPushButton>(d.get(), "UndoBtn")->isEnabled());
        QCOMPARE(state.ChangeCount, 1);

        Child<QPushButton>(d.get(), "UndoBtn")->click();
        QVERIFY(!Day(2025, 3, 7).Overnight);
        QVERIFY(!Child<QPushButton>(d.get(), "UndoBtn")->isEnabled());
        QCOMPARE(state.ChangeCount, 0);

        // Applies again before closing, so there is a setting for the next opening to find.
        Child<QPushButton>(d.get(), "ApplyBtn")->click();
        Child<QPushButton>(d.get(), "CloseBtn")->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // Destroys the dialog, so the values checked below must come from what was remembered, not
        // from the same widgets.
        d.reset();

        // The next showing finds the range, times, reason and weekdays of this one.
        auto again = Open(BulkDialog::OddEvenAll, true);
        QCOMPARE(Child<QComboBox>(again.get(), "LastDay")->currentText(), QStringLiteral("9"));
        QCOMPARE(Child<QLineEdit>(again.get(), "StrtTime")->text(), QStringLiteral("05:30PM"));
        QCOMPARE(Child<QLineEdit>(again.get(), "Alias")->text(), QStringLiteral("All Friday, Saturday, Sunday"));
        QVERIFY(Child<QRadioButton>(again.get(), "ThirdBox")->isChecked());
        QCOMPARE(Child<QListWidget>(again.get(), "WeekDay")->selectedItems().size(), 3);
        QVERIFY(!Child<QPushButton>(again.get(), "UndoBtn")->isEnabled());
    }

    void fullWeekGroupFollowsTheSelection()
    {
        auto d = Open(BulkDialog::Monthly, false);
        // Selecting all seven weekdays is what enables the full-week group.
        SelectWeekdays(d.get(), {0, 1, 2, 3, 4, 5, 6});
        auto* group = Child<QGroupBox>(d.get(), "SelectFullWeekBeginDay");
        QVERIFY(group->isEnabled());
        Child<QRadioButton>(d.get(), "LastBox")->click();
        Child<QRadioButton>(d.get(), "WeekBeginsWednesday")->click();
        QCOMPARE(Child<QLineEdit>(d.get(), "Alias")->text(),
                 QStringLiteral("A full week beginning on Last Wednesday  of each month"));
        SelectWeekdays(d.get(), {2});
        QVERIFY(!group->isEnabled());
        QCOMPARE(Child<QLineEdit>(d.get(), "Alias")->text(), QStringLiteral("Last Wednesday of each month"));
    }

    void refusalsFocusTheControlToCorrect()
    {
        auto d = Open(BulkDialog::Monthly, true);
        Child<QPushButton>(d.get(), "ApplyBtn")->click();
        // The first refusal comes from having no weekday selected.
        QCOMPARE(prompter.LastText(), std::string("You must select a day from the Weekday list\n\rbefore you can "
                                                  "apply the days to your calendar."));
        SelectWeekdays(d.get(), {0});
        SetCombo(d.get(), "FirstDay", QStringLiteral("x"));
        // Focus is only reported inside the active window, so the dialog is made active before the
        // refusal tries to focus FirstDay.
        QApplication::setActiveWindow(d.get());
        Child<QPushButton>(d.get(), "ApplyBtn")->click();
        QCOMPARE(prompter.LastText(),
                 std::string("Invalid entry \"x\" found in \"Start On\" day.\n\rPlease correct and try again."));
        // QTRY_VERIFY polls, since focus may arrive only after pending events are processed.
        QTRY_VERIFY(Child<QComboBox>(d.get(), "FirstDay")->hasFocus());
        QCOMPARE(state.ChangeCount, 1);
    }

    // "!" separates the fields of the client file: a typed one is refused and the reason cut before it.
    void reasonRefusesTheExclamationMark()
    {
        auto d = Open(BulkDialog::OddEvenAll, true);
        SelectWeekdays(d.get(), {4});
        auto* alias = Child<QLineEdit>(d.get(), "Alias");
        alias->clear();
        // Keys are sent one by one, so the "!" is refused as it is typed and the rest still
        // arrives.
        QTest::keyClicks(alias, QStringLiteral("Dad!s"));
        QCOMPARE(prompter.LastText(), std::string("Explanation marks are not allowed in a reason."));
        QCOMPARE(alias->text(), QStringLiteral("Dads"));
        Child<QPushButton>(d.get(), "ApplyBtn")->click();
        QCOMPARE(Day(2025, 1, 3).OvernightReason, std::string("Dads"));
    }

    // The real picker window carries the title of the time it sets.
    void timePickerWindowsCarryTheirTitles()
    {
        // Uses the real Qt chooser instead of the scripted one, so the actual TUserClock window
        // opens.
        QtTimeChooser chooser(state, prompter);
        AppContext real{state, prompter, chooser, [] {}, [](std::string_view) {}, &SystemToday, {}, {}};
        for (auto [which, overnight, pickupTitle, dropoffTitle] :
             {std::tuple{BulkDialog::OddEvenAll, true, "Set Overnight Stay Start Time", "Set Overnight Stay Dropoff Time"},
              std::tuple{BulkDialog::Monthly, false, "Set Day Visit Start Time", "Set Day Visit Dropoff Time"}}) {
            auto d = BulkDialogFactoryFor(which)(real, overnight, nullptr);
            d->show();
            QStringList titles;
            for (const char* field : {"StrtTime", "EndTime"}) {
                // The callback runs once the picker is shown modally; rejecting it leaves the
                // field unchanged and returns control to the click.
                WhenModal<TUserClock>([&titles](TUserClock* clock) {
                    titles << clock->windowTitle();
                    clock->reject();
                });
                QTest::mouseClick(Child<QLineEdit>(d.get(), field), Qt::LeftButton);
            }
            QCOMPARE(titles, QStringList({QString::fromLatin1(pickupTitle), QString::fromLatin1(dropoffTitle)}));
        }
        // Other callers of the shared picker find its own title again.
        int pickers = 0;
        // Scans all top-level widgets because the picker is not owned by either dialog.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* clock = qobject_cast<TUserClock*>(w)) {
                QCOMPARE(clock->windowTitle(), QStringLiteral("Enter Time"));
                ++pickers;
            }
        }
        QVERIFY(pickers > 0);
    }

    // Picking 31 and then February, a 28-day month in 2025, must shrink the day list and pull the
    // day down to 28.
    void monthChangeClampsTheDay()
    {
        auto d = Open(BulkDialog::OddEvenAll, false);
        SetCombo(d.get(), "FirstDay", QStringLiteral("31"));
        SetCombo(d.get(), "FirstMonth", QStringLiteral("February"));
        auto* day = Child<QComboBox>(d.get(), "FirstDay");
        QCOMPARE(day->count(), 28);
        QCOMPARE(day->currentText(), QStringLiteral("28"));
    }

    // The main window's protocol around the dialog: Cancel after an Apply puts the calendar back.
    void cancelAfterApplyUnderTheBulkProtocol()
    {
        const DayList original = state.DayEntryList;
        auto d = BulkDialogFactoryFor(BulkDialog::OddEvenAll)(ctx, false, nullptr);
        // Snapshot and zeroed ChangeCount mirror what the main window does before it opens a bulk
        // dialog.
        state.TakeCancelSnapshot();
        state.ChangeCount = 0;
        QDialog* raw = d.get();
        // exec() blocks, so the scripted clicks are queued to run inside its event loop.
        QTimer::singleShot(0, raw, [this, raw] {
            SelectWeekdays(raw, {2});
            Child<QRadioButton>(raw, "ThirdBox")->click();
            Child<QPushButton>(raw, "ApplyBtn")->click();
            // The close box asks first; No keeps the dialog open.
            prompter.QueueAnswer(BtnNo);
            raw->close();
            QVERIFY(raw->isVisible());
            prompter.QueueAnswer(BtnYes);
            Child<QPushButton>(raw, "CancelBtn")->click();
        });
        const int result = d->exec();
        QCOMPARE(result, int(QDialog::Rejected));
        // The dialog itself leaves the applied days in place on Cancel; only the snapshot restore
        // below undoes them.
        QVERIFY(state.DayEntryList != original);
        QCOMPARE(state.ChangeCount, 0);
        // Index 1 is the close question, which comes right after the report that Apply produced.
        QCOMPARE(prompter.Texts()[1], std::string("Closing now will cause all changes to be lost!\n\rClose anyway?"));
        state.RestoreCancelSnapshot();
        QCOMPARE(state.DayEntryList, original);
    }

    // The real main window opens the dialogs from its menus and keeps or rolls back what they did.
    void mainWindowMenusRunTheDialogs()
    {
        MainWindowHooks hooks;
        TBRMMainCalendar window(ctx, hooks);
        // The window starts without a calendar; build it as the Start button would.
        init();
        window.EnterCalendarState();
        window.show();
        // Cleared so the check after the menu action shows that the dialog's Apply set it.
        state.FileChanged = false;
        auto menuAction = [&window](const char* menu, const QString& text) -> QAction* {
            for (QAction* a : window.findChild<QMenu*>(QString::fromLatin1(menu))->actions()) {
                if (a->text() == text)
                    return a;
            }
            // qFatal does not return, so no return statement is needed after it.
            qFatal("no action");
        };

        // Registered before trigger(), because trigger() opens the dialog modally and blocks until
        // it closes.
        WhenModal<TOddEvenAllON>([this](TOddEvenAllON* d) {
            SelectWeekdays(d, {4});
            Child<QRadioButton>(d, "ThirdBox")->click();
            Child<QPushButton>(d, "ApplyBtn")->click();
            Child<QPushButton>(d, "CloseBtn")->click();
        });
        menuAction("OvernightListsMenu", QStringLiteral("Apply/Remove Odd/Even/All Patterns (Days or Weeks)"))->trigger();
        QVERIFY(Day(2025, 1, 3).Overnight);
        QCOMPARE(Day(2025, 1, 3).OvernightReason, std::string("All Friday"));
        QVERIFY(state.FileChanged);
        QVERIFY(state.HourlyReportStale);
        QVERIFY(state.OverniteReasons.ContainsExact("All Friday"));

        const DayList before = state.DayEntryList;
        // The day-visit monthly dialog applies and then cancels; the main window must roll the
        // calendar back.
        WhenModal<TDaysPerMonth>([this](TDaysPerMonth* d) {
            SelectWeekdays(d, {0});
            Child<QPushButton>(d, "ApplyBtn")->click();
            prompter.QueueAnswer(BtnYes);
            Child<QPushButton>(d, "CancelBtn")->click();
        });
        menuAction("DayVisitListsMenu", QStringLiteral("Apply/Remove Monthly Patterns"))->trigger();
        const std::vector<std::string> texts = prompter.Texts();
        QVERIFY(texts.size() >= 2);
        // The last prompt is the Cancel question, so the Apply report is second from the end.
        QCOMPARE(texts[texts.size() - 2],
                 std::string("Added 24 days of First Monday of each month to Calendar."));
        QCOMPARE(state.DayEntryList, before);
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in order; the .moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(PatternDialogsTest)
#include "pattern_dialogs_test.moc"
