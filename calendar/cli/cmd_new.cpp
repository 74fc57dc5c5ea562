/*
 * Registers the `new` subcommand, which checks a client name, starts a calendar from a year and
 * month, writes it to a new client file and prints a JSON summary. AddNewCommand binds the options
 * to a shared NewOptions that the run callback reads once parsing is done. RunNew returns 1 at the
 * first refused step, and every step before WriteClientFile runs without writing anything.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "core/file_commands.h"
#include "core/main_window_logic.h"

#include <iostream>
#include <memory>

namespace hs::cli {

namespace {

struct NewOptions
{
    std::string client, year, month, out;
    bool force = false;
};

// What Start followed by Save writes: the checks of the main window's boxes, then the start-up calendar.
int RunNew(const NewOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    std::string name = FromCommandLine(o.client);
    // Both the start check and the leave check must pass; either one refusing ends the command
    // with status 1.
    if (!CheckClientNameOnStart(name, prompter) || !CheckClientNameOnLeave(name, prompter))
        return 1;
    state.ClientName = name;
    if (StartCalendar(state, o.year, o.month, prompter) != StartResult::Started)
        return 1;
    // An existing file at --out is refused unless --force is given; the hint is printed only when
    // --force was not already given.
    if (!MayWriteNewClientFile(o.out, o.force, prompter)) {
        if (!o.force)
            std::cerr << "(--force replaces it)\n";
        return 1;
    }
    if (!WriteClientFile(state, o.out, prompter))
        return 1;
    PrintJson({{"client", Text(state.ClientName)},
               {"file", o.out},
               {"days", static_cast<int>(state.DayEntryList.size())}});
    return 0;
}

} // namespace

void AddNewCommand(CLI::App& app)
{
    // Shared so the options outlive this function: the options hold references into it, and the
    // run callback reads it when the subcommand runs.
    auto o = std::make_shared<NewOptions>();
    CLI::App* cmd = app.add_subcommand("new", "Starts a two-year calendar for a client and saves it");
    cmd->add_option("--client", o->client, "Client name")->required();
    cmd->add_option("--year", o->year, "Start year")->required()->type_name("YYYY");
    cmd->add_option("--month", o->month, "Start month, e.g. January")->required()->type_name("MONTHNAME");
    cmd->add_option("--out", o->out, "Client file to write")->required()->type_name("FILE.cdb");
    cmd->add_flag("--force", o->force, "Replace the file when it exists (never a locked one)");
    SetRun(*cmd, [o] { return RunNew(*o); });
}

} // namespace hs::cli
