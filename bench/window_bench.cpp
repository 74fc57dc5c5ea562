// What a click costs in the main window, on the offscreen platform: the change, the month page redrawn
// and the events it leaves behind (layout and painting) handled, as the user waits for them.
#include "core/set_aon_day_dialog.h"
#include "core/tbrm_main_calendar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace {

// The main window with a started calendar that has an overnight stay and a day visit on every day.
struct MarkedWindow
{
    hs::CalendarState state;
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    hs::AppContext ctx{
        .state = state, .prompter = prompter, .times = times, .ProgramFolder = {}, .ClientFolder = {}};
    hs::MainWindowHooks hooks;
    std::unique_ptr<hs::TBRMMainCalendar> window;

    MarkedWindow()
    {
        ctx.Today = [] { return hs::SimpleDate{2025, 3, 1}; };
        window = std::make_unique<hs::TBRMMainCalendar>(ctx, hooks);
        window->findChild<QLineEdit*>(QStringLiteral("ClientName"))->setText(QStringLiteral("Bench Client"));
        window->findChild<QComboBox*>(QStringLiteral("UserYear"))->setCurrentText(QStringLiteral("2025"));
        window->findChild<QComboBox*>(QStringLiteral("SelUserMonth"))->setCurrentText(QStringLiteral("March"));
        if (!window->StartBtnClick())
            qFatal("the calendar did not start");
        for (std::size_t i = 0; i < state.DayEntryList.size(); ++i) {
            hs::TDayEntry& e = state.DayEntryList[i];
            e.Overnight = true;
            e.OvernightReason = i % 2 ? "Even Weekend" : "NN-Holiday";
            e.OvernightStart = "07:00PM";
            e.OvernightEnd = "08:00AM";
            e.DayVisit = true;
            e.DayVisitReason = "Lunch";
            e.DayVisitStart = "11:00AM";
            e.DayVisitEnd = "01:00PM";
        }
        ctx.Refresh();
        window->show();
        Settle();
    }

    static void Settle() { QApplication::processEvents(); }

    // The cell that shows `day` of the shown month.
    int CellOf(int day) const
    {
        if (const int cell = window->Grid()->Model()->CellOfDay(day))
            return cell;
        qFatal("no cell for day %d", day);
    }
};

void BM_NextMonth(benchmark::State& bench)
{
    MarkedWindow w;
    for (auto _ : bench) {
        if (w.state.ShownMonthNumber == 24) {
            bench.PauseTiming();
            w.window->ShowMonth(1);
            w.Settle();
            bench.ResumeTiming();
        }
        w.window->NextMonthClick();
        w.Settle();
    }
}
BENCHMARK(BM_NextMonth)->Unit(benchmark::kMillisecond);

// A right click takes the day's stay away, the next one puts it back: each is a change of the calendar, the
// counters and the month page.
void BM_RemoveAndRestoreMark(benchmark::State& bench)
{
    MarkedWindow w;
    const int cell = w.CellOf(15);
    for (auto _ : bench) {
        w.window->EditDay(cell, true, false);
        w.Settle();
    }
}
BENCHMARK(BM_RemoveAndRestoreMark)->Unit(benchmark::kMillisecond);

// A left click with the one-day dialog answered OK as soon as it is up: the dialog's showing and closing,
// the new mark and the redrawn page.
void BM_MarkDayThroughDialog(benchmark::State& bench)
{
    MarkedWindow w;
    const int cell = w.CellOf(15);
    for (auto _ : bench) {
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<hs::TSetAONDay*>(QApplication::activeModalWidget()))
                d->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        w.window->EditDay(cell, false, false);
        w.Settle();
    }
}
BENCHMARK(BM_MarkDayThroughDialog)->Unit(benchmark::kMillisecond);

// An arrow key in the grid: the focus moves to the next day (and back), both cells repainted, the
// accessibility announcement made where assistive technology listens.
void BM_FocusMove(benchmark::State& bench)
{
    MarkedWindow w;
    hs::TMonthGrid* grid = w.window->Grid();
    w.window->activateWindow();
    grid->setFocus(Qt::TabFocusReason);
    grid->SetCurrentCell(w.CellOf(15));
    w.Settle();
    bool right = true;
    for (auto _ : bench) {
        QKeyEvent press(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(grid, &press);
        w.Settle();
        right = !right;
    }
    if (grid->CurrentCell() != w.CellOf(15) && grid->CurrentCell() != w.CellOf(16))
        qFatal("the focus left the two days");
}
BENCHMARK(BM_FocusMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
