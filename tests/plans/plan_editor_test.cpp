/*
 * Tests the plan editor's helpers one at a time: reading school-table rows into a calendar,
 * generating a typical year, parsing summer periods and the birthday, starting a plan and editing
 * its rule list. When school rows are refused, the message names the school year and the column.
 * GoodRow is the shared baseline, and each refusal case changes one cell of it. Every test builds
 * its own PlanEditorState and, where messages matter, a ScriptedPrompter whose LastText is
 * checked.
 */
#include "plans/plan_editor.h"

#include <gtest/gtest.h>

using namespace hs;
using namespace hs::plans;

namespace {

// A school-year row in which every filled column reads. The spring columns stay empty, so the
// resulting year has no spring break. Its Thanksgiving dismissal is Tuesday 2026-11-24, not the
// Friday that TypicalSchoolYear picks.
SchoolRow GoodRow()
{
    SchoolRow r;
    r[kFirstDayCol] = "2026-08-17";
    r[kLastDayCol] = "2027-05-27";
    r[kThanksgivingDismissalCol] = "2026-11-24";
    r[kThanksgivingResumesCol] = "2026-11-30";
    r[kChristmasDismissalCol] = "2026-12-18";
    r[kChristmasResumesCol] = "2027-01-05";
    // The days are split by a semicolon here, but SchoolRows writes them back split by a comma, so
    // the reader accepts either.
    r[kNoSchoolDaysCol] = "2026-09-07; 2027-01-18";
    return r;
}

} // namespace

TEST(PlanEditor, SchoolTableReadsOrNamesTheRowAndColumn)
{
    // The two trailing arguments are the dismissal and the school start as hh:mm. For example,
    // 15:30 becomes 15 * 60 + 30 = 930 minutes after midnight.
    const auto good = ReadSchoolRows({GoodRow()}, "15:30", "08:00");
    ASSERT_TRUE(good) << good.error;
    const SchoolYear& y = good.value->years[0];
    EXPECT_EQ(DateText(y.christmas->dismissal), "2026-12-18");
    EXPECT_FALSE(y.spring.has_value());
    EXPECT_EQ(y.holidays.size(), 2u);
    EXPECT_EQ(good.value->dismissal, 15 * 60 + 30);
    EXPECT_EQ(SchoolRows(*good.value)[0][kNoSchoolDaysCol], "2026-09-07, 2027-01-18");

    struct Case
    {
        int column;
        const char* text;
        const char* error;
    };
    // Each case spoils one cell of the second row behind a good first row, so every message names
    // school year 2. A spring dismissal without its resumption is blamed on the empty Spring
    // resumes column. A Christmas resumption on the dismissal day itself is refused, so resumes
    // must fall strictly later.
    const Case cases[] = {
        {kFirstDayCol, "", "School year 2, First day: a date is needed (YYYY-MM-DD)."},
        {kLastDayCol, "2026-02-30", "School year 2, Last day: \"2026-02-30\" is no date (YYYY-MM-DD)."},
        {kLastDayCol, "2026-08-01", "School year 2, Last day: the school year ends before it begins."},
        {kSpringDismissalCol, "2027-03-12", "School year 2, Spring resumes: a break needs both its dismissal and its resumption day."},
        {kChristmasResumesCol, "2026-12-18", "School year 2, Christmas resumes: the break resumes before it dismisses."},
        {kNoSchoolDaysCol, "2026-09-07, Labor Day", "School year 2, No-school days: \"Labor Day\" is no date (YYYY-MM-DD)."},
    };
    for (const Case& c : cases) {
        SchoolRow bad = GoodRow();
        bad[static_cast<std::size_t>(c.column)] = c.text;
        const auto read = ReadSchoolRows({GoodRow(), bad}, "15:30", "08:00");
        EXPECT_FALSE(read) << c.text;
        EXPECT_EQ(read.error, c.error);
    }
    // The times are read even when there are no rows, and a one-digit hour such as 3:30 is
    // refused.
    EXPECT_EQ(ReadSchoolRows({}, "3:30", "08:00").error, "Dismissal time: \"3:30\" is no time (hh:mm, 24 hours).");

    // Two years sharing a day, in either order of the rows; a year beginning the day after the last ends reads.
    SchoolRow next = TypicalSchoolYear(2027);
    // The next year begins on GoodRow's last day. In either row order, the message lands on the
    // row of the later year and names the other year by its number.
    next[kFirstDayCol] = "2027-05-27";
    EXPECT_EQ(ReadSchoolRows({GoodRow(), next}, "15:30", "08:00").error,
              "School year 2, First day: the school year begins before school year 1 ends (2027-05-27).");
    EXPECT_EQ(ReadSchoolRows({next, GoodRow()}, "15:30", "08:00").error,
              "School year 1, First day: the school year begins before school year 2 ends (2027-05-27).");
    // 2027-05-28 is the day after 2027-05-27, so years that touch without sharing a day are
    // accepted.
    next[kFirstDayCol] = "2027-05-28";
    EXPECT_TRUE(ReadSchoolRows({next, GoodRow()}, "15:30", "08:00"));
}

TEST(PlanEditor, TypicalSchoolYearIsASoundYearOfThatAutumn)
{
    const SchoolRow r = TypicalSchoolYear(2026);
    EXPECT_EQ(r[kFirstDayCol], "2026-08-17");             // third Monday of August
    EXPECT_EQ(r[kLastDayCol], "2027-05-27");              // last Thursday of May
    EXPECT_EQ(r[kThanksgivingDismissalCol], "2026-11-20"); // the Friday before Thanksgiving week
    EXPECT_EQ(r[kThanksgivingResumesCol], "2026-11-30");
    EXPECT_EQ(r[kChristmasDismissalCol], "2026-12-18");
    EXPECT_EQ(r[kChristmasResumesCol], "2027-01-05");
    EXPECT_EQ(r[kSpringDismissalCol], "2027-03-05");
    EXPECT_EQ(r[kSpringResumesCol], "2027-03-15");
    EXPECT_EQ(r[kNoSchoolDaysCol], "2026-09-07, 2027-01-18");
    // Twenty autumns, 2020 through 2039, each pass every check that ReadSchoolRows makes.
    for (int year = 2020; year < 2040; ++year)
        EXPECT_TRUE(ReadSchoolRows({TypicalSchoolYear(year)}, "15:30", "08:00")) << year;
}

TEST(PlanEditor, SummerPeriodsAndBirthdayAreTakenOnlyWhenTheyRead)
{
    // Periods may be split by a semicolon and a newline, with spaces around the dots.
    // SummerPeriodsText lists them earliest first, so the 2028 period given first comes out
    // second.
    const auto two = ParseSummerPeriods("2028-06-20..2028-07-20;\n2027-06-15 .. 2027-07-15");
    ASSERT_TRUE(two) << two.error;
    ASSERT_EQ(two.value->size(), 2u);
    EXPECT_EQ(SummerPeriodsText(*two.value), "2027-06-15..2027-07-15; 2028-06-20..2028-07-20");
    EXPECT_EQ(ParseSummerPeriods("2027-06-15").error,
              "Summer periods: \"2027-06-15\" is no period (YYYY-MM-DD..YYYY-MM-DD).");
    EXPECT_EQ(ParseSummerPeriods("2027-07-15..2027-06-15").error,
              "Summer periods: \"2027-07-15..2027-06-15\" ends before it begins.");

    // A bad birthday sets parametersError and keeps the last good date. Empty text clears both the
    // error and the birthday.
    PlanEditorState e;
    SetBirthdayText(e, "2019-04-12");
    EXPECT_EQ(e.plan.parameters.birthday, MakeDate(2019, 4, 12));
    SetBirthdayText(e, "12/04/2019");
    EXPECT_EQ(e.parametersError, "Child's birthday: \"12/04/2019\" is no date (YYYY-MM-DD).");
    EXPECT_EQ(e.plan.parameters.birthday, MakeDate(2019, 4, 12)); // the last good value stays
    SetBirthdayText(e, "");
    EXPECT_TRUE(e.parametersError.empty());
    EXPECT_FALSE(e.plan.parameters.birthday.has_value());
}

// Starting a plan swaps its name and rules but keeps the school years and summer periods. The
// 2-2-3 common schedule becomes one rotation of 14 letters, in runs of 2, 2, 3, 2, 2, 3 from the
// given date. An unknown built-in name returns false, tells the prompter and leaves the rules as
// they were.
TEST(PlanEditor, StartingAnewReplacesTheRulesOnly)
{
    ScriptedPrompter prompter;
    PlanEditorState e;
    AddSchoolYear(e, 2026);
    SetSummerText(e, "2027-06-15..2027-07-15");
    ASSERT_TRUE(StartPlan(e, PlanStart::Builtin, "texas-spo", MakeDate(2026, 8, 1), prompter));
    EXPECT_EQ(e.plan.name, "texas-spo");
    EXPECT_EQ(e.plan.school.years.size(), 1u);
    EXPECT_EQ(e.plan.parameters.summer.size(), 1u);

    ASSERT_TRUE(StartPlan(e, PlanStart::CommonSchedule, "2-2-3", MakeDate(2026, 8, 1), prompter));
    ASSERT_EQ(e.plan.rules.size(), 1u);
    EXPECT_EQ(e.plan.rules[0].kind, RuleKind::Rotation);
    EXPECT_EQ(e.plan.rules[0].letters, "OONNOOONNOONNN");
    EXPECT_EQ(e.plan.rules[0].startDate, MakeDate(2026, 8, 1));
    EXPECT_EQ(e.plan.school.years.size(), 1u);

    EXPECT_FALSE(StartPlan(e, PlanStart::Builtin, "texas-nope", MakeDate(2026, 8, 1), prompter));
    EXPECT_EQ(prompter.LastText(), "There is no built-in plan named \"texas-nope\".");
    EXPECT_EQ(e.plan.rules.size(), 1u);
}

TEST(PlanEditor, RulesMoveAndGoOnlyWithinTheList)
{
    ScriptedPrompter prompter;
    PlanEditorState e;
    ASSERT_TRUE(StartPlan(e, PlanStart::Builtin, "texas-spo", MakeDate(2026, 8, 1), prompter));
    const auto rules = e.plan.rules;
    const int n = static_cast<int>(rules.size());
    // MoveRule refuses to push the first rule up or the last one down, and RemoveRule refuses
    // index n, one past the end. Moving rule 0 by +1 swaps the first two rules.
    EXPECT_FALSE(MoveRule(e, 0, -1));
    EXPECT_FALSE(MoveRule(e, n - 1, 1));
    EXPECT_FALSE(RemoveRule(e, n));
    ASSERT_TRUE(MoveRule(e, 0, 1));
    EXPECT_EQ(e.plan.rules[1], rules[0]);
    EXPECT_EQ(e.plan.rules[0], rules[1]);

    Rule unnamed = NewRule(RuleKind::Weekly, MakeDate(2026, 8, 1));
    unnamed.name.clear();
    // AddRule refuses a rule with no name and leaves the list at its former length.
    EXPECT_FALSE(AddRule(e, unnamed, prompter));
    EXPECT_EQ(static_cast<int>(e.plan.rules.size()), n);
    Rule backwards = NewRule(RuleKind::Weekly, MakeDate(2026, 8, 1));
    // An end of 17:00 falls before the start that NewRule gives a weekly rule. ChangeRule
    // therefore refuses it through the prompter, and rule 0 stays the rule moved there above.
    backwards.end = ClockTime(17);
    EXPECT_FALSE(ChangeRule(e, 0, backwards, prompter));
    EXPECT_NE(prompter.LastText().find("the period ends before it begins"), std::string::npos);
    EXPECT_EQ(e.plan.rules[0], rules[1]);
}
