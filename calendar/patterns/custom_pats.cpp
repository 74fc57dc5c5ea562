/*
 * Reads, writes and looks up the client folder's list of custom repeat patterns, each a line
 * holding a name and its letters joined by kPatternSeparator. Reading splits the file's bytes into
 * non-empty lines and keeps those lines whole; the name and letters are split out only when a line
 * is looked up. Writing joins the whole list back with CR LF and replaces the file found for the
 * folder, so a file whose name differs only in case is reused rather than joined by a second one.
 */
#include "custom_pats.h"

#include "core/atomic_file.h"
#include "core/day_entry.h"
#include "core/lifecycle.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace hs {

RepeatPattern SplitPatternLine(std::string_view line)
{
    // Only the first separator splits: "Trip | OD | N" gives the name "Trip" and the letters "OD |
    // N".
    const std::size_t at = line.find(kPatternSeparator);
    if (at == std::string_view::npos)
        return {std::string(line), {}};
    return {std::string(line.substr(0, at)), std::string(line.substr(at + kPatternSeparator.size()))};
}

std::string PatternLineText(std::string_view name, std::string_view letters)
{
    std::string line(name);
    line += kPatternSeparator;
    line += letters;
    return line;
}

bool StorablePatternName(std::string_view name)
{
    // A round-trip test: "A | B" becomes "A | B | ", which splits back to the name "A", so that
    // name is refused.
    return SplitPatternLine(PatternLineText(name, {})).name == name;
}

std::vector<std::string> ParseCustomPats(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // A last line without LF is still taken, because end is npos and the whole rest is the
        // line.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        // Only one CR is removed, and a line that was only "\r" is then empty and dropped.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
    }
    return lines;
}

std::string CustomPatsText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<std::filesystem::path> FindCustomPats(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exact = folder / kCustomPatsName;
    if (fs::is_regular_file(exact, ec))
        return exact;
    const std::string wanted = UpperCase(kCustomPatsName);
    // An error while listing ends the scan and returns nothing. When several names match without
    // regard to case, the first in directory order wins.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (UpperCase(it->path().filename().string()) == wanted && fs::is_regular_file(it->path(), ec))
            return it->path();
    }
    return std::nullopt;
}

std::filesystem::path CustomPatsTarget(const std::filesystem::path& folder)
{
    if (auto existing = FindCustomPats(folder))
        return *existing;
    return folder / kCustomPatsName;
}

std::optional<std::vector<std::string>> ReadCustomPats(const std::filesystem::path& file, Prompter& prompter)
{
    std::string bytes;
    std::error_code ec;
    // A folder opens as a stream that reads nothing; it is no patterns file.
    if (std::filesystem::is_directory(file, ec)) {
        ec = std::make_error_code(std::errc::is_a_directory);
    } else {
        ec.clear();
        // errno is cleared so a value left from earlier is not reported; EIO stands in when the
        // call failed without setting errno.
        errno = 0;
        if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
            char buffer[4096];
            while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, f))
                bytes.append(buffer, got);
            // On a read error the bytes read so far are discarded, and the error is shown.
            if (std::ferror(f))
                ec = std::error_code(errno ? errno : EIO, std::generic_category());
            std::fclose(f);
        } else {
            ec = std::error_code(errno ? errno : EIO, std::generic_category());
        }
    }
    if (ec) {
        prompter.Show(PromptKind::Error,
                      "Error!  Could not read file named\n\r" + PathText(file) + "\n\r" + ec.message());
        return std::nullopt;
    }
    return ParseCustomPats(bytes);
}

bool WriteCustomPats(const std::filesystem::path& folder, const std::vector<std::string>& lines,
                     Prompter& prompter)
{
    // Writing to the found file, whatever its case, replaces it instead of adding a second file
    // beside it.
    const std::filesystem::path file = CustomPatsTarget(folder);
    const WriteResult written = WriteFileAtomically(file, CustomPatsText(lines));
    if (written.ok)
        return true;
    prompter.Show(PromptKind::Error,
                  "Error!  Could not create file named\n\r" + PathText(file) + "\n\r" + written.reason);
    return false;
}

std::optional<RepeatPattern> FindRepeatPattern(const std::vector<std::string>& lines, std::string_view name)
{
    for (const std::string& line : lines) {
        RepeatPattern pattern = SplitPatternLine(line);
        // The first match wins, so a later line with the same name is never returned.
        if (SameText(pattern.name, name))
            return pattern;
    }
    return std::nullopt;
}

} // namespace hs
