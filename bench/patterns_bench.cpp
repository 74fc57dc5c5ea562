// Speed of applying and removing a pattern over the whole two-year calendar.
#include "patterns/mark_engine.h"

#include <benchmark/benchmark.h>

namespace {

// Holds one calendar and the context the pattern engine works on. Because ctx takes state,
// prompter and times by reference, those members must be declared before it, as they are.
struct Setup
{
    hs::CalendarState state;
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    // The refresh callback recounts the totals, which lets each benchmark check its counters after
    // the loop.
    hs::AppContext ctx{state, prompter, times, [this] { state.RecountTotals(); }, [](std::string_view) {},
                       &hs::SystemToday, {}, {}};
    hs::PatternDialogState dialog;

    Setup()
    {
        state.BuildCalendar(2025, 2);
        state.OverNiteStrtTime = "06:00PM";
        state.OverNiteEndTime = "08:00AM";
        dialog.family = hs::PatternFamily::OddEvenAll;
        dialog.PatternWord = "All";
        // The opening is prepared first. Then the week fields are set over it, and the reason is
        // rebuilt last so that it reflects the final fields.
        hs::PrepareOpening(dialog, state);
        dialog.WeekDay.fill(true); // full weeks from the calendar's first day (a Saturday): every day
        dialog.WeekBegin = 5;
        hs::RebuildDefaultReason(dialog);
    }
};

void BM_ApplyAllFullWeeks(benchmark::State& st)
{
    Setup s;
    const hs::DayList clean = s.state.DayEntryList;
    for (auto _ : st) {
        // Putting back the clean day list and a new prompter is kept out of the timing, so each
        // timed apply starts from the unmarked calendar.
        st.PauseTiming();
        s.state.DayEntryList = clean;
        s.prompter = hs::ScriptedPrompter();
        st.ResumeTiming();
        const hs::PatternResult r = hs::ApplyPattern(s.dialog, s.ctx);
        benchmark::DoNotOptimize(r.count);
    }
    // With N entries in the day list, the last apply must have left exactly N overnights over both
    // years.
    if (s.state.Counters.BothYears.Overnights != static_cast<int>(clean.size()))
        st.SkipWithError("not every day was marked");
}
BENCHMARK(BM_ApplyAllFullWeeks)->Unit(benchmark::kMicrosecond);

void BM_RemoveAllFullWeeks(benchmark::State& st)
{
    Setup s;
    // One untimed apply gives the fully marked list that every timed remove starts from.
    hs::ApplyPattern(s.dialog, s.ctx);
    const hs::DayList marked = s.state.DayEntryList;
    for (auto _ : st) {
        st.PauseTiming();
        s.state.DayEntryList = marked;
        s.prompter = hs::ScriptedPrompter();
        st.ResumeTiming();
        const hs::PatternResult r = hs::RemovePattern(s.dialog, s.ctx);
        benchmark::DoNotOptimize(r.count);
    }
    // After the last remove, no overnight may be left.
    if (s.state.Counters.BothYears.Overnights != 0)
        st.SkipWithError("not every day was cleared");
}
BENCHMARK(BM_RemoveAllFullWeeks)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
