// The main window and every dialog it opens, with the keyboard alone: Tab reaches every control that takes
// input, and no two mnemonics of one window are the same letter.

#include "core/find_dialog.h"
#include "core/main_window_hooks.h"
#include "core/set_aon_day_dialog.h"
#include "core/tbrm_main_calendar.h"
#include "core/user_clock_dialog.h"
#include "core/what_happened_dialog.h"
#include "holidays/holiday_dialogs.h"
#include "patterns/custom_list_dialog.h"
#include "patterns/custom_patterns_dialog.h"
#include "patterns/monthly_dialog.h"
#include "patterns/odd_even_all_dialog.h"
#include "patterns/repeat_pattern_window.h"
#include "plans/plan_window.h"
#include "prefs/preferences.h"
#include "prefs/user_initialize.h"
#include "reports/actual_window.h"
#include "reports/care_time_window.h"
#include "reports/compare_window.h"
#include "reports/csv_window.h"
#include "reports/hourly_report_window.h"
#include "reports/methods_window.h"
#include "reports/print_calendar_dialog.h"
#include "reports/quality_time_window.h"

#include "support/modal_helper.h"
#include "support/report_window_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <unistd.h>

using namespace hs;
namespace fs = std::filesystem;

namespace {

// A control a keyboard user must be able to reach: what takes input, not what only shows or scrolls.
bool TakesInput(const QWidget* w)
{
    // Scroll bars and header views can hold focus but only scroll or show, so nobody has to reach
    // them.
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QHeaderView*>(w))
        return false;
    // The up and down arrows beside a field are part of it, as a spin box's are: Up and Down in the field
    // do what they do.
    if (auto* arrow = qobject_cast<const QToolButton*>(w);
        arrow && arrow->autoRepeat() && (arrow->arrowType() == Qt::UpArrow || arrow->arrowType() == Qt::DownArrow))
        return false;
    // The line edit inside a combo box or spin box is reached with its owner.
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        // Walks up the ancestors as far as the window; a combo box or spin box anywhere above
        // means the owner is the stop to reach.
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return false;
    }
    // The listed input classes always count. Any other widget counts when its focus policy
    // includes Tab, so a custom widget that asks for Tab focus must also be reached.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || (w->focusPolicy() & Qt::TabFocus);
}

// Text for a finding: the class name, the object name, " in " and the parent's object name when
// there is a parent, and a button's text in quotes.
QString Describe(const QWidget* w)
{
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    const QWidget* parent = w->parentWidget();
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
           (parent ? QStringLiteral(" in ") + parent->objectName() : QString()) +
           (text.isEmpty() ? QString() : QStringLiteral(" \"") + text + QLatin1Char('"'));
}

// The letter after a single '&', or 0.
QChar Mnemonic(const QString& text)
{
    // Skips "&&" as an escaped ampersand and returns the lower-cased letter after the first single
    // '&'. For "Save && &Quit" it returns 'q'. A trailing '&' has no letter, so the result is
    // null. Lower-casing makes "&A" and "&a" clash.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// Two inputs are one stop when Tab treats them as one: the radio buttons of one exclusive group (Tab enters
// the group, the arrows move inside it).
const QWidget* StopOf(const QWidget* w)
{
    // A radio button in an exclusive group is recorded as its parent widget, so reaching any
    // button of the group counts for all of them.
    auto* radio = qobject_cast<const QRadioButton*>(w);
    return radio && radio->autoExclusive() ? radio->parentWidget() : w;
}

struct Findings
{
    // Descriptions of input controls that Tab never reached.
    QStringList unreached;
    // One entry per letter with several owners, as "&letter: owner, owner".
    QStringList clashes;
};

// Presses Tab from the window's first focus until the focus comes back, and reads the mnemonics of the
// buttons, the buddied labels, the tabs and the menu bar.
Findings Audit(QWidget* window)
{
    Findings found;
    std::set<const QWidget*> reached;
    // If focus is not yet inside the window, the focus chain is walked from the window. The first
    // visible, enabled, Tab-focusable widget without a focus proxy gets focus, as Tab would give
    // it from nothing.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != window) {
        // The first control Tab would reach from nowhere.
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        first = QApplication::focusWidget();
    }
    QWidget* at = first;
    // The 400-press limit ends the walk if focus never comes back. The walk also stops when focus
    // returns to the first widget, stays put, disappears, or moves to another window.
    for (int presses = 0; at && presses < 400; ++presses) {
        reached.insert(StopOf(at));
        if (qEnvironmentVariableIsSet("HS_TAB_WALK"))
            qDebug() << "tab" << Describe(at);
        // The key goes to the current widget, and the focus it moves to is read back from the
        // application.
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (next == first || next == at || !next || next->window() != window)
            break;
        at = next;
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window || !TakesInput(w))
            continue;
        // A widget with a focus proxy counts as reached when its proxy was.
        const QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        if (!reached.count(StopOf(target)))
            found.unreached << Describe(w);
    }

    // Maps each mnemonic letter to the descriptions of every control using it.
    std::map<QChar, QStringList> owners;
    auto note = [&owners](const QString& text, const QString& who) {
        const QChar letter = Mnemonic(text);
        if (!letter.isNull())
            owners[letter] << who;
    };
    // A shortcut of a hidden or disabled control does not fire, so it meets no other.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        // Buttons are read by their text and labels only when they have a buddy. Group boxes are
        // read by their title and tab bars tab by tab.
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            note(b->text(), Describe(w));
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
            note(l->text(), QStringLiteral("label ") + l->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            note(g->title(), QStringLiteral("group ") + g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                note(t->tabText(i), QStringLiteral("tab ") + t->tabText(i));
        }
    }
    // In a main window, the visible top-level menu titles also take part, since they share the
    // window's letters.
    if (auto* main = qobject_cast<QMainWindow*>(window)) {
        for (QAction* a : main->menuBar()->actions()) {
            if (a->isVisible())
                note(a->text(), QStringLiteral("menu ") + a->text());
        }
    }
    // A letter owned by more than one control is a clash.
    for (const auto& [letter, who] : owners) {
        if (who.size() > 1)
            found.clashes << QStringLiteral("&%1: %2").arg(letter, who.join(QStringLiteral(", ")));
    }
    return found;
}

} // namespace

// Qt Test runs each private slot: initTestCase once first, then every test slot followed by
// cleanup, then cleanupTestCase.
class KeyboardReachTest : public QObject
{
    Q_OBJECT

    CalendarState state;
    // The scripted choosers and services, together with state, are given to the contexts below and
    // to dialogs that take them directly.
    ScriptedPrompter prompter;
    ScriptedTimeChooser times;
    ScriptedFileChooser files;
    ScriptedPrintSetup print;
    ScriptedFormats formats;
    ScriptedColorChooser colours;
    MainWindowHooks hooks;
    // Built in initTestCase after state is filled, and handed by reference to every dialog.
    std::unique_ptr<AppContext> ctx;
    std::unique_ptr<HourlyReportServices> services;
    std::unique_ptr<CalendarPrintServices> printServices;
    // The process id in the name keeps runs that happen at the same time from sharing a folder.
    fs::path dir = fs::temp_directory_path() / ("keyboard_reach_test_" + std::to_string(::getpid()));

private slots:
    void initTestCase()
    {
        fs::create_directories(dir);
        // Binary mode writes the "\r\n" line end exactly as given.
        std::ofstream(dir / "CustomPats.txt", std::ios::binary) << "Weekends | OONDDD\r\n";
        // The file name joins the year, month and client name set on the state below. The custom
        // list case queues this path as the file answer.
        std::ofstream(dir / "2025JanuaryClientA.tcl", std::ios::binary)
            << "Creating Custom List for 2 year Calendars beginning on January 1, 2025 and ending on "
               "December 31, 2026\r\nON March 07, 2025 Camp\r\n";
        state.BuildCalendar(2025, 0);
        state.ClientName = "ClientA";
        state.StartYearText = "2025";
        state.StartMonthText = "January";
        state.OverNiteStrtTime = "06:00PM";
        state.OverNiteEndTime = "08:00AM";
        state.DayVisitStrtTime = "10:00AM";
        state.DayVisitEndTime = "04:00PM";
        // An overnight starting on index 3, with its end on index 4, so the calendar has content
        // for the dialogs to show.
        TDayEntry& e = state.DayEntryList[3];
        e.Overnight = true;
        e.OvernightReason = "Weekend";
        e.OvernightStart = "06:00PM";
        state.DayEntryList[4].OvernightEnd = "08:00AM";
        // Both the program folder and the client folder point at the temporary folder, so the
        // files written above are found.
        ctx = std::make_unique<AppContext>(
            AppContext{.state = state, .prompter = prompter, .times = times, .ProgramFolder = dir, .ClientFolder = dir});
        services = std::make_unique<HourlyReportServices>(
            HourlyReportServices{.print = print, .files = files, .formats = formats});
        printServices = std::make_unique<CalendarPrintServices>(
            CalendarPrintServices{.print = print, .files = files, .formats = formats});
    }
    // Runs after each test slot so a modal left open cannot block the next.
    void cleanup() { CloseLeftoverModals(); }
    void cleanupTestCase() { fs::remove_all(dir); }

    void everyControlIsReachedAndEveryMnemonicIsOne()
    {
        // Each state lives for the whole program and is passed by reference into its dialog.
        static PatternDialogState oddEven, monthly;
        static CustomPatternsState customPatterns;
        static CustomListDialogState customList;
        static plans::PlanEditorState plan;
        using Make = std::function<std::unique_ptr<QWidget>()>;
        struct Case
        {
            const char* name;
            Make make;
        };
        AppContext& c = *ctx;
        // Each case builds a new window only when called, so one window exists at a time.
        const Case cases[] = {
            {"main window",
             [&] {
                 // A calendar started as the user starts one; the other dialogs work on it too.
                 auto w = std::make_unique<TBRMMainCalendar>(c, hooks);
                 // The main window is started as a user would start it: name, year and month
                 // filled and Start clicked. The controls that appear after starting are then
                 // audited too.
                 w->findChild<QLineEdit*>(QStringLiteral("ClientName"))->setText(QStringLiteral("ClientA"));
                 w->findChild<QComboBox*>(QStringLiteral("UserYear"))->setCurrentText(QStringLiteral("2025"));
                 w->findChild<QComboBox*>(QStringLiteral("SelUserMonth"))->setCurrentText(QStringLiteral("January"));
                 w->findChild<QPushButton*>(QStringLiteral("StartBtn"))->click();
                 return std::unique_ptr<QWidget>(std::move(w));
             }},
            {"one-day", [&] { return std::make_unique<TSetAONDay>(c); }},
            {"time picker", [&] { return std::make_unique<TUserClock>(&state, prompter); }},
            {"find", [&] { return std::make_unique<TFindThings>(c); }},
            {"odd/even/all", [&] { return std::make_unique<TOddEvenAllON>(c, oddEven); }},
            {"monthly", [&] { return std::make_unique<TDaysPerMonth>(c, monthly); }},
            {"custom pattern", [&] { return std::make_unique<TCustomPatterns>(c, customPatterns); }},
            {"repeat pattern editor", [&] { return std::make_unique<TMakeRepeatPattern>(c); }},
            {"custom list",
             [&] {
                 // The path is queued before the dialog is built so any file request it makes has
                 // this file as its answer.
                 files.answers.push_back(dir / "2025JanuaryClientA.tcl");
                 return std::make_unique<TACustomList>(c, customList, files);
             }},
            {"U.S. holidays", [&] { return std::make_unique<TSRHolidays>(c, true); }},
            {"Canadian holidays", [&] { return std::make_unique<TCanadianHolidays>(c, false); }},
            {"U.K. holidays", [&] { return std::make_unique<TUnitedKingdom>(c, true); }},
            {"preferences", [&] { return std::make_unique<TUserInitialize>(c, colours); }},
            {"away times", [&] { return std::make_unique<TComputeQuality>(c, *services); }},
            {"quality summary", [&] { return std::make_unique<TPrintQuality>(c, *services); }},
            {"care summary", [&] { return std::make_unique<TPrintCareTime>(c, *services); }},
            {"hourly report", [&] { return std::make_unique<TShowDistribution>(c, *services); }},
            {"methods", [&] { return std::make_unique<TMethodsReport>(c, *services); }},
            {"compare", [&] { return std::make_unique<TComparePlans>(c, *services, state, "ClientA", "Other"); }},
            {"planned and actual", [&] { return std::make_unique<TActualReport>(c, *services); }},
            {"what happened", [&] { return std::make_unique<TWhatHappened>(c); }},
            {"CSV", [&] { return std::make_unique<TCsvConvert>(c, files); }},
            {"print calendar", [&] { return std::make_unique<TPrintCalendar>(c, *printServices, PrintMode::All); }},
            {"parenting plan", [&] { return std::make_unique<plans::PlanWindow>(c, plan, files); }},
        };
        QStringList faults;
        for (const Case& one : cases) {
            // The window is shown and made active, and the test waits until it is, so focus and
            // Tab act on it.
            std::unique_ptr<QWidget> w = one.make();
            w->show();
            QApplication::setActiveWindow(w.get());
            QVERIFY(QTest::qWaitForWindowActive(w.get()));
            QTest::qWait(350); // past the opening work that some dialogs do a moment after they show
            // A window that closed or lost activation while opening is reported and skipped
            // instead of audited.
            if (QApplication::activeWindow() != w.get()) {
                faults << QStringLiteral("%1: closed at its opening").arg(QLatin1String(one.name));
                continue;
            }
            Grab(w.get(), one.name);
            const Findings found = Audit(w.get());
            for (const QString& f : found.unreached)
                faults << QStringLiteral("%1: not reached with Tab: %2").arg(QLatin1String(one.name), f);
            for (const QString& f : found.clashes)
                faults << QStringLiteral("%1: one mnemonic for two controls %2").arg(QLatin1String(one.name), f);
            // Hidden before the pointer destroys it at the end of the iteration.
            w->hide();
        }
        // Every fault is printed before the single check, so one run lists the problems of all
        // windows instead of stopping at the first.
        for (const QString& f : faults)
            qWarning("%s", qPrintable(f));
        QVERIFY2(faults.isEmpty(), "the warnings above name the controls");
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(KeyboardReachTest)
#include "keyboard_reach_test.moc"
