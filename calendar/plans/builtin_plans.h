#pragma once

#include "plans/plan_model.h"

#include <optional>
#include <span>
#include <string_view>

// The plans built into the programs: plan files (calendar/plans/builtin/*.plan.json) compiled in as text,
// so every program, calendar-cli included, has them without resources.
namespace hs::plans {

struct BuiltinPlan
{
    std::string_view name; // "texas-spo"
    std::string_view json; // the plan file's text
};

std::span<const BuiltinPlan> BuiltinPlans();
// The built-in plan of that name, read; nothing for an unknown name.
std::optional<Plan> LoadBuiltinPlan(std::string_view name);

} // namespace hs::plans
