#pragma once

#include "calendar_state.h"
#include "file_chooser.h"
#include "prompter.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace hs {

struct SimpleDate
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;
};

SimpleDate SystemToday();
std::chrono::sys_seconds SystemNow();

// What windows and logic share: the state, the seams for questions and time picking, and the few
// callbacks into the main window. Owned by the program (or a test) and handed to every window.
struct AppContext
{
    CalendarState& state;
    Prompter& prompter;
    TimeChooser& times;

    // RecountTotals and RedrawMonthPage on the main window (no-op without one).
    std::function<void()> Refresh = [] {};
    // Shows a help topic such as "html/cale896c.htm".
    std::function<void(std::string_view topic)> ShowHelp = [](std::string_view) {};
    // "Today", injectable for tests.
    std::function<SimpleDate()> Today = &SystemToday;

    std::filesystem::path ProgramFolder;
    std::filesystem::path ClientFolder;
    // The names the export dialogs were given in this run.
    RememberedNames SaveNames = {};
    // "Now" to the second, injectable for tests: when a record of actual time was made.
    std::function<std::chrono::sys_seconds()> Now = &SystemNow;
    // What a new calendar starts with, once the preferences were confirmed (in this run or an earlier one);
    // DefaultsChanged keeps them for the next run.
    std::optional<NewCalendarDefaults> NewCalendar = {};
    std::function<void()> DefaultsChanged = [] {};
};

} // namespace hs
