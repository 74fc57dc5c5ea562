#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "core/find_logic.h"
#include "core/main_window_hooks.h"

#include <QPointer>

#include <chrono>
#include <functional>

namespace hs {

class TBRMMainCalendar;
class TCsvConvert;
class TFindThings;

// The export, find and scan commands of the main window: creates their windows and sets their hooks.
class CalendarTools final
{
public:
    CalendarTools(AppContext& ctx, MainWindowHooks& hooks, FileChooser& files);
    CalendarTools(const CalendarTools&) = delete;
    CalendarTools& operator=(const CalendarTools&) = delete;

    void Attach(TBRMMainCalendar& window);

    // Made at first use (after Attach), so that they do not hold back the first window.
    TCsvConvert* CsvConvert();
    TFindThings* Find();

    // DTSTAMP of the iCalendar export.
    std::function<std::chrono::sys_seconds()> Now = [] {
        return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    };
    // The scan asks here; by default the extended message box over the main window.
    ExtendedQuestion AskExtended;

private:
    AppContext& ctx_;
    MainWindowHooks& hooks_;
    FileChooser& files_;
    QPointer<TBRMMainCalendar> window_;
    QPointer<TCsvConvert> csv_;
    QPointer<TFindThings> find_;
};

} // namespace hs
