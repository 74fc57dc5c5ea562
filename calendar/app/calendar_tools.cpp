/*
 * Creates the CSV and find windows on first use and connects the export, find and
 * extended-overnight scan commands to them. Attach must come first: it records the window and sets
 * the hooks, and until then CsvConvert and Find return null. The windows are held by QPointer, so
 * one that has been destroyed is made anew on its next use.
 */
#include "calendar_tools.h"

#include "core/find_dialog.h"
#include "core/tbrm_main_calendar.h"
#include "prefs/info_windows.h"
#include "reports/csv_window.h"
#include "reports/ics_export.h"

namespace hs {

CalendarTools::CalendarTools(AppContext& ctx, MainWindowHooks& hooks, FileChooser& files)
    : ctx_(ctx), hooks_(hooks), files_(files)
{}

TCsvConvert* CalendarTools::CsvConvert()
{
    if (!csv_ && window_)
        csv_ = new TCsvConvert(ctx_, files_, window_);
    return csv_;
}

TFindThings* CalendarTools::Find()
{
    if (!find_ && window_)
        find_ = new TFindThings(ctx_, window_);
    return find_;
}

void CalendarTools::Attach(TBRMMainCalendar& window)
{
    window_ = &window;
    hooks_.WriteCsv = [this] { CsvConvert()->ShowCsvConvert(); };
    hooks_.ExportIcs = [this] { ExportCalendarIcs(ctx_, files_, Now()); };
    hooks_.Find = [this] { Find()->ShowFind(); };
    AskExtended = [this](std::string_view a, std::string_view b, std::string_view c) {
        return AskExtendedOvernight(window_, a, b, c);
    };
    hooks_.ScanExtendedOvernights = [this] {
        // The scan may move the window to a month it reports, and the refresh after it redraws
        // from the scanned state.
        ScanExtendedOvernights(ctx_.state, ctx_.prompter, AskExtended, [this](int month) {
            if (window_)
                window_->ShowMonth(month);
        });
        ctx_.Refresh();
    };
}

} // namespace hs
