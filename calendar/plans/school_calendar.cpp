/*
 * Answers day-level questions about a school calendar and reads and writes the calendar as JSON:
 * which year holds a date, whether a date is a school day, a no-school day or a day off, and which
 * minute a time spec stands for. ReadSchool checks each year and each break as it reads, refuses
 * overlapping years, then sorts the years by first day. SchoolJson writes the same keys back.
 * ReadSchoolCalendar turns a FieldError into error text, and ReadSchoolCalendarFile reads the
 * whole file first and puts the file name before any error.
 */
#include "plans/school_calendar.h"

#include "plans/json_fields.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace hs::plans {

using namespace detail;

// Returns the first year whose inclusive range holds the date, or null when the date lies outside
// every year.
const SchoolYear* SchoolYearOf(const SchoolCalendar& school, Date date)
{
    for (const SchoolYear& y : school.years) {
        if (date >= y.firstDay && date <= y.lastDay)
            return &y;
    }
    return nullptr;
}

// Sorts indices rather than years, so the returned pair names positions in the caller's vector.
std::optional<std::pair<std::size_t, std::size_t>> OverlappingSchoolYears(const std::vector<SchoolYear>& years)
{
    std::vector<std::size_t> order(years.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return years[a].firstDay < years[b].firstDay; });
    // After sorting by first day, only neighbours need checking. For example, year 0 runs Sep 1 to
    // Jun 10 and year 1 starts Jun 5: since Jun 5 <= Jun 10, the result is {0, 1}.
    for (std::size_t k = 1; k < order.size(); ++k) {
        if (years[order[k]].firstDay <= years[order[k - 1]].lastDay)
            return std::pair{order[k - 1], order[k]};
    }
    return std::nullopt;
}

namespace {

bool IsWeekday(Date date)
{
    const int wd = WeekdayOf(date);
    // Only weekday numbers 1 through 5 count as weekdays here.
    return wd >= 1 && wd <= 5;
}

bool InBreak(const std::optional<SchoolBreak>& b, Date date)
{
    // Both ends are exclusive, so neither the dismissal day nor the resume day is in the break.
    // With dismissal Nov 26 and resumes Dec 1, only Nov 27 to Nov 30 are in it.
    return b && date > b->dismissal && date < b->resumes;
}

} // namespace

// A listed holiday counts on any day of the week, from any year's list. Break days count only on
// weekdays.
bool IsNoSchoolDay(const SchoolCalendar& school, Date date)
{
    for (const SchoolYear& y : school.years) {
        if (std::find(y.holidays.begin(), y.holidays.end(), date) != y.holidays.end())
            return true;
        if (IsWeekday(date) && (InBreak(y.thanksgiving, date) || InBreak(y.christmas, date) || InBreak(y.spring, date)))
            return true;
    }
    return false;
}

bool IsSchoolDay(const SchoolCalendar& school, Date date)
{
    // All three tests must pass: a weekday, inside some school year, and not a holiday or break
    // day.
    return IsWeekday(date) && SchoolYearOf(school, date) && !IsNoSchoolDay(school, date);
}

bool IsDayOff(const SchoolCalendar& school, Date date)
{
    // Inside a school year, only holidays and weekday break days are days off, so weekends there
    // are not. Outside every year, observed federal holidays decide.
    if (SchoolYearOf(school, date))
        return IsNoSchoolDay(school, date);
    return IsFederalHolidayObserved(date);
}

int MinutesOf(const TimeSpec& time, const SchoolCalendar& school)
{
    switch (time.base) {
    case TimeBase::Clock: return time.minutes;
    case TimeBase::Dismissal: return school.dismissal;
    case TimeBase::SchoolStart: return school.start;
    }
    // Reached only if the base holds a value that no case names.
    return time.minutes;
}

namespace detail {

SchoolBreak ReadBreak(const Json& value, const std::string& path)
{
    ExpectObject(value, path);
    SchoolBreak b;
    b.dismissal = DateOf(Required(value, "dismissal", path), Field(path, "dismissal"));
    b.resumes = DateOf(Required(value, "resumes", path), Field(path, "resumes"));
    // Equal dates are refused too, because such a break would hold no day.
    if (b.resumes <= b.dismissal)
        Refuse(Field(path, "resumes"), "the break resumes on " + DateText(b.resumes) + ", not after it dismisses on " +
                                           DateText(b.dismissal));
    return b;
}

SchoolCalendar ReadSchool(const Json& j, const std::string& path)
{
    // An empty path gives errors the name "school calendar" instead.
    ExpectObject(j, path.empty() ? std::string("school calendar") : path);
    SchoolCalendar school;
    // Both clock keys are optional; a missing key leaves the default in SchoolCalendar. The
    // "resumes" key fills start.
    if (const Json* v = Member(j, "dismissal"))
        school.dismissal = ClockOf(*v, Field(path, "dismissal"));
    if (const Json* v = Member(j, "resumes"))
        school.start = ClockOf(*v, Field(path, "resumes"));
    const std::string yearsPath = Field(path, "years");
    const Json* years = Member(j, "years");
    // A calendar with no "years" key is valid and has no years.
    if (!years)
        return school;
    ExpectArray(*years, yearsPath);
    for (std::size_t i = 0; i < years->size(); ++i) {
        const Json& y = (*years)[i];
        const std::string at = Element(yearsPath, i);
        ExpectObject(y, at);
        SchoolYear year;
        year.firstDay = DateOf(Required(y, "first_day", at), Field(at, "first_day"));
        year.lastDay = DateOf(Required(y, "last_day", at), Field(at, "last_day"));
        if (year.lastDay < year.firstDay)
            Refuse(Field(at, "last_day"), "the school year ends on " + DateText(year.lastDay) + ", before it begins on " +
                                              DateText(year.firstDay));
        if (const Json* b = Member(y, "thanksgiving"))
            year.thanksgiving = ReadBreak(*b, Field(at, "thanksgiving"));
        if (const Json* b = Member(y, "christmas"))
            year.christmas = ReadBreak(*b, Field(at, "christmas"));
        if (const Json* b = Member(y, "spring"))
            year.spring = ReadBreak(*b, Field(at, "spring"));
        if (const Json* h = Member(y, "holidays")) {
            const std::string hp = Field(at, "holidays");
            ExpectArray(*h, hp);
            for (std::size_t k = 0; k < h->size(); ++k)
                year.holidays.push_back(DateOf((*h)[k], Element(hp, k)));
            // Holidays are kept sorted, whatever order the file lists them in.
            std::sort(year.holidays.begin(), year.holidays.end());
        }
        school.years.push_back(std::move(year));
    }
    // Runs before the sort, so the indices in the error name the years as they appear in the file.
    if (const auto overlap = OverlappingSchoolYears(school.years)) {
        const SchoolYear& earlier = school.years[overlap->first];
        Refuse(Field(Element(yearsPath, overlap->second), "first_day"),
               "the school year begins on " + DateText(school.years[overlap->second].firstDay) + ", before " +
                   Element(yearsPath, overlap->first) + " ends on " + DateText(earlier.lastDay));
    }
    // The sort is stable, so lookups see the years in date order.
    std::stable_sort(school.years.begin(), school.years.end(),
                     [](const SchoolYear& a, const SchoolYear& b) { return a.firstDay < b.firstDay; });
    return school;
}

Json SchoolJson(const SchoolCalendar& school)
{
    Json j = Json::object();
    j["dismissal"] = ClockJson(school.dismissal);
    j["resumes"] = ClockJson(school.start);
    Json years = Json::array();
    for (const SchoolYear& y : school.years) {
        Json o = Json::object();
        o["first_day"] = DateText(y.firstDay);
        o["last_day"] = DateText(y.lastDay);
        // Leaves out the key for an absent break. Holidays are always written, even as an empty
        // array.
        auto put = [&](const char* key, const std::optional<SchoolBreak>& b) {
            if (b)
                o[key] = Json{{"dismissal", DateText(b->dismissal)}, {"resumes", DateText(b->resumes)}};
        };
        put("thanksgiving", y.thanksgiving);
        put("christmas", y.christmas);
        put("spring", y.spring);
        Json h = Json::array();
        for (Date d : y.holidays)
            h.push_back(DateText(d));
        o["holidays"] = std::move(h);
        years.push_back(std::move(o));
    }
    j["years"] = std::move(years);
    return j;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& text, std::string& error)
{
    // Reads in binary so the bytes reach the parser unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    // Checked after the copy, so a failure partway through the read is also reported.
    if (in.bad()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    text = std::move(s).str();
    return true;
}

} // namespace detail

ReadResult<SchoolCalendar> ReadSchoolCalendar(std::string_view json)
{
    ReadResult<SchoolCalendar> r;
    try {
        // Only FieldError is caught; its text becomes the error and the value stays empty.
        r.value = ReadSchool(Parse(json, "the school calendar"), "");
    } catch (const FieldError& e) {
        r.error = e.text;
    }
    return r;
}

ReadResult<SchoolCalendar> ReadSchoolCalendarFile(const std::filesystem::path& path)
{
    std::string text, error;
    if (!ReadWholeFile(path, text, error))
        return {std::nullopt, error};
    auto r = ReadSchoolCalendar(text);
    // On failure, the file name without its directory goes before the message.
    if (!r)
        r.error = path.filename().string() + ": " + r.error;
    return r;
}

// Writes with a two-space indent and ends the text with a newline.
std::string SchoolCalendarJson(const SchoolCalendar& school) { return SchoolJson(school).dump(2) + "\n"; }

} // namespace hs::plans
