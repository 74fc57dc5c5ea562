#pragma once

namespace hs {

struct PatternDialogSet;
struct CustomPatternsState;

// Registers the odd/even/all, monthly and custom repeat pattern dialogs with the main window's bulk dialog registry.
void RegisterPatternDialogs();
// The four pattern dialogs' values, kept for the program's life.
PatternDialogSet& PatternDialogs();
// The custom repeat pattern dialog's values, kept for the program's life.
CustomPatternsState& CustomPatternDialog();
// Empties the four dialogs (calendar closed, main window first activated).
void ResetPatternDialogs();

} // namespace hs
