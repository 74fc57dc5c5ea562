#pragma once

#include "core/prompter.h"
#include "patterns/template_list.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hs {

inline constexpr std::size_t kMaxPatternName = tcl::kMaxName;
inline constexpr std::size_t kMaxPatternLetters = 255;

// What the editor of custom repeat patterns holds during one showing.
struct RepeatPatternEditor
{
    std::vector<std::string> PatsList; // lines as stored
    std::string PatternName;
    std::string UserPattrn;
    std::string ErrorLbl; // a blank under each good letter, "^" under each bad one

    // The line Modify took out of the list into the edits, and where it stood, until Accept adds the
    // pattern again. Writes keep it in the file meanwhile, and Save/Close asks what becomes of it.
    std::optional<std::string> Modified;
    std::size_t ModifiedAt = 0;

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

// The opening work: empty edits, the list loaded from the folder's patterns file when it has one. False
// (after the error) when the file is there but cannot be read: the editor closes, for a list written
// from an empty start would replace every pattern in the file.
bool OpenRepeatPatternEditor(RepeatPatternEditor& editor, const std::filesystem::path& clientFolder,
                             Prompter& prompter);

// The name rule of tcl::CheckNameText (quillbook's reasons keep the same rule) for a typed pattern name
// and the custom pattern dialog's reason, with its notices shown. Returns the text the edit keeps.
std::string CheckPatternNameText(std::string text, Prompter& prompter);

// Accept and Add: checks the letters and the name, then appends the pattern to the list.
EditorFocus AcceptRepeatPattern(RepeatPatternEditor& editor, Prompter& prompter);
// Modify: takes the pattern at `index` out of the list into the two edits after a confirmation (a pattern
// taken out before and not added again goes back as it was).
EditorFocus ModifyRepeatPattern(RepeatPatternEditor& editor, int index, Prompter& prompter);
// Copies the common schedule at `index` (into kCommonSchedules) into the two edits, to be changed into a
// pattern of the user's own; nothing is added to the list until Accept.
void CopyCommonSchedule(RepeatPatternEditor& editor, int index);
// Delete: removes the pattern at `index` after a confirmation and writes the list at once.
void DeleteRepeatPattern(RepeatPatternEditor& editor, int index, const std::filesystem::path& clientFolder,
                         Prompter& prompter);
// Save/Close; false when the editor stays open: the list could not be written, or a pattern taken out by
// Modify was not settled (the question cancelled, or the pattern in the edits refused; then `focus` says
// where to correct it).
bool SaveAndCloseEditor(RepeatPatternEditor& editor, const std::filesystem::path& clientFolder,
                        Prompter& prompter, EditorFocus* focus = nullptr);
// The Cancel button; true when the editor is to close.
bool CancelEditor(RepeatPatternEditor& editor, Prompter& prompter);
// The window's close box; true when the editor may close.
bool EditorCloseQuery(RepeatPatternEditor& editor, Prompter& prompter);
void EditorClosed(RepeatPatternEditor& editor);

} // namespace hs
