#pragma once

#include "plans/builtin_plans.h"
#include "plans/plan_compiler.h"
#include "plans/school_calendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace hs::plans::test {

inline Date D(const char* iso) { return *ParseDate(iso); }
inline Minute M(const char* iso, int hour, int minute = 0) { return MinuteOf(D(iso), hour * 60 + minute); }

// The school calendar of tests/plans/data/school.json: three school years, 2025-26 to 2027-28.
inline SchoolCalendar FixtureSchool()
{
    auto r = ReadSchoolCalendarFile(HS_PLANS_DATA "/school.json");
    EXPECT_TRUE(r) << r.error;
    return r.value.value_or(SchoolCalendar{});
}

// What a day is expected to carry: no mark, or a mark with its reason and two times.
struct Expect
{
    const char* date;
    const char* reason; // nullptr: no mark of that kind on the day
    const char* start = "";
    const char* end = "";
};

inline const CompiledMark* Find(const CompiledMarks& marks, Date date, bool overnight)
{
    for (const CompiledMark& m : marks.marks) {
        if (m.date == date && m.overnight == overnight)
            return &m;
    }
    return nullptr;
}

inline void ExpectMarks(const CompiledMarks& marks, bool overnight, std::initializer_list<Expect> table)
{
    for (const Expect& e : table) {
        SCOPED_TRACE(std::string(e.date) + (overnight ? " overnight" : " day visit"));
        const CompiledMark* m = Find(marks, D(e.date), overnight);
        if (!e.reason) {
            EXPECT_EQ(m, nullptr) << (m ? m->reason + " " + m->start + "-" + m->end : "");
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->reason, e.reason);
        EXPECT_EQ(m->start, e.start);
        EXPECT_EQ(m->end, e.end);
    }
}

} // namespace hs::plans::test
