/*
 * Holds the date and time helpers shared by the checks, reports and exports. These are the month
 * and weekday tables, ASCII case folding and trimming, weekday and leap-year arithmetic, building
 * a twelve-month DayList, and converting the picker's "hh:mmAM" times and "hh:mm" durations to
 * minutes and back. Reasons follow small text conventions read here: a "NN-" prefix for no nap, a
 * leading '*' for a remark, and "Even ", "Odd " or "All " prefixes hidden for display. Apart from
 * the constant tables, every function is free and keeps no state.
 */
#include "day_entry.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace hs {

const std::array<std::string_view, 12> MonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
const std::array<std::string_view, 7> WeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
// This table starts at Monday, unlike WeekdayNames; index (i + 6) % 7 maps a Sunday-based index
// onto it.
const std::array<std::string_view, 7> UpperWeekdayNames = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                                           "FRIDAY", "SATURDAY", "SUNDAY"};

std::string UpperCase(std::string_view text)
{
    std::string out(text);
    // ASCII only: the platform upper-cased Windows-1252 letters the same for names and reasons we compare.
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Only ASCII letters are compared without case; any other byte must match exactly, and texts of
// different lengths fail at once.
bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

namespace {

std::string_view TrimmedView(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    // Every byte up to and including the space counts as blank, so control characters are trimmed
    // too.
    while (b < e && static_cast<unsigned char>(text[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ')
        --e;
    return text.substr(b, e - b);
}

} // namespace

std::string Trim(std::string_view text)
{
    return std::string(TrimmedView(text));
}

std::optional<int> YearNumber(std::string_view text)
{
    // Asked for every day by the reports and exports (through YearOf): no copy of the text.
    const std::string_view t = TrimmedView(text);
    // Signs, inner blanks and any other character refuse the text; a digit run too large for int
    // fails in from_chars.
    if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int year = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), year);
    if (result.ec != std::errc())
        return std::nullopt;
    return year;
}

int MonthNumber0(std::string_view name)
{
    for (int i = 0; i < 12; ++i) {
        if (SameText(name, MonthNames[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}

int WeekdayIndexFromSunday(std::string_view name)
{
    // The reports ask this for every day: the first letter (in either case) and the length leave one name
    // to compare.
    if (name.empty())
        return -1;
    std::size_t i = 0;
    // Clearing bit 0x20 folds an ASCII lower-case first letter to a capital. The length then
    // splits the pairs: a six-letter 'S' name is Sunday, otherwise Saturday; a seven-letter 'T'
    // name is Tuesday, otherwise Thursday.
    switch (name.front() & ~0x20) {
    case 'S':
        i = name.size() == 6 ? 0 : 6;
        break;
    case 'M':
        i = 1;
        break;
    case 'T':
        i = name.size() == 7 ? 2 : 4;
        break;
    case 'W':
        i = 3;
        break;
    case 'F':
        i = 5;
        break;
    default:
        return -1;
    }
    // The calendar keeps its weekday names in capitals.
    if (name == UpperWeekdayNames[(i + 6) % 7] || SameText(name, WeekdayNames[i]))
        return static_cast<int>(i);
    return -1;
}

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int WeekdayOfJanuaryFirst(int year)
{
    // Counts the days from 1 January of year 1 to 1 January of `year` in the proleptic Gregorian
    // calendar. That first day was a Monday, so the remainder is 0 for Monday. For 2001, y = 2000
    // and d = 730485, which divides by 7, giving Monday.
    const long long y = year - 1;
    const long long d = y * 365 + y / 4 - y / 100 + y / 400;
    // The second modulo keeps the result in 0..6 when d is negative.
    return static_cast<int>(((d % 7) + 7) % 7);
}

int DaysInMonth(int monthIndex0, int year)
{
    static constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (monthIndex0 == 1 && IsLeapYear(year))
        return 29;
    return lengths[monthIndex0 % 12];
}

namespace {

void AppendYear(DayList& list, int year, bool leap)
{
    int weekday = WeekdayOfJanuaryFirst(year);
    for (int m = 0; m < 12; ++m) {
        // Common-year lengths are always taken, so the `leap` flag alone decides February.
        int length = DaysInMonth(m, 2001); // a common year
        if (m == 1 && leap)
            length = 29;
        for (int d = 1; d <= length; ++d) {
            TDayEntry e;
            e.Day = d;
            e.Month = std::string(MonthNames[static_cast<std::size_t>(m)]);
            e.Weekday = std::string(UpperWeekdayNames[static_cast<std::size_t>(weekday)]);
            list.push_back(std::move(e));
            // The weekday runs on across month ends, so each month starts where the previous one
            // stopped.
            weekday = (weekday + 1) % 7;
        }
    }
}

} // namespace

DayList BuildTwelveMonths(std::string_view dateText, int startMonthIndex)
{
    const auto slash = dateText.rfind('/');
    std::string_view yearText = slash == std::string_view::npos ? dateText : dateText.substr(slash + 1);
    int year = 0;
    // The year is the text after the last '/', or the whole text. For example, "09/01/24" gives 24
    // and then 2024.
    std::from_chars(yearText.data(), yearText.data() + yearText.size(), year);
    if (year < 100)
        year += 2000;

    DayList list;
    list.reserve(370);
    AppendYear(list, year, IsLeapYear(year));
    // A January start, or any index at or below 0, is the calendar year itself.
    if (startMonthIndex <= 0)
        return list;

    const std::string_view startName = MonthNames[static_cast<std::size_t>(startMonthIndex)];
    const auto first = std::find_if(list.begin(), list.end(),
                                    [&](const TDayEntry& e) { return e.Month == startName; });
    // Drops the days before the start month.
    list.erase(list.begin(), first);
    // Only the months before the start month survive of the next year, so its February matters only
    // for a start in March or later.
    AppendYear(list, year + 1, IsLeapYear(year + 1) && startMonthIndex > 1);
    // Keeps the start month and the months after it, up to the start month's return in the next
    // year. A March 2024 start keeps March 2024 through February 2025.
    std::size_t i = 0;
    while (i < list.size() && list[i].Month == startName)
        ++i;
    while (i < list.size() && list[i].Month != startName)
        ++i;
    list.resize(i);
    return list;
}

int TimeTextToMinutes(std::string_view t)
{
    // The time picker's own form, which nearly every stored time has: "hh:mmAM" or "hh:mmPM".
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (t.size() == 7 && isDigit(t[0]) && isDigit(t[1]) && t[2] == ':' && isDigit(t[3]) && isDigit(t[4]) &&
        (t[5] == 'A' || t[5] == 'P') && t[6] == 'M') {
        int minutes = ((t[0] - '0') * 10 + (t[1] - '0')) * 60 + (t[3] - '0') * 10 + (t[4] - '0');
        // Twelve o'clock is the zero hour. "12:30AM" is first read as 750 and reduced to 30, while
        // "07:00PM" gives 420 + 720 = 1140.
        if (minutes >= 720)
            minutes -= 720;
        return t[5] == 'P' ? minutes + 720 : minutes;
    }
    // Other texts read each non-digit position as 0 and add 720 when "PM" appears anywhere.
    auto digit = [&](std::size_t i) -> int {
        if (i < t.size() && t[i] >= '0' && t[i] <= '9')
            return t[i] - '0';
        return 0;
    };
    int minutes = (digit(0) * 10 + digit(1)) * 60 + digit(3) * 10 + digit(4);
    if (minutes >= 720)
        minutes -= 720;
    if (t.find("PM") != std::string_view::npos)
        minutes += 720;
    return minutes;
}

bool IsNoTime(std::string_view t)
{
    // Only a text whose four digit positions hold digits can be read as a time; "<None>", an empty field
    // and any other text would otherwise count as midnight in one place and as missing in another.
    auto isDigit = [&](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    // For example, "7:00PM" counts as no time because position 1 is not a digit.
    return !(isDigit(0) && isDigit(1) && t.size() > 2 && t[2] == ':' && isDigit(3) && isDigit(4));
}

std::string MinutesToTimeText(int minutes)
{
    // Any int is folded into one day first, so -30 gives 1410, which prints as "11:30PM".
    minutes = ((minutes % 1440) + 1440) % 1440;
    const bool pm = minutes >= 720;
    int hour = (minutes / 60) % 12;
    // Hours 0 and 12 both print as 12.
    if (hour == 0)
        hour = 12;
    const int minute = minutes % 60;
    std::string out;
    out += static_cast<char>('0' + hour / 10);
    out += static_cast<char>('0' + hour % 10);
    out += ':';
    out += static_cast<char>('0' + minute / 10);
    out += static_cast<char>('0' + minute % 10);
    out += pm ? "PM" : "AM";
    return out;
}

int DurationToMinutes(std::string_view d)
{
    auto number = [&](std::size_t from) -> int {
        int v = 0;
        // A non-digit in either two-character field makes that field 0, and a short text reads
        // only the digits present; "01:30" gives 90.
        for (std::size_t i = from; i < from + 2 && i < d.size(); ++i) {
            if (d[i] < '0' || d[i] > '9')
                return 0;
            v = v * 10 + (d[i] - '0');
        }
        return v;
    };
    return number(0) * 60 + number(3);
}

bool HasNoNap(std::string_view reason)
{
    return reason.substr(0, 3) == "NN-";
}

std::string WithoutNoNap(std::string_view reason)
{
    return std::string(HasNoNap(reason) ? reason.substr(3) : reason);
}

bool IsRemark(std::string_view reason)
{
    return !reason.empty() && reason.front() == '*';
}

// An empty reason counts, since only a leading '*' marks a remark.
bool IsCountedReason(std::string_view reason)
{
    return !IsRemark(reason);
}

std::string DisplayReason(std::string_view reason)
{
    const bool noNap = HasNoNap(reason);
    std::string_view rest = noNap ? reason.substr(3) : reason;
    // At most one of the three prefixes is removed, after the no-nap prefix, which is then put
    // back. For example, "NN-Even Visit" displays as "NN-Visit".
    if (rest.substr(0, 5) == "Even ")
        rest.remove_prefix(5);
    else if (rest.substr(0, 4) == "Odd " || rest.substr(0, 4) == "All ")
        rest.remove_prefix(4);
    return noNap ? "NN-" + std::string(rest) : std::string(rest);
}

std::string CutTo(std::string_view text, std::size_t maxLength)
{
    // Cuts bytes, which for single-byte Windows-1252 text are also characters.
    return std::string(text.substr(0, maxLength));
}

} // namespace hs
