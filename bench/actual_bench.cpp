#include "core/actual_record.h"
#include "core/calendar_state.h"
#include "reports/actual_figures.h"

#include <benchmark/benchmark.h>

namespace {

// Two years with a record for the overnight and one for the day visit of every day: every other day's
// planned overnight missed, the days between with an extra one; every planned visit changed, every other
// day an extra visit.
hs::CalendarState RecordedCalendar()
{
    hs::CalendarState s;
    s.BuildCalendar(2026, 0);
    s.ClientName = "Benchmark Client";
    const std::chrono::sys_seconds now{std::chrono::sys_days{std::chrono::year{2027} / 12 / 31}};
    for (std::size_t i = 0; i < s.DayEntryList.size(); ++i) {
        hs::TDayEntry& e = s.DayEntryList[i];
        const hs::ActualDate date = hs::DateOfPosition(s, i);
        const bool planned = i % 2 == 0;
        e.Overnight = planned;
        e.DayVisit = planned;
        e.DayVisitStart = "10:00AM";
        e.DayVisitEnd = "02:00PM";
        const auto by = i % 3 == 0 ? hs::ActualBy::Custodial : hs::ActualBy::NonCustodial;
        s.Actual.Put({date, planned ? hs::ActualWhat::MissedOvernight : hs::ActualWhat::ExtraOvernight,
                      planned ? by : hs::ActualBy::None, "", "", "A note of some length about the day", now});
        s.Actual.Put({date, planned ? hs::ActualWhat::ChangedVisit : hs::ActualWhat::ExtraVisit,
                      hs::ActualBy::None, "11:00AM", "", "", now});
    }
    s.RecountTotals();
    return s;
}

// The figures of the report and of `calendar-cli actual` for both years: target under 1 ms.
void BM_ActualFiguresEveryDayRecorded(benchmark::State& bench)
{
    const hs::CalendarState s = RecordedCalendar();
    for (auto _ : bench) {
        const hs::ActualFigures f = hs::ComputeActualFigures(s, hs::CareTimePeriod::BothYears);
        benchmark::DoNotOptimize(f.Differences.data());
    }
    bench.counters["records"] = static_cast<double>(s.Actual.Entries.size());
}
BENCHMARK(BM_ActualFiguresEveryDayRecorded)->Unit(benchmark::kMicrosecond);

// The day list as it happened, which the counting methods and the comparison count with --actual.
void BM_ActualDayListEveryDayRecorded(benchmark::State& bench)
{
    const hs::CalendarState s = RecordedCalendar();
    for (auto _ : bench) {
        const hs::DayList days = hs::ActualDayList(s);
        benchmark::DoNotOptimize(days.data());
    }
}
BENCHMARK(BM_ActualDayListEveryDayRecorded)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
