// The two Texas orders compiled on the school calendar of data/school.json over the calendar years 2026
// and 2027, day by day at the edges that matter.
#include "plan_test_support.h"

namespace hs::plans::test {
namespace {

constexpr const char* N = "<None>";

struct Setup
{
    const char* plan = "texas-spo";
    NonCustodialParent noncustodial = NonCustodialParent::Father;
    const char* birthday = nullptr;
    std::vector<std::pair<const char*, const char*>> summer;
};

CompiledMarks Compile(const Setup& s)
{
    auto plan = LoadBuiltinPlan(s.plan);
    EXPECT_TRUE(plan.has_value());
    if (!plan)
        return {};
    plan->school = FixtureSchool();
    plan->parameters.noncustodial = s.noncustodial;
    if (s.birthday)
        plan->parameters.birthday = D(s.birthday);
    for (auto [first, last] : s.summer)
        plan->parameters.summer.push_back({D(first), D(last)});
    return CompilePlan(*plan, D("2026-01-01"), D("2027-12-31"));
}

TEST(TexasStandard, WeekendsThursdaysAndDaysOff)
{
    const CompiledMarks m = Compile({"texas-spo", NonCustodialParent::Father, nullptr, {}});
    ExpectMarks(m, true,
                {
                    // A five-Friday month: the 5th weekend and the next month's 1st follow each other.
                    {"2026-10-30", "Weekend", "06:00PM", N},
                    {"2026-10-31", "Weekend", N, "06:00PM"},
                    {"2026-11-01", nullptr},
                    {"2026-11-06", "Weekend", "06:00PM", N},
                    {"2026-11-07", "Weekend", N, "06:00PM"},
                    // 2nd and 4th Fridays are the custodial parent's.
                    {"2026-10-09", nullptr},
                    {"2026-10-23", nullptr},
                    // A Monday holiday after a weekend: to Monday 6 p.m.
                    {"2026-09-04", "Weekend", "06:00PM", N},
                    {"2026-09-05", "Weekend", N, N},
                    {"2026-09-06", "Weekend", N, "06:00PM"},
                    {"2026-09-07", nullptr},
                    // A holiday Friday: from Thursday 6 p.m., the Thursday evening inside the stay.
                    {"2026-10-15", "Weekend", "06:00PM", N},
                    {"2026-10-16", "Weekend", N, N},
                    {"2026-10-17", "Weekend", N, "06:00PM"},
                    // Summer: July 1, 6 p.m. to July 31, 6 p.m.; the 5th-Friday weekend that begins as it
                    // ends makes one stay with it.
                    {"2026-06-30", nullptr},
                    {"2026-07-01", "Summer", "06:00PM", N},
                    {"2026-07-30", "Summer", N, N},
                    {"2026-07-31", "Weekend", N, N},
                    {"2026-08-01", "Weekend", N, "06:00PM"},
                });
    ExpectMarks(m, false,
                {
                    {"2026-10-29", "Thursday", "06:00PM", "08:00PM"},
                    {"2026-10-15", nullptr}, // inside the holiday-Friday weekend
                    // No Thursdays outside the school year.
                    {"2026-06-04", nullptr},
                    {"2026-08-13", nullptr},
                    {"2026-08-20", "Thursday", "06:00PM", "08:00PM"},
                });
}

TEST(TexasStandard, HolidaysByYear)
{
    const CompiledMarks m = Compile({"texas-spo", NonCustodialParent::Father, nullptr, {}});
    ExpectMarks(m, true,
                {
                    // Christmas 2025 (odd): the second half, cut by the calendar's first day.
                    {"2026-01-01", "Christmas, 2nd half", "12:00AM", N},
                    {"2026-01-04", "Christmas, 2nd half", N, "06:00PM"},
                    // Spring break 2026 (even): the non-custodial parent's.
                    {"2026-03-06", "Spring Break", "06:00PM", N},
                    {"2026-03-14", "Spring Break", N, "06:00PM"},
                    {"2026-03-15", nullptr},
                    // Thanksgiving 2026 (even) is the custodial parent's: nothing, 4th Friday anyway.
                    {"2026-11-24", nullptr},
                    {"2026-11-27", nullptr},
                    // Christmas 2026 (even): first half from dismissal to noon on December 28; the 3rd-Friday
                    // weekend inside it.
                    {"2026-12-17", nullptr},
                    {"2026-12-18", "Christmas, 1st half", "06:00PM", N},
                    {"2026-12-27", "Christmas, 1st half", N, "12:00PM"},
                    {"2026-12-28", nullptr},
                    // The 1st-Friday weekend of January 2027 lies in the custodial second half: dropped.
                    {"2027-01-01", nullptr},
                    {"2027-01-02", nullptr},
                    // Spring break 2027 (odd) is the custodial parent's: its 3rd-Friday weekend is dropped.
                    {"2027-03-19", nullptr},
                    {"2027-03-20", nullptr},
                    // Mother's Day 2027 falls on the 1st-Friday weekend: the custodial mother's.
                    {"2027-05-07", nullptr},
                    {"2027-05-08", nullptr},
                    // Thanksgiving 2027 (odd): dismissal day 6 p.m. to the Sunday after, 6 p.m.
                    {"2027-11-23", "Thanksgiving", "06:00PM", N},
                    {"2027-11-27", "Thanksgiving", N, "06:00PM"},
                    {"2027-11-28", nullptr},
                    // Christmas 2027 (odd): the custodial first half drops the 3rd-Friday weekend; the second
                    // half from noon on December 28 runs past the calendar's last day.
                    {"2027-12-17", nullptr},
                    {"2027-12-18", nullptr},
                    {"2027-12-27", nullptr},
                    {"2027-12-28", "Christmas, 2nd half", "12:00PM", N},
                    {"2027-12-31", "Christmas, 2nd half", N, "12:00AM"},
                });
    ExpectMarks(m, false,
                {
                    {"2027-03-11", "Thursday", "06:00PM", "08:00PM"}, // before the custodial spring break
                    {"2027-03-18", nullptr},                          // inside it
                    {"2027-05-06", "Thursday", "06:00PM", "08:00PM"},
                    {"2026-12-31", nullptr}, // Thursday inside the custodial second half of Christmas
                    {"2027-01-07", "Thursday", "06:00PM", "08:00PM"},
                });
}

TEST(TexasStandard, FathersDayTakesItsOwnTimeFromTheMothersElectedSummer)
{
    const CompiledMarks m =
        Compile({"texas-spo", NonCustodialParent::Mother, nullptr, {{"2027-06-12", "2027-07-10"}}});
    ExpectMarks(m, true,
                {
                    {"2027-06-12", "Summer", "06:00PM", N},
                    {"2027-06-17", "Summer", N, "06:00PM"},
                    {"2027-06-18", nullptr},
                    {"2027-06-19", nullptr},
                    {"2027-06-20", "Summer", "06:00PM", N},
                    {"2027-07-09", "Summer", N, "06:00PM"},
                    // Elected periods replace July for that year only; later July 2027 is weekends again.
                    {"2027-07-16", "Weekend", "06:00PM", N},
                    {"2027-07-24", nullptr},
                    {"2026-07-01", "Summer", "06:00PM", N},
                    // Mother's Day 2027 is the non-custodial mother's: the 1st-Friday weekend stays.
                    {"2027-05-07", "Mother's Day", "06:00PM", N},
                    {"2027-05-08", "Mother's Day", N, "06:00PM"},
                });
}

TEST(TexasStandard, BirthdayToWhoeverDoesNotHaveTheChildAtSix)
{
    // Inside a stay (Saturday 2026-10-17 of the holiday-Friday weekend): the custodial parent's two hours
    // split it. Touching a stay's end (Sunday 2027-10-17, 6 p.m.): the visit runs on to 8 p.m.
    const CompiledMarks inside = Compile({"texas-spo", NonCustodialParent::Father, "2019-10-17", {}});
    ExpectMarks(inside, true,
                {
                    {"2026-10-15", "Weekend", "06:00PM", N},
                    {"2026-10-16", "Weekend", N, "06:00PM"},
                    {"2026-10-17", "Weekend", "08:00PM", "06:00PM"},
                    {"2027-10-15", "Weekend", "06:00PM", N},
                    {"2027-10-16", "Weekend", N, "08:00PM"},
                });
    // Outside any stay (a Tuesday and a Wednesday): a day visit.
    const CompiledMarks outside = Compile({"texas-spo", NonCustodialParent::Father, "2019-04-14", {}});
    ExpectMarks(outside, false,
                {
                    {"2026-04-14", "Birthday", "06:00PM", "08:00PM"},
                    {"2027-04-14", "Birthday", "06:00PM", "08:00PM"},
                });
    // On a school-year Thursday the non-custodial parent has the child at six: the evening goes.
    const CompiledMarks thursday = Compile({"texas-spo", NonCustodialParent::Father, "2019-10-22", {}});
    ExpectMarks(thursday, false, {{"2026-10-22", nullptr}, {"2026-10-29", "Thursday", "06:00PM", "08:00PM"}});
}

TEST(TexasExpanded, SchoolTimes)
{
    const CompiledMarks m = Compile({"texas-spo-expanded", NonCustodialParent::Father, nullptr, {}});
    ExpectMarks(m, true,
                {
                    // Friday dismissal to Monday's school start.
                    {"2026-09-18", "Weekend", "03:30PM", N},
                    {"2026-09-20", "Weekend", N, "08:00AM"},
                    // Thursday dismissal to Friday's school start.
                    {"2026-09-17", "Thursday", "03:30PM", "08:00AM"},
                    // A Monday holiday: to Tuesday's school start.
                    {"2026-09-04", "Weekend", "03:30PM", N},
                    {"2026-09-06", "Weekend", N, N},
                    {"2026-09-07", "Weekend", N, "08:00AM"},
                    // A holiday Friday: from Thursday's dismissal, the Thursday period inside it.
                    {"2026-10-15", "Thursday", "03:30PM", N},
                    {"2026-10-18", "Weekend", N, "08:00AM"},
                    // Outside the school year a weekend is the standard one.
                    {"2026-06-05", "Weekend", "06:00PM", N},
                    {"2026-06-06", "Weekend", N, "06:00PM"},
                    // Spring break 2026 and the first half of Christmas 2026 begin at dismissal.
                    {"2026-03-06", "Spring Break", "03:30PM", N},
                    {"2026-12-18", "Christmas, 1st half", "03:30PM", N},
                    // Thanksgiving 2027 too; its end stays 6 p.m. on the Sunday.
                    {"2027-11-23", "Thanksgiving", "03:30PM", N},
                    {"2027-11-27", "Thanksgiving", N, "06:00PM"},
                    // Father's Day of a non-custodial father: Friday 6 p.m. to Monday 8 a.m. In 2027 the
                    // Friday is Juneteenth observed, outside the school year: the 3rd-Friday weekend begins
                    // on Thursday and runs into it.
                    {"2027-06-17", "Weekend", "06:00PM", N},
                    {"2027-06-18", "Father's Day", N, N},
                    {"2027-06-20", "Father's Day", N, "08:00AM"},
                    // 2026: Juneteenth is the Friday itself.
                    {"2026-06-18", "Weekend", "06:00PM", N},
                    {"2026-06-21", "Father's Day", N, "08:00AM"},
                });
    // The custodial spring break of 2027 drops the whole expanded weekend (Thursday dismissal to Monday
    // 8 a.m.), its Sunday night after the break included.
    ExpectMarks(m, true, {{"2027-03-18", nullptr}, {"2027-03-21", nullptr}});
}

TEST(TexasExpanded, MothersDayOfANonCustodialMother)
{
    const CompiledMarks m = Compile({"texas-spo-expanded", NonCustodialParent::Mother, nullptr, {}});
    ExpectMarks(m, true,
                {
                    {"2027-05-07", "Mother's Day", "03:30PM", N},
                    {"2027-05-09", "Mother's Day", N, "08:00AM"},
                    // Father's Day of the custodial father: the standard weekend; it drops the mother's
                    // 3rd-Friday weekend whole, from its Thursday (Juneteenth observed on the Friday).
                    {"2027-06-17", nullptr},
                    {"2027-06-18", nullptr},
                    {"2027-06-19", nullptr},
                });
}

} // namespace
} // namespace hs::plans::test
