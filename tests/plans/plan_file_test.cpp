// The plan file and the school calendar's JSON: round trips and the refusals, each naming its field.
#include "plan_test_support.h"

#include "plans/plan_file.h"

#include <filesystem>
#include <fstream>

namespace hs::plans::test {
namespace {

// Every built-in plan, of which there are at least two, must read under its own name. With a
// school calendar, birthday and summer period added, writing it with PlanJson and reading it back
// must give an equal Plan, so those parts round-trip too. LoadBuiltinPlan matches whole names
// only, so the prefix texas finds nothing.
TEST(PlanFile, BuiltinPlansReadAndWriteBackTheSame)
{
    ASSERT_GE(BuiltinPlans().size(), 2u);
    for (const BuiltinPlan& b : BuiltinPlans()) {
        SCOPED_TRACE(std::string(b.name));
        const auto plan = ReadPlan(b.json);
        ASSERT_TRUE(plan) << plan.error;
        EXPECT_EQ(plan.value->name, b.name);
        Plan withSchool = *plan.value;
        withSchool.school = FixtureSchool();
        withSchool.parameters.birthday = D("2019-02-28");
        withSchool.parameters.summer = {{D("2027-06-12"), D("2027-07-10")}};
        const auto again = ReadPlan(PlanJson(withSchool));
        ASSERT_TRUE(again) << again.error;
        EXPECT_EQ(*again.value, withSchool);
    }
    EXPECT_TRUE(LoadBuiltinPlan("texas-spo"));
    EXPECT_TRUE(LoadBuiltinPlan("texas-spo-expanded"));
    EXPECT_FALSE(LoadBuiltinPlan("texas"));
}

// One rule each of the rotation, one-time and yearly-day kinds. Together they use times tied to
// dismissal and school start, plain clock times, a layer, a parent, a years filter and a
// condition, so one round trip covers all of these fields.
TEST(PlanFile, EveryRuleKindRoundTrips)
{
    Plan plan;
    plan.name = "mine";
    plan.title = "Mine \xC3\xA9"; // UTF-8 kept as it is
    Rule rotation;
    rotation.name = "2-2-3";
    rotation.kind = RuleKind::Rotation;
    rotation.letters = "OONNOOONNOONNN";
    rotation.patternName = "2-2-3";
    rotation.startDate = D("2026-01-05");
    rotation.endDate = D("2026-12-31");
    rotation.start = {TimeBase::Dismissal, 0};
    rotation.end = {TimeBase::SchoolStart, 0};
    Rule once;
    once.name = "Trip";
    once.kind = RuleKind::OneTime;
    once.layer = Layer::OneTime;
    once.parent = Parent::Custodial;
    once.startDate = D("2026-04-01");
    once.endDate = D("2026-04-03");
    once.start = ClockTime(9, 15);
    once.end = ClockTime(17);
    Rule day;
    day.name = "Fourth of July";
    day.kind = RuleKind::YearlyDay;
    day.layer = Layer::Holidays;
    day.years = Years::Odd;
    day.when = Condition::MotherNonCustodial;
    day.on = {YearlyDayKind::Date, 7, 4, 1, 0};
    day.from = {DayAnchor::Occasion, 0, 0, 0, ClockTime(9)};
    day.to = {DayAnchor::Occasion, 0, 0, 1, ClockTime(9)};
    plan.rules = {rotation, once, day};
    const auto back = ReadPlan(PlanJson(plan));
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(*back.value, plan);
}

TEST(PlanFile, WrittenAtomicallyAndReadFromDisk)
{
    // The directory name carries the process id, so runs side by side each get their own files.
    const auto dir = std::filesystem::temp_directory_path() / ("hs_plan_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // DefaultPlanPath swaps the calendar file's .cdb ending for .plan.json, turning Smith.cdb into
    // Smith.plan.json.
    const auto path = DefaultPlanPath(dir / "Smith.cdb");
    EXPECT_EQ(path.filename(), "Smith.plan.json");
    Plan plan = *LoadBuiltinPlan("texas-spo");
    // The noncustodial parent is set before writing, so the file carries that parameter through
    // the disk round trip.
    plan.parameters.noncustodial = NonCustodialParent::Mother;
    ASSERT_TRUE(WritePlanFile(path, plan).ok);
    const auto read = ReadPlanFile(path);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.value, plan);
    // A file that does not exist is refused with a message containing "cannot be read", rather
    // than giving an empty plan.
    const auto missing = ReadPlanFile(dir / "none.plan.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("cannot be read"), std::string::npos);
    std::filesystem::remove_all(dir);
}

// A minimal sound plan with one rule, into which a case puts its fault.
std::string PlanWith(const std::string& rule, const std::string& head = R"("format": "hearthstead-plan", "version": 1)")
{
    // The head goes in front of the rules array. A case can pass a head that also adds parameters
    // or a school calendar while keeping the format and version sound.
    return "{" + head + R"(, "rules": [)" + rule + "]}";
}
// A weekend rule that reads: the first and third Fridays, from 18:00 to 18:00. Fridays are counted
// 1 to 5 within the month, as the fridays refusal below shows.
const std::string kWeekend =
    R"({"name": "Weekend", "layer": "regular", "kind": "weekend", "parent": "noncustodial", "fridays": [1, 3], "start": "18:00", "end": "18:00"})";

TEST(PlanFile, RefusesBadInputNamingTheField)
{
    // The baseline must read, so each refusal below comes only from the one fault its case adds.
    ASSERT_TRUE(ReadPlan(PlanWith(kWeekend))) << ReadPlan(PlanWith(kWeekend)).error;
    struct Case
    {
        std::string json;
        std::string error;
    };
    // Each message begins with the JSON path of the fault, such as rules[0].fridays[1], with
    // indexes counted from 0. A rule-wide fault, such as an end before the start, is named by
    // rules[0] alone. A version above 1 is refused as newer. A name is refused if it holds "!",
    // begins with "*" or holds a character outside what the calendar keeps. 24:00 is refused as no
    // time. "occasion" is not accepted as a day of a school break.
    const Case cases[] = {
        {"{", "the plan is not JSON"},
        {"[]", "plan: must be an object"},
        {R"({"format": "other", "version": 1, "rules": []})", "format: \"other\" is not hearthstead-plan"},
        {R"({"format": "hearthstead-plan", "rules": []})", "version: missing"},
        {R"({"format": "hearthstead-plan", "version": 2, "rules": []})", "version: version 2 is newer"},
        {R"({"format": "hearthstead-plan", "version": 1})", "rules: missing"},
        {PlanWith(kWeekend, R"("format": "hearthstead-plan", "version": 1, "parameters": {"noncustodial": "aunt"})"),
         "parameters.noncustodial: \"aunt\" is not one of father or mother"},
        {PlanWith(kWeekend, R"("format": "hearthstead-plan", "version": 1, "parameters": {"birthday": "2019-02-29"})"),
         "parameters.birthday: \"2019-02-29\" is no date"},
        {PlanWith(kWeekend, R"("format": "hearthstead-plan", "version": 1, "parameters": {"summer": [{"first": "2027-07-10", "last": "2027-06-12"}]})"),
         "parameters.summer[0].last: the period ends before it begins"},
        {PlanWith(kWeekend, R"("format": "hearthstead-plan", "version": 1, "school": {"years": [{"first_day": "2027-05-27", "last_day": "2026-08-17"}]})"),
         "school.years[0].last_day: the school year ends on 2026-08-17, before it begins on 2027-05-27"},
        {PlanWith(R"({"layer": "regular"})"), "rules[0].name: missing"},
        {PlanWith(R"({"name": "Week!end", "layer": "regular", "kind": "weekend", "parent": "custodial"})"),
         "rules[0].name: must not hold \"!\""},
        {PlanWith(R"({"name": "*Note", "layer": "regular", "kind": "weekend", "parent": "custodial"})"),
         "rules[0].name: must not begin with \"*\""},
        {PlanWith(R"({"name": "A\u4e00", "layer": "regular", "kind": "weekend", "parent": "custodial"})"),
         "rules[0].name: holds a character the calendar cannot keep"},
        {PlanWith(R"({"name": "W", "layer": "top", "kind": "weekend", "parent": "custodial"})"),
         "rules[0].layer: \"top\" is not one of regular, summer, holidays, one_time or birthday"},
        {PlanWith(R"({"name": "W", "layer": "regular", "kind": "weekend", "parent": "custodial", "fridays": [1, 6], "start": "18:00", "end": "18:00"})"),
         "rules[0].fridays[1]: must be from 1 to 5"},
        {PlanWith(R"({"name": "W", "layer": "regular", "kind": "weekend", "parent": "custodial", "fridays": [1], "start": "24:00", "end": "18:00"})"),
         "rules[0].start: \"24:00\" is no time"},
        {PlanWith(R"({"name": "W", "layer": "regular", "kind": "weekly", "parent": "custodial", "weekday": "thursday", "start": "20:00", "end": "18:00"})"),
         "rules[0]: the period ends before it begins"},
        {PlanWith(R"({"name": "R", "layer": "regular", "kind": "rotation", "parent": "noncustodial", "letters": "OOX", "start_date": "2026-01-01", "start": "18:00", "end": "18:00", "visit_start": "10:00", "visit_end": "12:00"})"),
         "rules[0].letters: must be 1 to 255 letters O, D or N"},
        {PlanWith(R"({"name": "C", "layer": "holidays", "kind": "break", "parent": "noncustodial", "break": "christmas", "from": {"day": "12-32", "time": "12:00"}, "to": {"day": "resumes", "time": "18:00"}})"),
         "rules[0].from.day: \"12-32\" is not dismissal, resumes, thanksgiving, occasion or a day MM-DD"},
        {PlanWith(R"({"name": "C", "layer": "holidays", "kind": "break", "parent": "noncustodial", "break": "christmas", "from": {"day": "occasion", "time": "12:00"}, "to": {"day": "resumes", "time": "18:00"}})"),
         "rules[0]: a moment of the break is not a day of the break"},
        {PlanWith(R"({"name": "Y", "layer": "holidays", "kind": "yearly", "parent": "mother", "on": {"month": 2, "day": 30}, "from": {"day": "occasion", "time": "09:00"}, "to": {"day": "occasion", "time": "18:00"}})"),
         "rules[0].on.day: the month has no such day"},
        {PlanWith(R"({"name": "O", "layer": "one_time", "kind": "one_time", "parent": "custodial", "start_date": "2026-05-02", "start": "10:00", "end_date": "2026-05-01", "end": "10:00"})"),
         "rules[0]: the change ends before it begins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto r = ReadPlan(c.json);
        ASSERT_FALSE(r);
        // rfind from position 0 returns 0 only when the message starts with the expected text, so
        // the message may continue after it.
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
}

TEST(SchoolCalendar, ReadsTheFileFormatAndAnswersItsQuestions)
{
    // FixtureSchool comes from the shared test support: three years, with dismissal at 15:30 and
    // school start at 08:00.
    const SchoolCalendar school = FixtureSchool();
    ASSERT_EQ(school.years.size(), 3u);
    EXPECT_EQ(school.dismissal, 15 * 60 + 30);
    EXPECT_EQ(school.start, 8 * 60);
    struct Case
    {
        const char* date;
        bool inYear, noSchool, schoolDay, dayOff;
    };
    // The flags are, in order: inside some school year, a no-school day, a school day and a day
    // off. A break's dismissal and resumption days are school days, and only the days between are
    // off. A Saturday inside a break is not a no-school day. Outside every school year, only
    // federal holidays count as days off, moved to the Friday when they fall on a Saturday.
    const Case cases[] = {
        {"2026-09-07", true, true, false, true},   // listed holiday
        {"2026-09-08", true, false, true, false},  // ordinary Tuesday
        {"2026-09-12", true, false, false, false}, // Saturday
        {"2026-11-24", true, false, true, false},  // Thanksgiving dismissal day: school meets
        {"2026-11-25", true, true, false, true},   // inside the break
        {"2026-11-28", true, false, false, false}, // a Saturday inside the break is no weekday
        {"2026-11-30", true, false, true, false},  // the break resumes
        {"2027-01-04", true, true, false, true},
        {"2027-05-27", true, false, true, false},  // last day
        {"2027-05-31", false, false, false, true}, // Memorial Day outside the school year: federal holiday
        {"2026-07-03", false, false, false, true}, // July 4 on a Saturday, observed Friday
        {"2026-07-06", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(SchoolYearOf(school, D(c.date)) != nullptr, c.inYear);
        EXPECT_EQ(IsNoSchoolDay(school, D(c.date)), c.noSchool);
        EXPECT_EQ(IsSchoolDay(school, D(c.date)), c.schoolDay);
        EXPECT_EQ(IsDayOff(school, D(c.date)), c.dayOff);
    }
    // Writing the calendar with SchoolCalendarJson and reading it back gives an equal calendar.
    EXPECT_EQ(ReadSchoolCalendar(SchoolCalendarJson(school)).value, school);
}

TEST(SchoolCalendar, Refusals)
{
    struct Case
    {
        const char* json;
        const char* error;
    };
    // A year needs both first_day and last_day, a break must resume strictly after it dismisses,
    // and holidays must be strings. A year may not begin on the day another year ends. As in the
    // editor, that fault is laid on the later year, here years[0] even though it comes first.
    const Case cases[] = {
        {"not json", "the school calendar is not JSON"},
        {R"({"dismissal": "3:30"})", "dismissal: \"3:30\" is no time"},
        {R"({"years": [{"first_day": "2026-08-17"}]})", "years[0].last_day: missing"},
        {R"({"years": [{"first_day": "2026-08-17", "last_day": "2027-13-01"}]})",
         "years[0].last_day: \"2027-13-01\" is no date"},
        {R"({"years": [{"first_day": "2026-08-17", "last_day": "2026-08-16"}]})",
         "years[0].last_day: the school year ends on 2026-08-16, before it begins on 2026-08-17"},
        {R"({"years": [{"first_day": "2026-08-17", "last_day": "2027-05-27", "spring": {"dismissal": "2027-03-12", "resumes": "2027-03-12"}}]})",
         "years[0].spring.resumes: the break resumes on 2027-03-12, not after it dismisses on 2027-03-12"},
        {R"({"years": [{"first_day": "2026-08-17", "last_day": "2027-05-27", "holidays": ["2026-09-07", 5]}]})",
         "years[0].holidays[1]: must be text"},
        {R"({"years": [{"first_day": "2027-05-27", "last_day": "2028-05-25"}, {"first_day": "2026-08-17", "last_day": "2027-05-27"}]})",
         "years[0].first_day: the school year begins on 2027-05-27, before years[1] ends on 2027-05-27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto r = ReadSchoolCalendar(c.json);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error.rfind(c.error, 0), 0u) << r.error;
    }
}

} // namespace
} // namespace hs::plans::test
