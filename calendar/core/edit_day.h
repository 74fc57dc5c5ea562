#pragma once

#include "calendar_state.h"
#include "month_page.h"
#include "prompter.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class MarkKind
{
    Overnight,
    DayVisit
};

// One saved mark of the last removal (`LastRemovedOvernight`, `LastRemovedDayVisit`).
struct LastRemovedMark
{
    std::optional<std::size_t> Entry; // empty when nothing is saved
    std::string Reason;
    std::string Start;
    std::string End;
};

// What EditDay remembers between clicks; forgotten whenever the calendar is cleared or replaced.
struct EditDayMemory
{
    LastRemovedMark LastRemovedOvernight;
    LastRemovedMark LastRemovedDayVisit;
    void Clear() { *this = EditDayMemory{}; }
};

// How the one-day dialog is filled for one click.
struct OneDayRequest
{
    MarkKind Kind = MarkKind::Overnight;
    bool Modifying = false;
    std::string Caption;   // "Entering an Overnight." ...
    std::string ReasonLbl; // "Setting Overnight for Sunday, JANUARY 5"
    std::string Reason;    // without a leading "NN-"
    bool NoNap = false;
    std::string Start;
    std::string End;
    std::vector<std::string> ReasonItems; // the mode's reason list
    std::size_t DayCursor = 0;
};

// The dialog's values after OK (its checks already passed).
struct OneDayAnswer
{
    std::string Reason; // " " when it was left empty
    bool NoNap = false;
    std::string Start;
    std::string End;
};

// Shows the one-day dialog; nullopt on Cancel.
using OneDayRunner = std::function<std::optional<OneDayAnswer>(const OneDayRequest&)>;

enum class EditGuard
{
    Allowed,
    FocusClientName,
    FocusStart
};

// Steps before any day is touched: a client name and a calendar are needed.
EditGuard CheckEditAllowed(std::string_view clientName, bool calendarExists, Prompter& prompter);

// A click on a day cell that passed the guard. `remove` is a right click or Ctrl with a left click.
// Enters, modifies, removes or restores the mode's mark, recounts and sets FileChanged.
void EditDay(CalendarState& state, EditDayMemory& memory, const DayCellView& cell, MarkKind mode, bool remove,
             const OneDayRunner& runDialog);

// AddReasonToList: adds unless exactly the same text is listed.
void AddReasonToList(CalendarState& state, const std::string& reason, bool overnight);

// A reason box changed: the 80-character notice and the "!" refusal. Returns the text the box keeps.
std::string CheckReasonBoxText(std::string text, Prompter& prompter);
// A reason given whole (on a command line): true when the reason editors would keep it as it is;
// otherwise false after the message the editors show for it (over 80 characters, or a "!").
bool ReasonKeptWhole(std::string_view text, Prompter& prompter);
// Leaving a reason box: a new non-blank text joins its list (compared upper-cased).
void ReasonBoxLeft(ReasonList& list, const std::string& text);

} // namespace hs
