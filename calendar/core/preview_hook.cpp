#include "core/preview_hook.h"

namespace hs {

std::function<void()>& PreviewHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace hs
