#pragma once

#include "plans/plan_model.h"
#include "plans/plan_resolver.h"

#include <string>
#include <vector>

// The non-custodial parent's time as the calendar's day marks.
//
// A visit holding a midnight strictly inside it is a stay: an overnight on each such night, the pickup time
// on its first night, the drop-off time on its last, "<None>" between. A visit without one is a day visit
// on its day with its two times. A stay cut by the calendar's first or last day gets "12:00AM" there. Each
// mark's reason is the name of the rule that gave it (for a night, the rule holding the child before that
// midnight; for a day visit, the rule giving most of it).
namespace hs::plans {

struct CompiledMark
{
    Date date{};
    bool overnight = true; // else a day visit
    std::string reason;    // Windows-1252, as the calendar keeps it
    std::string start;     // "03:30PM" or "<None>"
    std::string end;
    int rule = kNoRule;
    bool operator==(const CompiledMark&) const = default;
};

struct CompiledMarks
{
    Date first{};
    Date last{};
    std::vector<CompiledMark> marks; // by date, an overnight before the day visit of the same day
    int overnights = 0;
    int dayVisits = 0;
    // What the marks cannot say exactly (two visits on one day, which a day holds as one).
    std::vector<std::string> warnings;
};

// The marks of a resolution within the days first..last.
CompiledMarks CompileMarks(const Plan& plan, const Resolution& resolution, Date first, Date last);
// Resolves and compiles in one go.
CompiledMarks CompilePlan(const Plan& plan, Date first, Date last);

// A rule name as a reason: Windows-1252 (a character the code page lacks becomes "?"), at most 100 bytes.
std::string ReasonOf(const std::string& utf8Name);

} // namespace hs::plans
