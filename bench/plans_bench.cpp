// Compiling a parenting plan over the two-year calendar and applying it: the expanded Texas order (the
// most rules) on a school calendar of three school years, with a birthday and elected summer.
#include "plans/builtin_plans.h"
#include "plans/plan_apply.h"
#include "plans/plan_file.h"

#include <benchmark/benchmark.h>

namespace {

using namespace hs::plans;

// Three school years with their breaks and holidays, as a school publishes them.
constexpr const char* kSchool = R"({"dismissal": "15:30", "resumes": "08:00", "years": [
 {"first_day": "2025-08-13", "last_day": "2026-05-22",
  "thanksgiving": {"dismissal": "2025-11-21", "resumes": "2025-12-01"},
  "christmas": {"dismissal": "2025-12-19", "resumes": "2026-01-06"},
  "spring": {"dismissal": "2026-03-06", "resumes": "2026-03-16"},
  "holidays": ["2025-09-01", "2025-10-13", "2026-01-19", "2026-02-16", "2026-04-03"]},
 {"first_day": "2026-08-17", "last_day": "2027-05-27",
  "thanksgiving": {"dismissal": "2026-11-24", "resumes": "2026-11-30"},
  "christmas": {"dismissal": "2026-12-18", "resumes": "2027-01-05"},
  "spring": {"dismissal": "2027-03-12", "resumes": "2027-03-22"},
  "holidays": ["2026-09-07", "2026-10-16", "2027-01-18", "2027-02-15", "2027-03-26"]},
 {"first_day": "2027-08-16", "last_day": "2028-05-25",
  "thanksgiving": {"dismissal": "2027-11-23", "resumes": "2027-11-29"},
  "christmas": {"dismissal": "2027-12-17", "resumes": "2028-01-04"},
  "spring": {"dismissal": "2028-03-10", "resumes": "2028-03-20"},
  "holidays": ["2027-09-06", "2028-01-17"]}]})";

// Builds the measured plan from the built-in expanded order. Each `*` takes its result as present:
// the loaded plan, the read school file and each parsed date.
Plan BenchPlan()
{
    Plan plan = *LoadBuiltinPlan("texas-spo-expanded");
    // The school calendar read from the JSON text above replaces the school of the built-in plan.
    plan.school = *ReadSchoolCalendar(kSchool).value;
    plan.parameters.birthday = *ParseDate("2019-10-17");
    // One elected summer span, a start and end date pair, inside the second calendar year.
    plan.parameters.summer = {{*ParseDate("2027-06-12"), *ParseDate("2027-07-10")}};
    return plan;
}

// The same state is used on every iteration and never reset, so each later apply runs over the
// marks the earlier ones left.
void BM_CompileAndApplyTwoYears(benchmark::State& st)
{
    const Plan plan = BenchPlan();
    hs::CalendarState state;
    // The calendar starts in 2026, matching the school years above and the range that ResolvePlan
    // is given below.
    state.BuildCalendar(2026, 0);
    for (auto _ : st) {
        const ApplyResult r = ApplyPlan(state, plan);
        benchmark::DoNotOptimize(r.added.overnights);
    }
    // After timing, fewer than 200 overnights over both years means the plan marked too little.
    // The benchmark is then reported as an error instead of a time.
    if (state.Counters.BothYears.Overnights < 200)
        st.SkipWithError("the plan marked too few nights");
}
BENCHMARK(BM_CompileAndApplyTwoYears)->Unit(benchmark::kMicrosecond);

// Times only the resolution of the plan's rules into segments from 2026-01-01 to 2027-12-31,
// without touching a calendar.
void BM_ResolveTwoYears(benchmark::State& st)
{
    const Plan plan = BenchPlan();
    for (auto _ : st) {
        const Resolution r = ResolvePlan(plan, *ParseDate("2026-01-01"), *ParseDate("2027-12-31"));
        benchmark::DoNotOptimize(r.segments.size());
    }
}
BENCHMARK(BM_ResolveTwoYears)->Unit(benchmark::kMicrosecond);

// The plan is written to JSON once, outside the loop, and only ReadPlan is timed. `r.value->`
// takes each read as succeeding.
void BM_ReadPlanFile(benchmark::State& st)
{
    const std::string text = PlanJson(BenchPlan());
    for (auto _ : st) {
        const auto r = ReadPlan(text);
        benchmark::DoNotOptimize(r.value->rules.size());
    }
}
BENCHMARK(BM_ReadPlanFile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
