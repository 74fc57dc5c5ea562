#pragma once

#include <functional>
#include <string>
#include <vector>

namespace hs {

// Menu commands and lifecycle steps that are served outside the main window class (file commands,
// settings file, preferences, wizard, help, reports). The main window makes each command's guard checks
// itself and then calls the hook; an unset hook means the command's window is not part of this build.
struct MainWindowHooks
{
    // File menu.
    std::function<void()> NewFile;   // also Close File
    std::function<void()> OpenFile;
    std::function<void()> SaveFile;
    std::function<void()> SaveFileAs;
    std::function<void()> LockFile;
    std::function<void()> UnlockFile;
    std::function<void(int index)> OpenRecentFile; // 0..4
    std::function<void()> RunQuillbookStandAlone;
    std::function<void()> ToggleWizard;
    std::function<void()> PrintAllMonths;
    std::function<void()> PrintCurrentMonth;
    std::function<void()> WriteCsv;
    std::function<void()> ExportIcs;
    std::function<void()> HourlyReport;
    std::function<void()> CareTimeReport;
    std::function<void()> QualityTimeReport;
    std::function<void()> MethodsReport;
    std::function<void()> CompareWith;
    std::function<void()> ActualReport; // "Planned and Actual"

    // Lists menu (the bulk dialogs go through the bulk dialog registry instead).
    std::function<void()> Find;
    std::function<void()> ScanExtendedOvernights;
    std::function<void()> CreateModifyCustomRepeatPattern;
    std::function<void()> CreateModifyCustomList;

    std::function<void()> Preview;
    std::function<void()> ShowPreferences;
    std::function<void()> CalendarHelp;
    std::function<void()> ViewTutorials;
    std::function<void()> GotoWebsite;
    std::function<void()> About;

    // Lifecycle.
    std::function<void()> FirstActivation;   // first time the main window is activated
    std::function<void()> AfterStart;        // after the Start button built a calendar (shows preferences)
    std::function<bool()> CloseQuery;        // false keeps the window open
};

} // namespace hs
