/*
 * Registers `plans`, which lists the built-in parenting plans and their parameters as JSON, and
 * `plan`, which compiles a plan over a client file's calendar span and applies its overnights and
 * day visits. RunPlan first loads the plan from a built-in name or a plan file. It then overrides
 * the plan's school calendar, non-custodial parent, birthday and summer periods from the options,
 * refusing bad input with a stderr message and status 1. Only after that does it read the client
 * file, compile marks between the calendar's first and last dates, print the compiler's warnings,
 * apply the marks and write the result to --out.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "plans/builtin_plans.h"
#include "plans/plan_apply.h"
#include "plans/plan_file.h"
#include "plans/school_calendar.h"

#include <iostream>
#include <memory>

namespace hs::cli {

namespace {

using namespace hs::plans;

// A missing birthday becomes JSON null, and any non-custodial value other than Father is shown as
// "mother".
Json ParametersJson(const PlanParameters& p)
{
    Json summer = Json::array();
    for (const SummerPeriod& s : p.summer)
        summer.push_back({{"first", DateText(s.first)}, {"last", DateText(s.last)}});
    return {{"noncustodial", p.noncustodial == NonCustodialParent::Father ? "father" : "mother"},
            {"birthday", p.birthday ? Json(DateText(*p.birthday)) : Json(nullptr)},
            {"summer", std::move(summer)}};
}

struct PlanOptions
{
    std::string in, out, builtin, plan, school, noncustodial, birthday;
    std::vector<std::string> summer;
};

// Writes the message as one stderr line and returns exit status 1, so callers can return its
// result directly.
int Refuse(const std::string& message)
{
    std::cerr << message << "\n";
    return 1;
}

// Everything is read and checked before the client file is written: a refusal leaves nothing behind.
int RunPlan(const PlanOptions& o, const CLI::App& cmd)
{
    std::optional<Plan> plan;
    if (cmd.count("--builtin")) {
        plan = LoadBuiltinPlan(o.builtin);
        if (!plan)
            return Refuse("Unknown plan \"" + o.builtin + "\" (see `calendar-cli plans`).");
    } else {
        // The option group requires exactly one of --builtin and --plan, so without --builtin the
        // plan file path is set.
        auto read = ReadPlanFile(o.plan);
        if (!read)
            return Refuse(read.error);
        plan = std::move(read.value);
    }
    if (cmd.count("--school")) {
        auto school = ReadSchoolCalendarFile(o.school);
        if (!school)
            return Refuse(school.error);
        // The given school calendar replaces the plan's own calendar as a whole.
        plan->school = std::move(*school.value);
    }
    if (cmd.count("--noncustodial"))
        plan->parameters.noncustodial =
            o.noncustodial == "mother" ? NonCustodialParent::Mother : NonCustodialParent::Father;
    if (cmd.count("--birthday")) {
        auto birthday = ParseDate(o.birthday);
        if (!birthday)
            return Refuse("--birthday: \"" + o.birthday + "\" is no date (YYYY-MM-DD).");
        plan->parameters.birthday = birthday;
    }
    if (cmd.count("--summer")) {
        // The given --summer periods replace the plan's list entirely rather than adding to it.
        plan->parameters.summer.clear();
        for (const std::string& text : o.summer) {
            // Each text splits at its first "..": "2025-06-15..2025-07-15" gives first June 15 and
            // last July 15. A text without ".." is refused as not being a period.
            const auto dots = text.find("..");
            const auto first = dots == std::string::npos ? std::nullopt : ParseDate(text.substr(0, dots));
            const auto last = dots == std::string::npos ? std::nullopt : ParseDate(text.substr(dots + 2));
            if (!first || !last)
                return Refuse("--summer: \"" + text + "\" is no period of dates (YYYY-MM-DD..YYYY-MM-DD).");
            // A one-day period, where last equals first, is accepted.
            if (*last < *first)
                return Refuse("--summer: the period " + text + " ends before it begins.");
            plan->parameters.summer.push_back({*first, *last});
        }
    }

    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.in, prompter))
        return 1;
    Date first{}, last{};
    // The plan is compiled over exactly the first and last dates that the calendar covers.
    if (!CalendarSpan(state, first, last))
        return Refuse("The client file holds no calendar.");
    const CompiledMarks marks = CompilePlan(*plan, first, last);
    for (const std::string& warning : marks.warnings)
        std::cerr << warning << "\n";
    state.ChangeCount = 0;
    ApplyCompiledMarks(state, marks);
    if (!WriteWorkedCalendar(state, o.out, prompter))
        return 1;
    PrintJson({{"overnights", marks.overnights}, {"day_visits", marks.dayVisits}});
    return 0;
}

} // namespace

void AddPlansCommand(CLI::App& app)
{
    CLI::App* cmd = app.add_subcommand("plans", "Lists the parenting plans built into the program");
    SetRun(*cmd, [] {
        Json list = Json::array();
        // A built-in plan whose JSON does not read is skipped, and the listing goes on without it.
        for (const BuiltinPlan& b : BuiltinPlans()) {
            const auto plan = ReadPlan(b.json);
            if (!plan)
                continue;
            list.push_back({{"name", std::string(b.name)},
                            {"title", plan.value->title},
                            {"parameters", ParametersJson(plan.value->parameters)}});
        }
        PrintJson(list);
        return 0;
    });
}

void AddPlanCommand(CLI::App& app)
{
    auto o = std::make_shared<PlanOptions>();
    CLI::App* cmd = app.add_subcommand(
        "plan", "Replaces the calendar's overnights and day visits by those of a parenting plan");
    cmd->add_option("file", o->in, "Client file to read")->required()->type_name("FILE.cdb");
    // require_option(1) asks for one of the two options and excludes forbids giving both, so
    // exactly one plan source is used.
    CLI::Option_group* source = cmd->add_option_group("plan", "Which plan (one of)");
    CLI::Option* builtin =
        source->add_option("--builtin", o->builtin, "Name of a built-in plan (see `plans`)")->type_name("NAME");
    CLI::Option* file = source->add_option("--plan", o->plan, "Plan file")->type_name("PLAN.json");
    source->require_option(1);
    builtin->excludes(file);
    cmd->add_option("--school", o->school, "The child's school calendar (replaces the plan's)")
        ->type_name("SCHOOL.json");
    cmd->add_option("--noncustodial", o->noncustodial, "Which parent is non-custodial")
        ->transform(Choice({"father", "mother"}));
    cmd->add_option("--birthday", o->birthday, "The child's birthday")->type_name("YYYY-MM-DD");
    // expected(1) together with TakeAll lets --summer repeat, one period each time, and keeps
    // every one in o->summer.
    cmd->add_option("--summer", o->summer, "A summer period elected (repeat for several)")
        ->type_name("YYYY-MM-DD..YYYY-MM-DD")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cmd->add_option("--out", o->out, "Client file to write")->required()->type_name("OUT.cdb");
    SetRun(*cmd, [o, cmd] { return RunPlan(*o, *cmd); });
}

} // namespace hs::cli
