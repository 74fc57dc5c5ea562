#pragma once

class QComboBox;

namespace hs {

// Makes an editable reason box keep the text as typed: Enter never puts a list entry in its place (a
// combo box's own Enter handling and inline completion take the first entry that matches, ignoring case).
// The list still opens and completes in a drop-down, where an entry is taken only when the user picks it.
// In a dialog, Enter then answers as its default button does.
void KeepTypedReason(QComboBox* box);

} // namespace hs
