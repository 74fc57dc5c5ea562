#include "cli_common.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace hs::cli {

namespace {

// The drawing program is taken from beside our own executable, never from PATH or the working folder, and
// started with an argument vector: nothing on the command line can change which program runs.
int ForwardToDrawing(const std::string& command, const std::vector<std::string>& args)
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "Cannot locate calendar-cli's own folder: " << ec.message() << "\n";
        return 1;
    }
    const std::string program = (self.parent_path() / kDrawProgram).string();
    std::vector<std::string> words = {program, command};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    std::cout.flush();
    ::execv(program.c_str(), argv.data());
    std::cerr << "Cannot run " << program << ": " << std::strerror(errno) << "\n";
    return 1;
}

void AddForwarded(CLI::App& app, const std::string& name, const std::string& description)
{
    CLI::App* cmd = app.add_subcommand(name, description);
    // Everything after the command, --help included, belongs to the drawing program.
    cmd->set_help_flag();
    cmd->prefix_command();
    SetRun(*cmd, [cmd, name] { return ForwardToDrawing(name, cmd->remaining()); });
}

} // namespace

void AddDrawingCommands(CLI::App& app)
{
    AddForwarded(app, "report", "Draws a report as image files (runs calendar-cli-draw report)");
    AddForwarded(app, "print",
                 "Draws the calendar's printed pages as image files (runs calendar-cli-draw print)");
}

} // namespace hs::cli
