#pragma once

#include "holiday_rules.h"

#include "core/app_context.h"
#include "core/edit_day.h" // AddReasonToList

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// What one row of a holiday dialog hands to Apply.
struct HolidayRowChoice
{
    bool Ticked = false;
    std::string Pickup = std::string(kNoTime);
    std::string Dropoff = std::string(kNoTime);
    bool NoNap = false;
};

// Whether a day's reason is the caption or "NN-" + caption, letter case ignored.
bool ReasonBelongsToHoliday(std::string_view reason, std::string_view caption);

// Sets (apply) or clears (remove) the holiday on one day for the target; false when the user declined
// to overwrite another reason. `addToList` is false for the Easter-derived rows, which add their caption
// once per row instead.
bool MarkHolidayDay(AppContext& ctx, bool overnight, std::size_t day, bool apply, std::string_view caption,
                    std::string_view pickup, std::string_view dropoff, bool noNap, bool addToList = true);

// One row over the selected year; false (declined) when the row should show unticked.
bool ApplyHolidayRow(AppContext& ctx, bool overnight, const SelectedYear& year, const HolidayRow& row,
                     const HolidayRowChoice& choice);

// Every row in table order; declined rows are unticked in `choices`. Takes the undo snapshot first and
// counts one change; the caller refreshes its rows afterwards.
void ApplyHolidayRows(AppContext& ctx, bool overnight, Country country, const SelectedYear& year,
                      std::vector<HolidayRowChoice>& choices);

// The day-visit time check of the ticked rows: shows the first failure and returns that row's index.
// Never fails for the overnight target.
std::optional<std::size_t> CheckHolidayRowTimes(AppContext& ctx, bool overnight, Country country,
                                                const SelectedYear& year,
                                                const std::vector<HolidayRowChoice>& choices);

} // namespace hs
