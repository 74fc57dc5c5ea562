#include "cli_common.h"

#include "core/client_file.h"
#include "reports/parenting_methods.h"

#include <memory>

namespace hs::cli {

namespace {

struct MethodsOptions
{
    std::string file;
    bool azShortBlocks = false;
};

// An amount in hundredths as a JSON number: whole amounts as integers, the rest as decimals (3.5, 3.25).
Json AmountJson(long long hundredths)
{
    if (hundredths % 100 == 0)
        return hundredths / 100;
    return static_cast<double>(hundredths) / 100.0;
}

Json PeriodJson(const MethodFigures& f, bool withThresholds)
{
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
            Json threshold = t.Percent ? Json(t.ThresholdText) : Json(t.Threshold);
            thresholds.push_back(
                {{"method", t.Method}, {"threshold", threshold}, {"distance", AmountJson(t.Distance)}});
        }
        j["thresholds"] = thresholds;
    }
    return j;
}

Json PeriodsJson(const ParentingMethods& m)
{
    return {{"first_year", PeriodJson(m.Of(CareTimePeriod::FirstYear), true)},
            {"second_year", PeriodJson(m.Of(CareTimePeriod::SecondYear), true)},
            {"both_years", PeriodJson(m.Of(CareTimePeriod::BothYears), false)}};
}

int RunMethods(const MethodsOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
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
    SetRun(*cmd, [o] { return RunMethods(*o); });
}

} // namespace hs::cli
