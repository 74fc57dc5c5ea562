#pragma once

#include "core/prompter.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace hs {

inline constexpr std::size_t kMaxPatternName = 80;
inline constexpr std::size_t kMaxPatternLetters = 255;

// What the editor of custom repeat patterns holds during one showing.
struct RepeatPatternEditor
{
    std::vector<std::string> PatsList; // lines as stored
    std::string PatternName;
    std::string UserPattrn;
    std::string ErrorLbl; // a blank under each good letter, "^" under each bad one

    bool Prepared = false;
    bool ListChanged = false;   // the list differs from what was loaded or last written
    bool NothingPending = true; // nothing to ask about before closing
};

// Where the editor puts the focus after an operation.
enum class EditorFocus
{
    None,
    PatternName,
    UserPattrn
};

// The opening work: empty edits, the list loaded from the folder's patterns file when it has one.
void OpenRepeatPatternEditor(RepeatPatternEditor& editor, const std::filesystem::path& clientFolder,
                             Prompter& prompter);

// Rules for a typed pattern name (and the custom pattern dialog's reason): a warning at 80 characters,
// no leading "*", nothing from the first "!" on. Returns the text the edit keeps.
std::string CheckPatternNameText(std::string text, Prompter& prompter);

// Accept and Add: checks the letters and the name, then appends the pattern to the list.
EditorFocus AcceptRepeatPattern(RepeatPatternEditor& editor, Prompter& prompter);
// Modify: takes the pattern at `index` out of the list into the two edits after a confirmation.
EditorFocus ModifyRepeatPattern(RepeatPatternEditor& editor, int index, Prompter& prompter);
// Delete: removes the pattern at `index` after a confirmation and writes the list at once.
void DeleteRepeatPattern(RepeatPatternEditor& editor, int index, const std::filesystem::path& clientFolder,
                         Prompter& prompter);
// Save/Close; false when the list could not be written and the editor stays open.
bool SaveAndCloseEditor(RepeatPatternEditor& editor, const std::filesystem::path& clientFolder,
                        Prompter& prompter);
// The Cancel button; true when the editor is to close.
bool CancelEditor(RepeatPatternEditor& editor, Prompter& prompter);
// The window's close box; true when the editor may close.
bool EditorCloseQuery(RepeatPatternEditor& editor, Prompter& prompter);
void EditorClosed(RepeatPatternEditor& editor);

} // namespace hs
