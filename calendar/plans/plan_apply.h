#pragma once

#include "core/calendar_state.h"
#include "plans/plan_compiler.h"
#include "plans/plan_model.h"

#include <string>

// Putting a compiled plan into the calendar: every overnight and day visit of the day list is replaced.
namespace hs::plans {

// The calendar's first and last day; false without a calendar.
bool CalendarSpan(const CalendarState& state, Date& first, Date& last);

struct MarkCounts
{
    int overnights = 0;
    int dayVisits = 0;
    bool operator==(const MarkCounts&) const = default;
};
// The marks applying would take away: every overnight and day visit of the calendar.
MarkCounts MarksToGo(const CalendarState& state);

// The one question before applying: how many marks go and how many come.
std::string ApplyQuestion(const MarkCounts& going, const CompiledMarks& coming);

struct ApplyResult
{
    MarkCounts removed;
    MarkCounts added;
    bool changed = false; // the day list differs from before (ChangeCount was raised)
};

// Replaces the day list's marks by the compiled ones, on the path the pattern dialogs take: the undo
// snapshot first (CalendarState::RestoreUndoSnapshot takes it back; the caller then lowers ChangeCount by
// one when the result says changed, and recounts), then the totals recounted and, when the day list
// changed, ChangeCount raised, the file marked changed and the hourly report stale. The reasons used join the calendar's reason lists. Nothing changes
// without a calendar.
ApplyResult ApplyCompiledMarks(CalendarState& state, const CompiledMarks& marks);
// Compiles the plan over the calendar's two years and applies it.
ApplyResult ApplyPlan(CalendarState& state, const Plan& plan);

} // namespace hs::plans
