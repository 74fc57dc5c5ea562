/*
 * GoogleTest cases for the hourly distribution report and its time helpers: clock parsing,
 * 15-minute slot rounding, the shared "no time" rule, and the report's passes and checks. A test
 * builds a two-year CalendarState through the Calendar helper, marks overnights and day visits by
 * column and constructs HourlyDistribution on that state. It then calls RunScreen, CheckOverlaps
 * or RunPage. The results are read from ErrorList, whose legend lines come first and are followed
 * by check messages and pass messages, from Bars and PassTotals per pass, from the weekday tables,
 * and from the QTOT totals the run writes back into the same state. In the shown cases, Bars[0]
 * holds first-year overnights, Bars[1] first-year day visits and Bars[2] second-year overnights,
 * whose columns restart at 0.
 */
#include "reports/hourly_distribution.h"

#include "core/day_dialog_checks.h"
#include "core/month_page.h"
#include "reports/csv_export.h"
#include "reports/parenting_methods.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using hs::BarShape;
using hs::DayBar;
using hs::HourlyDistribution;
using hs::Pass;

// A calendar from January 2024 (2024 is a leap year: 366 columns in the first year).
struct Calendar
{
    hs::CalendarState s;
    Calendar(int year = 2024, int month = 0)
    {
        // month is zero-based, so the default builds two years starting January 2024, and
        // RecountTotals sets the QTOT totals before any test marks days.
        s.BuildCalendar(year, month);
        s.RecountTotals();
    }
    // Dereferences the optional from PositionOf unchecked, so only dates inside the two built
    // years may be asked for.
    std::size_t At(int year, int month0, int day) const { return *s.PositionOf(year, month0, day); }
    // i is a column in DayEntryList, not a date, so callers reach following days with offsets such
    // as friday + i.
    void Overnight(std::size_t i, const char* start, const char* end, const char* reason = "Weekend")
    {
        auto& e = s.DayEntryList[i];
        e.Overnight = true;
        e.OvernightReason = reason;
        e.OvernightStart = start;
        e.OvernightEnd = end;
    }
    void DayVisit(std::size_t i, const char* start, const char* end, const char* reason = "Lunch")
    {
        auto& e = s.DayEntryList[i];
        e.DayVisit = true;
        e.DayVisitReason = reason;
        e.DayVisitStart = start;
        e.DayVisitEnd = end;
    }
};

// The text the tests use for a time that is not set.
constexpr const char* N = "<None>";

// Drops the legend lines at the front of ErrorList, leaving the check and pass messages; the list
// must already hold the legend.
std::vector<std::string> AfterLegend(const HourlyDistribution& d)
{
    return {d.ErrorList.begin() + static_cast<long>(hs::kLegendLines), d.ErrorList.end()};
}

// 12-hour texts become minutes since midnight: 12:00AM is 0, 12:00PM is 720 and 07:00PM is 19 × 60
// = 1140.
TEST(HourlyClockAndSlots, ReadTimesAndRoundSlots)
{
    const struct
    {
        const char* text;
        int minute;
    } times[] = {{"12:00AM", 0},    {"12:30AM", 30}, {"12:00PM", 720}, {"12:30PM", 750},
                 {"07:00PM", 1140}, {"01:05AM", 65}, {"11:59PM", 1439}};
    for (const auto& t : times)
        EXPECT_EQ(hs::ParseClockTime(t.text), t.minute) << t.text;

    // A slot is 15 minutes. SlotsOf rounds to the nearest slot, so 7 gives 0, 8 gives 1, 22 gives
    // 1 and 23 gives 2. DayVisitSlots rounds up from 7 minutes, so 7 gives 1 and 22 gives 2.
    // Negative lengths keep their sign, so -60 gives -4.
    const struct
    {
        int minutes, slots, dayVisitSlots;
    } slots[] = {{0, 0, 0},  {6, 0, 0},  {7, 0, 1},  {8, 1, 1},      {15, 1, 1},
                 {21, 1, 1}, {22, 1, 2}, {23, 2, 2}, {1440, 96, 96}, {-60, -4, -4}};
    for (const auto& s : slots) {
        EXPECT_EQ(hs::SlotsOf(s.minutes), s.slots) << s.minutes;
        EXPECT_EQ(hs::DayVisitSlots(s.minutes), s.dayVisitSlots) << s.minutes;
    }

    // Settings are "hh:mm" durations. 10:45 is 645 minutes, or 43 slots. 01:07 is 67 minutes, and
    // 67 / 15 = 4.47 rounds to 4, while 01:08 gives 4.53, which rounds to 5. The assumed text
    // keeps two-digit fields padded with a space on each side.
    const struct
    {
        const char* setting;
        int minutes, slots;
        const char* text;
    } settings[] = {{"24:00", 1440, 96, " 24 Hrs. 00 Mins. "},
                    {"10:45", 645, 43, " 10 Hrs. 45 Mins. "},
                    {"01:07", 67, 4, " 01 Hrs. 07 Mins. "},
                    {"01:08", 68, 5, " 01 Hrs. 08 Mins. "}};
    for (const auto& s : settings) {
        EXPECT_EQ(hs::DurationOfSetting(s.setting).Minutes, s.minutes) << s.setting;
        EXPECT_EQ(hs::DurationOfSetting(s.setting).Slots, s.slots) << s.setting;
        EXPECT_EQ(hs::AssumedText(s.setting), s.text);
    }
    EXPECT_TRUE(hs::TimePresent("07:00PM"));
    EXPECT_FALSE(hs::TimePresent("<None>"));
    EXPECT_FALSE(hs::TimePresent(""));
}

// One rule for "no time": every text that cannot be read as a time reads exactly as "<None>" in the hourly
// report (with its message), the counting methods, the one-day checks, the month page and the CSV export.
TEST(NoTime, TextThatIsNoTimeReadsAsNoneEverywhere)
{
    // Only strict "hh:mmAM/PM" texts count as times.
    for (const char* time : {"07:00PM", "12:00AM", "11:59PM"})
        EXPECT_FALSE(hs::IsNoTime(time)) << time;
    // The list includes near misses such as a one-digit hour or a dash separator, which must all
    // be treated as missing.
    for (const char* text : {"<None>", "", " ", "noon", "7:00PM", "tbd", "0:00PM", "07-00PM", "--:--"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(hs::IsNoTime(text));
        EXPECT_FALSE(hs::TimePresent(text));

        // Each text is compared against a twin calendar holding "<None>" in the same fields: a
        // stay on 8 March with both times, a stay 30 columns later with only a drop-off replaced,
        // and a visit on 20 March with only a pickup replaced.
        Calendar typed;
        Calendar none;
        const std::size_t stay = typed.At(2024, 2, 8);
        const std::size_t visit = typed.At(2024, 2, 20);
        typed.Overnight(stay, text, text);
        none.Overnight(stay, N, N);
        typed.Overnight(stay + 30, "06:00PM", text);
        none.Overnight(stay + 30, "06:00PM", N);
        typed.DayVisit(visit, text, "05:00PM");
        none.DayVisit(visit, N, "05:00PM");

        HourlyDistribution a(typed.s);
        HourlyDistribution b(none.s);
        a.RunScreen();
        b.RunScreen();
        // Identical message lists and pass totals show the report cannot tell the typed text from
        // "<None>".
        EXPECT_EQ(a.ErrorList, b.ErrorList);
        for (std::size_t pass = 0; pass < a.PassTotals.size(); ++pass) {
            EXPECT_EQ(a.PassTotals[pass].Count, b.PassTotals[pass].Count);
            EXPECT_EQ(a.PassTotals[pass].Minutes, b.PassTotals[pass].Minutes);
        }
        EXPECT_EQ(hs::BlocksOfTime(typed.s.DayEntryList, 1440, 720),
                  hs::BlocksOfTime(none.s.DayEntryList, 1440, 720));

        // Both missing gives 0 and a single present time gives 3, the same as the "<None>" calls.
        EXPECT_EQ(hs::CheckDayVisitTimes(text, N, false, 0), 0);
        EXPECT_EQ(hs::CheckDayVisitTimes(text, "05:00PM", false, 0), 3);
        // A non-time pickup renders like "<None>", and a non-time drop-off leaves only the pickup
        // text.
        EXPECT_EQ(hs::TimeRangeText(text, "05:00PM"), hs::TimeRangeText(N, "05:00PM"));
        EXPECT_EQ(hs::TimeRangeText("05:00PM", text), "05:00PM");
        // The CSV value is 0 and the clock text is empty, as the export writes for a missing time.
        EXPECT_EQ(hs::CsvTimeValue(text, true), 0);
        EXPECT_EQ(hs::CsvClockTime(text, true), "");
    }
    // The hourly report names a stay whose typed texts are no time as one without times.
    Calendar typed;
    typed.Overnight(typed.At(2024, 2, 8), "noon", "later");
    HourlyDistribution h(typed.s);
    h.RunScreen();
    // The assert guards front() below from an empty list.
    ASSERT_FALSE(AfterLegend(h).empty());
    EXPECT_NE(AfterLegend(h).front().find("no pickup and dropoff times.  Using assumed time of"), std::string::npos)
        << AfterLegend(h).front();
}

// Marks whose reason is "*remark only" are not counted, even with both times. QTOTOVRNITES is
// preset to 99 to show that the run resets the totals to 0 rather than adding to them.
TEST(HourlyDistribution, CalendarWithoutCountedMarksHasTheLegendOnly)
{
    Calendar c;
    c.Overnight(10, "07:00PM", "09:00AM", "*remark only");
    c.DayVisit(11, N, N, "*remark only");
    c.s.QTOTOVRNITES = 99;
    HourlyDistribution d(c.s);
    d.RunScreen();
    EXPECT_EQ(d.ErrorList,
              (std::vector<std::string>{"Legend", "ON = Overnight Stay", "ONE = Extended Overnight Stay",
                                        "ONE_First = The first day of an extended Overnight Stay",
                                        "ONE_Last = The last day of an extended Overnight Stay",
                                        "DV = Day Visit", "  "}));
    EXPECT_FALSE(d.FoundProblems());
    for (const auto& bars : d.Bars)
        EXPECT_TRUE(bars.empty());
    // A default WeekdayTotals is the all-empty table expected when nothing is counted.
    EXPECT_EQ(d.OvernightTable, hs::WeekdayTotals{});
    EXPECT_EQ(d.SavedFirstYearDayVisits, hs::WeekdayTotals{});
    EXPECT_EQ(c.s.QTOTOVRNITES + c.s.QTOTOVRNITEMINS + c.s.QTOTDAYVISITS + c.s.QTOTDAYVISITMINS, 0);
    EXPECT_FALSE(d.OvernightAssumed || d.DayVisitAssumed);
}

// Overnights starting on Friday 5 January 2024 (column 4); OVERNITEHOURS 10:45 gives 323 + 322 minutes
// and 22 + 21 slots. Rows: 0 = Sunday .. 6 = Saturday.
struct StayCase
{
    const char* name;
    // Consecutive days from Friday 5 January; a DayBar here is {column, shape, start slot, slots,
    // flagged as assumed, ends the stay}, and a 07:00PM pickup gives a 20-slot Top bar, five hours
    // to midnight, while a 09:00AM drop-off gives a 36-slot Bottom bar.
    std::vector<std::pair<const char*, const char*>> nights; // pickup, drop-off from Friday on
    std::vector<int> rowMinutes;                             // Sunday..Saturday
    std::vector<DayBar> bars;
    std::vector<std::string> messages; // after the legend
};

TEST(HourlyDistribution, OvernightCaseTable)
{
    // The Friday bar for a 07:00PM pickup, shared by most cases.
    const DayBar top20{4, BarShape::Top, 0, 20, false, false};
    // A missing time on a single stay uses the assumed 645 minutes, split as 323 on the pickup day
    // and 322 the next morning (22 + 21 slots, flagged). In a multi-day stay, whole middle days
    // are 96 slots, or 1440 minutes, and only the first and last days are measured from their
    // times. A day carrying a drop-off before the last day closes the stay the next morning, so a
    // later marked day starts a new stay. Check messages come first and are followed by a " "
    // line, then the pass messages.
    const std::vector<StayCase> cases = {
        {"single stay with both times",
         {{"07:00PM", "09:00AM"}},
         {0, 0, 0, 0, 0, 300, 540},
         {top20, {5, BarShape::Bottom, 0, 36, false, true}},
         {}},
        {"single stay with a pickup only",
         {{"07:00PM", N}},
         {0, 0, 0, 0, 0, 323, 322},
         {{4, BarShape::Top, 0, 22, true, false}, {5, BarShape::Bottom, 0, 21, true, true}},
         {"ON Error - FRIDAY January 5 2024, no pickup or dropoff time.  Using assumed time of 10 Hrs. 45 "
          "Mins. "}},
        {"single stay with a drop-off only",
         {{N, "09:00AM"}},
         {0, 0, 0, 0, 0, 323, 322},
         {{4, BarShape::Top, 0, 22, true, false}, {5, BarShape::Bottom, 0, 21, true, true}},
         {"ON Error - FRIDAY January 5 2024, no pickup or dropoff time.  Using assumed time of 10 Hrs. 45 "
          "Mins. "}},
        {"single stay without times",
         {{N, N}},
         {0, 0, 0, 0, 0, 323, 322},
         {{4, BarShape::Top, 0, 22, true, false}, {5, BarShape::Bottom, 0, 21, true, true}},
         {"ON Error - FRIDAY January 5 2024, no pickup and dropoff times.  Using assumed time of  10 Hrs. 45 "
          "Mins. "}},
        {"three nights, pickup Friday, drop-off Sunday",
         {{"06:00PM", N}, {N, N}, {N, "05:00PM"}},
         {1440, 1020, 0, 0, 0, 360, 1440},
         {{4, BarShape::Top, 0, 24, false, false},
          {5, BarShape::Bottom, 0, 96, false, false},
          {6, BarShape::Bottom, 0, 96, false, false},
          {7, BarShape::Bottom, 0, 68, false, true}},
         {}},
        {"first day continued with both times is a single stay",
         {{"07:00PM", "09:00AM"}, {"07:00PM", "09:00AM"}},
         {540, 0, 0, 0, 0, 300, 840},
         {top20,
          {5, BarShape::Bottom, 0, 36, false, true},
          {5, BarShape::Top, 0, 20, false, false},
          {6, BarShape::Bottom, 0, 36, false, true}},
         {}},
        {"middle day with a drop-off and a pickup",
         {{"07:00PM", N}, {"08:00PM", "09:00AM"}, {N, "10:00AM"}},
         {540 + 323, 322, 0, 0, 0, 300, 1440},
         {top20,
          {5, BarShape::Bottom, 0, 96, true, false},
          {6, BarShape::Bottom, 0, 36, true, true},
          {6, BarShape::Top, 0, 22, true, false},
          {7, BarShape::Bottom, 0, 21, true, true}},
         {"ON_Warning  Possible overlapping times found for January 5, 2024 and January 6, 2024.",
          "ON_Warning  Possible overlapping times found for January 6, 2024 and January 7, 2024.", " ",
          "ONE_Last Error - SATURDAY, January 6 2024, should NOT have a pickup time.",
          "ON Error - SUNDAY January 7 2024, no pickup or dropoff time.  Using assumed time of 10 Hrs. 45 "
          "Mins. "}},
        {"middle day with a drop-off ends the stay",
         {{"07:00PM", N}, {N, "09:00AM"}, {"07:00PM", "09:00AM"}},
         {540 + 300, 540, 0, 0, 0, 300, 1440},
         {top20,
          {5, BarShape::Bottom, 0, 96, false, false},
          {6, BarShape::Bottom, 0, 36, false, true},
          {6, BarShape::Top, 0, 20, false, false},
          {7, BarShape::Bottom, 0, 36, false, true}},
         {}},
        {"last day with a drop-off",
         {{"07:00PM", N}, {N, "09:00AM"}},
         {540, 0, 0, 0, 0, 300, 1440},
         {top20, {5, BarShape::Bottom, 0, 96, false, false}, {6, BarShape::Bottom, 0, 36, false, true}},
         {}},
        {"last day with a pickup",
         {{"07:00PM", N}, {"08:00PM", "09:00AM"}},
         {540, 0, 0, 0, 0, 300, 1440},
         {top20, {5, BarShape::Bottom, 0, 96, true, false}, {6, BarShape::Bottom, 0, 36, true, true}},
         {"ON_Warning  Possible overlapping times found for January 5, 2024 and January 6, 2024.", " ",
          "ONE_Last Error - SATURDAY, January 6 2024, should NOT have a pickup time.  Using assumed time of "
          " 10 Hrs. 45 Mins. "}},
        {"last day without a drop-off",
         {{"07:00PM", N}, {N, N}},
         {323, 0, 0, 0, 0, 300, 1440},
         {top20, {5, BarShape::Bottom, 0, 96, true, false}, {6, BarShape::Bottom, 0, 22, true, true}},
         {"ONE_Last Warning - SATURDAY, January 6 2024, should have a dropoff time."}},
        {"first day continued without times",
         {{N, N}, {N, "09:00AM"}},
         {540, 0, 0, 0, 0, 323, 1440},
         {{4, BarShape::Top, 0, 22, true, false},
          {5, BarShape::Bottom, 0, 21, true, true},
          {5, BarShape::Bottom, 0, 96, false, false},
          {6, BarShape::Bottom, 0, 36, false, true}},
         {"ONE_First Warning - FRIDAY January 5 2024, has no pickup or dropoff time.  Using 10 Hrs. 45 Mins. "
          "(Assumed Over Nite Stay Time)"}},
        // The two combinations the table leaves open: a first day with only a drop-off is measured like
        // one without times; a middle day with only a pickup is a whole day.
        {"first day continued with a drop-off only",
         {{N, "08:00AM"}, {N, "09:00AM"}},
         {540, 0, 0, 0, 0, 323, 1440},
         {{4, BarShape::Top, 0, 22, true, false},
          {5, BarShape::Bottom, 0, 21, true, true},
          {5, BarShape::Bottom, 0, 96, false, false},
          {6, BarShape::Bottom, 0, 36, false, true}},
         {"ON_Warning  Possible overlapping times found for January 5, 2024 and January 6, 2024.", " ",
          "ONE_First Warning - FRIDAY January 5 2024, has no pickup or dropoff time.  Using 10 Hrs. 45 Mins. "
          "(Assumed Over Nite Stay Time)"}},
        {"middle day with a pickup only",
         {{"07:00PM", N}, {"08:00PM", N}, {N, "09:00AM"}},
         {1440, 540, 0, 0, 0, 300, 1440},
         {top20,
          {5, BarShape::Bottom, 0, 96, false, false},
          {6, BarShape::Bottom, 0, 96, false, false},
          {7, BarShape::Bottom, 0, 36, false, true}},
         {"ON_Warning  Possible overlapping times found for January 5, 2024 and January 6, 2024.", " "}},
    };
    // Each case starts from a fresh calendar with OVERNITEHOURS set to 10:45. The expected totals
    // are checked: the weekday row counts and QTOTOVRNITES must both equal the number of marked
    // days. OvernightAssumed must be set exactly when some expected bar is flagged.
    for (const StayCase& k : cases) {
        SCOPED_TRACE(k.name);
        Calendar c;
        c.s.Prefs.OVERNITEHOURS = "10:45";
        const std::size_t friday = c.At(2024, 0, 5);
        ASSERT_EQ(c.s.DayEntryList[friday].Weekday, "FRIDAY");
        for (std::size_t i = 0; i < k.nights.size(); ++i)
            c.Overnight(friday + i, k.nights[i].first, k.nights[i].second);
        HourlyDistribution d(c.s);
        d.RunScreen();
        std::vector<int> minutes;
        int count = 0;
        for (const auto& row : d.SavedFirstYearOvernights) {
            minutes.push_back(row.Minutes);
            count += row.Count;
        }
        EXPECT_EQ(minutes, k.rowMinutes);
        EXPECT_EQ(count, static_cast<int>(k.nights.size()));
        EXPECT_EQ(d.Bars[0], k.bars);
        EXPECT_EQ(AfterLegend(d), k.messages);
        bool flagged = false;
        for (const DayBar& b : k.bars)
            flagged = flagged || b.Flagged;
        EXPECT_EQ(d.OvernightAssumed, flagged);
        EXPECT_EQ(c.s.QTOTOVRNITES, static_cast<long long>(k.nights.size()));
    }
}

TEST(HourlyDistribution, TwentyFourHourAssumptionOverAWeekendWithoutTimes)
{
    // The assumed length is left unset here, and the messages show 24 hours is then assumed, split
    // 720 + 720 minutes, or 48 + 48 slots, at the ends of the stay.
    Calendar c;
    const std::size_t friday = c.At(2024, 0, 5);
    for (std::size_t i = 0; i < 3; ++i)
        c.Overnight(friday + i, N, N);
    HourlyDistribution d(c.s);
    d.RunScreen();
    const auto& t = d.SavedFirstYearOvernights;
    EXPECT_EQ(t[5].Minutes, 720);
    EXPECT_EQ(t[6].Minutes, 1440);
    EXPECT_EQ(t[0].Minutes, 1440);
    EXPECT_EQ(t[1].Minutes, 720);
    // The stay runs from Friday's column 4 to the Monday morning at column 7.
    EXPECT_EQ(d.Bars[0].front(), (DayBar{4, BarShape::Top, 0, 48, true, false}));
    EXPECT_EQ(d.Bars[0].back(), (DayBar{7, BarShape::Bottom, 0, 48, true, true}));
    EXPECT_EQ(AfterLegend(d),
              (std::vector<std::string>{
                  "ONE_First Warning - FRIDAY January 5 2024, has no pickup or dropoff time.  "
                  "Using 24 Hrs. 0 Mins. (Assumed Over Nite Stay Time)",
                  "ONE_Last Warning - SUNDAY, January 7 2024, should have a dropoff time."}));
}

TEST(HourlyDistribution, MidnightPickupFillsTheWholeColumn)
{
    Calendar c;
    // 12:00AM is minute 0, so the pickup day's Top bar covers all 96 slots, the noon drop-off adds
    // 48, and the minutes total 1440 + 720.
    c.Overnight(c.At(2024, 0, 5), "12:00AM", "12:00PM");
    HourlyDistribution d(c.s);
    d.RunScreen();
    EXPECT_EQ(d.Bars[0], (std::vector<DayBar>{{4, BarShape::Top, 0, 96, false, false},
                                              {5, BarShape::Bottom, 0, 48, false, true}}));
    EXPECT_EQ(c.s.QTOTOVRNITEMINS, 1440 + 720);
}

TEST(HourlyDistribution, ExtendedStayRunsAcrossTheTurnOfTheCalendarYear)
{
    Calendar c; // first year 2024 has 366 days, so 31 December is column 365
    // An 08:00PM pickup gives 16 slots and 240 minutes on 30 December.
    c.Overnight(c.At(2024, 11, 30), "08:00PM", N);
    c.Overnight(c.At(2024, 11, 31), N, N);
    c.Overnight(c.At(2025, 0, 1), N, "10:00AM");
    HourlyDistribution d(c.s);
    d.RunScreen();
    // The stay crosses into the second year without a message: its 2025 part is drawn in Bars[2]
    // from column 0, and 10:00AM on 2 January gives 40 slots, or 600 minutes.
    EXPECT_EQ(d.Bars[0], (std::vector<DayBar>{{364, BarShape::Top, 0, 16, false, false},
                                              {365, BarShape::Bottom, 0, 96, false, false}}));
    EXPECT_EQ(d.Bars[2], (std::vector<DayBar>{{0, BarShape::Bottom, 0, 96, false, false},
                                              {1, BarShape::Bottom, 0, 40, false, true}}));
    // Pass totals count marked days per year: two in 2024 and one in 2025, while the state's total
    // counts all three.
    EXPECT_EQ(d.PassTotals[0], (hs::PassTotal{2, 240 + 1440}));
    EXPECT_EQ(d.PassTotals[2], (hs::PassTotal{1, 1440 + 600}));
    EXPECT_EQ(d.OvernightTable[4].Minutes, 600); // 1 January 2025 is a Wednesday; Thursday gets the morning
    EXPECT_EQ(c.s.QTOTOVRNITES, 3);
    EXPECT_EQ(c.s.QTOTOVRNITEMINS, 240 + 1440 + 1440 + 600);
    EXPECT_FALSE(d.FoundProblems());
}

TEST(HourlyDistribution, LastDayOfTheFirstYearDrawsItsMorningBeyondTheYear)
{
    // February 2024 has 29 days, so March 2023 to February 2024 gives 366 columns and the last
    // first-year column is 365.
    Calendar c(2023, 2); // March 2023 to February 2024: 366 columns
    const std::size_t last = c.s.SecondYearStart - 1;
    ASSERT_EQ(last, 365u);
    c.Overnight(last, "09:00PM", "08:00AM");
    HourlyDistribution d(c.s);
    d.RunScreen();
    // A 09:00PM pickup gives 12 slots (180 minutes); the 08:00AM morning, 32 slots or 480 minutes,
    // is drawn at column 366, beyond the year, within pass 0, and the second-year pass stays
    // empty.
    EXPECT_EQ(d.Bars[0], (std::vector<DayBar>{{365, BarShape::Top, 0, 12, false, false},
                                              {366, BarShape::Bottom, 0, 32, false, true}}));
    EXPECT_EQ(d.PassTotals[0].Minutes, 180 + 480);
    EXPECT_TRUE(d.Bars[2].empty());
    EXPECT_EQ(d.PassTotals[2], hs::PassTotal{});
}

TEST(HourlyDistribution, DayVisitsBookTheirLengthAndAreChecked)
{
    // Day visits are set on column 1, Tuesday 2 January, with DAYVISITHOURS of 02:30, which is 150
    // minutes or 10 slots. A timed visit is a Float bar whose start slot is its pickup, 09:00AM
    // being 540 / 15 = 36. A visit missing a time is drawn from slot 0 and flagged. A reversed
    // pair books -60 minutes and -4 slots from 10:00AM's slot 40. A visit no longer than the nap
    // time is reported unless its reason starts with "NN-".
    const struct
    {
        const char* name;
        const char* start;
        const char* end;
        const char* reason;
        const char* nap;
        int minutes;
        DayBar bar;
        std::vector<std::string> messages;
    } cases[] = {
        {"22 minutes round up to two slots",
         "09:00AM",
         "09:22AM",
         "Lunch",
         "00:00",
         22,
         {1, BarShape::Float, 36, 2, false, false},
         {}},
        {"drop-off before pickup books the negative length",
         "10:00AM",
         "09:00AM",
         "Lunch",
         "00:00",
         -60,
         {1, BarShape::Float, 40, -4, false, false},
         {"DV Error January 2, 2024 Pickup time comes after Dropoff time.", " "}},
        {"a visit as long as the nap time",
         "09:00AM",
         "10:00AM",
         "Lunch",
         "01:00",
         60,
         {1, BarShape::Float, 36, 4, false, false},
         {"DV Error January 2, 2024 Total Day visit time is less that day visit nap time (see \"Settings\" "
          "form).",
          " "}},
        {"no-nap visits skip the nap check",
         "09:00AM",
         "10:00AM",
         "NN-Lunch",
         "01:00",
         60,
         {1, BarShape::Float, 36, 4, false, false},
         {}},
        {"one time missing uses the assumed length",
         "09:00AM",
         N,
         "Lunch",
         "00:00",
         150,
         {1, BarShape::Float, 0, 10, true, false},
         {"DV Error January 2, 2024 Pickup (Dropoff) Time has no corresponding Dropoff (Pickup) Time.", " ",
          "DV Error - TUESDAY January 2 2024, missing the pickup or dropoff time.  Using assumed time of  02 "
          "Hrs. "
          "30 Mins. "}},
        {"no times at all",
         N,
         N,
         "Lunch",
         "00:00",
         150,
         {1, BarShape::Float, 0, 10, true, false},
         {"DV Error - TUESDAY January 2 2024, missing the pickup or dropoff time.  Using assumed time of  02 "
          "Hrs. "
          "30 Mins. "}},
        // A day line with a single time leaves the other field empty: the check and the pass both see one
        // time missing, not a drop-off at midnight before the pickup.
        {"one time read from a client file",
         "09:00AM",
         "",
         "Lunch",
         "00:00",
         150,
         {1, BarShape::Float, 0, 10, true, false},
         {"DV Error January 2, 2024 Pickup (Dropoff) Time has no corresponding Dropoff (Pickup) Time.", " ",
          "DV Error - TUESDAY January 2 2024, missing the pickup or dropoff time.  Using assumed time of  02 "
          "Hrs. "
          "30 Mins. "}},
        {"empty fields are no times",
         "",
         " ",
         "Lunch",
         "00:00",
         150,
         {1, BarShape::Float, 0, 10, true, false},
         {"DV Error - TUESDAY January 2 2024, missing the pickup or dropoff time.  Using assumed time of  02 "
          "Hrs. "
          "30 Mins. "}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Calendar c;
        c.s.Prefs.DAYVISITHOURS = "02:30";
        c.s.Prefs.NAPTIME = k.nap;
        c.DayVisit(1, k.start, k.end, k.reason);
        HourlyDistribution d(c.s);
        d.RunScreen();
        // Tuesday is row 2 of the day-visit table, and it must hold one visit of the case's
        // minutes.
        EXPECT_EQ(d.Bars[1], std::vector<DayBar>{k.bar});
        EXPECT_EQ(d.SavedFirstYearDayVisits[2], (hs::WeekdayRow{1, k.minutes}));
        EXPECT_EQ(c.s.QTOTDAYVISITMINS, k.minutes);
        EXPECT_EQ(c.s.QTOTDAYVISITS, 1);
        EXPECT_EQ(AfterLegend(d), k.messages);
        EXPECT_EQ(d.DayVisitAssumed, k.bar.Flagged);
    }
}

TEST(HourlyDistribution, OverlapCheckOfConsecutiveOvernights)
{
    // CheckOverlaps is called on its own, so ErrorList holds only its messages with no legend.
    // Consecutive marked days are compared by the first drop-off against the next pickup. A later
    // drop-off is an error, equal times pass, two missing times pass, and one missing time gives a
    // warning. The last case shows the pair across the year boundary is checked too.
    const struct
    {
        int month0, day;
        const char* firstEnd;
        const char* secondStart;
        const char* message;
    } cases[] = {
        {0, 5, "10:00AM", "09:00AM",
         "ON_Error Overlapping times found for January 5, 2024 and January 6, 2024."},
        {0, 5, "09:00AM", "09:00AM", nullptr},
        {0, 5, N, N, nullptr},
        {0, 5, "10:00AM", N,
         "ON_Warning  Possible overlapping times found for January 5, 2024 and January 6, 2024."},
        {0, 5, N, "09:00AM",
         "ON_Warning  Possible overlapping times found for January 5, 2024 and January 6, 2024."},
        {11, 31, "10:00AM", "09:00AM",
         "ON_Error Overlapping times found for December 31, 2024 and January 1, 2025."},
    };
    for (const auto& k : cases) {
        Calendar c;
        const std::size_t e = c.At(2024, k.month0, k.day);
        c.Overnight(e, "07:00PM", k.firstEnd);
        c.Overnight(e + 1, k.secondStart, "09:00PM");
        // Column e + 2 is unmarked, so the stay at e + 3 has no neighbour to compare with.
        c.Overnight(e + 3, N, "09:00PM"); // not consecutive: never checked
        HourlyDistribution d(c.s);
        d.CheckOverlaps();
        const auto expected = k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{};
        EXPECT_EQ(d.ErrorList, expected) << k.firstEnd << " " << k.secondStart;
    }
}

TEST(HourlyDistribution, ListLengthTellsWhetherProblemsWereFound)
{
    const struct
    {
        const char* name;
        std::size_t length;
        void (*mark)(Calendar&);
    } cases[] = {
        {"legend only", 7, [](Calendar& c) { c.Overnight(3, "07:00PM", "08:00AM"); }},
        {"one message of the passes", 8, [](Calendar& c) { c.Overnight(3, N, N); }},
        {"one message of the checks", 9, [](Calendar& c) { c.DayVisit(3, "02:00PM", "01:00PM"); }},
    };
    for (const auto& k : cases) {
        Calendar c;
        k.mark(c);
        HourlyDistribution d(c.s);
        d.RunScreen();
        EXPECT_EQ(d.ErrorList.size(), k.length) << k.name;
        EXPECT_EQ(d.FoundProblems(), k.length > 7) << k.name;
        d.RunScreen(); // a repaint rebuilds the list rather than growing it
        EXPECT_EQ(d.ErrorList.size(), k.length) << k.name;
    }
}

TEST(HourlyDistribution, PrintRunAppendsAndLeavesTheSameTotals)
{
    Calendar c;
    // Without OVERNITEHOURS set, the timeless first-year stay books 1440 minutes; 06:00PM to
    // 08:00AM adds 360 + 480; and the timeless visit later books 720 minutes.
    c.Overnight(c.At(2024, 2, 1), N, N);
    c.Overnight(c.At(2025, 2, 1), "06:00PM", "08:00AM");
    c.DayVisit(c.At(2025, 5, 3), N, N);
    HourlyDistribution screen(c.s);
    screen.RunScreen();
    const long long minutes = c.s.QTOTOVRNITEMINS;
    const auto saved = screen.SavedFirstYearOvernights;
    // Seven legend lines plus one message each for the timeless stay and the timeless visit.
    ASSERT_EQ(screen.ErrorList.size(), 9u);
    EXPECT_EQ(minutes, 1440 + 360 + 480);

    // RunPage appends to ErrorList instead of rebuilding it, and leaves QTOTOVRNITEMINS holding
    // only what page 1 covers.
    screen.RunPage(1);
    EXPECT_EQ(screen.ErrorList.size(), 10u); // page 1 repeats the first year's message
    EXPECT_EQ(screen.OvernightTable, saved); // page 1 shows the first year's table
    EXPECT_TRUE(screen.OvernightAssumed);
    EXPECT_FALSE(screen.DayVisitAssumed);
    EXPECT_EQ(c.s.QTOTOVRNITEMINS, 1440);
    // After page 2 the totals match the screen run again, and the saved first-year table is
    // unchanged.
    screen.RunPage(2);
    EXPECT_EQ(screen.ErrorList.size(), 11u);
    EXPECT_TRUE(screen.OvernightAssumed); // page 2's notes also reflect the first year
    EXPECT_TRUE(screen.DayVisitAssumed);
    EXPECT_EQ(c.s.QTOTOVRNITEMINS, minutes);
    EXPECT_EQ(c.s.QTOTDAYVISITMINS, 720);
    EXPECT_EQ(screen.SavedFirstYearOvernights, saved);
}

} // namespace
