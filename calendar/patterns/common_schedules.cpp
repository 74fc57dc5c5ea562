#include "common_schedules.h"

#include "core/day_entry.h"

#include <algorithm>

namespace hs {

const CommonSchedule* FindCommonSchedule(std::string_view name)
{
    const auto it = std::find_if(kCommonSchedules.begin(), kCommonSchedules.end(),
                                 [name](const CommonSchedule& s) { return SameText(s.name, name); });
    return it == kCommonSchedules.end() ? nullptr : &*it;
}

std::string NightShareText(std::string_view letters)
{
    if (letters.empty())
        return "0.0%";
    // Tenths of a percent in whole numbers, rounded half up, so 2 of 14 reads 14.3 on every machine.
    const auto nights = static_cast<long long>(std::count(letters.begin(), letters.end(), 'O'));
    const auto days = static_cast<long long>(letters.size());
    const long long tenths = (nights * 1000 + days / 2) / days;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

} // namespace hs
