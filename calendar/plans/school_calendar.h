#pragma once

#include "plans/plan_model.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The questions the rules ask of the child's school calendar, and its JSON form:
//   {"dismissal": "15:30", "resumes": "08:00",
//    "years": [{"first_day": "2026-08-17", "last_day": "2027-05-27",
//               "thanksgiving": {"dismissal": "2026-11-24", "resumes": "2026-11-30"},
//               "christmas": {...}, "spring": {...}, "holidays": ["2026-09-07"]}]}
// A break may be left out; "holidays" may be left out or empty.
namespace hs::plans {

// The school year whose first..last day holds the date; nullptr outside every school year.
const SchoolYear* SchoolYearOf(const SchoolCalendar& school, Date date);
// A no-school day: a listed one, or a weekday strictly between a break's dismissal and resumption.
bool IsNoSchoolDay(const SchoolCalendar& school, Date date);
// A day school meets: a weekday of a school year that is no no-school day.
bool IsSchoolDay(const SchoolCalendar& school, Date date);
// A day off as the weekend rule reads it: in a school year a no-school day; outside, a federal holiday on
// its observed day.
bool IsDayOff(const SchoolCalendar& school, Date date);
// Two school years that share a day, as indexes into `years` (the later-beginning one second); none when
// every year ends before the next begins. A day in two years would have two breaks and two first days.
std::optional<std::pair<std::size_t, std::size_t>> OverlappingSchoolYears(const std::vector<SchoolYear>& years);
// The time a TimeSpec names on any day.
int MinutesOf(const TimeSpec& time, const SchoolCalendar& school);

// A reader's answer: the value, or the message naming the field ("years[0].christmas.resumes: ...").
template <typename T>
struct ReadResult
{
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Reads the JSON form. Refuses text that is not JSON, a date that is no date, a time that is no hh:mm, a
// school year that ends before it begins or overlaps another, a break that does not resume after it dismisses.
ReadResult<SchoolCalendar> ReadSchoolCalendar(std::string_view json);
ReadResult<SchoolCalendar> ReadSchoolCalendarFile(const std::filesystem::path& path);
// The JSON form, two-space indented, with a line end.
std::string SchoolCalendarJson(const SchoolCalendar& school);

} // namespace hs::plans
