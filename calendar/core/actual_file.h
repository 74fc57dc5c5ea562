#pragma once

#include "actual_record.h"
#include "atomic_file.h"
#include "prompter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

struct CalendarState;

// The record of actual time lives in a side file beside the client file, so that the client file and
// everything that reads it stay as they are. A client file without its side file is all as planned.
//
// The side file: a first line naming the format and its version, then one line per record in date order,
// fields separated by a tab: date, what, who caused it (missed only), pickup, drop-off (each empty when not
// given), when it was recorded (UTC), the note (bytes below 32, 127, "%" and the tab written as %XX).
// CR LF line ends; Windows-1252 bytes, as the client file.

inline constexpr std::string_view kActualSideHeader = "HEARTHSTEAD ACTUAL TIME 1";
inline constexpr std::string_view kActualSideExtension = ".actual";
// About 250 bytes a record and at most two records a day over 24 months.
inline constexpr std::uintmax_t kMaxActualSideBytes = 4u * 1024u * 1024u;

// "Smith.cdb" -> "Smith.cdb.actual": named after the whole client file name, so two client files never
// share one.
std::filesystem::path ActualSideFileOf(const std::filesystem::path& clientFile);

std::string ActualSideText(const ActualRecord& record);

// The record, or what is wrong with the text ("line 3: ..."). Any bytes give one or the other.
struct ActualParse
{
    std::optional<ActualRecord> Record;
    std::string Error;
};
ActualParse ParseActualSide(std::string_view bytes);

// Reads the side file of `clientFile`: a missing one is an empty record; the error text says what failed
// (the system's reason, or the line that does not read).
ActualParse ReadActualSideFile(const std::filesystem::path& clientFile);

// "The record of actual time NAME.cdb.actual cannot be read (line 3: no date)."
std::string ActualSideErrorText(const std::filesystem::path& clientFile, std::string_view error);
// The message the program shows when the side file does not read: the error and what happens now.
std::string ActualSideUnreadMessage(const std::filesystem::path& clientFile, std::string_view error);

// After the client file was read into the state: takes its record of actual time. A side file that does
// not read is told through the prompter; the calendar then stays all as planned, and the damaged file is
// left alone until something is recorded and saved. False in that case.
bool ReadActualSide(CalendarState& state, const std::filesystem::path& clientFile, Prompter& prompter);

// Whether saving the client file must write its side file: there is a record, or a side file is there
// already (which an empty record then replaces), unless that file did not read and nothing is recorded.
bool ActualSideNeedsWriting(const ActualRecord& record, const std::filesystem::path& clientFile);
// Writes the side file with the atomic writer, where needed. False after the error message.
bool WriteActualSide(const CalendarState& state, const std::filesystem::path& clientFile, Prompter& prompter);

} // namespace hs
