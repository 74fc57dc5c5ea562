#pragma once

namespace hs {

struct PatternDialogSet;

// Registers the odd/even/all and monthly dialogs with the main window's bulk dialog registry.
void RegisterPatternDialogs();
// The four pattern dialogs' values, kept for the program's life.
PatternDialogSet& PatternDialogs();
// Empties the four dialogs (calendar closed, main window first activated).
void ResetPatternDialogs();

} // namespace hs
