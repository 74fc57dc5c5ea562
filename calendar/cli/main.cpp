/*
 * Entry point of calendar-cli. It builds the CLI11 app, registers its commands from a table
 * pairing each name with the function that adds it, and runs the app. One function can serve
 * several names: "care" and "quality" share one, and so do "report" and "print", which map to
 * AddDrawingCommands.
 */
#include "cli_common.h"

namespace {

// Every command of calendar-cli with the function that adds it, in the order --help lists them.
constexpr hs::cli::CommandEntry kCommands[] = {
    {"new", hs::cli::AddNewCommand},
    {"totals", hs::cli::AddTotalsCommand},
    {"resave", hs::cli::AddResaveCommand},
    {"pattern", hs::cli::AddPatternCommand},
    {"holidays", hs::cli::AddHolidaysCommand},
    {"hourly", hs::cli::AddHourlyCommand},
    {"custom-pattern", hs::cli::AddCustomPatternCommand},
    {"schedules", hs::cli::AddSchedulesCommand},
    {"custom-list", hs::cli::AddCustomListCommand},
    {"csv", hs::cli::AddCsvCommand},
    {"find", hs::cli::AddFindCommand},
    {"scan", hs::cli::AddScanCommand},
    {"ics", hs::cli::AddIcsCommand},
    {"care", hs::cli::AddCareQualityCommands},
    {"quality", hs::cli::AddCareQualityCommands},
    {"methods", hs::cli::AddMethodsCommand},
    {"compare", hs::cli::AddCompareCommand},
    {"plans", hs::cli::AddPlansCommand},
    {"plan", hs::cli::AddPlanCommand},
    {"record", hs::cli::AddRecordCommand},
    {"actual", hs::cli::AddActualCommand},
    {"report", hs::cli::AddDrawingCommands},
    {"print", hs::cli::AddDrawingCommands},
};

} // namespace

int main(int argc, char* argv[])
{
    CLI::App app("Hearthstead calendar on the command line: reads and writes client files, prints JSON.",
                 "calendar-cli");
    hs::cli::PrepareApp(app);
    // AddCommands receives the command line as well, before Run parses it.
    hs::cli::AddCommands(app, kCommands, argc, argv);
    return hs::cli::Run(app, argc, argv);
}
