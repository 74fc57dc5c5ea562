// Applying a compiled plan to a calendar: every old mark goes, the new ones come, on the undo and counting
// path of the pattern dialogs.
#include "plan_test_support.h"

#include "plans/plan_apply.h"

namespace hs::plans::test {
namespace {

TEST(Apply, ReplacesEveryMarkAndUndoBringsThemBack)
{
    CalendarState state;
    state.BuildCalendar(2026, 0);
    Date first{}, last{};
    ASSERT_TRUE(CalendarSpan(state, first, last));
    EXPECT_EQ(first, D("2026-01-01"));
    EXPECT_EQ(last, D("2027-12-31"));

    // Old marks on days the plan leaves free and on days it marks.
    for (std::size_t p : {std::size_t{10}, std::size_t{40}}) {
        state.DayEntryList[p].Overnight = true;
        state.DayEntryList[p].OvernightReason = "Old";
    }
    state.DayEntryList[41].DayVisit = true;
    state.DayEntryList[41].DayVisitReason = "*remark";
    const DayList before = state.DayEntryList;
    EXPECT_EQ(MarksToGo(state), (MarkCounts{2, 1}));

    Plan plan = *LoadBuiltinPlan("texas-spo");
    plan.school = FixtureSchool();
    const CompiledMarks marks = CompilePlan(plan, first, last);
    const std::string question = ApplyQuestion(MarksToGo(state), marks);
    EXPECT_NE(question.find("2 overnights and 1 day visit"), std::string::npos) << question;

    const ApplyResult r = ApplyCompiledMarks(state, marks);
    EXPECT_EQ(r.removed, (MarkCounts{2, 1}));
    EXPECT_EQ(r.added, (MarkCounts{marks.overnights, marks.dayVisits}));
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(state.ChangeCount, 1);
    EXPECT_TRUE(state.FileChanged);
    EXPECT_TRUE(state.HourlyReportStale);
    EXPECT_EQ(state.Counters.BothYears.Overnights, marks.overnights);
    EXPECT_EQ(MarksToGo(state), r.added);
    EXPECT_EQ(state.UndoSnapshot, before);

    // Each mark sits on its own date with its times; no old mark is left.
    const TDayEntry& christmas = state.DayEntryList[*state.PositionOf(2026, 11, 18)];
    EXPECT_TRUE(christmas.Overnight);
    EXPECT_EQ(christmas.OvernightReason, "Christmas, 1st half");
    EXPECT_EQ(christmas.OvernightStart, "06:00PM");
    EXPECT_EQ(christmas.OvernightEnd, "<None>");
    EXPECT_FALSE(state.DayEntryList[10].Overnight);
    EXPECT_FALSE(state.DayEntryList[41].DayVisit);
    EXPECT_EQ(state.DayEntryList[41].DayVisitReason, " ");
    EXPECT_TRUE(state.OverniteReasons.ContainsExact("Weekend"));
    EXPECT_TRUE(state.DayVisitReasons.ContainsExact("Thursday"));

    state.RestoreUndoSnapshot();
    EXPECT_EQ(state.DayEntryList, before);

    // The same plan again over its own marks changes nothing and counts no change.
    state.ChangeCount = 0;
    ApplyCompiledMarks(state, marks);
    const ApplyResult again = ApplyCompiledMarks(state, marks);
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(state.ChangeCount, 1);
}

TEST(Apply, NothingWithoutACalendar)
{
    CalendarState state;
    const ApplyResult r = ApplyPlan(state, *LoadBuiltinPlan("texas-spo"));
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(state.ChangeCount, 0);
}

} // namespace
} // namespace hs::plans::test
