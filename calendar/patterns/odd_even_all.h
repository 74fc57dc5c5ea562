#pragma once

#include "mark_engine.h"

#include <array>
#include <string>
#include <string_view>

namespace hs {

// "Odd Friday, Saturday, Sunday", or in full-week mode "Even full weeks beginning on Friday ".
std::string OddEvenAllReason(std::string_view word, const std::array<bool, 7>& weekdays, int weekBegin);

// Whether the pattern word ("Odd", "Even", "All") admits the occurrence number.
bool WordAdmits(std::string_view word, int occurrence);

// The Apply walk of the odd/even/all dialogs: occurrence numbers count each weekday from the first of the
// range's start month and run on through the whole range.
void WalkOddEvenAll(std::string_view word, const DateRange& range, const MarkSettings& settings,
                    CalendarState& state, MarkWalk& walk, Prompter& prompter);

} // namespace hs
