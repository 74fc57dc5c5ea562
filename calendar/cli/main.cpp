#include "cli_common.h"

int main(int argc, char* argv[])
{
    CLI::App app("Hearthstead calendar on the command line: reads and writes client files, prints JSON.",
                 "calendar-cli");
    hs::cli::PrepareApp(app);
    hs::cli::AddNewCommand(app);
    hs::cli::AddTotalsCommand(app);
    hs::cli::AddResaveCommand(app);
    hs::cli::AddPatternCommand(app);
    hs::cli::AddHolidaysCommand(app);
    hs::cli::AddHourlyCommand(app);
    hs::cli::AddCustomPatternCommand(app);
    hs::cli::AddCustomListCommand(app);
    hs::cli::AddCsvCommand(app);
    hs::cli::AddFindCommand(app);
    hs::cli::AddScanCommand(app);
    hs::cli::AddIcsCommand(app);
    hs::cli::AddCareQualityCommands(app);
    hs::cli::AddMethodsCommand(app);
    hs::cli::AddCompareCommand(app);
    hs::cli::AddDrawingCommands(app);
    return hs::cli::Run(app, argc, argv);
}
