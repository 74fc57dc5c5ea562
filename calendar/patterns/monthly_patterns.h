#pragma once

#include "mark_engine.h"

#include <array>
#include <string>
#include <string_view>

namespace hs {

inline constexpr int kLastOrdinal = 10;

// "First" .. "Fifth" for 1..5, "Last" for 10.
std::string_view OrdinalWord(int ordinal);

// "Last Friday, Saturday of each month", or in full-week mode
// "A full week beginning on First Monday  of each month".
std::string MonthlyReason(int ordinal, const std::array<bool, 7>& weekdays, int weekBegin);

// The Apply walk of the monthly dialogs: occurrence numbers restart in each month; "Last" marks when a
// month is finished.
void WalkMonthly(int ordinal, const DateRange& range, const MarkSettings& settings, CalendarState& state,
                 MarkWalk& walk, Prompter& prompter);

} // namespace hs
