#pragma once

#include <filesystem>

class QWidget;

namespace hs {

// The main window's size, position and maximised state, kept in their own small file beside
// Calendar.ini (whose lines are fixed).
void SaveWindowState(const QWidget& window, const std::filesystem::path& file);
// Restores them when the file holds a state that fits a present screen; false leaves the window as it is.
bool RestoreWindowState(QWidget& window, const std::filesystem::path& file);

} // namespace hs
