/*
 * GUI tests that drive the real main window through QtTest, with mouse clicks, key presses,
 * accessibility queries and screen grabs. Before each test, init builds a fresh CalendarState, a
 * scripted prompter and time chooser, an AppContext whose Today is fixed, and hooks that count
 * their calls. It then shows the window. cleanup closes any leftover dialogs and drops the window.
 * Helpers find widgets by object name and map a day of the shown month to its grid cell and points
 * within it. The one-day dialog is answered by a WhenModal handler set up before the click that
 * opens it. Assertions read both the widgets and the shared state.
 */
#include "core/bulk_dialogs.h"
#include "core/set_aon_day_dialog.h"
#include "core/tbrm_main_calendar.h"
#include "support/modal_helper.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace hs;

class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // The context built in init holds state, prompter and times by reference, so those three must
    // exist before it and be kept while it is in use.
    std::unique_ptr<CalendarState> state;
    std::unique_ptr<ScriptedPrompter> prompter;
    std::unique_ptr<ScriptedTimeChooser> times;
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<MainWindowHooks> hooks;
    // The window is built from the context and hooks, and cleanup drops it before init replaces
    // them.
    std::unique_ptr<TBRMMainCalendar> window;
    // Counts calls of hooks->AfterStart, so a test can tell whether Start went all the way
    // through.
    int afterStartCalls = 0;

    // Looks a child widget up by object name. A missing name ends the whole run with qFatal rather
    // than handing a null pointer to the test.
    template <typename T> T* Child(const char* name)
    {
        T* w = window->findChild<T*>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    // Returns the first action whose text matches exactly, mnemonic '&' included (as in
    // "P&references"). qFatal ends the run if none matches.
    QAction* Action(const QString& text)
    {
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->text() == text)
                return a;
        }
        qFatal("no action %s", qPrintable(text));
    }
    TMonthGrid* Grid() { return Child<TMonthGrid>("MonthGrid"); }
    // The number (1..42) of the cell that shows `day` of the shown month.
    int CellOfDay(int day)
    {
        // A cell number of 0 means the day is not in the shown month.
        if (const int cell = Grid()->Model()->CellOfDay(day))
            return cell;
        qFatal("no cell for day %d", day);
    }
    QModelIndex IndexOfDay(int day) { return Grid()->Model()->IndexOfCell(CellOfDay(day)); }
    QVariant CellData(int day, int role) { return IndexOfDay(day).data(role); }
    QString CellText(int day, int role) { return CellData(day, role).toString(); }
    QColor CellColour(int day) { return CellData(day, Qt::BackgroundRole).value<QColor>(); }
    // A point of the day's cell in the grid's viewport: its centre, or the middle of one of its text strips.
    QPoint PointOfDay(int day, int strip = -1)
    {
        const QRect r = Grid()->visualRect(IndexOfDay(day));
        // The strip's rectangle is relative to the cell, so it is moved by the cell's top-left
        // corner into viewport coordinates.
        return strip < 0 ? r.center() : r.topLeft() + TDayCellDelegate::TextStrip(r.size(), strip).center();
    }
    void ClickDay(int day, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}, int strip = -1)
    {
        // Clicks go to the viewport, because that is where an item view takes its mouse events.
        QTest::mouseClick(Grid()->viewport(), button, mods, PointOfDay(day, strip));
    }
    // The colour the grid shows at the middle of the day's visit bar.
    QColor BarPixel(int day)
    {
        const QRect r = Grid()->visualRect(IndexOfDay(day));
        const QImage shot = Grid()->viewport()->grab().toImage();
        const QPoint at = r.topLeft() + TDayCellDelegate::VisitBarRect(r.size()).center();
        // The grab is in device pixels, so the logical point is scaled. At a ratio of 2, the point
        // (10, 10) reads pixel (20, 20).
        return shot.pixelColor(at * shot.devicePixelRatio());
    }
    void Start(const QString& name, const QString& year, const QString& month)
    {
        auto* nameBox = Child<QLineEdit>("ClientName");
        // The box is cleared and then typed into, so its text and any handlers that react to
        // typing see only the new name.
        nameBox->clear();
        QTest::keyClicks(nameBox, name);
        Child<QComboBox>("UserYear")->setCurrentText(year);
        Child<QComboBox>("SelUserMonth")->setCurrentText(month);
        QTest::mouseClick(Child<QPushButton>("StartBtn"), Qt::LeftButton);
    }
    // Left click on a day; the one-day dialog answers with `reason` (and the times it shows).
    void MarkDay(int day, const QString& reason)
    {
        // The handler is registered before the click, so it is ready when the dialog opens. It
        // sets the reason and presses OK.
        WhenModal<TSetAONDay>([reason](TSetAONDay* d) {
            d->findChild<QComboBox*>(QStringLiteral("EditReason"))->setEditText(reason);
            d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        ClickDay(day);
    }
    QString Counter(const char* name) { return Child<QLabel>(name)->text(); }
    void Grab(const char* file)
    {
        // Screenshots are saved only when HS_GRAB_DIR is set. Otherwise Grab does nothing.
        const QByteArray dir = qgetenv("HS_GRAB_DIR");
        if (!dir.isEmpty())
            window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QLatin1String(file)));
    }

private slots:
    void init()
    {
        state = std::make_unique<CalendarState>();
        prompter = std::make_unique<ScriptedPrompter>();
        times = std::make_unique<ScriptedTimeChooser>();
        // The context refers to the objects just made. The folders stay empty, and no test here
        // reads or writes files.
        ctx = std::make_unique<AppContext>(AppContext{.state = *state,
                                                      .prompter = *prompter,
                                                      .times = *times,
                                                      .ProgramFolder = {},
                                                      .ClientFolder = {}});
        // A fixed today of 15 June 2025 makes the year box default to 2025 and fixes its range
        // (see beforeStart).
        ctx->Today = [] { return SimpleDate{2025, 6, 15}; };
        hooks = std::make_unique<MainWindowHooks>();
        afterStartCalls = 0;
        hooks->AfterStart = [this] { ++afterStartCalls; };
        window = std::make_unique<TBRMMainCalendar>(*ctx, *hooks);
        window->show();
        window->activateWindow();
        // Later clicks and grabs need the window on screen, so a test fails here if it never
        // appears.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Leaving a box needs an active window; without a window manager activation may not come.
        (void)QTest::qWaitForWindowActive(window.get(), 1000);
    }
    void cleanup()
    {
        // Dialogs left open by a failed test are closed first, so they cannot block the next test
        // or outlive the window.
        CloseLeftoverModals();
        window.reset();
    }

    void beforeStart()
    {
        auto* year = Child<QComboBox>("UserYear");
        // The year box lists five years either side of today's 2025: 2020 to 2030, 11 entries.
        QCOMPARE(year->count(), 11);
        QCOMPARE(year->itemText(0), QStringLiteral("2020"));
        QCOMPARE(year->itemText(10), QStringLiteral("2030"));
        QCOMPARE(year->currentText(), QStringLiteral("2025"));
        QVERIFY(!Child<QPushButton>("NextMonthBtn")->isEnabled());
        QVERIFY(!Child<QGroupBox>("GroupBox3")->isVisible());
        QVERIFY(!Action(QStringLiteral("Save"))->isEnabled());
        // "[*]" is Qt's placeholder for the modified mark in a window title. The file name part is
        // empty until a calendar exists.
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=[*]"));
        // Without titles of their own the totals are headed by the default titles, whole.
        for (const auto& [name, text] : {std::pair{"NonCustHeading", "Non-Custodial"}, std::pair{"CustHeading", "Custodial"}}) {
            auto* heading = Child<QLabel>(name);
            QCOMPARE(heading->text(), QLatin1String(text));
            QVERIFY(heading->width() >= heading->sizeHint().width());
        }

        // The counters need a calendar.
        QTest::mouseClick(Child<QRadioButton>("FirstYear"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(prompter->LastText()),
                 QStringLiteral(
                     "You must create a calendar before showing it's counters.\n\r(Enter a Client Name, "
                     "Beginning Year and Month and click Start)"));
        // The refused click leaves the choice on BothYears.
        QVERIFY(Child<QRadioButton>("BothYears")->isChecked());
    }

    // Each bad input is tried in turn: no name, a year below range, an unknown month. Each one
    // only prompts. No calendar is made, Start stays enabled and AfterStart is never called.
    void startRefusesBadInput()
    {
        Start(QString(), QStringLiteral("2024"), QStringLiteral("March"));
        QCOMPARE(QString::fromStdString(prompter->LastText()),
                 QStringLiteral("A Client Name is a required entry."));
        Start(QStringLiteral("Smith"), QStringLiteral("999"), QStringLiteral("March"));
        QCOMPARE(QString::fromStdString(prompter->LastText()),
                 QStringLiteral("The Calendar year must be greater than 1000\n\rand less than 3000"));
        Start(QStringLiteral("Smith"), QStringLiteral("2024"), QStringLiteral("Smarch"));
        QCOMPARE(QString::fromStdString(prompter->LastText()),
                 QStringLiteral("Please select a valid start month."));
        QVERIFY(!state->HasCalendar());
        QVERIFY(Child<QPushButton>("StartBtn")->isEnabled());
        QCOMPARE(afterStartCalls, 0);
    }

    void startBuildsTheCalendar()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2024"), QStringLiteral("March"));
        QVERIFY(state->HasCalendar());
        QCOMPARE(afterStartCalls, 1);
        // The title takes the client name with ".cdb" added as the file name.
        QCOMPARE(window->windowTitle(), QStringLiteral("Calendar File=Smith.cdb[*]"));
        QVERIFY(!Child<QPushButton>("StartBtn")->isEnabled());
        QVERIFY(!Child<QComboBox>("UserYear")->isEnabled());
        QVERIFY(Child<QPushButton>("NextMonthBtn")->isEnabled());
        QVERIFY(Child<QGroupBox>("OverNightsPanel")->isVisible());
        QVERIFY(!Child<QGroupBox>("DayVisitsPanel")->isVisible());
        QVERIFY(Action(QStringLiteral("Save"))->isEnabled());
        // The 24 month buttons run from the start month: Mon01 is March 2024 and Mon13 is March
        // 2025. The shown month's button is drawn dark red (128, 0, 0).
        QCOMPARE(Child<QLabel>("Mon01")->text(), QStringLiteral("2024  March"));
        QCOMPARE(Child<QLabel>("Mon13")->text(), QStringLiteral("2025  March"));
        QCOMPARE(Child<QLabel>("MonthYearLbl")->text(), QStringLiteral("March    2024"));
        QCOMPARE(Child<QLabel>("Mon01")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        // March 1, 2024 is a Friday.
        QCOMPARE(CellOfDay(1), 6);
        // With no marks, every night is custodial. March 2024 to February 2025 has 365 nights, and
        // so does March 2025 to February 2026, giving 730.
        QCOMPARE(Counter("CustodialOvernightsCount"), QStringLiteral("730"));
    }

    void markModifyRemoveRestore()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        // Default times are set in the state before marking, so the new overnight takes them. They
        // show in the cell as "start - end >".
        state->OverNiteStrtTime = "07:00PM";
        state->OverNiteEndTime = "08:00AM";
        MarkDay(10, QStringLiteral("Weekend"));
        QCOMPARE(CellText(10, TMonthGridModel::OvernightReasonRole), QStringLiteral("Weekend"));
        QCOMPARE(CellText(10, TMonthGridModel::OvernightTimesRole), QStringLiteral("07:00PM - 08:00AM >"));
        // A counted overnight is drawn grey, and its reason joins the reason box once.
        QCOMPARE(CellColour(10), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(Counter("OvernightsCount"), QStringLiteral("1"));
        QCOMPARE(Child<QComboBox>("OverniteReasons")->currentText(), QStringLiteral("Weekend"));
        QCOMPARE(Child<QComboBox>("OverniteReasons")->count(), 1);
        QVERIFY(state->FileChanged);
        Grab("main_marked.png");

        // Modify: the dialog shows the stored reason.
        QString shown;
        WhenModal<TSetAONDay>([&shown](TSetAONDay* d) {
            shown = d->windowTitle() + QLatin1Char('|') +
                    d->findChild<QComboBox*>(QStringLiteral("EditReason"))->currentText();
            d->findChild<QComboBox*>(QStringLiteral("EditReason"))
                ->setEditText(QStringLiteral("*Phone call"));
            d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        ClickDay(10);
        // The dialog's title tells it is modifying, and it opens on the stored reason. The new
        // reason starts with '*', so the day becomes a remark: the cell turns white and the count
        // falls to 0.
        QCOMPARE(shown, QStringLiteral("Modifying an Overnight.|Weekend"));
        QCOMPARE(CellColour(10), QColor(Qt::white));
        QCOMPARE(Counter("OvernightsCount"), QStringLiteral("0"));

        // Remove with a right click, restore with the same click.
        ClickDay(10, Qt::RightButton);
        QCOMPARE(CellText(10, TMonthGridModel::OvernightReasonRole), QString());
        // DayEntryList is zero-based, so index 9 is the 10th.
        QVERIFY(!state->DayEntryList[9].Overnight);
        // A second right click on the same day brings back the last removed overnight, reason
        // included, here clicked on its times strip.
        ClickDay(10, Qt::RightButton, {}, 2); // on the overnight's times
        QCOMPARE(CellText(10, TMonthGridModel::OvernightReasonRole), QStringLiteral("*Phone call"));
        QCOMPARE(state->DayEntryList[9].OvernightReason, std::string("*Phone call"));

        // Ctrl with a left click in day-visit mode leaves the overnight alone.
        QTest::mouseClick(Child<QRadioButton>("DayVisits"), Qt::LeftButton);
        QVERIFY(Child<QGroupBox>("DayVisitsPanel")->isVisible());
        QVERIFY(!Child<QGroupBox>("OverNightsPanel")->isVisible());
        MarkDay(10, QStringLiteral("Lunch"));
        QVERIFY(CellData(10, TMonthGridModel::VisitBarRole).toBool());
        // The visit bar is 23 by 8 pixels at the default cell size and drawn black.
        QCOMPARE(TDayCellDelegate::VisitBarRect(Grid()->visualRect(IndexOfDay(10)).size()).size(), QSize(23, 8));
        QCOMPARE(BarPixel(10), QColor(Qt::black));
        Grab("main_dayvisit.png");
        QCOMPARE(Counter("DayVisitsCount"), QStringLiteral("1"));
        // Ctrl with a left click removes only the day visit, and the bar turns white.
        ClickDay(10, Qt::LeftButton, Qt::ControlModifier);
        QVERIFY(!CellData(10, TMonthGridModel::VisitBarRole).toBool());
        QCOMPARE(BarPixel(10), QColor(Qt::white));
        QVERIFY(state->DayEntryList[9].Overnight);
    }

    void navigationAcrossTheYearBoundary()
    {
        // The calendar starts in March 2023, so Previous on its first month only beeps.
        Start(QStringLiteral("Smith"), QStringLiteral("2023"), QStringLiteral("March"));
        auto* prev = Child<QPushButton>("PrevMonthBtn");
        auto* next = Child<QPushButton>("NextMonthBtn");
        QTest::mouseClick(prev, Qt::LeftButton);
        QCOMPARE(prompter->beeps, 1);
        // Mon12 is the 12th month from March 2023, February 2024. The 29th is visible in it
        // because 2024 is a leap year.
        QTest::mouseClick(Child<QLabel>("Mon12"), Qt::LeftButton);
        QCOMPARE(Child<QLabel>("MonthYearLbl")->text(), QStringLiteral("February    2024"));
        QCOMPARE(CellData(29, TMonthGridModel::VisibleRole).toBool(), true); // 2024 is a leap year
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(Child<QLabel>("MonthYearLbl")->text(), QStringLiteral("March    2024"));
        QCOMPARE(Child<QLabel>("Mon13")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        // Moving on to March 2024 moves the dark red mark from Mon12 to Mon13.
        QCOMPARE(Child<QLabel>("Mon12")->palette().color(QPalette::WindowText), QColor(Qt::black));

        // A mark in the second year counts there.
        MarkDay(2, QStringLiteral("Second"));
        QCOMPARE(state->Counters.SecondYear.Overnights, 1);
        QTest::mouseClick(Child<QRadioButton>("FirstYear"), Qt::LeftButton);
        QCOMPARE(Counter("OvernightsCount"), QStringLiteral("0"));
        QTest::mouseClick(Child<QRadioButton>("SecondYear"), Qt::LeftButton);
        QCOMPARE(Counter("OvernightsCount"), QStringLiteral("1"));

        // Mon24 is February 2025, the last month, so Next beeps again and the month stays.
        QTest::mouseClick(Child<QLabel>("Mon24"), Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(prompter->beeps, 2);
        QCOMPARE(Child<QLabel>("MonthYearLbl")->text(), QStringLiteral("February    2025"));
    }

    void defaultTimesAndReasonBox()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        // FileChanged is cleared so the test can see that setting a default time sets it again.
        state->FileChanged = false;
        times->answers.push_back(std::string("06:30PM"));
        // Clicking the box opens the time chooser with the label checked below, and the chosen
        // time goes to both the box and the state.
        QTest::mouseClick(Child<QLineEdit>("OverNiteStrtTime"), Qt::LeftButton);
        QCOMPARE(Child<QLineEdit>("OverNiteStrtTime")->text(), QStringLiteral("06:30PM"));
        QCOMPARE(state->OverNiteStrtTime, std::string("06:30PM"));
        QCOMPARE(times->labels.back(), std::string("Set Calendar Default Overnight Start Time"));
        QVERIFY(state->FileChanged);
        // An empty answer from the chooser is stored as "<None>".
        times->answers.push_back(std::nullopt);
        QTest::mouseClick(Child<QToolButton>("OverNiteEndTimeBtn"), Qt::LeftButton);
        QCOMPARE(state->OverNiteEndTime, std::string("<None>"));
        QCOMPARE(times->labels.back(), std::string("Set Calendar Default Overnight End Time (next day)"));

        auto* reasons = Child<QComboBox>("OverniteReasons");
        reasons->lineEdit()->setFocus();
        // The '!' is refused with a message and dropped from the text, so the box keeps "A".
        QTest::keyClicks(reasons->lineEdit(), QStringLiteral("A!"));
        QCOMPARE(reasons->currentText(), QStringLiteral("A"));
        QCOMPARE(QString::fromStdString(prompter->LastText()),
                 QStringLiteral("Explanation marks are not allowed in a reason."));
        Child<QLineEdit>("ClientName")->setFocus();
        // The reason joins the list only after the box loses focus. QTRY waits because the focus
        // change is handled later.
        QTRY_COMPARE(reasons->count(), 1);
        QCOMPARE(state->OverniteReasonText, std::string("A"));
    }

    void aNewMarkStartsWithTheCompletedReason()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        MarkDay(3, QStringLiteral("Weekend"));
        auto* reasons = Child<QComboBox>("OverniteReasons");
        // The box is emptied so that typing starts from nothing. The window is activated again so
        // that focus can reach the box.
        reasons->setEditText(QString());
        window->activateWindow();
        reasons->lineEdit()->setFocus();
        QTRY_VERIFY(reasons->lineEdit()->hasFocus());
        QTest::keyClicks(reasons->lineEdit(), QStringLiteral("We"));
        // Typing "We" is completed in the box from the earlier reason "Weekend".
        QCOMPARE(reasons->currentText(), QStringLiteral("Weekend")); // completed in the box

        QString shown;
        WhenModal<TSetAONDay>([&shown](TSetAONDay* d) {
            shown = d->findChild<QComboBox*>(QStringLiteral("EditReason"))->currentText();
            d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        ClickDay(4);
        // The new mark's dialog opens on the completed reason. Reusing it adds no second list
        // entry.
        QCOMPARE(shown, QStringLiteral("Weekend"));
        QCOMPARE(state->DayEntryList[3].OvernightReason, std::string("Weekend"));
        QCOMPARE(reasons->count(), 1);
    }

    void bulkDialogCancelRestoresTheDays()
    {
        // The value is static so the fake dialog's lambda can read it without a capture, and the
        // test can change it between triggers.
        static int closeWith = QDialog::Rejected;
        // The fake dialog changes the first day and the change count before it is shown. It then
        // closes itself with closeWith through a zero-delay timer, so the window's handling of
        // both outcomes can be checked.
        RegisterBulkDialog(BulkDialog::OddEvenAll, [](AppContext& c, bool overnight, QWidget* parent) {
            auto d = std::make_unique<QDialog>(parent);
            c.state.DayEntryList[0].Overnight = overnight;
            c.state.DayEntryList[0].OvernightReason = "Odd Days";
            ++c.state.ChangeCount;
            QTimer::singleShot(0, d.get(), [dd = d.get()] { dd->done(closeWith); });
            return d;
        });
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        state->FileChanged = false;
        QAction* oddEven = nullptr;
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->text() == QStringLiteral("Apply/Remove Odd/Even/All Patterns (Days or Weeks)")) {
                oddEven = a;
                break; // the overnight entry comes first
            }
        }
        QVERIFY(oddEven);
        oddEven->trigger();
        // On Rejected, the window puts the days back as they were and the file stays unchanged.
        QVERIFY(!state->DayEntryList[0].Overnight);
        QVERIFY(!state->FileChanged);

        closeWith = QDialog::Accepted;
        state->HourlyReportStale = false;
        oddEven->trigger();
        // On Accepted, the change is kept: the file is marked changed, the hourly report is
        // flagged stale and the counters are refreshed.
        QVERIFY(state->DayEntryList[0].Overnight);
        QVERIFY(state->FileChanged);
        QVERIFY(state->HourlyReportStale);
        QCOMPARE(Counter("OvernightsCount"), QStringLiteral("1"));
        QCOMPARE(CellText(1, TMonthGridModel::OvernightReasonRole), QStringLiteral("Days"));
        // The fake is unregistered, so it does not carry into later tests.
        RegisterBulkDialog(BulkDialog::OddEvenAll, {});
    }

    void menuCommandsGuardThenCallTheirWindows()
    {
        int prints = 0, careReports = 0, prefs = 0;
        hooks->PrintCurrentMonth = [&] { ++prints; };
        hooks->CareTimeReport = [&] { ++careReports; };
        hooks->ShowPreferences = [&] {
            ++prefs;
            state->Prefs.NONCUSTODIALNAME = "Father of the child";
        };
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));

        // With no marks, printing asks first. The queued No stops before the print hook, and a
        // later Yes lets it run.
        prompter->QueueAnswer(BtnNo);
        Action(QStringLiteral("Print Current Month"))->trigger();
        QCOMPARE(prints, 0);
        QCOMPARE(QString::fromStdString(prompter->LastText()),
                 QStringLiteral(
                     "No Overnight Stays or Day Visits are marked on your calendar.\n\rDo you really want "
                     "to print a blank calendar month?"));
        prompter->QueueAnswer(BtnYes);
        Action(QStringLiteral("Print Current Month"))->trigger();
        QCOMPARE(prints, 1);

        MarkDay(4, QStringLiteral("Stay"));
        Action(QStringLiteral("Care Time Report"))->trigger();
        QCOMPARE(careReports, 1);
        // The care time report hook runs after the report totals are filled in from the one mark.
        QCOMPARE(state->QTOTOVRNITES, 1);

        Action(QStringLiteral("P&references"))->trigger();
        QCOMPARE(prefs, 1);
        // The new name from preferences is cut with "..." to fit its heading.
        QCOMPARE(Child<QLabel>("NonCustHeading")->text(), QStringLiteral("Father of th..."));
    }

    void recentFileEntries()
    {
        std::vector<int> opened;
        hooks->OpenRecentFile = [&](int i) { opened.push_back(i); };
        // An '&' is doubled in the action text so Qt shows it as a character rather than a
        // mnemonic. With two files, the third entry is hidden.
        window->SetRecentFiles({"/c/A & B.cdb", "/c/Smith.cdb"});
        window->SetRecentFileChecked(0);
        QAction* first = Child<QAction>("LastFile1");
        QAction* second = Child<QAction>("LastFile2");
        QCOMPARE(first->text(), QStringLiteral("/c/A && B.cdb"));
        QVERIFY(!Child<QAction>("LastFile3")->isVisible());
        second->trigger();
        // Triggering an entry passes its zero-based index to the hook.
        QCOMPARE(opened, std::vector<int>{1});
        // Plain entries: the open file is remembered, not ticked.
        QVERIFY(!first->isCheckable() && !second->isCheckable());
        QCOMPARE(window->RecentFileChecked(), 0);
        QCOMPARE(window->RecentFiles(), (std::vector<std::string>{"/c/A & B.cdb", "/c/Smith.cdb"}));
    }

    // The page, its cells, the month buttons and the counters grow with the window; reasons and times
    // become readable on a maximised full-HD window and keep fitting their cells.
    void pageAndTextGrowWithTheWindow()
    {
        Start(QStringLiteral("Grow"), QStringLiteral("2025"), QStringLiteral("March"));
        MarkDay(7, QStringLiteral("Weekend"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const int menu = window->menuBar()->height();
        struct Size
        {
            QSize window;
            double minTextPoints;
        };
        // The design size is 792 by 554 below the menu bar. For each size, cells, month buttons
        // and the counters panel must scale within 1.5 pixels. At 1280 wide, the scale is 1280 /
        // 792 ≈ 1.616, so a 94-pixel cell should be about 152 wide.
        const Size sizes[] = {{QSize(792, 554 + menu), 6.0}, {QSize(1280, 800 - 30), 7.5}, {QSize(1920, 1080 - 30), 9.0}};
        const QRect defaultCell = Grid()->CellRect(CellOfDay(7));
        QCOMPARE(defaultCell.size(), QSize(94, 59));
        // Where the design's cell of the 7th lies in the page panel: column 5, row 0 of cells at (10, 85).
        QCOMPARE(Grid()->mapTo(Child<QFrame>("MonthPanel"), defaultCell.topLeft()), QPoint(10 + 5 * 94, 85 + 59));
        for (const Size& size : sizes) {
            window->resize(size.window);
            QTRY_COMPARE(window->size(), size.window);
            const QRect cell = Grid()->CellRect(CellOfDay(7));
            const double sx = size.window.width() / 792.0;
            const double sy = (size.window.height() - menu) / 554.0;
            QVERIFY2(std::abs(cell.width() - 94 * sx) <= 1.5, qPrintable(QString::number(cell.width())));
            QVERIFY(std::abs(cell.height() - 59 * sy) <= 1.5);
            QVERIFY(std::abs(Child<QLabel>("Mon01")->height() - 13 * sy) <= 1.5);
            QVERIFY(std::abs(Child<QGroupBox>("CountersPanel")->width() - 270 * sx) <= 1.5);
            // The text: at least the size asked for, in points of the screen; the widest time range fits.
            QCOMPARE(CellText(7, TMonthGridModel::OvernightReasonRole), QStringLiteral("Weekend"));
            const QFont font = TDayCellDelegate::TextFont(cell.size());
            const QRect reason = TDayCellDelegate::TextStrip(cell.size(), 3);
            // Pixels are turned into points at the screen's dpi. For example, 12 pixels at 96 dpi
            // gives 9 points.
            const double points = font.pixelSize() * 72.0 / Grid()->logicalDpiY();
            QVERIFY2(points >= size.minTextPoints, qPrintable(QString::number(points)));
            // The widest time text must fit the reason strip, the strip must stay inside the cell,
            // and the strip is 4 pixels narrower than the cell.
            QVERIFY(QFontMetrics(font).horizontalAdvance(QStringLiteral("07:00PM - 08:00AM >")) <= reason.width());
            QVERIFY(reason.bottom() < cell.height());
            QVERIFY(reason.width() == cell.width() - 4);
            // Cells of a row touch, as at the design size.
            const QRect next = Grid()->CellRect(CellOfDay(8));
            QCOMPARE(next.left(), cell.right() + 1);
            Grab(qPrintable(QStringLiteral("main_%1x%2.png").arg(size.window.width()).arg(size.window.height())));
        }
        // Never smaller than the design.
        window->resize(600, 400);
        // Resizing below the design leaves the window at least 792 wide and the cells at 94 by 59.
        QTRY_VERIFY(window->width() >= 792);
        QCOMPARE(Grid()->CellRect(CellOfDay(7)).size(), QSize(94, 59));
    }

    // The grid with the keyboard alone: Tab into it, move by day and week, turn the month past its edges and
    // with Page Up / Page Down, and mark, remove and restore a day as the mouse does.
    void keyboardMovesAndMarks()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        TMonthGrid* grid = Grid();
        window->activateWindow();
        auto* next = Child<QPushButton>("NextMonthBtn");
        next->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(next->hasFocus());
        // Tab from the Next button lands in the grid on the 1st.
        QTest::keyClick(next, Qt::Key_Tab);
        QTRY_VERIFY(grid->hasFocus());
        auto focusedDay = [grid] { return grid->currentIndex().data(TMonthGridModel::DayRole).toInt(); };
        QCOMPARE(focusedDay(), 1);

        struct Step
        {
            Qt::Key key;
            int day;
            const char* month;
        };
        // January 2025 begins on a Wednesday. Up and Down move by 7 days, and moving past either
        // edge turns the month. From 25 February, Down gives 4 March (25 + 7 − 28). Page Up and
        // Page Down keep the day number, and Home and End go to the first and last day.
        const Step steps[] = {
            {Qt::Key_Right, 2, "January    2025"},  {Qt::Key_Down, 9, "January    2025"},
            {Qt::Key_Up, 2, "January    2025"},     {Qt::Key_Left, 1, "January    2025"},
            {Qt::Key_End, 31, "January    2025"},   {Qt::Key_Right, 1, "February    2025"},
            {Qt::Key_Up, 25, "January    2025"},    {Qt::Key_PageDown, 25, "February    2025"},
            {Qt::Key_Down, 4, "March    2025"},     {Qt::Key_PageUp, 4, "February    2025"},
            {Qt::Key_Home, 1, "February    2025"},  {Qt::Key_Left, 31, "January    2025"},
        };
        for (const Step& step : steps) {
            QTest::keyClick(grid, step.key);
            QCOMPARE(focusedDay(), step.day);
            QCOMPARE(Child<QLabel>("MonthYearLbl")->text(), QLatin1String(step.month));
        }
        QCOMPARE(Child<QLabel>("Mon01")->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        // Before the calendar's first day only a beep.
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(prompter->beeps, 1);
        QCOMPARE(focusedDay(), 1);

        // The focus ring: the selection colour just inside the focused cell, none on the others.
        const QImage shot = grid->viewport()->grab().toImage();
        const QRect focused = grid->visualRect(grid->currentIndex());
        const QColor ring = grid->palette().color(QPalette::Active, QPalette::Highlight);
        // The ring is checked 2 pixels in from the left edge at mid height, scaled to device
        // pixels as in BarPixel.
        QCOMPARE(shot.pixelColor((focused.topLeft() + QPoint(2, focused.height() / 2)) * shot.devicePixelRatio()), ring);
        const QRect other = grid->visualRect(IndexOfDay(2));
        QVERIFY(shot.pixelColor((other.topLeft() + QPoint(2, other.height() / 2)) * shot.devicePixelRatio()) != ring);

        // Space is a left click: the one-day dialog marks the day.
        WhenModal<TSetAONDay>([](TSetAONDay* d) {
            d->findChild<QComboBox*>(QStringLiteral("EditReason"))->setEditText(QStringLiteral("Weekend"));
            d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        // Space acts as a left click and opens the one-day dialog for the focused day.
        QTest::keyClick(grid, Qt::Key_Space);
        QVERIFY(state->DayEntryList[0].Overnight);
        QCOMPARE(CellText(1, TMonthGridModel::OvernightReasonRole), QStringLiteral("Weekend"));
        window->activateWindow();
        QTRY_VERIFY(grid->hasFocus()); // back on the day once the dialog is gone
        // Enter, the menu key and Shift+F10 are a right click: remove, restore, remove.
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(!state->DayEntryList[0].Overnight);
        QTest::keyClick(grid, Qt::Key_Menu);
        QVERIFY(state->DayEntryList[0].Overnight);
        QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(!state->DayEntryList[0].Overnight);
        QCOMPARE(Counter("OvernightsCount"), QStringLiteral("0"));

        // The month buttons take the focus with Tab and are pressed with Space.
        QTest::keyClick(grid, Qt::Key_Tab);
        // The month buttons are labels, yet Tab reaches them after the grid, and Space presses
        // one.
        QTRY_VERIFY(Child<QLabel>("Mon01")->hasFocus());
        QTest::keyClick(Child<QLabel>("Mon01"), Qt::Key_Tab);
        QTRY_VERIFY(Child<QLabel>("Mon02")->hasFocus());
        QTest::keyClick(Child<QLabel>("Mon02"), Qt::Key_Space);
        QCOMPARE(Child<QLabel>("MonthYearLbl")->text(), QStringLiteral("February    2025"));
    }

    // Once the one-day dialog closes, however it was opened and closed, the keyboard goes on from the day it
    // was opened on.
    void oneDayDialogGivesTheFocusBackToTheDay()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        TMonthGrid* grid = Grid();
        auto focusedDay = [grid] { return grid->currentIndex().data(TMonthGridModel::DayRole).toInt(); };
        struct Case
        {
            const char* how;
            int day;
            bool byMouse; // clicked while the focus is in the reason box; else Space on the focused day
            const char* button;
        };
        // The cases cover both ways of opening (Space on the focused day, or a click while the
        // reason box has focus) and both ways of closing (OK, Cancel).
        const Case cases[] = {
            {"Space, OK", 3, false, "OKBtn"},
            {"Space, Cancel", 4, false, "CancelBtn"},
            {"click from the reason box, OK", 9, true, "OKBtn"},
        };
        for (const Case& c : cases) {
            if (c.byMouse) {
                Child<QComboBox>("OverniteReasons")->setFocus(Qt::OtherFocusReason);
            } else {
                grid->setFocus(Qt::TabFocusReason);
                grid->SetCurrentCell(CellOfDay(c.day));
            }
            const char* button = c.button;
            WhenModal<TSetAONDay>([button](TSetAONDay* d) {
                d->findChild<QComboBox*>(QStringLiteral("EditReason"))->setEditText(QStringLiteral("Weekend"));
                d->findChild<QPushButton*>(QLatin1String(button))->click();
            });
            if (c.byMouse)
                ClickDay(c.day);
            else
                QTest::keyClick(grid, Qt::Key_Space);
            // Focus must be back on the grid and on the day the dialog was opened for, even after
            // Cancel and even when the focus was elsewhere before the click.
            QVERIFY2(window->focusWidget() == grid, c.how);
            QVERIFY2(focusedDay() == c.day, c.how);
            window->activateWindow();
            QTRY_VERIFY2(grid->hasFocus(), c.how);
        }
        // Only the OK on the 3rd marked a day; the cancelled 4th stays unmarked.
        QVERIFY(state->DayEntryList[2].Overnight);
        QVERIFY(!state->DayEntryList[3].Overnight);
    }

    // What assistive technology reads: the grid as a table of weeks with weekday headings, each day named in
    // words, and controls named to read well alone.
    void accessibleGridAndNames()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2026"), QStringLiteral("September"));
        // Days are set in the state directly, so Refresh is called for the grid to show them.
        TDayEntry& stay = state->DayEntryList[4];
        stay.Overnight = true;
        stay.OvernightReason = "Weekend";
        stay.OvernightStart = "06:00PM";
        TDayEntry& visit = state->DayEntryList[8];
        visit.DayVisit = true;
        visit.DayVisitReason = "Dinner";
        visit.DayVisitStart = "05:00PM";
        visit.DayVisitEnd = "08:00PM";
        ctx->Refresh();

        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Grid());
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Days of September 2026"));
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->rowCount(), 6);
        QCOMPARE(t->columnCount(), 7);
        // The 1st of September 2026 falls in column 2, so the 5th falls in row 0, column 6, and
        // the 9th in row 1, column 3. Row 0, column 0 is outside the month and has an empty name.
        auto name = [t](int row, int column) { return t->cellAt(row, column)->text(QAccessible::Name); };
        // September 1, 2026 is a Tuesday: the 5th is in the first week's last column.
        QCOMPARE(name(0, 6), QStringLiteral("Saturday, September 5, 2026: overnight stay, Weekend, pickup 6:00 PM"));
        QCOMPARE(name(1, 3), QStringLiteral("Wednesday, September 9, 2026: day visit, Dinner, 5:00 PM to 8:00 PM"));
        QCOMPARE(name(1, 4), QStringLiteral("Thursday, September 10, 2026: no visit"));
        QCOMPARE(name(0, 0), QString());
        const QList<QAccessibleInterface*> headers = t->cellAt(0, 6)->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("Saturday"));
        // Qt makes these header cells anew for each call and leaves them to the caller.
        for (QAccessibleInterface* header : headers)
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
        QCOMPARE(t->cellAt(0, 6)->tableCellInterface()->rowIndex(), 0);

        // A new mark renames the day (the announcements themselves need a platform with an accessibility bridge:
        // the AT-SPI test hears them).
        MarkDay(2, QStringLiteral("Midweek"));
        // The mark on the 2nd renames its cell at once, with the new reason.
        QCOMPARE(name(0, 3), QStringLiteral("Wednesday, September 2, 2026: overnight stay, Midweek"));

        // Controls that read well alone.
        QCOMPARE(Child<QLabel>("OvernightsPercent")->accessibleName(),
                 QStringLiteral("Overnights, %1 percent of both years")
                     .arg(QString::fromStdString(state->Counters.BothYears.OvernightsPercent).chopped(1).trimmed()));
        QTest::mouseClick(Child<QRadioButton>("FirstYear"), Qt::LeftButton);
        QVERIFY(Child<QLabel>("CustodialDaysPercent")->accessibleName().startsWith(QStringLiteral("Custodial days, ")));
        QVERIFY(Child<QLabel>("CustodialDaysPercent")->accessibleName().endsWith(QStringLiteral(" percent of the year")));
        // The first year has two overnights, on the 5th and on the new mark on the 2nd.
        QCOMPARE(Child<QLabel>("OvernightsCount")->accessibleName(), QStringLiteral("Overnights, 2"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Child<QRadioButton>("DayVisits"))->text(QAccessible::Name),
                 QStringLiteral("Mark day visits"));
        QAccessibleInterface* month = QAccessible::queryAccessibleInterface(Child<QLabel>("Mon02"));
        QCOMPARE(month->role(), QAccessible::Button);
        QCOMPARE(month->text(QAccessible::Name), QStringLiteral("October 2026"));
        // Pressing the month button through its accessible action shows October, and its
        // description then reads "shown now".
        month->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Child<QLabel>("MonthYearLbl")->text(), QStringLiteral("October    2026"));
        QCOMPARE(month->text(QAccessible::Description), QStringLiteral("shown now"));
        QCOMPARE(QAccessible::queryAccessibleInterface(Child<QPushButton>("PrevMonthBtn"))->text(QAccessible::Name),
                 QStringLiteral("Previous month"));
    }

    // Overnights carry a sign besides their colour: a dark crescent at the right of the middle row.
    void overnightsAreToldWithoutColour()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        MarkDay(8, QStringLiteral("Stay"));
        QVERIFY(CellData(8, TMonthGridModel::OvernightSignRole).toBool());
        QVERIFY(!CellData(9, TMonthGridModel::OvernightSignRole).toBool());
        const QImage shot = Grid()->viewport()->grab().toImage();
        // Counts pixels in the sign's rectangle whose grey value is below 64. A marked overnight
        // must have more than 10 such pixels, and an unmarked day must have none.
        auto darkIn = [&](int day) {
            const QRect r = Grid()->visualRect(IndexOfDay(day));
            const QRect sign = TDayCellDelegate::OvernightSignRect(r.size()).translated(r.topLeft());
            int dark = 0;
            for (int y = sign.top(); y <= sign.bottom(); ++y)
                for (int x = sign.left(); x <= sign.right(); ++x)
                    dark += qGray(shot.pixel(QPoint(x, y) * shot.devicePixelRatio())) < 64;
            return dark;
        };
        QVERIFY(darkIn(8) > 10);
        QCOMPARE(darkIn(9), 0);
    }

    void noCalendarStateAgain()
    {
        Start(QStringLiteral("Smith"), QStringLiteral("2025"), QStringLiteral("January"));
        MarkDay(3, QStringLiteral("Stay"));
        // Leaving a calendar clears it from the state, turns Start on and Save off, resets the
        // counters and month buttons, and forgets the last removed overnight.
        window->EnterNoCalendarState();
        QVERIFY(!state->HasCalendar());
        QVERIFY(Child<QPushButton>("StartBtn")->isEnabled());
        QVERIFY(!Action(QStringLiteral("Save"))->isEnabled());
        QCOMPARE(Counter("OvernightsCount"), QStringLiteral("0"));
        QCOMPARE(Child<QLabel>("Mon01")->text(), QString());
        QVERIFY(!window->Memory().LastRemovedOvernight.Entry.has_value());
    }
};

// QTEST_MAIN makes the application and runs each private slot as a test, with init before each one
// and cleanup after each one.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
