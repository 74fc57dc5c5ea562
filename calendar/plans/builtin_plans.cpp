/*
 * Exposes the compiled-in plan table as a span and reads one plan by its name, compared exactly;
 * the first entry with that name is read.
 */
#include "plans/builtin_plans.h"

#include "plans/plan_file.h"

namespace hs::plans {

namespace detail {
extern const BuiltinPlan kBuiltinPlans[];
extern const std::size_t kBuiltinPlanCount;
} // namespace detail

std::span<const BuiltinPlan> BuiltinPlans() { return {detail::kBuiltinPlans, detail::kBuiltinPlanCount}; }

std::optional<Plan> LoadBuiltinPlan(std::string_view name)
{
    for (const BuiltinPlan& b : BuiltinPlans()) {
        if (b.name == name)
            return ReadPlan(b.json).value;
    }
    return std::nullopt;
}

} // namespace hs::plans
