/*
 * Adds the "schedules" command, which prints each entry of kCommonSchedules as a JSON array of its
 * name, its letters and a night-share text computed from those letters.
 */
#include "cli_common.h"

#include "patterns/common_schedules.h"

namespace hs::cli {

void AddSchedulesCommand(CLI::App& app)
{
    CLI::App* cmd = app.add_subcommand(
        "schedules", "Lists the common schedules built into the program, with their share of overnights");
    SetRun(*cmd, [] {
        Json list = Json::array();
        for (const CommonSchedule& schedule : kCommonSchedules)
            list.push_back({{"name", Text(schedule.name)},
                            {"letters", Text(schedule.letters)},
                            {"nights_share", NightShareText(schedule.letters)}});
        PrintJson(list);
        return 0;
    });
}

} // namespace hs::cli
