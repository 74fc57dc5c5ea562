/*
 * Reads and writes two small text files: the program settings (client folder, wizard option and
 * five recent files, one of them ticked) and the defaults that new calendars start with.
 * ReadSettingsFile and ReadDefaultsFile load the bytes and hand them to ParseSettings or
 * ParseDefaults. SettingsText and DefaultsText build the text, and WriteSettingsFile replaces the
 * file atomically with it. SplitLines serves both parsers and accepts either LF or CR LF line
 * ends.
 */
#include "settings_file.h"

#include "atomic_file.h"
#include "day_entry.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace hs {

namespace {

constexpr std::string_view kClientDirKey = "CLIENTDIR=";
constexpr std::string_view kWizardKey = "WIZARD=";
constexpr std::string_view kCheckMark = "CHKMARK";

// Splits on LF and strips trailing CRs. A final line end gives no empty last line, but a blank
// line inside the text gives an empty string: "a\r\n\r\nb\r\n" gives "a", "", "b".
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Compared upper-cased, as the wizard key is read.
bool StartsWithMarker(std::string_view line, std::string_view marker)
{
    // substr clamps its length, so a line shorter than the marker simply fails to compare.
    return UpperCase(line.substr(0, marker.size())) == marker;
}

} // namespace

// A path already listed, in any letter case, is only ticked and stays where it is. A new path goes
// on top and the rest move down, dropping the fifth: A,B,C,D,E updated with F gives F,A,B,C,D with
// F ticked.
void RecentFiles::Update(const std::string& path)
{
    Checked = -1;
    const std::string wanted = UpperCase(path);
    for (std::size_t i = 0; i < kCount; ++i) {
        if (!Paths[i].empty() && UpperCase(Paths[i]) == wanted) {
            Checked = static_cast<int>(i);
            return;
        }
    }
    for (std::size_t i = kCount - 1; i > 0; --i)
        Paths[i] = Paths[i - 1];
    Paths[0] = path;
    Checked = 0;
}

std::vector<std::string> RecentFiles::Entries() const
{
    std::vector<std::string> out;
    for (const auto& p : Paths) {
        if (!p.empty())
            out.push_back(p);
    }
    return out;
}

// Counts only the non-empty entries.
std::size_t RecentFiles::Count() const
{
    return Entries().size();
}

ProgramSettings ParseSettings(std::string_view text)
{
    ProgramSettings settings;
    const std::vector<std::string> lines = SplitLines(text);
    std::size_t i = 0;
    // Only the first line can hold the client folder, and its value is everything after the first
    // '='. Without that key, the first line is read as a recent entry.
    if (!lines.empty() && lines[0].find(kClientDirKey) != std::string::npos) {
        std::string dir = lines[0].substr(lines[0].find('=') + 1);
        // An empty value would make the dialogs start in whatever folder happens to be current.
        if (!dir.empty())
            settings.ClientDir = std::move(dir);
        i = 1;
    }
    std::size_t recent = 0;
    // Reading stops once five paths are taken, so a WIZARD line that comes after them is ignored.
    for (; i < lines.size() && recent < RecentFiles::kCount; ++i) {
        const std::string& line = lines[i];
        // Both markers are matched where the writer puts them, at the start of the line: a folder may be
        // named "CHKMARKS" or "Wizard=".
        if (StartsWithMarker(line, kWizardKey)) {
            // TRUE is looked for before FALSE; a wizard line that holds neither leaves the default
            // of true.
            if (line.find("TRUE") != std::string::npos)
                settings.Wizard = true;
            else if (line.find("FALSE") != std::string::npos)
                settings.Wizard = false;
            continue;
        }
        // Unlike the wizard key, the tick mark is matched case-sensitively.
        const bool ticked = line.starts_with(kCheckMark);
        std::string path = ticked ? line.substr(kCheckMark.size()) : line;
        // A blank line names no file. Nor does a text that would be written back as one of the markers:
        // it is no full path, and it would come back as a tick or the wizard option at the next start.
        if (path.empty() || StartsWithMarker(path, kWizardKey) || path.starts_with(kCheckMark))
            continue;
        // When several lines are ticked, the last one wins.
        if (ticked)
            settings.Recent.Checked = static_cast<int>(recent);
        settings.Recent.Paths[recent] = std::move(path);
        ++recent;
    }
    return settings;
}

std::string SettingsText(const std::string& clientDir, bool wizard, const RecentFiles& recent)
{
    std::string text;
    text += std::string(kClientDirKey) + clientDir + "\r\n";
    text += wizard ? "WIZARD=TRUE\r\n" : "WIZARD=FALSE\r\n";
    // Stops at the first empty path. The ticked entry gets the mark directly in front of its path,
    // and a Checked of -1 marks none.
    for (std::size_t i = 0; i < RecentFiles::kCount; ++i) {
        if (recent.Paths[i].empty())
            break;
        if (static_cast<int>(i) == recent.Checked)
            text += kCheckMark;
        text += recent.Paths[i] + "\r\n";
    }
    return text;
}

namespace {

// One line of the defaults file: its key, the field it fills through a member pointer, and the
// length that CutTo keeps.
struct DefaultsKey
{
    std::string_view key;
    std::string NewCalendarDefaults::*field;
    std::size_t max;
};
constexpr DefaultsKey kDefaultsKeys[] = {
    {"CUSTODIALNAME=", &NewCalendarDefaults::CustodialName, 50},
    {"NONCUSTODIALNAME=", &NewCalendarDefaults::NonCustodialName, 50},
    {"OVERNIGHTPICKUP=", &NewCalendarDefaults::OverNiteStrtTime, 10},
    {"OVERNIGHTDROPOFF=", &NewCalendarDefaults::OverNiteEndTime, 10},
    {"DAYVISITPICKUP=", &NewCalendarDefaults::DayVisitStrtTime, 10},
    {"DAYVISITDROPOFF=", &NewCalendarDefaults::DayVisitEndTime, 10},
};

// ok reports only whether the file could be opened.
std::string ReadWholeFile(const std::filesystem::path& file, bool& ok)
{
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream bytes;
    if (ok)
        bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

std::string DefaultsText(const NewCalendarDefaults& defaults)
{
    std::string text;
    for (const DefaultsKey& k : kDefaultsKeys)
        text += std::string(k.key) + CutTo(defaults.*k.field, k.max) + "\r\n";
    return text;
}

std::optional<NewCalendarDefaults> ParseDefaults(std::string_view text)
{
    NewCalendarDefaults d;
    // Times missing from the text stay kNoTime; the names start empty, so both must appear in the
    // text for a result.
    d.OverNiteStrtTime = d.OverNiteEndTime = d.DayVisitStrtTime = d.DayVisitEndTime = std::string(kNoTime);
    for (const std::string& line : SplitLines(text)) {
        for (const DefaultsKey& k : kDefaultsKeys) {
            // Matched at the start of the line, so one key is not taken for the other.
            if (line.starts_with(k.key))
                d.*k.field = CutTo(std::string_view(line).substr(k.key.size()), k.max);
        }
    }
    // A name made only of blanks counts as missing.
    if (Trim(d.CustodialName).empty() || Trim(d.NonCustodialName).empty())
        return std::nullopt;
    return d;
}

std::optional<NewCalendarDefaults> ReadDefaultsFile(const std::filesystem::path& file)
{
    bool ok = false;
    const std::string text = ReadWholeFile(file, ok);
    if (!ok)
        return std::nullopt;
    return ParseDefaults(text);
}

std::optional<ProgramSettings> ReadSettingsFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only a read error fails here; an empty file parses as the default settings.
    if (in.bad())
        return std::nullopt;
    return ParseSettings(bytes.str());
}

bool WriteSettingsFile(const std::filesystem::path& file, const std::string& text)
{
    return WriteFileAtomically(file, text).ok;
}

std::string FolderText(const std::filesystem::path& folder)
{
    std::string text = folder.string();
    if (text.empty() || (text.back() != '/' && text.back() != '\\'))
        text += static_cast<char>(std::filesystem::path::preferred_separator);
    return text;
}

} // namespace hs
