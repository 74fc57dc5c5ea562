#include "plans/plan_compiler.h"

#include "core/day_entry.h"
#include "core/windows1252.h"

#include <algorithm>
#include <map>

namespace hs::plans {

using std::chrono::days;

std::string ReasonOf(const std::string& utf8Name)
{
    std::string out;
    std::size_t i = 0;
    while (i < utf8Name.size()) {
        auto c = NextUtf8(utf8Name, i);
        if (!c) {
            ++i;
            out += '?';
            continue;
        }
        auto byte = Windows1252Byte(*c);
        // "!" separates the client file's fields and a line break would end its line.
        out += byte && *byte >= 0x20 && *byte != '!' ? static_cast<char>(*byte) : '?';
    }
    return CutTo(out, kMaxReason);
}

namespace {

std::string TimeText(Minute m) { return MinutesToTimeText(MinuteOfDay(m)); }

std::string RuleReason(const Plan& plan, int rule)
{
    if (rule < 0 || static_cast<std::size_t>(rule) >= plan.rules.size())
        return " ";
    return ReasonOf(plan.rules[static_cast<std::size_t>(rule)].name);
}

// The segment of the visit holding the minute.
int RuleAt(const Visit& v, Minute m)
{
    for (const Segment& s : v.parts) {
        if (m >= s.start && m < s.end)
            return s.rule;
    }
    return v.parts.empty() ? kNoRule : v.parts.front().rule;
}

// The rule giving most of [start, end) of the visit.
int MainRule(const Visit& v, Minute start, Minute end)
{
    std::map<int, Minute> minutes;
    for (const Segment& s : v.parts) {
        const Minute a = std::max(s.start, start), b = std::min(s.end, end);
        if (b > a)
            minutes[s.rule] += b - a;
    }
    int best = kNoRule;
    Minute most = -1;
    for (const Segment& s : v.parts) { // first rule in time wins a tie
        auto it = minutes.find(s.rule);
        if (it != minutes.end() && it->second > most) {
            most = it->second;
            best = s.rule;
        }
    }
    return best;
}

} // namespace

CompiledMarks CompileMarks(const Plan& plan, const Resolution& resolution, Date first, Date last)
{
    CompiledMarks out;
    out.first = first;
    out.last = last;
    const Minute calStart = MinuteOf(first), calEnd = MinuteOf(last + days{1});
    std::vector<CompiledMark> visits; // day visits, merged per day below

    for (const Visit& v : NonCustodialVisits(resolution)) {
        if (v.end <= calStart || v.start >= calEnd)
            continue;
        // The nights whose midnight lies strictly inside the visit, within the calendar.
        const Minute firstMidnight = MinuteOf(DateOfMinute(v.start) + days{1});
        std::vector<Date> nights;
        for (Minute m = std::max(firstMidnight, calStart + 1440); m < v.end && m <= calEnd; m += 1440)
            nights.push_back(DateOfMinute(m) - days{1});
        const bool stay = firstMidnight < v.end;
        if (!nights.empty()) {
            for (std::size_t i = 0; i < nights.size(); ++i) {
                CompiledMark mark;
                mark.date = nights[i];
                mark.overnight = true;
                mark.rule = RuleAt(v, MinuteOf(nights[i] + days{1}) - 1);
                mark.reason = RuleReason(plan, mark.rule);
                mark.start = std::string(kNoTime);
                mark.end = std::string(kNoTime);
                if (i == 0)
                    mark.start = v.start < MinuteOf(nights[i]) ? "12:00AM" : TimeText(v.start);
                if (i + 1 == nights.size())
                    mark.end = v.end > calEnd ? "12:00AM" : TimeText(v.end);
                out.marks.push_back(std::move(mark));
            }
            continue;
        }
        // A day visit; or what is left in the calendar of a stay begun before its first day, its night
        // outside it: that part of the first day, from midnight.
        Minute start = v.start, end = v.end;
        if (stay) {
            start = calStart;
            end = std::min(v.end, calStart + 1440);
        }
        CompiledMark mark;
        mark.date = DateOfMinute(start);
        mark.overnight = false;
        mark.rule = MainRule(v, start, end);
        mark.reason = RuleReason(plan, mark.rule);
        mark.start = TimeText(start);
        mark.end = TimeText(end);
        visits.push_back(std::move(mark));
    }

    // One day holds one day visit: two on the same day become one from the first's start to the last's end.
    std::vector<CompiledMark> dayVisits;
    for (CompiledMark& m : visits) {
        if (m.date < first || m.date > last)
            continue;
        if (!dayVisits.empty() && dayVisits.back().date == m.date) {
            dayVisits.back().end = m.end;
            out.warnings.push_back("Two visits on " + DateText(m.date) + " are marked as one day visit from " +
                                   dayVisits.back().start + " to " + m.end + ".");
            continue;
        }
        dayVisits.push_back(std::move(m));
    }
    out.marks.insert(out.marks.end(), std::make_move_iterator(dayVisits.begin()),
                     std::make_move_iterator(dayVisits.end()));
    std::stable_sort(out.marks.begin(), out.marks.end(), [](const CompiledMark& a, const CompiledMark& b) {
        return a.date != b.date ? a.date < b.date : a.overnight && !b.overnight;
    });
    for (const CompiledMark& m : out.marks)
        (m.overnight ? out.overnights : out.dayVisits) += 1;
    return out;
}

CompiledMarks CompilePlan(const Plan& plan, Date first, Date last)
{
    return CompileMarks(plan, ResolvePlan(plan, first, last), first, last);
}

} // namespace hs::plans
