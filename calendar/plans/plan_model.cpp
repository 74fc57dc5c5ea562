/*
 * Supplies the date arithmetic, calendar lookups and plain-English wording the plan model needs.
 * Dates are std::chrono sys_days; a Minute counts 1440 per day from the epoch day, and MinuteOf,
 * DateOfMinute and MinuteOfDay convert between the two using floor division before 1970.
 * NthWeekday and the federal-holiday list feed IsFederalHolidayObserved. SideOf, RuleInForce and
 * InYears resolve a rule against the plan's parameters, and DescribeRule builds one sentence per
 * rule from the naming helpers.
 */
#include "plans/plan_model.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace hs::plans {

using namespace std::chrono;

// The values are not validated here; ParseDate is the checking path.
Date MakeDate(int year, int month, int day)
{
    return sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                    std::chrono::day{static_cast<unsigned>(day)}};
}

int YearOf(Date date) { return static_cast<int>(year_month_day{date}.year()); }
int MonthOf(Date date) { return static_cast<int>(static_cast<unsigned>(year_month_day{date}.month())); }
int DayOf(Date date) { return static_cast<int>(static_cast<unsigned>(year_month_day{date}.day())); }
// c_encoding gives 0 for Sunday through 6 for Saturday, the same numbering NthWeekday and the
// weekday word tables use.
int WeekdayOf(Date date) { return static_cast<int>(weekday{date}.c_encoding()); }

Minute MinuteOf(Date date, int minuteOfDay)
{
    // The day count is widened to Minute before the multiplication. 1970-01-02 at 06:00 gives 1 *
    // 1440 + 360 = 1800.
    return static_cast<Minute>(date.time_since_epoch().count()) * 1440 + minuteOfDay;
}

Date DateOfMinute(Minute minute)
{
    // Rounds toward negative infinity: minute -1 gives -((1 + 1439) / 1440) = -1 (1969-12-31), and
    // -1441 gives -2.
    Minute day = minute >= 0 ? minute / 1440 : -((-minute + 1439) / 1440);
    return Date{days{day}};
}

// Always 0 to 1439: minute -1 gives -1 - (-1440) = 1439.
int MinuteOfDay(Minute minute) { return static_cast<int>(minute - MinuteOf(DateOfMinute(minute))); }

std::string DateText(Date date)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", YearOf(date), MonthOf(date), DayOf(date));
    return buf;
}

std::optional<Date> ParseDate(std::string_view text)
{
    // Accepts only the exact form YYYY-MM-DD with years from 1. ok() then refuses impossible days,
    // so "2023-02-29" fails while "2024-02-29" passes.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return std::nullopt;
    const year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                             std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return std::nullopt;
    return sys_days{ymd};
}

// weekdayNumber is 0 for Sunday. n is 1 to 5, or -1 for the last one in the month; a fifth
// occurrence a month lacks gives nullopt.
std::optional<Date> NthWeekday(int year, int month, int weekdayNumber, int n)
{
    const auto y = std::chrono::year{year};
    const auto m = std::chrono::month{static_cast<unsigned>(month)};
    const auto wd = std::chrono::weekday{static_cast<unsigned>(weekdayNumber)};
    if (n == -1)
        return sys_days{y / m / wd[last]};
    if (n < 1 || n > 5)
        return std::nullopt;
    const year_month_weekday ymw{y, m, wd[static_cast<unsigned>(n)]};
    if (!ymw.ok())
        return std::nullopt;
    return sys_days{ymw};
}

// Weekday 4 with n 4 is the fourth Thursday of November, which every November has, so the
// dereference always has a value.
Date ThanksgivingDay(int year) { return *NthWeekday(year, 11, 4, 4); }

namespace {

// The federal holidays of a year on their own days (not yet moved off a weekend).
std::vector<Date> FederalHolidays(int year)
{
    // Each NthWeekday here asks for a first to third occurrence or the last, which every month
    // has, so the dereferences hold a value.
    std::vector<Date> days = {
        MakeDate(year, 1, 1),
        *NthWeekday(year, 1, 1, 3),  // Birthday of Martin Luther King, Jr.
        *NthWeekday(year, 2, 1, 3),  // Washington's Birthday
        *NthWeekday(year, 5, 1, -1), // Memorial Day
        MakeDate(year, 7, 4),
        *NthWeekday(year, 9, 1, 1),  // Labor Day
        *NthWeekday(year, 10, 1, 2), // Columbus Day
        MakeDate(year, 11, 11),
        ThanksgivingDay(year),
        MakeDate(year, 12, 25),
    };
    // Juneteenth is included only from 2021 on.
    if (year >= 2021)
        days.push_back(MakeDate(year, 6, 19)); // Juneteenth
    return days;
}

// A Saturday holiday moves to Friday and a Sunday holiday to Monday.
Date Observed(Date d)
{
    const int wd = WeekdayOf(d);
    if (wd == 6)
        return d - days{1};
    if (wd == 0)
        return d + days{1};
    return d;
}

} // namespace

// Rebuilds both years' lists on each call and compares every holiday's observed day with the date.
bool IsFederalHolidayObserved(Date date)
{
    // New Year's Day of the next year may be observed on December 31.
    for (int y : {YearOf(date), YearOf(date) + 1}) {
        for (Date h : FederalHolidays(y)) {
            if (Observed(h) == date)
                return true;
        }
    }
    return false;
}

// Any name other than Thanksgiving or Christmas falls through to spring.
const std::optional<SchoolBreak>& SchoolYear::Break(BreakName name) const
{
    switch (name) {
    case BreakName::Thanksgiving: return thanksgiving;
    case BreakName::Christmas: return christmas;
    case BreakName::Spring: break;
    }
    return spring;
}

// Father and mother resolve through the plan's non-custodial parameter; Parent::Other has no fixed
// side and gives nullopt.
std::optional<Side> SideOf(Parent parent, const PlanParameters& parameters)
{
    const bool fatherNonCustodial = parameters.noncustodial == NonCustodialParent::Father;
    switch (parent) {
    case Parent::NonCustodial: return Side::NonCustodial;
    case Parent::Custodial: return Side::Custodial;
    case Parent::Father: return fatherNonCustodial ? Side::NonCustodial : Side::Custodial;
    case Parent::Mother: return fatherNonCustodial ? Side::Custodial : Side::NonCustodial;
    case Parent::Other: break;
    }
    return std::nullopt;
}

bool RuleInForce(const Rule& rule, const PlanParameters& parameters)
{
    switch (rule.when) {
    case Condition::Always: return true;
    case Condition::MotherNonCustodial: return parameters.noncustodial == NonCustodialParent::Mother;
    case Condition::FatherNonCustodial: return parameters.noncustodial == NonCustodialParent::Father;
    }
    return true;
}

bool InYears(Years years, int year)
{
    switch (years) {
    case Years::Every: return true;
    // Uses != 0 rather than == 1, so a negative odd year (-1 % 2 == -1) still counts as odd.
    case Years::Odd: return year % 2 != 0;
    case Years::Even: return year % 2 == 0;
    }
    return true;
}

// Wording for people, distinct from the file words: "one-time" here against "one_time" in the
// file. The layer must index within the table.
std::string_view LayerName(Layer layer)
{
    static constexpr std::array<std::string_view, 5> names = {"regular", "summer", "holidays", "one-time",
                                                              "birthday"};
    return names[static_cast<std::size_t>(layer)];
}

std::string_view KindName(RuleKind kind)
{
    static constexpr std::array<std::string_view, 7> names = {"rotation", "weekend", "weekly", "school break",
                                                              "yearly day", "summer", "one-time change"};
    return names[static_cast<std::size_t>(kind)];
}

std::string_view ParentName(Parent parent)
{
    static constexpr std::array<std::string_view, 5> names = {
        "the non-custodial parent", "the custodial parent", "the mother", "the father",
        "the parent who does not have the child then"};
    return names[static_cast<std::size_t>(parent)];
}

std::string_view YearsName(Years years)
{
    static constexpr std::array<std::string_view, 3> names = {"every year", "odd years", "even years"};
    return names[static_cast<std::size_t>(years)];
}

std::string_view BreakNameText(BreakName name)
{
    static constexpr std::array<std::string_view, 3> names = {"Thanksgiving break", "Christmas break",
                                                              "spring break"};
    return names[static_cast<std::size_t>(name)];
}

namespace {

// 0 gives "12:00 AM", 750 gives "12:30 PM", and 1080 gives "6:00 PM".
std::string ClockText(int minutes)
{
    const int h = minutes / 60, m = minutes % 60;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d %s", h % 12 == 0 ? 12 : h % 12, m, h < 12 ? "AM" : "PM");
    return buf;
}

std::string TimeWords(const TimeSpec& t)
{
    switch (t.base) {
    case TimeBase::Clock: return ClockText(t.minutes);
    case TimeBase::Dismissal: return "school dismissal";
    case TimeBase::SchoolStart: return "school start";
    }
    return {};
}

constexpr std::array<std::string_view, 7> kWeekdayWords = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                           "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthWords = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

// -1 reads "last"; 1, 2 and 3 take st, nd and rd, and others take th, so 4 gives "4th".
std::string Ordinal(int n)
{
    if (n == -1)
        return "last";
    const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
    return std::to_string(n) + suffix;
}

// An offset of -2 from "Thanksgiving Day" reads "2 days before Thanksgiving Day", and 1 reads "1
// day after ...".
std::string Offset(int offset, std::string_view of)
{
    if (offset == 0)
        return std::string(of);
    const int n = offset < 0 ? -offset : offset;
    return std::to_string(n) + (n == 1 ? " day " : " days ") + (offset < 0 ? "before " : "after ") +
           std::string(of);
}

// (month + 11) % 12 maps month 1 to January at index 0 and 12 to December at index 11. The
// occasion text is used only for Occasion anchors.
std::string MomentWords(const Moment& m, std::string_view occasion)
{
    std::string day;
    switch (m.anchor) {
    case DayAnchor::Dismissal: day = Offset(m.offset, "the day school dismisses"); break;
    case DayAnchor::Resumes: day = Offset(m.offset, "the day school resumes"); break;
    case DayAnchor::Thanksgiving: day = Offset(m.offset, "Thanksgiving Day"); break;
    case DayAnchor::MonthDay:
        day = Offset(m.offset, std::string(kMonthWords[static_cast<std::size_t>((m.month + 11) % 12)]) + " " +
                                   std::to_string(m.day));
        break;
    case DayAnchor::Occasion: day = Offset(m.offset, occasion); break;
    }
    return TimeWords(m.time) + " on " + day;
}

// Gives "April 12", "the last Monday of May" or "the child's birthday"; the lower-case starts are
// capitalised by DescribeRule.
std::string YearlyWords(const YearlyDay& on)
{
    const std::string month(kMonthWords[static_cast<std::size_t>((on.month + 11) % 12)]);
    switch (on.kind) {
    case YearlyDayKind::Date: return month + " " + std::to_string(on.day);
    case YearlyDayKind::NthWeekday:
        return "the " + Ordinal(on.nth) + " " + std::string(kWeekdayWords[static_cast<std::size_t>(on.weekday % 7)]) +
               " of " + month;
    case YearlyDayKind::Birthday: return "the child's birthday";
    }
    return {};
}

} // namespace

// Builds one sentence: the kind's own part, then the parent, the years (except for one-time
// changes) and any condition. Weekend Fridays {1, 3, 5} from 18:00 to 18:00 read "Weekends of the
// 1st, 3rd and 5th Friday, Friday 6:00 PM to Sunday 6:00 PM, to the non-custodial parent, every
// year".
std::string DescribeRule(const Rule& rule)
{
    std::string s;
    switch (rule.kind) {
    case RuleKind::Rotation:
        s = "Repeat \"" + (rule.patternName.empty() ? rule.letters : rule.patternName) + "\" from " +
            DateText(rule.startDate) + (rule.endDate ? " to " + DateText(*rule.endDate) : std::string()) +
            ", stays " + TimeWords(rule.start) + " to " + TimeWords(rule.end) + ", visits " +
            TimeWords(rule.visitStart) + " to " + TimeWords(rule.visitEnd);
        break;
    case RuleKind::Weekend: {
        s = "Weekends of the ";
        for (std::size_t i = 0; i < rule.fridays.size(); ++i) {
            if (i > 0)
                s += i + 1 == rule.fridays.size() ? " and " : ", ";
            s += Ordinal(rule.fridays[i]);
        }
        s += " Friday, Friday " + TimeWords(rule.start) + " to Sunday " + TimeWords(rule.end);
        if (rule.extendDaysOff)
            s += " (from Thursday / to Monday when those are days off)";
        if (rule.schoolStart)
            s += "; in a school year from " + TimeWords(*rule.schoolStart);
        if (rule.schoolEnd)
            s += " to " + TimeWords(*rule.schoolEnd) + " on the next school day";
        break;
    }
    case RuleKind::Weekly:
        s = "Every " + std::string(kWeekdayWords[static_cast<std::size_t>(rule.weekday % 7)]) + " " +
            TimeWords(rule.start) + " to " + (rule.endNextDay ? "the next day " : "") + TimeWords(rule.end) +
            (rule.schoolYearOnly ? " during the school year" : "");
        break;
    case RuleKind::SchoolBreak:
        s = "The " + std::string(BreakNameText(rule.breakName)) + " from " + MomentWords(rule.from, "") + " to " +
            MomentWords(rule.to, "");
        break;
    case RuleKind::YearlyDay: {
        const std::string occasion = YearlyWords(rule.on);
        s = occasion + ", from " + MomentWords(rule.from, "that day") + " to " + MomentWords(rule.to, "that day");
        // YearlyWords may begin with "the", so the sentence's first letter is raised here.
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
        break;
    }
    case RuleKind::Summer:
        s = "Summer from " + MomentWords(rule.from, "") + " to " + MomentWords(rule.to, "") +
            " unless periods are elected (then " + TimeWords(rule.start) + " on the first day to " +
            TimeWords(rule.end) + " on the last)";
        break;
    case RuleKind::OneTime:
        s = "From " + DateText(rule.startDate) + " " + TimeWords(rule.start) + " to " +
            (rule.endDate ? DateText(*rule.endDate) : std::string("?")) + " " + TimeWords(rule.end);
        break;
    }
    s += ", to " + std::string(ParentName(rule.parent));
    if (rule.kind != RuleKind::OneTime)
        s += ", " + std::string(YearsName(rule.years));
    if (rule.when == Condition::MotherNonCustodial)
        s += ", when the mother is non-custodial";
    else if (rule.when == Condition::FatherNonCustodial)
        s += ", when the father is non-custodial";
    return s;
}

} // namespace hs::plans
