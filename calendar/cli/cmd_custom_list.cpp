/*
 * Runs the custom list dialog's logic without its window. A client file is read and a template
 * custom list is checked against it. The chosen items are then applied or their marks removed, and
 * the worked calendar is written to another file. CustomListPrompter stands in for the dialog's
 * answers: it takes warnings as Yes, answers every question with --answer and keeps the texts for
 * the JSON. ParseSelection turns --select into zero-based rows after SelectionText has checked its
 * shape. The output lists the file checks' warnings, then the result's warnings and its message.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "patterns/custom_list.h"

#include <charconv>
#include <map>
#include <memory>
#include <set>

namespace hs::cli {

namespace {

struct CustomListOptions
{
    // answer defaults to no; each of the four time texts replaces the dialog's time only when its
    // option is given.
    std::string in, list, select, out, answer = "no", onPickup, onDropoff, dvPickup, dvDropoff;
    bool remove = false;
};

// Answers the file checks' warnings Yes and every overwrite question as told; keeps the file checks'
// warnings and the final information text for the JSON output. Errors still go to standard error.
class CustomListPrompter final : public StderrPrompter
{
public:
    explicit CustomListPrompter(PromptButton answer) : answer_(answer) {}

    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override
    {
        // Errors keep StderrPrompter's behaviour, so they reach standard error and messages.
        if (kind == PromptKind::Error)
            return StderrPrompter::Ask(kind, text, buttons);
        if (kind == PromptKind::Information) {
            // Only the last information text is kept.
            information = text;
            return BtnOk;
        }
        warnings.emplace_back(text);
        // Every other kind counts as a warning of the file checks and is answered Yes when Yes is
        // offered, else Ok.
        return (buttons & BtnYes) ? BtnYes : BtnOk;
    }
    PromptButton AskQuestionBox(std::string_view, std::string_view) override { return answer_; }
    // The window's one box of items outside the calendar: the JSON lists their warnings one by one.
    void ShowList(PromptKind, std::string_view, const std::vector<std::string>&) override {}

    std::vector<std::string> warnings;
    std::string information;

private:
    PromptButton answer_;
};

// "all" or "2,5,7" (numbered from 1) -> rows; nothing for a bad list.
std::optional<std::vector<std::size_t>> ParseSelection(const std::string& text, std::size_t count)
{
    std::vector<std::size_t> rows;
    // all selects every row in order, and none when count is 0.
    if (text == "all") {
        for (std::size_t i = 0; i < count; ++i)
            rows.push_back(i);
        return rows;
    }
    std::set<std::size_t> seen;
    // Each comma-separated piece must be a whole number from 1 to count; a piece with other
    // characters fails from_chars or leaves text unparsed, and the whole list is refused. For
    // example "2,5,2" with 7 items gives rows 1 and 4: repeats are dropped and the first order is
    // kept.
    for (std::size_t b = 0; b <= text.size();) {
        std::size_t e = text.find(',', b);
        if (e == std::string::npos)
            e = text.size();
        std::size_t n = 0;
        const auto r = std::from_chars(text.data() + b, text.data() + e, n);
        if (r.ec != std::errc() || r.ptr != text.data() + e || n < 1 || n > count)
            return std::nullopt;
        if (seen.insert(n - 1).second)
            rows.push_back(n - 1);
        b = e + 1;
    }
    return rows;
}

// The shape of --select: "all" or item numbers separated by commas.
const CLI::Validator SelectionText(
    [](std::string& text) -> std::string {
        // Only the shape is checked here: "all" in lower case, or digits with single commas
        // between them. The numbers' range is checked by ParseSelection once the list's size is
        // known.
        bool ok = text == "all" || (!text.empty() && text.front() != ',' && text.back() != ',');
        for (std::size_t i = 0; ok && text != "all" && i < text.size(); ++i)
            ok = (text[i] >= '0' && text[i] <= '9') || (text[i] == ',' && text[i - 1] != ',');
        return ok ? std::string() : "Select all or item numbers separated by commas: " + text;
    },
    "all|N[,N...]", "selection");

// Applies or removes the selected items of a template list as the custom list dialog would, after the
// dialog's file checks with every warning answered Yes.
int RunCustomList(const CustomListOptions& o, const CLI::App& cmd)
{
    // Choice has already turned --answer into one of these four keys, so at() finds it.
    static const std::map<std::string, PromptButton> answers = {
        {"yes", BtnYes}, {"no", BtnNo}, {"all", BtnYesToAll}, {"cancel", BtnCancel}};
    CustomListPrompter prompter(answers.at(o.answer));
    ScriptedTimeChooser times;
    CalendarState state;
    if (!ReadClientFile(state, o.in, prompter))
        return 1;
    // The recount callback given here recounts the state's totals, and the text callback ignores
    // what it is given.
    AppContext ctx{
        state,        prompter, times, [&state] { state.RecountTotals(); }, [](std::string_view) {},
        &SystemToday, {},       {}};

    CustomListDialogState dialog;
    PrepareCustomListOpening(dialog);
    // The dialog's file checks run first; a list they refuse ends the run before the selection is
    // read.
    if (!CheckCustomListFile(dialog, ctx, o.list))
        return 1;
    const auto rows = ParseSelection(o.select, dialog.CustomDates.size());
    // rows can be empty only when "all" meets a list with no items; that case is refused like a
    // bad list.
    if (!rows || rows->empty()) {
        prompter.Show(PromptKind::Error, dialog.CustomDates.empty()
                                             ? "The list holds no items."
                                             : "Select all or item numbers from 1 to " +
                                                   std::to_string(dialog.CustomDates.size()) + ": " +
                                                   o.select);
        return 1;
    }
    for (auto [option, value, field] : {std::tuple{"--on-pickup", &o.onPickup, &dialog.OverNiteStrtTime},
                                        std::tuple{"--on-dropoff", &o.onDropoff, &dialog.OverNiteEndTime},
                                        std::tuple{"--dv-pickup", &o.dvPickup, &dialog.DayVisitStrtTime},
                                        std::tuple{"--dv-dropoff", &o.dvDropoff, &dialog.DayVisitEndTime}}) {
        // cmd.count tells whether the option was given, so an unset time keeps the dialog's own
        // value rather than an empty text.
        if (cmd.count(option))
            *field = *value;
    }

    // Zeroed so that, after the apply or remove, the count holds this run's changes only.
    state.ChangeCount = 0;
    const CustomListResult result =
        o.remove ? RemoveCustomList(dialog, ctx, *rows) : ApplyCustomList(dialog, ctx, *rows);
    // A failed write ends with exit 1 and prints no JSON.
    if (!WriteWorkedCalendar(state, o.out, prompter))
        return 1;
    Json warnings = Json::array();
    for (const std::string& w : prompter.warnings)
        warnings.push_back(Text(w));
    for (const std::string& w : result.warnings)
        warnings.push_back(Text(w));
    PrintJson({{"warnings", warnings}, {"message", Text(result.message)}});
    return 0;
}

} // namespace

void AddCustomListCommand(CLI::App& app)
{
    auto o = std::make_shared<CustomListOptions>();
    CLI::App* cmd = app.add_subcommand(
        "custom-list",
        "Applies or removes selected items of a template custom list (.tcl), as its dialog would");
    cmd->add_option("file", o->in, "Client file to read")->required()->type_name("FILE.cdb");
    cmd->add_option("--list", o->list, "Template custom list to read")->required()->type_name("LIST.tcl");
    cmd->add_option("--select", o->select, "Items to use, numbered from 1 after the header line")
        ->required()
        ->check(SelectionText);
    cmd->add_option("--out", o->out, "Client file to write")->required()->type_name("OUT.cdb");
    cmd->add_flag("--remove", o->remove, "Remove the items' marks instead of applying them");
    cmd->add_option("--answer", o->answer, "Answer to every question about marked days")
        ->transform(Choice({"yes", "no", "all", "cancel"}))
        ->capture_default_str();
    cmd->add_option("--on-pickup", o->onPickup, "Pickup time of overnight stays")->check(TimeText);
    cmd->add_option("--on-dropoff", o->onDropoff, "Drop-off time of overnight stays")->check(TimeText);
    cmd->add_option("--dv-pickup", o->dvPickup, "Pickup time of day visits")->check(TimeText);
    cmd->add_option("--dv-dropoff", o->dvDropoff, "Drop-off time of day visits")->check(TimeText);
    // The lambda keeps the subcommand pointer so that RunCustomList can ask which time options
    // were given.
    SetRun(*cmd, [o, cmd] { return RunCustomList(*o, *cmd); });
}

} // namespace hs::cli
