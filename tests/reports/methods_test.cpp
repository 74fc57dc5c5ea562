/*
 * Tests the parenting-time methods. Marked days become time blocks in minutes from the calendar's
 * first midnight, and each block is counted by the Arizona, Tennessee and Virginia rules. The
 * counts are summed per year, measured against named thresholds and laid out as printed pages.
 * Calendar marks days of an unmarked two-year calendar, and Blocks joins the marks using the
 * overnight and day-visit lengths assumed in the preferences. Most tests are tables of cases, each
 * traced under SCOPED_TRACE.
 */
#include "reports/methods_page.h"
#include "reports/parenting_methods.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace hs;

// One day in minutes. The share test's 100 days of 144000 minutes puts it at 1440, so 3 * D + 660
// is three days and eleven hours.
constexpr long long D = kDayMinutes;

// A mark on a day of a calendar that starts on Monday 1 January 2024 (day 3 is Thursday 4 January).
struct Mark
{
    // Index into DayEntryList, where day 0 is a Monday. An overnight on day d runs from that
    // evening into day d + 1.
    int Day;
    bool Overnight; // else a day visit
    const char* Pickup;
    const char* Dropoff;
    // A reason starting with '*' marks a remark, which takes no part in the blocks.
    const char* Reason = "Weekend";
};

CalendarState Calendar(const std::vector<Mark>& marks)
{
    CalendarState s;
    s.BuildCalendar(2024, 0);
    for (const Mark& m : marks) {
        // A later mark of the same kind on the same day overwrites the earlier one.
        TDayEntry& e = s.DayEntryList[static_cast<std::size_t>(m.Day)];
        if (m.Overnight) {
            e.Overnight = true;
            e.OvernightReason = m.Reason;
            e.OvernightStart = m.Pickup;
            e.OvernightEnd = m.Dropoff;
        } else {
            e.DayVisit = true;
            e.DayVisitReason = m.Reason;
            e.DayVisitStart = m.Pickup;
            e.DayVisitEnd = m.Dropoff;
        }
    }
    return s;
}

std::vector<TimeBlock> Blocks(const CalendarState& s)
{
    // The assumed lengths come from preference strings such as "24:00", converted to minutes.
    return BlocksOfTime(s.DayEntryList, DurationToMinutes(s.Prefs.OVERNITEHOURS),
                        DurationToMinutes(s.Prefs.DAYVISITHOURS));
}

// The guidelines' own examples: one block each, counted by every method (hundredths of a day).
TEST(ParentingMethods, WorkedExamplesCountByEveryMethod)
{
    struct Case
    {
        const char* name;
        std::vector<Mark> marks;
        long long minutes;
        long long arizona, arizonaShort, tennessee, virginia;
    };
    const char* none = "<None>";
    // First case: pickup at 21:00 on day 3 and drop-off at 08:00 on day 7 gives 4 * D - 1260 + 480
    // = 3 * D + 660. Arizona gives 300 for the days plus 50 for the 660 left over. Virginia adds
    // 50 because the leftover holds the midnight before day 7.
    const Case cases[] = {
        {"Thursday 9:00 PM to Monday 8:00 AM",
         {{3, true, "09:00PM", none},
          {4, true, none, none},
          {5, true, none, none},
          {6, true, none, "08:00AM"}},
         3 * D + 11 * 60,
         350,
         350,
         3,
         350},
        {"Thursday 4:15 PM to Monday 8:00 AM",
         {{3, true, "04:15PM", none},
          {4, true, none, none},
          {5, true, none, none},
          {6, true, none, "08:00AM"}},
         3 * D + 15 * 60 + 45,
         400,
         400,
         4,
         350},
        {"Friday 3:00 PM to Monday 8:00 AM",
         {{4, true, "03:00PM", none}, {5, true, none, none}, {6, true, none, "08:00AM"}},
         2 * D + 17 * 60,
         300,
         300,
         3,
         250},
        {"a 2-hour visit", {{2, false, "10:00AM", "12:00PM"}}, 120, 0, 25, 0, 0},
    };
    // The 16:15 case leaves 945 minutes, which is 720 or more. So Arizona gives a full 100 and
    // Tennessee a fourth day, while Virginia still adds only 50. The 2-hour visit earns 0, except
    // 25 in the short Arizona form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarState s = Calendar(c.marks);
        const std::vector<TimeBlock> blocks = Blocks(s);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_FALSE(blocks[0].Assumed);
        EXPECT_EQ(blocks[0].Minutes(), c.minutes);
        EXPECT_EQ(ArizonaHundredths(c.minutes, false), c.arizona);
        EXPECT_EQ(ArizonaHundredths(c.minutes, true), c.arizonaShort);
        EXPECT_EQ(TennesseeDays(c.minutes), c.tennessee);
        EXPECT_EQ(VirginiaHundredths(blocks[0]), c.virginia);
        // Each block lies in the first year, so the second year's Virginia figure stays 0.
        const ParentingMethods m = ComputeParentingMethods(s, false);
        EXPECT_EQ(m.Of(CareTimePeriod::FirstYear).Arizona, c.arizona);
        EXPECT_EQ(m.Of(CareTimePeriod::BothYears).Tennessee, c.tennessee);
        EXPECT_EQ(m.Of(CareTimePeriod::SecondYear).Virginia, 0);
    }
}

// The Arizona steps at their edges, and the half day of Virginia only where the remainder holds a midnight.
TEST(ParentingMethods, MethodStepsAtTheirEdges)
{
    // Arizona counts 100 per whole day. The leftover steps to 25, 50 and 100 at 180, 360 and 720
    // minutes, so one minute past a day adds nothing until 180 more.
    const std::pair<long long, long long> arizona[] = {{0, 0},       {179, 0},      {180, 25},  {359, 25},
                                                       {360, 50},    {719, 50},     {720, 100}, {D, 100},
                                                       {D + 1, 100}, {D + 180, 125}};
    for (const auto& [minutes, expected] : arizona)
        EXPECT_EQ(ArizonaHundredths(minutes, false), expected) << minutes;
    // The short form gives 25 to any leftover below 180, but a whole day with no leftover still
    // gives just 100.
    EXPECT_EQ(ArizonaHundredths(1, true), 25);
    EXPECT_EQ(ArizonaHundredths(D, true), 100); // no remainder: nothing more
    // Tennessee counts whole days, plus one more only when the leftover exceeds 720 minutes: 720
    // gives 0 and 721 gives 1.
    EXPECT_EQ(TennesseeDays(720), 0);
    EXPECT_EQ(TennesseeDays(721), 1);
    EXPECT_EQ(TennesseeDays(2 * D + 720), 2);

    // Virginia counts 100 per whole day from the start. It adds 50 when the leftover contains a
    // midnight, counting the start but not the end: 18:00 to 09:00 holds one, but a stay ending
    // exactly at midnight does not.
    const struct
    {
        TimeBlock block;
        long long virginia;
    } blocks[] = {
        {{D + 1080, 2 * D + 540}, 50},   // 18:00 to 09:00 next day
        {{D + 1080, 2 * D}, 0},          // home at midnight
        {{2 * D, 2 * D + 540}, 50},      // from midnight on
        {{D + 540, D + 1020}, 0},        // a day visit
        {{D + 1080, 4 * D + 1080}, 300}, // exactly three days
        {{D + 600, 4 * D + 1080}, 300},  // three days and 8 hours within the last day
    };
    for (const auto& b : blocks)
        EXPECT_EQ(VirginiaHundredths(b.block), b.virginia) << b.block.Start << ".." << b.block.End;
}

// Runs of nights, touching and overlapping visits, remarks and the assumed times, with A = 24:00 and
// D = 12:00 unless a case sets them.
TEST(ParentingMethods, BlocksJoinAndAssume)
{
    const char* none = "<None>";
    // Each case lists its expected blocks as start, end and whether any part was assumed. A and D
    // default to 24 and 12 hours.
    struct Case
    {
        const char* name;
        std::vector<Mark> marks;
        std::vector<TimeBlock> blocks;
        const char* overnightHours = "24:00";
        const char* dayVisitHours = "12:00";
    };
    // A visit starting at the drop-off joins the stay, from 4 * D + 1140 (19:00) to 5 * D + 1020
    // (17:00). A one-hour gap instead leaves two blocks.
    const Case cases[] = {
        {"a visit starting at the drop-off extends the stay",
         {{4, true, "07:00PM", "10:00AM"}, {5, false, "10:00AM", "05:00PM"}},
         {{4 * D + 1140, 5 * D + 1020, false}}},
        {"a visit after a gap is a block of its own",
         {{4, true, "07:00PM", "10:00AM"}, {5, false, "11:00AM", "05:00PM"}},
         {{4 * D + 1140, 5 * D + 600, false}, {5 * D + 660, 5 * D + 1020, false}}},
        {"an overlapping visit inside the stay adds nothing",
         {{4, true, "07:00PM", none}, {5, true, none, "10:00AM"}, {5, false, "09:00AM", "12:00PM"}},
         {{4 * D + 1140, 6 * D + 600, false}}},
        {"a drop-off between nights ends the stay",
         {{4, true, "07:00PM", "09:00AM"}, {5, true, "07:00PM", "09:00AM"}},
         {{4 * D + 1140, 5 * D + 540, false}, {5 * D + 1140, 6 * D + 540, false}}},
        {"no pickup: half of A before the first midnight; no drop-off: half after the last",
         {{4, true, none, none}, {5, true, none, none}},
         {{4 * D + 720, 6 * D + 720, true}}},
        {"an odd A puts the larger half before midnight",
         {{4, true, none, none}},
         {{5 * D - 301, 5 * D + 300, true}},
         "10:01"},
        {"a pickup without a drop-off", {{4, true, "06:00PM", none}}, {{4 * D + 1080, 5 * D + 720, true}}},
        {"a visit without times is D around noon, larger half before",
         {{2, false, none, "05:00PM"}},
         {{2 * D + 720 - 91, 2 * D + 720 + 90, true}},
         "24:00",
         "03:01"},
        {"a visit whose drop-off comes first is assumed",
         {{2, false, "05:00PM", "09:00AM"}},
         {{2 * D + 360, 2 * D + 1080, true}}},
        {"an assumed visit joined to a measured stay makes the block assumed",
         {{4, true, "07:00PM", "10:00AM"}, {5, false, none, none}},
         {{4 * D + 1140, 5 * D + 1080, true}}},
        {"remarks take no part and break a run",
         {{4, true, "07:00PM", none},
          {5, true, none, none, "*Grandma"},
          {6, true, none, "09:00AM"},
          {8, false, "09:00AM", "05:00PM", "*Maybe"}},
         {{4 * D + 1140, 5 * D + 720, true}, {6 * D + 720, 7 * D + 540, true}}},
        {"an assumed length of nothing leaves no block", {{4, true, none, none}}, {}, "00:00"},
        // The calendar of 2024 and 2025 ends with day 730: the patterns mark its night's drop-off 12:00AM.
        {"a stay over the calendar's last night ends with the assumed drop-off",
         {{729, true, "06:00PM", none}, {730, true, none, "12:00AM"}},
         {{729 * D + 1080, 731 * D + 720, true}}},
        {"a drop-off typed after the last night is kept",
         {{730, true, "06:00PM", "09:00AM"}},
         {{730 * D + 1080, 731 * D + 540, false}}},
        {"a midnight drop-off inside the calendar is kept",
         {{4, true, "06:00PM", "12:00AM"}},
         {{4 * D + 1080, 5 * D, false}}},
    };
    // With no times, half of A (720 minutes) falls before the first night's midnight and half
    // after the last: 5 * D - 720 to 6 * D + 720. An A of 10:01 is 601 minutes, split 301 before
    // and 300 after.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A remark night ends a run as a missing drop-off would. Day 4's stay gets the assumed end
        // 5 * D + 720, and day 6's night the assumed start 6 * D + 720.
        CalendarState s = Calendar(c.marks);
        s.Prefs.OVERNITEHOURS = c.overnightHours;
        // On the calendar's last night, a 12:00AM drop-off counts as missing and gets the assumed
        // end 731 * D + 720. Inside the calendar, a midnight drop-off stays exactly at the next
        // midnight.
        s.Prefs.DAYVISITHOURS = c.dayVisitHours;
        // A D of 03:01 is 181 minutes centred on noon, 91 before and 90 after. A visit whose
        // drop-off comes before its pickup is treated as having no times.
        EXPECT_EQ(Blocks(s), c.blocks);
    }
}

// A block counts in the year it begins in; its minutes count where they fall; overnights as in the totals.
TEST(ParentingMethods, StayAcrossTheTurnOfTheYear)
{
    // 2024 is a leap year: the second year begins at day 366 (1 January 2025).
    CalendarState s = Calendar({{364, true, "06:00PM", "<None>"},
                                {365, true, "<None>", "06:00PM"},
                                {730, true, "06:00PM", "<None>"}});
    // The first year is a leap year of 366 days, so the second year starts at day 366.
    ASSERT_EQ(s.SecondYearStart, 366u);
    // The first stay runs from 364 * D + 1080 to 366 * D + 1080, exactly 2 * D, and counts as a
    // first-year block. The last night's block reaches 731 * D + 720, past the calendar.
    const ParentingMethods m = ComputeParentingMethods(s, false);
    ASSERT_EQ(m.Blocks.size(), 2u);
    const MethodFigures& first = m.Of(CareTimePeriod::FirstYear);
    const MethodFigures& second = m.Of(CareTimePeriod::SecondYear);
    const MethodFigures& both = m.Of(CareTimePeriod::BothYears);
    EXPECT_EQ(first.Days, 366);
    EXPECT_EQ(first.Overnights, 2);
    // Only the 1800 minutes before day 366 count inside the first year, yet the whole 2 * D counts
    // for its Arizona 200, Tennessee 2 and Virginia 200.
    EXPECT_EQ(first.MinutesInside, 2 * D - 1080);
    EXPECT_EQ(first.Arizona, 200);
    EXPECT_EQ(first.Tennessee, 2);
    EXPECT_EQ(first.Virginia, 200);
    EXPECT_EQ(first.EndBlock - first.FirstBlock, 1u);
    // The second year holds the rest of that stay and the last night, whose end lies past the calendar.
    EXPECT_EQ(second.Overnights, 1);
    // These are the 1080 minutes spilling into day 366 plus the last block's 360 before the
    // calendar ends. Arizona uses that block's own 360 + 720 minutes.
    EXPECT_EQ(second.MinutesInside, 1080 + 360);
    EXPECT_EQ(second.Arizona, ArizonaHundredths(360 + 720, false));
    EXPECT_EQ(second.EndBlock - second.FirstBlock, 1u);
    EXPECT_EQ(both.MinutesInside, first.MinutesInside + second.MinutesInside);
    EXPECT_EQ(both.Arizona, first.Arizona + second.Arizona);
    EXPECT_EQ(both.Days, 731);
    // 1800 of 366 * 1440 = 527040 minutes is about 0.34%, shown as 0.3%.
    EXPECT_EQ(ShareText(first.HoursShareTenths), "0.3%");
    EXPECT_EQ(IsoMomentText(MomentOf(s, m.Blocks[0].End)), "2025-01-01T18:00");
    // Day 366 at 18:00 in ISO form. The last block ends at noon one day past the calendar's last
    // day.
    EXPECT_EQ(IsoMomentText(MomentOf(s, m.Blocks[1].End)), "2026-01-01T12:00");
    EXPECT_EQ(MomentText(MomentOf(s, m.Blocks[0].Start)), "Mon Dec 30, 2024 06:00PM");
}

TEST(ParentingMethods, SharesRoundHalfUpAndAmountsKeepTheirQuarters)
{
    // 100 days hold 144000 minutes; 28.55% of them is 41112.
    EXPECT_EQ(ShareText(ShareTenths(41112, 100)), "28.6%");
    // ShareTenths rounds tenths of a percent half up, and zero days gives 0.0%.
    EXPECT_EQ(ShareText(ShareTenths(41111, 100)), "28.5%");
    EXPECT_EQ(ShareText(ShareTenths(0, 365)), "0.0%");
    EXPECT_EQ(ShareText(ShareTenths(365 * D, 365)), "100.0%");
    EXPECT_EQ(ShareText(ShareTenths(100, 0)), "0.0%");
    // AmountText drops trailing zeros from hundredths, so 350 is 3.5 and 300 is 3. The second
    // argument fixes the number of decimals, as in 12.50.
    const std::pair<long long, const char*> amounts[] = {{350, "3.5"},  {325, "3.25"}, {300, "3"},
                                                         {-50, "-0.5"}, {0, "0"},      {-1275, "-12.75"}};
    for (const auto& [hundredths, text] : amounts)
        EXPECT_EQ(AmountText(hundredths), text);
    EXPECT_EQ(AmountText(1250, 2), "12.50");
    EXPECT_EQ(AmountText(-102, 2), "-1.02");
}

// Each threshold below, at and above it, by its kind (at least, more than, at most): whether it is met, and
// the change of the count, in the method's step, that changes that, in words.
TEST(ParentingMethods, ThresholdsMetAndTheirDistanceByKind)
{
    // distance is in hundredths of the count's unit (nights, hours or days). more says whether the
    // count must rise or fall to change whether the threshold is met.
    struct Case
    {
        const char* label;
        void (*set)(MethodFigures&);
        bool met;
        long long distance; // hundredths
        bool more;
        const char* words;
    };
    const char* band104 = " (from 104 nights: a reduction of 2/7)";
    // UK bands count nights, met at or above. 103 needs 1 more, so 100; at 104 one fewer loses the
    // band, and at 105 two fewer.
    const Case cases[] = {
        {"UK 104 nights", [](MethodFigures& f) { f.Overnights = 103; }, false, 100, true,
         "1 more night reaches the 104-night band"},
        {"UK 104 nights", [](MethodFigures& f) { f.Overnights = 104; }, true, 100, false,
         "1 fewer night leaves the 104-night band"},
        {"UK 104 nights", [](MethodFigures& f) { f.Overnights = 105; }, true, 200, false,
         "2 fewer nights leave the 104-night band"},
        {"UK 52 nights", [](MethodFigures& f) { f.Overnights = 49; }, false, 300, true,
         "3 more nights reach the 52-night band"},
        {"UK 156 nights", [](MethodFigures& f) { f.Overnights = 160; }, true, 500, false,
         "5 fewer nights leave the 156-night band"},
        {"UK 175 nights", [](MethodFigures& f) { f.Overnights = 175; }, true, 100, false,
         "1 fewer night leaves the 175-night band"},
        {"Canada 146 nights", [](MethodFigures& f) { f.Overnights = 134; }, false, 1200, true,
         "12 more nights reach 146 nights"},
        {"Canada 146 nights", [](MethodFigures& f) { f.Overnights = 158; }, true, 1300, false,
         "13 fewer nights fall below 146 nights"},
        // 40% of 365 days is 210240 minutes; 30 minutes are 0.50 hours, 61 minutes 1.02 hours.
        {"Canada 40% of the time", [](MethodFigures& f) { f.MinutesInside = 210240 - 30; }, false, 50, true,
         "0.50 more hours reach 40% of the time"},
        {"Canada 40% of the time", [](MethodFigures& f) { f.MinutesInside = 210240; }, true, 0, false,
         "Exactly at 40% of the time: any less time falls below it"},
        {"Canada 40% of the time", [](MethodFigures& f) { f.MinutesInside = 210240 + 61; }, true, 102, false,
         "1.02 fewer hours fall below 40% of the time"},
        // More than 90 days, in half days: 90 is not more than 90.
        {"Virginia 90 days", [](MethodFigures& f) { f.Virginia = 5200; }, false, 3850, true,
         "38\xBD more days pass 90 days (more than 90 days: shared custody)"},
        {"Virginia 90 days", [](MethodFigures& f) { f.Virginia = 8950; }, false, 100, true,
         "1 more day passes 90 days"},
        {"Virginia 90 days", [](MethodFigures& f) { f.Virginia = 9000; }, false, 50, true,
         "\xBD more day passes 90 days"},
        {"Virginia 90 days", [](MethodFigures& f) { f.Virginia = 9050; }, true, 50, false,
         "\xBD fewer day no longer passes 90 days"},
        {"Virginia 90 days", [](MethodFigures& f) { f.Virginia = 9300; }, true, 300, false,
         "3 fewer days no longer pass 90 days"},
        // At most 68 days: a ceiling, met at or below it.
        {"Tennessee 68 days", [](MethodFigures& f) { f.Tennessee = 52; }, true, 1700, true,
         "17 more days leave the 68-day ceiling (at or below 68 days the support may rise)"},
        {"Tennessee 68 days", [](MethodFigures& f) { f.Tennessee = 68; }, true, 100, true,
         "1 more day leaves the 68-day ceiling"},
        {"Tennessee 68 days", [](MethodFigures& f) { f.Tennessee = 70; }, false, 200, false,
         "2 fewer days come within the 68-day ceiling"},
        {"Tennessee 92 days", [](MethodFigures& f) { f.Tennessee = 91; }, false, 100, true,
         "1 more day reaches 92 days"},
        {"Tennessee 92 days", [](MethodFigures& f) { f.Tennessee = 92; }, true, 100, false,
         "1 fewer day falls below 92 days"},
    };
    // The kind sets the direction: AtLeast is met at or above, MoreThan only above, and AtMost at
    // or below.
    const std::map<std::string, ThresholdKind> kinds = {
        {"UK 52 nights", ThresholdKind::AtLeast},         {"UK 104 nights", ThresholdKind::AtLeast},
        {"UK 156 nights", ThresholdKind::AtLeast},        {"UK 175 nights", ThresholdKind::AtLeast},
        {"Canada 146 nights", ThresholdKind::AtLeast},    {"Canada 40% of the time", ThresholdKind::AtLeast},
        {"Virginia 90 days", ThresholdKind::MoreThan},    {"Tennessee 68 days", ThresholdKind::AtMost},
        {"Tennessee 92 days", ThresholdKind::AtLeast}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + ": " + c.words);
        MethodFigures f;
        // Every case starts from a default MethodFigures over 365 days, which sets the base for
        // the 40% share: 0.4 * 365 * 1440 = 210240 minutes.
        f.Days = 365;
        c.set(f);
        const std::vector<ThresholdDistance> list = Thresholds(f);
        ASSERT_EQ(list.size(), 9u);
        const ThresholdDistance* t = nullptr;
        // Virginia moves in half days. From 5200, the first value above 9000 is 9050, a distance
        // of 3850; from 9300, the count must fall to 9000, a distance of 300.
        for (const ThresholdDistance& candidate : list)
            if (candidate.Label == c.label)
                t = &candidate;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Kind, kinds.at(c.label));
        EXPECT_EQ(t->Met, c.met);
        EXPECT_EQ(t->Distance, c.distance);
        EXPECT_EQ(t->More, c.more);
        // rfind at 0 checks only the start of the words, so a band's added note may follow.
        EXPECT_EQ(t->Words.rfind(c.words, 0), 0u) << t->Words;
        EXPECT_EQ(t->Brief.rfind(c.met ? "Met: " : "Not met: ", 0), 0u) << t->Brief;
    }
    MethodFigures f;
    f.Overnights = 104;
    // The second entry is UK 104 nights, whose words end with the band's note.
    EXPECT_EQ(Thresholds(f)[1].Words, std::string("1 fewer night leaves the 104-night band") + band104);
    EXPECT_EQ(ThresholdKindName(ThresholdKind::MoreThan), "more_than");
}

// The printed pages: the block list runs on over further pages, each with its heading row and page number,
// and nothing is drawn outside the page.
TEST(MethodsPages, LongBlockListsRunOnOverPages)
{
    // One 09:00 to 10:00 visit on each of the 731 days gives 731 separate blocks, enough to run
    // over several pages.
    std::vector<Mark> marks;
    for (int day = 0; day < 731; ++day)
        marks.push_back({day, false, "09:00AM", "10:00AM", "Breakfast"});
    CalendarState s = Calendar(marks);
    // A long client name: the titles wrap.
    s.ClientName = "Client " + std::string(60, 'A') + " " + std::string(60, 'B');
    const ParentingMethods m = ComputeParentingMethods(s, false);
    // About as wide as the bold page font: the block table must still fit the page.
    const PageTextWidth measure = [](std::string_view text, int font) {
        return static_cast<int>(text.size()) * font * 3 / 5;
    };
    // The right margin checked below is w / 17, which is 70 pixels at this width.
    const int w = 1200, h = 1575;
    // Collects a page's text operations in drawing order.
    const auto ops = [](const PieLayout& page) {
        std::vector<std::string> texts;
        for (const PieOp& op : page.Ops)
            if (op.What == PieOp::Kind::Text)
                texts.push_back(op.Text);
        return texts;
    };

    const std::vector<PieLayout> pages =
        MethodsPages(w, h, MethodsPageInputOf(s, m, CareTimePeriod::BothYears, "Generated"), measure);
    ASSERT_GT(pages.size(), 5u);
    std::set<std::string> froms;
    int fromTexts = 0;
    for (std::size_t n = 0; n < pages.size(); ++n) {
        const std::vector<std::string> texts = ops(pages[n]);
        // The page number is the last text drawn on every page.
        EXPECT_EQ(texts.back(), "Page " + std::to_string(n + 1) + " of " + std::to_string(pages.size()));
        // The first page holds both years' thresholds; the block list runs over the pages after it.
        if (n > 0) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), "From"), texts.end()) << "page " << n + 1;
        }
        for (const std::string& t : texts)
            if (t.size() > 7 && t.ends_with("09:00AM")) {
                froms.insert(t);
                ++fromTexts;
            }
        for (const PieOp& op : pages[n].Ops) {
            if (op.What == PieOp::Kind::Text) {
                EXPECT_GE(op.X1, 0) << op.Text;
                EXPECT_LE(op.X1 + measure(op.Text, op.FontHeight), w - w / 17) << op.Text; // the margin
            }
            EXPECT_GE(op.Y1, 0);
            // Every operation stays inside the page height and width.
            EXPECT_LE(op.Y1 + op.FontHeight, h);
            EXPECT_LE(std::max(op.X1, op.X2), w);
        }
    }
    EXPECT_EQ(fromTexts, 731);
    EXPECT_EQ(froms.size(), 731u);

    // Titles, headings and the heading rows are bold; the body text is regular, as on the screen.
    const auto boldOf = [&](const std::string& text) {
        for (const PieLayout& page : pages)
            for (const PieOp& op : page.Ops)
                if (op.What == PieOp::Kind::Text && op.Text == text)
                    return op.Bold ? 1 : 0;
        return -1;
    };
    EXPECT_EQ(boldOf("Counts"), 1);
    EXPECT_EQ(boldOf("Method"), 1);
    EXPECT_EQ(boldOf("Overnights"), 0);
    EXPECT_EQ(boldOf("AZ, TN and VA: the block's Arizona, Tennessee and Virginia days."), 0);
    EXPECT_EQ(boldOf("Page 1 of " + std::to_string(pages.size())), 0);

    // Both years: each year's thresholds under its heading, not an instruction for the screen.
    EXPECT_EQ(boldOf("First year: January 2024 through December 2024"), 1);
    EXPECT_EQ(boldOf("Second year: January 2025 through December 2025"), 1);
    int uk104 = 0;
    for (const PieLayout& page : pages)
        for (const std::string& t : ops(page))
            uk104 += t == "UK 104 nights";
    // Both years' thresholds are printed, one list under each year's heading.
    EXPECT_EQ(uk104, 2);

    // A year: its thresholds in words on the first page.
    const std::vector<PieLayout> first =
        MethodsPages(w, h, MethodsPageInputOf(s, m, CareTimePeriod::FirstYear, "Generated"), measure);
    const std::vector<std::string> texts = ops(first[0]);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Canada 40% of the time"), texts.end());
    // Image names join the client, the period and the page number, followed by the format's
    // extension.
    EXPECT_EQ(MethodsImageName("ClientA", CareTimePeriod::FirstYear, 2, ImageFormat::Jpeg),
              "ClientA_MethodsYr1_2.jpg");
}

} // namespace
