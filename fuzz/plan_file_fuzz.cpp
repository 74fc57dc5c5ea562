// Plan file and school calendar readers: any bytes are refused with a message or read into a plan that we
// write and read back the same; a plan read is resolved and compiled over two years without fault, its
// marks inside the years and the resolution covering them.
#include "plans/plan_compiler.h"
#include "plans/plan_file.h"
#include "plans/school_calendar.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "plan file: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using namespace hs::plans;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto school = ReadSchoolCalendar(bytes);
    if (!school && school.error.empty())
        Fail("a refused school calendar has no message");
    if (school && ReadSchoolCalendar(SchoolCalendarJson(*school.value)).value != school.value)
        Fail("the written school calendar reads back otherwise");

    const auto plan = ReadPlan(bytes);
    if (!plan) {
        if (plan.error.empty())
            Fail("a refused plan has no message");
        return 0;
    }
    const auto again = ReadPlan(PlanJson(*plan.value));
    if (!again || *again.value != *plan.value)
        Fail("the written plan reads back otherwise");

    const Date first = MakeDate(2026, 1, 1), last = MakeDate(2027, 12, 31);
    const Resolution r = ResolvePlan(*plan.value, first, last);
    if (r.segments.empty() || r.segments.front().start != r.from || r.segments.back().end != r.to)
        Fail("the resolution does not cover the span");
    for (std::size_t i = 1; i < r.segments.size(); ++i) {
        if (r.segments[i].start != r.segments[i - 1].end || r.segments[i].start >= r.segments[i].end)
            Fail("the resolution's segments do not touch in order");
    }
    const CompiledMarks marks = CompileMarks(*plan.value, r, first, last);
    for (const CompiledMark& m : marks.marks) {
        if (m.date < first || m.date > last)
            Fail("a mark lies outside the calendar");
    }
    return 0;
}
