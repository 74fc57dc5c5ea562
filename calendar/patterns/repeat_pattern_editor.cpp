/*
 * Edits the list of custom repeat patterns kept in a client folder's file. OpenRepeatPatternEditor
 * reads the file into PatsList, Accept appends a checked name and letter pattern, Modify moves a
 * line out into the fields, Delete removes a line and writes the file at once, and
 * SaveAndCloseEditor writes what is left. A line moved out by Modify is held in Modified with its
 * index in ModifiedAt, so writes and closing can put it back where it stood. ListChanged tells
 * whether the list may differ from the file; NothingPending tells whether the close box must warn.
 */
#include "repeat_pattern_editor.h"

#include "common_schedules.h"
#include "custom_pats.h"

#include "core/day_entry.h"
#include "core/lifecycle.h"

#include <algorithm>

namespace hs {

namespace {

// The pattern Modify took out goes back where it stood.
void PutBackModified(RepeatPatternEditor& editor)
{
    if (!editor.Modified)
        return;
    // Clamped to the list size: if ModifiedAt is 5 and the list now has 3 lines, the line is
    // appended at index 3.
    const auto at = std::min(editor.ModifiedAt, editor.PatsList.size());
    editor.PatsList.insert(editor.PatsList.begin() + static_cast<std::ptrdiff_t>(at), *editor.Modified);
    editor.Modified.reset();
}

// What a write puts into the file: the list, with the pattern that is out for Modify still in its place.
std::vector<std::string> ListToWrite(RepeatPatternEditor editor)
{
    PutBackModified(editor);
    return editor.PatsList;
}

} // namespace

bool OpenRepeatPatternEditor(RepeatPatternEditor& editor, const std::filesystem::path& clientFolder,
                             Prompter& prompter)
{
    editor.Prepared = true;
    editor.NothingPending = true;
    editor.ErrorLbl.clear();
    editor.PatternName.clear();
    editor.UserPattrn.clear();
    editor.PatsList.clear();
    editor.Modified.reset();
    editor.ListChanged = false;
    // With no file found the list stays empty and opening succeeds; only a failed read returns
    // false.
    if (auto file = FindCustomPats(clientFolder)) {
        auto lines = ReadCustomPats(*file, prompter);
        if (!lines)
            return false;
        editor.PatsList = std::move(*lines);
    }
    return true;
}

std::string CheckPatternNameText(std::string text, Prompter& prompter)
{
    tcl::NameCheck check = tcl::CheckNameText(std::move(text));
    for (const tcl::NameNotice& notice : check.notices)
        prompter.Show(notice.error ? PromptKind::Error : PromptKind::Information, notice.text);
    return std::move(check.text);
}

EditorFocus AcceptRepeatPattern(RepeatPatternEditor& editor, Prompter& prompter)
{
    EditorFocus focus = EditorFocus::None;
    editor.ErrorLbl.clear();
    std::string letters = CutTo(editor.UserPattrn, kMaxPatternLetters);
    bool bad = false;
    for (char& c : letters) {
        // Only lowercase o, n and d are raised ('o' - 'a' + 'A' is 'O'); any other character earns
        // a caret, so "OxD" gives ErrorLbl " ^ ".
        if (c == 'o' || c == 'n' || c == 'd')
            c = static_cast<char>(c - 'a' + 'A');
        const bool good = c == 'O' || c == 'N' || c == 'D';
        editor.ErrorLbl += good ? ' ' : '^';
        bad = bad || !good;
    }
    // The carets stand under the letters while the box is up.
    editor.UserPattrn = letters;
    if (bad) {
        focus = EditorFocus::UserPattrn;
        prompter.Show(PromptKind::Error,
                      "Illegal character found in repeat pattern.\n\rLegal characters are the "
                      "characters O, D, and N.\n\rPlease correct and try again.");
    }

    const std::string& name = editor.PatternName;
    // Checked before the bad-letter return, so an empty name takes the focus even when the letters
    // were also refused.
    if (name.empty()) {
        prompter.Show(PromptKind::Error, "Please enter a name for your repeat pattern.");
        return EditorFocus::PatternName;
    }
    if (bad)
        return focus;
    if (!StorablePatternName(name)) {
        prompter.Show(PromptKind::Error,
                      "Please remove the \"|\" character from your\n\rpattern name and try again.");
        return EditorFocus::PatternName;
    }
    // Matched anywhere in the line, so a name that ends an existing one counts as taken.
    const std::string key = UpperCase(name) + " |";
    // No break: every matching line shows its own error message.
    for (const std::string& item : editor.PatsList) {
        if (UpperCase(item).find(key) == std::string::npos)
            continue;
        prompter.Show(PromptKind::Error, "A pattern named " + name +
                                             " already \n\rexists.  Please change the name and try again.");
        focus = EditorFocus::PatternName;
    }
    if (focus != EditorFocus::None)
        return focus;

    // Appended at the end, not at ModifiedAt; resetting Modified drops the line that Modify took
    // out, so the edited pattern replaces it.
    editor.PatsList.push_back(PatternLineText(name, letters));
    editor.Modified.reset();
    editor.ListChanged = true;
    editor.NothingPending = false;
    return EditorFocus::None;
}

EditorFocus ModifyRepeatPattern(RepeatPatternEditor& editor, int index, Prompter& prompter)
{
    if (index < 0 || static_cast<std::size_t>(index) >= editor.PatsList.size())
        return EditorFocus::None;
    auto row = static_cast<std::size_t>(index);
    if (prompter.Ask(PromptKind::Confirmation, "Modify pattern " + editor.PatsList[row] + "?",
                     BtnYes | BtnNo) != BtnYes)
        return EditorFocus::None;
    // Putting the earlier line back shifts every row at or after its place down by one, so row
    // follows: with ModifiedAt 1, picking row 1 or 2 becomes 2 or 3.
    if (editor.Modified) {
        if (row >= std::min(editor.ModifiedAt, editor.PatsList.size()))
            ++row;
        PutBackModified(editor);
    }
    editor.Modified = editor.PatsList[row];
    editor.ModifiedAt = row;
    RepeatPattern pattern = SplitPatternLine(editor.PatsList[row]);
    editor.PatternName = std::move(pattern.name);
    editor.UserPattrn = std::move(pattern.letters);
    editor.PatsList.erase(editor.PatsList.begin() + static_cast<std::ptrdiff_t>(row));
    editor.ListChanged = true;
    return EditorFocus::UserPattrn;
}

void CopyCommonSchedule(RepeatPatternEditor& editor, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= kCommonSchedules.size())
        return;
    const CommonSchedule& schedule = kCommonSchedules[static_cast<std::size_t>(index)];
    // Fills only the fields; the list changes when the user accepts them. The carets are cleared
    // because they no longer match the letters.
    editor.PatternName = schedule.name;
    editor.UserPattrn = schedule.letters;
    editor.ErrorLbl.clear();
}

void DeleteRepeatPattern(RepeatPatternEditor& editor, int index, const std::filesystem::path& clientFolder,
                         Prompter& prompter)
{
    if (index < 0 || static_cast<std::size_t>(index) >= editor.PatsList.size())
        return;
    const auto at = editor.PatsList.begin() + index;
    const std::string item = *at;
    if (prompter.Ask(PromptKind::Confirmation,
                     "Are you sure you want to delete custom pattern\n\r" + item + "?",
                     BtnYes | BtnNo) != BtnYes)
        return;
    editor.PatsList.erase(at);
    // A line deleted before the moved-out one shifts that line's place up by one.
    if (editor.Modified && static_cast<std::size_t>(index) < editor.ModifiedAt)
        --editor.ModifiedAt;
    prompter.Show(PromptKind::Information, "Custom pattern " + item + " deleted.");
    editor.NothingPending = false;
    // The write takes every change of this showing along; when it fails they are still only in the list.
    editor.ListChanged =
        !WriteCustomPats(clientFolder, ListToWrite(editor), prompter) || editor.Modified.has_value();
}

bool SaveAndCloseEditor(RepeatPatternEditor& editor, const std::filesystem::path& clientFolder,
                        Prompter& prompter, EditorFocus* focus)
{
    // A pattern taken out by Modify and not accepted again is not lost on the way out.
    if (editor.Modified) {
        // Yes runs Accept on the fields, No restores the moved-out line unchanged, and Cancel
        // keeps the dialog open.
        const PromptButton answer =
            prompter.Ask(PromptKind::Confirmation,
                         "Pattern " + *editor.Modified +
                             " was taken out by Modify\n\rand has not been added back.\n\r\n\rYes adds the "
                             "pattern in the fields to the list,\n\rNo puts the pattern back as it was.",
                         BtnYes | BtnNo | BtnCancel);
        if (answer == BtnCancel)
            return false;
        if (answer == BtnYes) {
            const EditorFocus refused = AcceptRepeatPattern(editor, prompter);
            if (focus)
                *focus = refused;
            if (refused != EditorFocus::None)
                return false;
        } else {
            PutBackModified(editor);
        }
    }
    // An empty list is never written here; Delete is the way to empty the file.
    if (editor.ListChanged && !editor.PatsList.empty()) {
        // On a failed write the dialog stays open and ListChanged stays true.
        if (!WriteCustomPats(clientFolder, editor.PatsList, prompter))
            return false;
        editor.ListChanged = false;
        prompter.Show(PromptKind::Information,
                      "Custom patterns saved to file " + PathText(CustomPatsTarget(clientFolder)));
    }
    editor.NothingPending = true;
    return true;
}

bool CancelEditor(RepeatPatternEditor& editor, Prompter& prompter)
{
    // With an unchanged list Cancel closes without asking.
    if (!editor.ListChanged)
        return true;
    return prompter.Ask(PromptKind::Confirmation, "Canceling now will lose all changes.\n\rContinue anyhow?",
                        BtnYes | BtnNo) == BtnYes;
}

bool EditorCloseQuery(RepeatPatternEditor& editor, Prompter& prompter)
{
    if (editor.NothingPending)
        return true;
    if (prompter.Ask(PromptKind::Confirmation,
                     "Closing now will cause all changes to be lost!\n\rClose anyway?",
                     BtnYes | BtnNo) == BtnYes)
        return true;
    // After a No the dialog stays open and the user is pointed to Save/Close.
    prompter.Show(PromptKind::Information,
                  "Please use the \"Save/Close\" button\n\rto save your changes and close.");
    return false;
}

void EditorClosed(RepeatPatternEditor& editor)
{
    // Cleared here; OpenRepeatPatternEditor sets it again at the next showing.
    editor.Prepared = false;
}

} // namespace hs
