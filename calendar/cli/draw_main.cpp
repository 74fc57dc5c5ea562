#include "cli_common.h"
#include "draw_common.h"

// The commands that draw with Qt; calendar-cli runs this program for them so that its other commands never
// load Qt. A drawing command registers itself here like any calendar-cli command, creating its
// QGuiApplication (offscreen unless QT_QPA_PLATFORM says otherwise) in its run, not before.
int main(int argc, char* argv[])
{
    hs::cli::KeepQtQuiet();
    CLI::App app("Hearthstead calendar drawing commands, run by calendar-cli for report and print.",
                 hs::cli::kDrawProgram);
    hs::cli::PrepareApp(app);
    hs::cli::AddReportCommands(app);
    hs::cli::AddMethodsReportCommands(*app.get_subcommand("report"));
    hs::cli::AddActualReportCommand(*app.get_subcommand("report"));
    hs::cli::AddPrintCommand(app);
    return hs::cli::Run(app, argc, argv);
}
