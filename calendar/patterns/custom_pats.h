#pragma once

#include "core/prompter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// The file of custom repeat patterns in the client folder: one "Name | LETTERS" line per pattern.
inline constexpr std::string_view kCustomPatsName = "CustomPats.txt";
inline constexpr std::string_view kPatternSeparator = " | ";

struct RepeatPattern
{
    std::string name;
    std::string letters;
};

// Splits a stored line at the first blank-bar-blank; a line without one is all name.
RepeatPattern SplitPatternLine(std::string_view line);
std::string PatternLineText(std::string_view name, std::string_view letters);
// A name that reads back from its line unchanged: it holds no blank-bar-blank and does not end in " |",
// which would join the separator ("Weekend |" would be stored as "Weekend | | OOD").
bool StorablePatternName(std::string_view name);

// The lines of the file's bytes (CR LF or LF; empty lines carry no pattern and are skipped).
std::vector<std::string> ParseCustomPats(std::string_view bytes);
// The bytes the whole list is written as: every line ended by CR LF.
std::string CustomPatsText(const std::vector<std::string>& lines);

// The patterns file of a folder: an existing file whose name matches without regard to case, else nothing.
std::optional<std::filesystem::path> FindCustomPats(const std::filesystem::path& folder);
// Where the folder's list is written: the existing file, else a new "CustomPats.txt".
std::filesystem::path CustomPatsTarget(const std::filesystem::path& folder);

// Reads a patterns file; on failure shows the error naming the file and the system's reason and returns
// nothing.
std::optional<std::vector<std::string>> ReadCustomPats(const std::filesystem::path& file, Prompter& prompter);
// Replaces the folder's patterns file with the whole list; on failure shows the error naming the file.
bool WriteCustomPats(const std::filesystem::path& folder, const std::vector<std::string>& lines,
                     Prompter& prompter);

// The first line whose name equals `name` without regard to case.
std::optional<RepeatPattern> FindRepeatPattern(const std::vector<std::string>& lines, std::string_view name);

} // namespace hs
