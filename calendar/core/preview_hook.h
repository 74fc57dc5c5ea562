#pragma once

#include <functional>

namespace hs {

struct CalendarState;

// Shows the calendar previewer; set by the program once its previewer exists, empty in builds and tests
// without one. The main window's Preview menu and the Preview buttons of the bulk dialogs call it.
std::function<void()>& PreviewHook();
// Shows the previewer over a trial copy of the calendar (a bulk dialog's pattern laid on before Apply); set
// with PreviewHook.
std::function<void(const CalendarState&)>& PreviewTrialHook();

} // namespace hs
