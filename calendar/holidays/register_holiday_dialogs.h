#pragma once

namespace hs {

// Makes the three holiday dialogs available to the main window's "Lists" menus.
void RegisterHolidayDialogs();

} // namespace hs
