#pragma once

#include <functional>

namespace hs {

// Shows the calendar previewer; set by the program once its previewer exists, empty in builds and tests
// without one. The main window's Preview menu and the Preview buttons of the bulk dialogs call it.
std::function<void()>& PreviewHook();

} // namespace hs
