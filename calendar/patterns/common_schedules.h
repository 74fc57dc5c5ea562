#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hs {

// A well-known schedule built into the program, seen from the non-custodial parent's side: one letter per
// day of its cycle, as a custom repeat pattern has them (O overnight, D day visit, N neither).
struct CommonSchedule
{
    std::string_view name;
    std::string_view letters;
};

// The one list of built-in schedules, in the order they are offered. It is never written into a user's
// patterns file; applying one is applying a custom repeat pattern with the same letters.
inline constexpr std::array<CommonSchedule, 11> kCommonSchedules = {{
    {"Alternating weeks", "OOOOOOONNNNNNN"},
    {"2-2-3", "OONNOOONNOONNN"},
    {"2-2-5-5", "OONNOOOOONNNNN"},
    {"3-4-4-3", "OOONNNNOOOONNN"},
    {"5-2-2-5", "OOOOONNOONNNNN"},
    {"Every other weekend", "OONNNNNNNNNNNN"},
    {"Every other weekend and a midweek overnight", "OONNNONNNNNNON"},
    {"Every other weekend and a midweek visit", "OONNNDNNNNNNDN"},
    {"Every weekend", "OONNNNN"},
    {"Extended weekends", "OOONNNN"},
    {"Every third weekend", "OONNNNNNNNNNNNNNNNNNN"},
}};

// The heading the built-in schedules stand under, after the user's own patterns.
inline constexpr std::string_view kCommonSchedulesHeading = "Common schedules";

// The built-in schedule of that name, compared without regard to case; nullptr when there is none.
const CommonSchedule* FindCommonSchedule(std::string_view name);

// The share of a cycle's days that are overnights, rounded to one decimal: "50.0%" ("0.0%" for no letters).
// Only "O" counts, as only "O" makes an overnight when the pattern is applied.
std::string NightShareText(std::string_view letters);

} // namespace hs
