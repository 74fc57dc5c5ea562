#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A parenting plan: rules in layers, kept as small values that one resolver turns into time with each
// parent (plan_resolver.h) and one compiler turns into the calendar's day marks (plan_compiler.h).
namespace hs::plans {

// A calendar date; arithmetic in days (date + std::chrono::days{1}).
using Date = std::chrono::sys_days;
// Wall-clock minutes since 1970-01-01 00:00: a day is always 1440 minutes (the calendar knows no time zone).
using Minute = long long;

Date MakeDate(int year, int month, int day); // month 1..12; an impossible day is normalised by the caller
int YearOf(Date date);
int MonthOf(Date date); // 1..12
int DayOf(Date date);
int WeekdayOf(Date date); // 0 = Sunday .. 6 = Saturday
Minute MinuteOf(Date date, int minuteOfDay = 0);
Date DateOfMinute(Minute minute);
int MinuteOfDay(Minute minute); // 0..1439
// "YYYY-MM-DD"; ParseDate takes exactly that form and refuses a day the month lacks.
std::string DateText(Date date);
std::optional<Date> ParseDate(std::string_view text);
// The n-th (1..5; -1 the last) weekday (0 = Sunday) of a month, if the month has one.
std::optional<Date> NthWeekday(int year, int month, int weekday, int n);
// Thanksgiving Day: the fourth Thursday of November.
Date ThanksgivingDay(int year);
// Whether the day is a US federal holiday on its observed day (Saturday's holiday on the Friday before,
// Sunday's on the Monday after).
bool IsFederalHolidayObserved(Date date);

// The two parents as the calendar counts them: the calendar's marks are the non-custodial parent's time.
enum class Side { Custodial, NonCustodial };

// Whom a rule gives its time. Mother and Father follow the plan's parameter; Other is the parent who does
// not have the child when the rule's period begins (the birthday's two hours).
enum class Parent { NonCustodial, Custodial, Mother, Father, Other };

enum class Years { Every, Odd, Even };

// Lowest first: a higher layer takes its own time from the lower ones.
enum class Layer { Regular, Summer, Holidays, OneTime, Birthday };

// When a rule is in force at all (orders that differ by which parent is non-custodial).
enum class Condition { Always, MotherNonCustodial, FatherNonCustodial };

// A time of day: a clock time, or the school's dismissal or start time.
enum class TimeBase { Clock, Dismissal, SchoolStart };
struct TimeSpec
{
    TimeBase base = TimeBase::Clock;
    int minutes = 0; // Clock only: 0..1439
    bool operator==(const TimeSpec&) const = default;
};
inline constexpr TimeSpec ClockTime(int hour, int minute = 0) { return {TimeBase::Clock, hour * 60 + minute}; }

enum class BreakName { Thanksgiving, Christmas, Spring };

// A day found from the occasion a rule is about, moved by `offset` days:
// Dismissal / Resumes - the school break's dismissal or resumption day;
// Thanksgiving - Thanksgiving Day of the break's year;
// MonthDay - month/day in the occasion's year (the break's dismissal year, the summer's year);
// Occasion - the yearly day itself.
enum class DayAnchor { Dismissal, Resumes, Thanksgiving, MonthDay, Occasion };
struct Moment
{
    DayAnchor anchor = DayAnchor::Occasion;
    int month = 0; // MonthDay: 1..12
    int day = 0;   // MonthDay: 1..31
    int offset = 0;
    TimeSpec time;
    bool operator==(const Moment&) const = default;
};

// The day a yearly rule is about: a date, the n-th weekday of a month, or the child's birthday.
enum class YearlyDayKind { Date, NthWeekday, Birthday };
struct YearlyDay
{
    YearlyDayKind kind = YearlyDayKind::Date;
    int month = 1;   // 1..12
    int day = 1;     // Date
    int nth = 1;     // NthWeekday: 1..5, -1 the last
    int weekday = 0; // NthWeekday: 0 = Sunday
    bool operator==(const YearlyDay&) const = default;
};

enum class RuleKind {
    // The letters of a repeat pattern (O overnight, D day visit, N neither) laid down day after day from
    // `startDate` (to `endDate` when set): a run of O's is one stay from `start` on its first day to `end`
    // on the day after its last; a D a visit from `visitStart` to `visitEnd`.
    Rotation,
    // Weekends whose Friday is the `fridays`-th of its month, Friday `start` to Sunday `end`. With
    // `extendDaysOff`: from Thursday when the Friday is a day off, to Monday when the Monday is one (a
    // no-school day of a school year; outside the school years a federal holiday). With `schoolStart`: a
    // Friday in a school year begins at that time instead (the Thursday's when the Friday is no school day);
    // with `schoolEnd`: such a weekend ends at that time on the Monday when school meets then, on the
    // Tuesday when the Monday is a no-school day and school meets on the Tuesday, otherwise as above.
    Weekend,
    // Every `weekday` from `start` to `end` (on the next day when `endNextDay`), only from the first to the
    // last day of each school year when `schoolYearOnly`.
    Weekly,
    // A school break, whole or part: from `from` to `to`, anchored on the break `breakName`.
    SchoolBreak,
    // A yearly day `on` with its window `from`..`to` (anchor Occasion, offsets in days).
    YearlyDay,
    // Summer: `from`..`to` (MonthDay anchors) unless the plan's parameters elect periods for the year; an
    // elected period runs from `start` on its first day to `end` on its last.
    Summer,
    // An exact interval: `startDate` at `start` to `endDate` at `end`.
    OneTime
};

// One rule: a small value. Fields a kind does not use keep their defaults and are not written to a file.
struct Rule
{
    std::string name; // UTF-8; becomes the reason of the marks it gives
    Layer layer = Layer::Regular;
    RuleKind kind = RuleKind::Weekend;
    Parent parent = Parent::NonCustodial;
    Years years = Years::Every;
    Condition when = Condition::Always;

    // Rotation, OneTime
    std::string letters;     // Rotation
    std::string patternName; // Rotation: the schedule or user pattern the letters came from, for showing
    Date startDate{};
    std::optional<Date> endDate; // Rotation: last day laid down; OneTime: required
    TimeSpec visitStart = ClockTime(10);
    TimeSpec visitEnd = ClockTime(18);

    // Rotation, Weekend, Weekly, Summer (elected), OneTime
    TimeSpec start = ClockTime(18);
    TimeSpec end = ClockTime(18);

    // Weekend
    std::vector<int> fridays; // 1..5
    bool extendDaysOff = false;
    std::optional<TimeSpec> schoolStart;
    std::optional<TimeSpec> schoolEnd;

    // Weekly
    int weekday = 4; // 0 = Sunday
    bool endNextDay = false;
    bool schoolYearOnly = true;

    // SchoolBreak, YearlyDay, Summer
    BreakName breakName = BreakName::Christmas;
    YearlyDay on;
    Moment from;
    Moment to;

    bool operator==(const Rule&) const = default;
};

// A period elected for summer: from its first to its last day (the year is the first day's).
struct SummerPeriod
{
    Date first{};
    Date last{};
    bool operator==(const SummerPeriod&) const = default;
};

enum class NonCustodialParent { Father, Mother };

struct PlanParameters
{
    NonCustodialParent noncustodial = NonCustodialParent::Father;
    std::optional<Date> birthday; // the child's; a birthday rule gives nothing without it
    std::vector<SummerPeriod> summer;
    bool operator==(const PlanParameters&) const = default;
};

struct SchoolBreak
{
    Date dismissal{}; // the last school day before the break
    Date resumes{};   // the first school day after it
    bool operator==(const SchoolBreak&) const = default;
};

struct SchoolYear
{
    Date firstDay{};
    Date lastDay{};
    std::optional<SchoolBreak> thanksgiving;
    std::optional<SchoolBreak> christmas;
    std::optional<SchoolBreak> spring;
    std::vector<Date> holidays; // listed no-school days: holidays, in-service days
    bool operator==(const SchoolYear&) const = default;

    const std::optional<SchoolBreak>& Break(BreakName name) const;
};

// The child's school: its times and its school years (see school_calendar.h for the questions asked of it).
struct SchoolCalendar
{
    int dismissal = 15 * 60 + 30; // minutes after midnight
    int start = 8 * 60;           // "resumes" in the file: the time school starts
    std::vector<SchoolYear> years;
    bool operator==(const SchoolCalendar&) const = default;
};

struct Plan
{
    std::string name;  // short name, e.g. "texas-spo"
    std::string title; // shown to the user
    std::string description;
    PlanParameters parameters;
    SchoolCalendar school;
    std::vector<Rule> rules; // lower layers first is not required: the layer field decides, then the order
    bool operator==(const Plan&) const = default;
};

// The side a rule's parent names under the plan's parameters; nothing for Parent::Other.
std::optional<Side> SideOf(Parent parent, const PlanParameters& parameters);
// Whether the rule's condition holds under the parameters.
bool RuleInForce(const Rule& rule, const PlanParameters& parameters);
// Whether `year` is one of the rule's years.
bool InYears(Years years, int year);

// Plain words for the editor and messages: "regular", "noncustodial", "Thursday", "3:30 PM (dismissal)"...
std::string_view LayerName(Layer layer);
std::string_view KindName(RuleKind kind);
std::string_view ParentName(Parent parent);
std::string_view YearsName(Years years);
std::string_view BreakNameText(BreakName name);
// A sentence describing the rule, e.g. "Weekends of the 1st, 3rd and 5th Friday, Friday 6:00 PM to Sunday
// 6:00 PM, to the non-custodial parent, every year".
std::string DescribeRule(const Rule& rule);

} // namespace hs::plans
