#pragma once

#include "calendar_state.h"
#include "prompter.h"

#include <filesystem>
#include <string>

namespace hs {

// The client file text of the state (CR LF line ends, Windows-1252 bytes).
std::string ClientFileText(const CalendarState& state);

// Writes the client file atomically (WriteFileAtomically). On failure shows
// "Error!  Could not create file named\n\r" + name + "\n\r" + the system's reason and returns false;
// FileChanged is left alone.
bool WriteClientFile(CalendarState& state, const std::filesystem::path& fileName, Prompter& prompter);

// Replaces the calendar and client settings by the file's. On failure shows "Error reading " + name
// (followed by "\n\r" and the system's reason when the file could not be read at all), leaves the state
// with no calendar and returns false.
bool ReadClientFile(CalendarState& state, const std::filesystem::path& fileName, Prompter& prompter);

// Parses client file bytes; `fileName` gives the client name. Returns false on any error, with `state`
// back in the no-calendar state.
bool ParseClientFile(CalendarState& state, std::string_view bytes, const std::filesystem::path& fileName);

// The client name stored in the file's first line (the reader replaces it by the file's own name).
std::string StoredClientName(std::string_view bytes);

} // namespace hs
