/*
 * Registers the `pattern` subcommand, which reads a client file, fills a PatternDialogState from
 * the options as the pattern dialog would, applies or removes that pattern over a date range, and
 * writes the worked calendar to --out. One fixed --answer answers every question about days that
 * are already marked, while a refused --reason is reported through a separate stderr prompter.
 * RunPattern maps the --type word to a family and a number and prepares the dialog from the read
 * state. It then overrides the dialog's defaults only for the options that were given, and zeroes
 * ChangeCount just before the apply or remove call.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "core/edit_day.h"
#include "patterns/mark_engine.h"
#include "patterns/monthly_patterns.h"

#include <map>
#include <memory>

namespace hs::cli {

namespace {

struct PatternOptions
{
    // answer defaults to "no", so without --answer each question about a marked day is answered
    // No.
    std::string in, out, kind, type, from, to, reason, pickup, dropoff, answer = "no", weekBegins;
    std::vector<std::string> weekdays;
    bool noNap = false, remove = false;
};

// Lists the names in kWeekdayItems order, the same order WeekdayIndex counts in.
std::vector<std::string> WeekdayNames()
{
    return {kWeekdayItems.begin(), kWeekdayItems.end()};
}

// Gives the position of name in kWeekdayItems, or -1 when it is not listed.
int WeekdayIndex(const std::string& name)
{
    for (std::size_t d = 0; d < kWeekdayItems.size(); ++d) {
        if (kWeekdayItems[d] == name)
            return static_cast<int>(d);
    }
    return -1;
}

// Applies or removes one odd/even/all or monthly pattern as the dialog's Apply or Remove would.
int RunPattern(const PatternOptions& o, const CLI::App& cmd)
{
    // Odd, even and all carry 0, 1 and 2 as an index into the word list below; monthly types carry
    // their ordinal, with last as kLastOrdinal. For example, "third" gives {Monthly, 3}, which
    // sets dialog.Ordinal to 3, and "even" gives {OddEvenAll, 1}, which picks "Even".
    static const std::map<std::string, std::pair<PatternFamily, int>> types = {
        {"odd", {PatternFamily::OddEvenAll, 0}},          {"even", {PatternFamily::OddEvenAll, 1}},
        {"all", {PatternFamily::OddEvenAll, 2}},          {"first", {PatternFamily::Monthly, 1}},
        {"second", {PatternFamily::Monthly, 2}},          {"third", {PatternFamily::Monthly, 3}},
        {"fourth", {PatternFamily::Monthly, 4}},          {"fifth", {PatternFamily::Monthly, 5}},
        {"last", {PatternFamily::Monthly, kLastOrdinal}},
    };
    // The keys are the words --answer accepts; "all" answers Yes to all.
    static const std::map<std::string, PromptButton> answers = {
        {"yes", BtnYes}, {"no", BtnNo}, {"all", BtnYesToAll}, {"cancel", BtnCancel}};

    PatternPrompter prompter(answers.at(o.answer));
    // A reason the dialog would cut is refused whole, before anything is read or written.
    std::string reason;
    // cmd.count tells whether the option was given at all, so an empty --reason still counts as
    // given and later replaces the default reason.
    if (cmd.count("--reason")) {
        reason = FromCommandLine(o.reason);
        StderrPrompter refusal;
        if (!ReasonKeptWhole(reason, refusal))
            return 1;
    }
    ScriptedTimeChooser times;
    CalendarState state;
    if (!ReadClientFile(state, o.in, prompter))
        return 1;
    // The lambdas given here recount the state's totals and drop any text passed to them; today
    // comes from the system clock.
    AppContext ctx{
        state,        prompter, times, [&state] { state.RecountTotals(); }, [](std::string_view) {},
        &SystemToday, {},       {}};

    const auto [family, number] = types.at(o.type);
    PatternDialogState dialog;
    dialog.kind = o.kind == "overnight" ? PatternKind::Overnight : PatternKind::DayVisit;
    dialog.family = family;
    if (family == PatternFamily::OddEvenAll)
        dialog.PatternWord =
            std::array<const char*, 3>{"Odd", "Even", "All"}[static_cast<std::size_t>(number)];
    else
        dialog.Ordinal = number;
    // The weekday, reason, time and nap settings below are made after PrepareOpening, so the
    // options replace whatever it sets for those fields.
    PrepareOpening(dialog, state);
    for (const std::string& day : o.weekdays)
        dialog.WeekDay[static_cast<std::size_t>(WeekdayIndex(day))] = true;
    // Without --full-week-begins the week begins at index 0, the first name in kWeekdayItems.
    dialog.WeekBegin = o.weekBegins.empty() ? 0 : WeekdayIndex(o.weekBegins);
    // The default reason is rebuilt only after kind, family and weekdays are set; a given --reason
    // then replaces it.
    RebuildDefaultReason(dialog);
    if (cmd.count("--reason"))
        dialog.Alias = reason;
    if (cmd.count("--pickup"))
        dialog.StrtTime = o.pickup;
    if (cmd.count("--dropoff"))
        dialog.EndTime = o.dropoff;
    dialog.NoNap = o.noNap;
    // Each side of the range gets its month, day and year fields from one ISO date text that
    // IsoDateText has already checked.
    SetRangeSide(dialog.range.FirstMonth, dialog.range.FirstDay, dialog.range.FirstYear, o.from);
    SetRangeSide(dialog.range.LastMonth, dialog.range.LastDay, dialog.range.LastYear, o.to);

    state.ChangeCount = 0;
    const PatternResult result = o.remove ? RemovePattern(dialog, ctx) : ApplyPattern(dialog, ctx);
    if (!result.done)
        return 1;
    // Only a finished pattern is written; a cancelled or failed one returns 1 without writing
    // --out.
    if (!WriteWorkedCalendar(state, o.out, prompter))
        return 1;
    // The count's key tells which way the days changed: "removed" with --remove, otherwise
    // "added".
    PrintJson({{"message", Text(result.message)}, {o.remove ? "removed" : "added", result.count}});
    return 0;
}

} // namespace

void AddPatternCommand(CLI::App& app)
{
    auto o = std::make_shared<PatternOptions>();
    CLI::App* cmd = app.add_subcommand(
        "pattern",
        "Applies or removes an odd/even/all or monthly pattern over a date range, as its dialog would");
    cmd->add_option("file", o->in, "Client file to read")->required()->type_name("FILE.cdb");
    cmd->add_option("--out", o->out, "Client file to write")->required()->type_name("OUT.cdb");
    cmd->add_option("--kind", o->kind, "Overnight stays or day visits")
        ->required()
        ->transform(Choice({"overnight", "dayvisit"}));
    cmd->add_option("--type", o->type, "Every odd, even or all weeks, or one week of each month")
        ->required()
        ->transform(Choice({"odd", "even", "all", "first", "second", "third", "fourth", "fifth", "last"}));
    // Values are separated by commas, and each one is matched against the weekday names ignoring
    // case and spaces.
    cmd->add_option("--weekdays", o->weekdays, "Days of the week, separated by commas")
        ->delimiter(',')
        ->transform(CLI::IsMember(WeekdayNames(), CLI::ignore_case, CLI::ignore_space));
    cmd->add_option("--full-week-begins", o->weekBegins, "First day of a full week")
        ->transform(CLI::IsMember(WeekdayNames(), CLI::ignore_case, CLI::ignore_space));
    cmd->add_option("--from", o->from, "First day of the range")->required()->check(IsoDateText);
    cmd->add_option("--to", o->to, "Last day of the range")->required()->check(IsoDateText);
    cmd->add_option("--reason", o->reason, "Reason written on each day (default: the pattern's own)");
    cmd->add_option("--pickup", o->pickup, "Pickup time")->check(TimeText);
    cmd->add_option("--dropoff", o->dropoff, "Drop-off time")->check(TimeText);
    cmd->add_flag("--no-nap", o->noNap, "Day visits without a nap");
    cmd->add_flag("--remove", o->remove, "Remove the pattern's days instead of adding them");
    cmd->add_option("--answer", o->answer, "Answer to every question about marked days")
        ->transform(Choice({"yes", "no", "all", "cancel"}))
        ->capture_default_str();
    SetRun(*cmd, [o, cmd] { return RunPattern(*o, *cmd); });
}

} // namespace hs::cli
