/*
 * Two subcommands count parenting time by method. "methods" reads one file, as plan or actual
 * time, and prints figures for the first year, the second year and both years, plus the blocks of
 * time. "compare" reads two files that must cover the same months and prints both sets of figures,
 * B minus A for each period and the days marked differently. All amounts are kept in hundredths
 * and tenths and turned into JSON numbers here.
 */
#include "cli_common.h"

#include "core/client_file.h"
#include "reports/parenting_methods.h"
#include "reports/plan_comparison.h"

#include <memory>

namespace hs::cli {

namespace {

struct MethodsOptions
{
    std::string file;
    bool azShortBlocks = false;
    bool actual = false;
};

// An amount in hundredths as a JSON number: whole amounts as integers, the rest as decimals (3.5, 3.25).
Json AmountJson(long long hundredths)
{
    // A negative amount keeps the same rule: -250 % 100 is -50, so it prints as -2.5, while -300
    // prints as -3.
    if (hundredths % 100 == 0)
        return hundredths / 100;
    return static_cast<double>(hundredths) / 100.0;
}

Json PeriodJson(const MethodFigures& f, bool withThresholds)
{
    // uk_nights repeats the Overnights figure; the hours share is passed as tenths to ShareText.
    Json j = {{"days", f.Days},
              {"overnights", f.Overnights},
              {"hours_share", ShareText(f.HoursShareTenths)},
              {"arizona", AmountJson(f.Arizona)},
              {"tennessee", f.Tennessee},
              {"virginia", AmountJson(f.Virginia)},
              {"uk_nights", f.Overnights}};
    if (withThresholds) {
        Json thresholds = Json::array();
        for (const ThresholdDistance& t : Thresholds(f)) {
            // Percent thresholds are written as their text, the others as numbers.
            Json threshold = t.Percent ? Json(t.ThresholdText) : Json(t.Threshold);
            thresholds.push_back({{"method", t.Method},
                                  {"threshold", threshold},
                                  {"kind", std::string(ThresholdKindName(t.Kind))},
                                  {"met", t.Met},
                                  {"distance", AmountJson(t.Distance)},
                                  {"direction", t.More ? "more" : "fewer"}});
        }
        j["thresholds"] = thresholds;
    }
    return j;
}

struct CompareOptions
{
    std::string a;
    std::string b;
    bool azShortBlocks = false;
    bool actual = false;
};

Json PeriodsJson(const ParentingMethods& m)
{
    return {{"first_year", PeriodJson(m.Of(CareTimePeriod::FirstYear), true)},
            {"second_year", PeriodJson(m.Of(CareTimePeriod::SecondYear), true)},
            {"both_years", PeriodJson(m.Of(CareTimePeriod::BothYears), false)}};
}

Json DifferenceJson(const MethodDifference& d)
{
    return {{"days", d.Days},
            {"overnights", d.Overnights},
            {"arizona", AmountJson(d.Arizona)},
            {"tennessee", d.Tennessee},
            {"virginia", AmountJson(d.Virginia)},
            {"uk_nights", d.UkNights},
            {"hours_share_points", static_cast<double>(d.HoursSharePoints) / 10.0}};
}

Json MarksJson(const DayMarks& m)
{
    return {{"overnight", m.Overnight}, {"day_visit", m.DayVisit}};
}

int RunMethods(const MethodsOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    // With --actual the actual record beside the plan is counted instead of the plan.
    if (!ReadCounted(state, o.file, o.actual, prompter))
        return 1;
    const ParentingMethods m = ComputeParentingMethods(state, o.azShortBlocks);
    Json blocks = Json::array();
    for (const TimeBlock& b : m.Blocks)
        blocks.push_back({{"start", IsoMomentText(MomentOf(state, b.Start))},
                          {"end", IsoMomentText(MomentOf(state, b.End))},
                          {"minutes", b.Minutes()},
                          {"assumed", b.Assumed}});
    Json j = PeriodsJson(m);
    j["blocks"] = blocks;
    PrintJson(j);
    return 0;
}

int RunCompare(const CompareOptions& o)
{
    StderrPrompter prompter;
    CalendarState a;
    CalendarState b;
    // If the first file fails to read, the second is not read.
    if (!ReadCounted(a, o.a, o.actual, prompter) || !ReadCounted(b, o.b, o.actual, prompter))
        return 1;
    // Plans covering different months are refused before any comparison.
    if (!CoverSameMonths(a, b)) {
        prompter.Show(PromptKind::Error, kNotSameMonthsMessage);
        return 1;
    }
    const PlanComparison c = ComparePlans(a, b, o.azShortBlocks);
    Json days = Json::array();
    for (const DayDifference& d : c.Days)
        days.push_back({{"date", hs::IsoDateText(d)}, {"a", MarksJson(d.A)}, {"b", MarksJson(d.B)}});
    PrintJson({{"a", PeriodsJson(c.A)},
               {"b", PeriodsJson(c.B)},
               {"difference",
                {{"first_year", DifferenceJson(c.DifferenceIn(CareTimePeriod::FirstYear))},
                 {"second_year", DifferenceJson(c.DifferenceIn(CareTimePeriod::SecondYear))},
                 {"both_years", DifferenceJson(c.DifferenceIn(CareTimePeriod::BothYears))}}},
               {"days", days}});
    return 0;
}

} // namespace

void AddMethodsCommand(CLI::App& app)
{
    auto o = std::make_shared<MethodsOptions>();
    CLI::App* cmd = app.add_subcommand(
        "methods",
        "Parenting time by counting method, with the thresholds' distances and the blocks of time");
    cmd->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_flag("--az-short-blocks", o->azShortBlocks,
                  "Arizona: a remainder under 3 hours counts a quarter day");
    cmd->add_flag("--actual", o->actual,
                  "Count the actual time (the record beside the plan) instead of the plan");
    SetRun(*cmd, [o] { return RunMethods(*o); });
}

void AddCompareCommand(CLI::App& app)
{
    auto o = std::make_shared<CompareOptions>();
    CLI::App* cmd = app.add_subcommand(
        "compare",
        "Two plans side by side: both calendars by counting method, the difference (B minus A) and "
        "the days they mark differently");
    cmd->add_option("a", o->a, "The current plan's client file")->required()->type_name("A.cdb");
    cmd->add_option("b", o->b, "The proposal's client file (read only)")->required()->type_name("B.cdb");
    cmd->add_flag("--az-short-blocks", o->azShortBlocks,
                  "Arizona: a remainder under 3 hours counts a quarter day");
    cmd->add_flag("--actual", o->actual,
                  "Count each calendar's actual time (its record beside the plan) instead of its plan");
    SetRun(*cmd, [o] { return RunCompare(*o); });
}

} // namespace hs::cli
