/*
 * Each hook is a function-local static, made empty on first use and returned by reference so
 * callers can assign or call it.
 */
#include "core/preview_hook.h"

namespace hs {

std::function<void()>& PreviewHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void(const CalendarState&)>& PreviewTrialHook()
{
    static std::function<void(const CalendarState&)> hook;
    return hook;
}

} // namespace hs
