/*
 * Applies or removes one custom repeat pattern over a date range and writes the result to a new
 * client file. It reads the client file, then takes the pattern either from the user's patterns
 * file or from the built-in schedule table, and fills the dialog state with any times and reason
 * given on the command line. It then runs the dialog's own apply or remove routine. Questions
 * about marked days get the button chosen by --answer. The options struct is shared by the parser
 * and the run callback, so the values parsed in AddCustomPatternCommand are the ones
 * RunCustomPattern reads.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "patterns/common_schedules.h"
#include "patterns/custom_pats.h"
#include "patterns/custom_patterns.h"
#include "patterns/repeat_pattern_editor.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace hs::cli {

namespace {

// Parsed option values for one run; answer starts as "no", and remove is set only by the --remove
// flag.
struct CustomPatternOptions
{
    std::string in, out, patterns, name, builtin, from, to, reason, onPickup, onDropoff, dvPickup, dvDropoff,
        answer = "no";
    bool remove = false;
};

// Applies or removes one custom repeat pattern as the dialog's Apply or Remove would.
int RunCustomPattern(const CustomPatternOptions& o, const CLI::App& cmd)
{
    // The keys are the same four words --answer accepts, so at() looks up a word the parser has
    // already checked.
    static const std::map<std::string, PromptButton> answers = {
        {"yes", BtnYes}, {"no", BtnNo}, {"all", BtnYesToAll}, {"cancel", BtnCancel}};

    // Every question this prompter is asked gets the one chosen button.
    PatternPrompter prompter(answers.at(o.answer));
    ScriptedTimeChooser times;
    CalendarState state;
    if (!ReadClientFile(state, o.in, prompter))
        return 1;
    // A built-in schedule needs no patterns file: the user's list is empty and the schedule is chosen from
    // the table, as in the dialog.
    std::optional<std::vector<std::string>> lines = std::vector<std::string>();
    // The option group requires exactly one source, so a zero count here means --patterns (and
    // with it --name) was given.
    if (!cmd.count("--builtin"))
        lines = ReadCustomPats(o.patterns, prompter);
    // Reached as empty only when ReadCustomPats fails; the built-in path always has an empty,
    // present list.
    if (!lines)
        return 1;
    // The first callback recounts the state's totals when it is called; the string callback
    // ignores its text.
    AppContext ctx{
        state,        prompter, times, [&state] { state.RecountTotals(); }, [](std::string_view) {},
        &SystemToday, {},       {}};

    // The dialog is prepared from the state before the list is loaded and before any pattern is
    // chosen against it.
    CustomPatternsState dialog;
    PrepareCustomPatterns(dialog, state);
    LoadCustomPatternList(dialog, *lines);
    // Names are matched without regard to case; an unknown name leaves nothing chosen, which the dialog's
    // own check reports.
    if (cmd.count("--builtin")) {
        // The index passed on is the pointer's offset into kCommonSchedules, so the third table
        // entry gives 2; the returned pointer must point into that table.
        if (const CommonSchedule* schedule = FindCommonSchedule(FromCommandLine(o.builtin)))
            ChooseCommonSchedule(dialog, static_cast<int>(schedule - kCommonSchedules.data()), prompter);
    } else {
        const std::string name = FromCommandLine(o.name);
        // The first line whose name matches wins; later lines with the same name are never chosen.
        for (std::size_t i = 0; i < lines->size(); ++i) {
            if (SameText(SplitPatternLine((*lines)[i]).name, name)) {
                ChooseCustomPattern(dialog, static_cast<int>(i), prompter);
                break;
            }
        }
    }
    // The reason is cut to kMaxEditorReason before the name check, and the checked text becomes
    // the dialog's Alias.
    if (cmd.count("--reason"))
        dialog.Alias = CheckPatternNameText(CutTo(FromCommandLine(o.reason), kMaxEditorReason), prompter);
    // Each tuple holds an option name, its parsed text and the dialog field it overrides; options
    // not given leave the field as PrepareCustomPatterns set it.
    for (auto [option, value, field] : {std::tuple{"--on-pickup", &o.onPickup, &dialog.ONStrtTime},
                                        std::tuple{"--on-dropoff", &o.onDropoff, &dialog.ONEndTime},
                                        std::tuple{"--dv-pickup", &o.dvPickup, &dialog.DVStrtTime},
                                        std::tuple{"--dv-dropoff", &o.dvDropoff, &dialog.DVEndTime}}) {
        if (cmd.count(option))
            *field = *value;
    }
    SetRangeSide(dialog.range.FirstMonth, dialog.range.FirstDay, dialog.range.FirstYear, o.from);
    SetRangeSide(dialog.range.LastMonth, dialog.range.LastDay, dialog.range.LastYear, o.to);

    state.ChangeCount = 0;
    const CustomPatternResult result =
        o.remove ? RemoveCustomPattern(dialog, ctx) : ApplyCustomPattern(dialog, ctx);
    // A failed apply or remove returns before the output file is written.
    if (!result.done)
        return 1;
    if (!WriteWorkedCalendar(state, o.out, prompter))
        return 1;
    PrintJson({{"message", Text(result.message)},
               {"overnights", result.overnights},
               {"day_visits", result.dayVisits}});
    return 0;
}

} // namespace

void AddCustomPatternCommand(CLI::App& app)
{
    // Held in a shared pointer so the run callback keeps the options alive after this function
    // returns.
    auto o = std::make_shared<CustomPatternOptions>();
    CLI::App* cmd = app.add_subcommand(
        "custom-pattern",
        "Applies or removes a custom repeat pattern over a date range, as its dialog would");
    cmd->add_option("file", o->in, "Client file to read")->required()->type_name("FILE.cdb");
    // The pattern comes from the user's file (with --name) or is one of the common schedules, never both.
    // --builtin is checked first, so that giving both is reported as such rather than as a missing --name.
    CLI::Option_group* source = cmd->add_option_group("pattern", "Where the pattern comes from (one of)");
    CLI::Option* builtin =
        source->add_option("--builtin", o->builtin, "Name of a common schedule (see `schedules`)")
            ->type_name("NAME");
    CLI::Option* patterns = source->add_option("--patterns", o->patterns, "File of custom repeat patterns")
                                ->type_name("PATH/CustomPats.txt");
    // Exactly one option of the group must be given; together with excludes, giving both is an
    // error.
    source->require_option(1);
    builtin->excludes(patterns);
    CLI::Option* name = cmd->add_option(
        "--name", o->name, "Name of the pattern in the --patterns file (without regard to case)");
    // --patterns and --name each need the other, so neither can be given alone.
    patterns->needs(name);
    name->needs(patterns);
    cmd->add_option("--from", o->from, "First day of the range")->required()->check(IsoDateText);
    cmd->add_option("--to", o->to, "Last day of the range")->required()->check(IsoDateText);
    cmd->add_option("--out", o->out, "Client file to write")->required()->type_name("OUT.cdb");
    cmd->add_option("--reason", o->reason,
                    "Reason written on each day, the key for removing (default: the name)");
    cmd->add_option("--on-pickup", o->onPickup, "Overnight pickup time (default: the file's)")
        ->check(TimeText);
    cmd->add_option("--on-dropoff", o->onDropoff, "Overnight drop-off time (default: the file's)")
        ->check(TimeText);
    cmd->add_option("--dv-pickup", o->dvPickup, "Day visit pickup time (default: the file's)")
        ->check(TimeText);
    cmd->add_option("--dv-dropoff", o->dvDropoff, "Day visit drop-off time (default: the file's)")
        ->check(TimeText);
    cmd->add_flag("--remove", o->remove, "Remove the days marked with the reason instead of adding them");
    cmd->add_option("--answer", o->answer, "Answer to every question about marked days")
        ->transform(Choice({"yes", "no", "all", "cancel"}))
        ->capture_default_str();
    // The subcommand pointer is captured so that option counts can be read at run time.
    SetRun(*cmd, [o, cmd] { return RunCustomPattern(*o, *cmd); });
}

} // namespace hs::cli
