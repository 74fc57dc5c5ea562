#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "patterns/pattern_frame.h"
#include "patterns/template_list.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hs {

// Everything the custom list dialog shows and keeps for one showing. Undo, Save/Close, Cancel and the close
// box are the pattern dialogs' own (UndoPattern and its neighbours), on these flags.
struct CustomListDialogState : PatternDialogFlags
{
    std::string CustomReason;             // the chosen file's name without its folder
    std::string CreationLbl;              // "Apply " and the header from "Custom List" on
    std::vector<std::string> CustomDates; // the file's item lines in file order
    // Lines of the file that are no items. The dialog shows nothing for them (they are simply not offered);
    // the count lets a reader of the state tell lines left out on purpose from lines lost in reading.
    int SkippedLines = 0;
    std::string OverNiteStrtTime, OverNiteEndTime, DayVisitStrtTime, DayVisitEndTime;

    bool FileAccepted = false;
};

inline constexpr std::string_view kCustomListFilter = "Template Custom List (*.tcl)|*.tcl";

// The opening work of a showing, before the file is chosen.
void PrepareCustomListOpening(CustomListDialogState& dialog);
// Shows the file dialog in the client folder and checks the chosen file; false when none was accepted.
bool ChooseCustomListFile(CustomListDialogState& dialog, AppContext& ctx, FileChooser& files);
// Reads and checks a chosen file: the name, header and calendar checks with their warnings (skipped for a
// BRMTCL file). A file that cannot be read is refused with a message. Returns FileAccepted.
bool CheckCustomListFile(CustomListDialogState& dialog, AppContext& ctx, const std::filesystem::path& file);
// The close check a moment after opening: true when the dialog is to close with Cancel (no file accepted).
bool CustomListCloseCheck(const CustomListDialogState& dialog, Prompter& prompter);

// The calendar day of an item, when the calendar holds it.
std::optional<std::size_t> FindItemDay(const CalendarState& state, const tcl::ListItem& item);
// The reason an item writes: the client file separates its fields with "!", so a reason ends before one.
std::string ItemReason(const tcl::ListItem& item);

struct CustomListResult
{
    bool done = false; // false when nothing was selected
    int overnights = 0;
    int dayVisits = 0;
    std::vector<std::string> warnings; // out-of-range warnings, in order
    std::string message;               // the final information text
};

// Apply and Remove of the selected lines (indices into CustomDates, in any order).
CustomListResult ApplyCustomList(CustomListDialogState& dialog, AppContext& ctx,
                                 const std::vector<std::size_t>& selected);
// The calendar as Apply of the selected lines would leave it, on a copy, for the Preview button (see
// TrialCalendar); nullopt when nothing is selected.
std::optional<CalendarState> CustomListTrial(const CustomListDialogState& dialog, AppContext& ctx,
                                             const std::vector<std::size_t>& selected);
CustomListResult RemoveCustomList(CustomListDialogState& dialog, AppContext& ctx,
                                  const std::vector<std::size_t>& selected);

enum class CustomListTime
{
    OverNiteStrt,
    OverNiteEnd,
    DayVisitStrt,
    DayVisitEnd
};
std::string CustomListTimeLabel(CustomListTime which);
std::string& CustomListTimeField(CustomListDialogState& dialog, CustomListTime which);
// Lets the user pick one of the four times; false when the picker was cancelled.
bool PickCustomListTime(CustomListDialogState& dialog, AppContext& ctx, CustomListTime which);

} // namespace hs
