// The resolver's precedence and the generic rule kinds, on small plans of their own.
#include "plan_test_support.h"

#include "plans/plan_resolver.h"

namespace hs::plans::test {
namespace {

// Every Friday of the month, 1 to 5, for the given parent. Start and end stay at Rule's defaults,
// which the collisions below show as Friday 18:00 to Sunday 18:00.
Rule Weekend(Parent parent = Parent::NonCustodial)
{
    Rule r;
    r.name = "Weekend";
    r.kind = RuleKind::Weekend;
    r.parent = parent;
    r.fridays = {1, 2, 3, 4, 5};
    return r;
}

// Builds a one-time-kind rule that can be placed on any layer with whole-hour times, so precedence
// can be tested by layer alone.
Rule Once(const char* name, Layer layer, Parent parent, const char* from, int fromHour, const char* to, int toHour)
{
    Rule r;
    r.name = name;
    r.kind = RuleKind::OneTime;
    r.layer = layer;
    r.parent = parent;
    r.startDate = D(from);
    r.start = ClockTime(fromHour);
    r.endDate = D(to);
    r.end = ClockTime(toHour);
    return r;
}

// An expected segment: its span in minutes, the side that holds the child, and the index of the
// rule that put it there or kNoRule.
struct Stretch
{
    Minute start, end;
    Side side;
    int rule;
};

// Cuts every resolved segment that overlaps the half-open window [from, to) down to that window,
// then compares them in order with the table. A table therefore starts at from and ends at to,
// even when the real segments run past them.
void ExpectSegments(const Resolution& r, Minute from, Minute to, std::initializer_list<Stretch> table)
{
    std::vector<Segment> inside;
    for (const Segment& s : r.segments) {
        if (s.end > from && s.start < to)
            inside.push_back({std::max(s.start, from), std::min(s.end, to), s.side, s.rule});
    }
    ASSERT_EQ(inside.size(), table.size());
    std::size_t i = 0;
    for (const Stretch& e : table) {
        SCOPED_TRACE(i);
        EXPECT_EQ(inside[i].start, e.start);
        EXPECT_EQ(inside[i].end, e.end);
        EXPECT_EQ(inside[i].side, e.side);
        EXPECT_EQ(inside[i].rule, e.rule);
        ++i;
    }
}

// Rules are numbered by their place in the list. Holiday 3 covers Saturday June 13 from 09:00 to
// 12:00. The regular weekend of June 12 to 14 is dropped whole, while the summer stay keeps its
// hours on both sides of the holiday.
TEST(Resolver, AHolidayDropsTheOtherParentsRegularPeriodWholeAndTakesOnlyItsOwnTimeFromSummer)
{
    Plan plan;
    Rule summer = Once("Summer", Layer::Summer, Parent::NonCustodial, "2026-06-10", 18, "2026-06-20", 18);
    plan.rules = {Weekend(),                                                                  // 0
                  Once("Visit", Layer::Regular, Parent::NonCustodial, "2026-06-22", 9, "2026-06-23", 9), // 1
                  summer,                                                                     // 2
                  Once("Holiday", Layer::Holidays, Parent::Custodial, "2026-06-13", 9, "2026-06-13", 12), // 3
                  Once("Holiday 2", Layer::Holidays, Parent::Custodial, "2026-06-28", 17, "2026-06-28", 19)}; // 4
    const Resolution r = ResolvePlan(plan, D("2026-06-01"), D("2026-06-30"));
    ExpectSegments(r, M("2026-06-10", 0), M("2026-06-15", 0),
                   {{M("2026-06-10", 0), M("2026-06-10", 18), Side::Custodial, kNoRule},
                    {M("2026-06-10", 18), M("2026-06-13", 9), Side::NonCustodial, 2},
                    {M("2026-06-13", 9), M("2026-06-13", 12), Side::Custodial, 3},
                    {M("2026-06-13", 12), M("2026-06-15", 0), Side::NonCustodial, 2}});
    // Weekend of June 26-28 overlapped for two hours on Sunday: gone whole, Friday night included.
    ExpectSegments(r, M("2026-06-26", 0), M("2026-06-29", 0),
                   {{M("2026-06-26", 0), M("2026-06-28", 17), Side::Custodial, kNoRule},
                    {M("2026-06-28", 17), M("2026-06-28", 19), Side::Custodial, 4},
                    {M("2026-06-28", 19), M("2026-06-29", 0), Side::Custodial, kNoRule}});
    // As these cases read, a collision gives the span taken away, the winning rule, the losing
    // rule and whether the loser went whole. Here the span is the weekend's full Friday 18:00 to
    // Sunday 18:00, though Holiday 2 covers only 17:00 to 19:00 on Sunday.
    const auto collisions = r.CollisionsIn(M("2026-06-26", 0), M("2026-06-29", 0));
    ASSERT_EQ(collisions.size(), 1u);
    EXPECT_EQ(collisions[0], (Collision{M("2026-06-26", 18), M("2026-06-28", 18), 4, 0, true}));
    // The weekend of June 12-14 is dropped whole; the summer loses only the holiday's own hours.
    const auto june13 = r.CollisionsIn(M("2026-06-13", 0), M("2026-06-14", 0));
    ASSERT_EQ(june13.size(), 2u);
    EXPECT_EQ(june13[0], (Collision{M("2026-06-12", 18), M("2026-06-14", 18), 3, 0, true}));
    EXPECT_EQ(june13[1], (Collision{M("2026-06-13", 9), M("2026-06-13", 12), 3, 2, false}));
    // The one-day regular visit holds Monday noon because no other rule covers it.
    EXPECT_EQ(r.SideAt(M("2026-06-22", 12)), Side::NonCustodial);
    EXPECT_EQ(r.SegmentAt(M("2026-06-22", 12))->rule, 1);
}

// The one-time Trip, and Late as the later rule of the same regular layer, each take only their
// own hours from the weekend, which keeps the stretches between. Late's hours after the weekend's
// 18:00 Sunday end stay custodial.
TEST(Resolver, OneTimeChangesAndLaterRulesOfALayerWin)
{
    Plan plan;
    plan.rules = {Weekend(),
                  Once("Trip", Layer::OneTime, Parent::Custodial, "2026-06-06", 10, "2026-06-06", 16),
                  Once("Late", Layer::Regular, Parent::Custodial, "2026-06-07", 12, "2026-06-07", 20)};
    const Resolution r = ResolvePlan(plan, D("2026-06-01"), D("2026-06-30"));
    // The one-time change takes only its own six hours; the later regular rule its own time.
    ExpectSegments(r, M("2026-06-05", 0), M("2026-06-08", 0),
                   {{M("2026-06-05", 0), M("2026-06-05", 18), Side::Custodial, kNoRule},
                    {M("2026-06-05", 18), M("2026-06-06", 10), Side::NonCustodial, 0},
                    {M("2026-06-06", 10), M("2026-06-06", 16), Side::Custodial, 1},
                    {M("2026-06-06", 16), M("2026-06-07", 12), Side::NonCustodial, 0},
                    {M("2026-06-07", 12), M("2026-06-07", 20), Side::Custodial, 2},
                    {M("2026-06-07", 20), M("2026-06-08", 0), Side::Custodial, kNoRule}});
}

// Letters are read one per day from startDate and repeat in a cycle: O is an overnight, D is a day
// visit from visitStart to visitEnd, and N gives nothing. From Friday March 6, the 7-letter cycle
// gives overnights on the 6th, 7th, 13th and 14th and visits on the 9th and 16th. Nothing falls
// after endDate, March 19.
TEST(Resolver, RotationLaysRunsOfOvernightsAsStaysAndDayVisits)
{
    Plan plan;
    Rule rotation;
    rotation.name = "My pattern";
    rotation.kind = RuleKind::Rotation;
    rotation.letters = "OONDNNN";
    rotation.startDate = D("2026-03-06"); // a Friday
    rotation.endDate = D("2026-03-19");
    rotation.start = ClockTime(17);
    rotation.end = ClockTime(9);
    rotation.visitStart = ClockTime(15);
    rotation.visitEnd = ClockTime(19);
    plan.rules = {rotation};
    const CompiledMarks m = CompilePlan(plan, D("2026-03-01"), D("2026-03-31"));
    // Overnight marks are dated by their night. The first night of a run shows the start time, the
    // last night shows the end time the next morning, and any nights between show neither.
    ExpectMarks(m, true,
                {{"2026-03-06", "My pattern", "05:00PM", "<None>"},
                 {"2026-03-07", "My pattern", "<None>", "09:00AM"},
                 {"2026-03-13", "My pattern", "05:00PM", "<None>"},
                 {"2026-03-14", "My pattern", "<None>", "09:00AM"},
                 {"2026-03-20", nullptr}}); // after the last day
    ExpectMarks(m, false, {{"2026-03-09", "My pattern", "03:00PM", "07:00PM"}, {"2026-03-16", "My pattern", "03:00PM", "07:00PM"}});
    EXPECT_EQ(m.overnights, 4);
    EXPECT_EQ(m.dayVisits, 2);
}

// Weekday 3 is Wednesday, since 2026-07-01 and 2027-07-07 are both Wednesdays. With schoolYearOnly
// off, its start at dismissal takes the fixture's 15:30 even in July.
TEST(Resolver, WeeklyAndYearlyAndBreakRulesWithTheirYears)
{
    Plan plan;
    plan.school = FixtureSchool();
    Rule wednesday;
    wednesday.name = "Wednesday dinner";
    wednesday.kind = RuleKind::Weekly;
    wednesday.weekday = 3;
    wednesday.start = {TimeBase::Dismissal, 0};
    wednesday.end = ClockTime(19, 30);
    wednesday.schoolYearOnly = false;
    Rule fourth;
    fourth.name = "Fourth of July";
    fourth.kind = RuleKind::YearlyDay;
    fourth.layer = Layer::Holidays;
    fourth.years = Years::Even;
    // The Even filter keeps the Fourth of July to 2026, not 2027. It runs from the occasion at
    // 09:00 to 09:00 the next day, which makes it one overnight.
    fourth.on = {YearlyDayKind::Date, 7, 4, 1, 0};
    fourth.from = {DayAnchor::Occasion, 0, 0, 0, ClockTime(9)};
    fourth.to = {DayAnchor::Occasion, 0, 0, 1, ClockTime(9)};
    Rule spring;
    spring.name = "Spring, first days";
    spring.kind = RuleKind::SchoolBreak;
    spring.layer = Layer::Holidays;
    spring.breakName = BreakName::Spring;
    spring.years = Years::Odd;
    // Spring runs from one day after the break's dismissal at 10:00 to three days after it at
    // 10:00, in odd years only. The 2027 marks on the 13th and 14th follow from a March 12
    // dismissal, and 2026 gets none.
    spring.from = {DayAnchor::Dismissal, 0, 0, 1, ClockTime(10)};
    spring.to = {DayAnchor::Dismissal, 0, 0, 3, ClockTime(10)};
    plan.rules = {wednesday, fourth, spring};
    const CompiledMarks m = CompilePlan(plan, D("2026-01-01"), D("2027-12-31"));
    ExpectMarks(m, false,
                {{"2026-07-01", "Wednesday dinner", "03:30PM", "07:30PM"},
                 {"2027-07-07", "Wednesday dinner", "03:30PM", "07:30PM"}});
    ExpectMarks(m, true,
                {{"2026-07-04", "Fourth of July", "09:00AM", "09:00AM"},
                 {"2027-07-04", nullptr},
                 {"2026-03-07", nullptr},
                 {"2027-03-13", "Spring, first days", "10:00AM", "<None>"},
                 {"2027-03-14", "Spring, first days", "<None>", "10:00AM"}});
}

// Two visits on one day become a single mark named after the first, spanning from its start to the
// last end, 09:00 to 19:00. The merge adds one warning and counts one day visit.
TEST(Compiler, TwoVisitsOnOneDayBecomeOneWithAWarning)
{
    Plan plan;
    plan.rules = {Once("Morning", Layer::Regular, Parent::NonCustodial, "2026-05-05", 9, "2026-05-05", 11),
                  Once("Evening", Layer::Regular, Parent::NonCustodial, "2026-05-05", 17, "2026-05-05", 19)};
    const CompiledMarks m = CompilePlan(plan, D("2026-05-01"), D("2026-05-31"));
    ExpectMarks(m, false, {{"2026-05-05", "Morning", "09:00AM", "07:00PM"}});
    ASSERT_EQ(m.warnings.size(), 1u);
    EXPECT_EQ(m.dayVisits, 1);
}

// Stays are cut at the edges of January. Before's nights fall in December, so what remains on
// January 1 is a visit from midnight to 10:00. After's stay ends at midnight on January 31. That
// leaves two overnights for Across and one for After, three in all.
TEST(Compiler, StaysCutByTheCalendarsEdges)
{
    Plan plan;
    plan.rules = {Once("Before", Layer::Regular, Parent::NonCustodial, "2025-12-30", 18, "2026-01-01", 10),
                  Once("Across", Layer::Regular, Parent::NonCustodial, "2026-01-02", 18, "2026-01-04", 18),
                  Once("After", Layer::Regular, Parent::NonCustodial, "2026-01-31", 18, "2026-02-02", 12)};
    const CompiledMarks m = CompilePlan(plan, D("2026-01-01"), D("2026-01-31"));
    // Its nights outside the calendar, the rest of a stay on the first day is a visit from midnight.
    ExpectMarks(m, false, {{"2026-01-01", "Before", "12:00AM", "10:00AM"}});
    ExpectMarks(m, true,
                {{"2026-01-02", "Across", "06:00PM", "<None>"},
                 {"2026-01-03", "Across", "<None>", "06:00PM"},
                 {"2026-01-31", "After", "06:00PM", "12:00AM"}});
    EXPECT_EQ(m.overnights, 3);
}

// ReasonOf writes é as the single byte 0xE9. A three-byte character and the "!" each become "?".
// Text longer than 100 bytes is cut to 100.
TEST(Compiler, ReasonsAreKeptAsTheCalendarKeepsThem)
{
    EXPECT_EQ(ReasonOf("Caf\xC3\xA9"), "Caf\xE9");
    EXPECT_EQ(ReasonOf("A\xE4\xB8\x80!"), "A??");
    EXPECT_EQ(ReasonOf(std::string(120, 'x')).size(), 100u);
}

} // namespace
} // namespace hs::plans::test
