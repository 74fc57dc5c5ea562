#pragma once

#include "core/atomic_file.h"
#include "plans/plan_model.h"
#include "plans/school_calendar.h"

#include <filesystem>
#include <string>
#include <string_view>

// The plan file: JSON, versioned.
//   {"format": "hearthstead-plan", "version": 1, "name": "...", "title": "...", "description": "...",
//    "parameters": {"noncustodial": "father", "birthday": "2019-04-12",
//                   "summer": [{"first": "2027-06-15", "last": "2027-07-15"}]},
//    "school": <the school calendar's JSON form, optional>,
//    "rules": [{"name": "Weekend", "layer": "regular", "kind": "weekend", "parent": "noncustodial",
//               "years": "every", "fridays": [1, 3, 5], "start": "18:00", "end": "18:00", ...}]}
// Times are "hh:mm", "dismissal" or "school_start"; dates "YYYY-MM-DD". The built-in orders are files in
// this format (calendar/plans/builtin/).
namespace hs::plans {

inline constexpr std::string_view kPlanFormat = "hearthstead-plan";
inline constexpr int kPlanVersion = 1;
// Longest rule name: a reason in the calendar holds it.
inline constexpr std::size_t kMaxRuleName = 80;

// Reads a plan. Refuses, naming the field ("rules[2].fridays[0]: ..."): text that is not JSON, another
// format or a newer version, unknown words, dates and times that are none, a name the calendar cannot hold
// as a reason, a school calendar the school reader refuses. Unknown keys are ignored.
ReadResult<Plan> ReadPlan(std::string_view json);
ReadResult<Plan> ReadPlanFile(const std::filesystem::path& path);
// The JSON form (two-space indented, line end); ReadPlan(PlanJson(p)) == p for any plan ReadPlan returns.
std::string PlanJson(const Plan& plan);
// Writes through the atomic writer.
WriteResult WritePlanFile(const std::filesystem::path& path, const Plan& plan);
// Where a client file's plan goes by default: "<client>.plan.json" beside it ("Smith.cdb" ->
// "Smith.plan.json").
std::filesystem::path DefaultPlanPath(const std::filesystem::path& clientFile);

// Checks a rule as the reader does; empty when it is sound, else the message (without a field path).
std::string CheckRule(const Rule& rule);

} // namespace hs::plans
