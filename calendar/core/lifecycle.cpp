/*
 * Supports startup and file handling. It converts paths into message text, checks client-name
 * characters, validates the start year and month (showing the design's errors), toggles the
 * startup wizard option, and locates the quillbook program. The launch is built as a program plus
 * separate arguments for a ProgramStarter.
 */
#include "lifecycle.h"

#include "settings_file.h"
#include "windows1252.h"

#include <system_error>
#include <utility>

namespace hs {

std::string PathText(const std::filesystem::path& path)
{
    const std::string in = path.string();
    std::string out;
    for (std::size_t i = 0; i < in.size();) {
        // A decoded code point becomes its Windows-1252 byte, or '?' when there is none. A byte
        // that is not valid UTF-8 is copied unchanged.
        if (const std::optional<char32_t> cp = NextUtf8(in, i))
            out += static_cast<char>(Windows1252Byte(*cp).value_or('?'));
        else
            out += in[i++]; // not UTF-8: the name's bytes are already single-byte text
    }
    return out;
}

// ASCII only, so accented letters are refused.
bool IsClientNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
           c == '-' || c == '\'';
}

bool HasOnlyClientNameChars(std::string_view name)
{
    for (char c : name) {
        if (!IsClientNameChar(c))
            return false;
    }
    return true;
}

std::optional<int> CheckYearText(std::string_view text, Prompter& prompter)
{
    // Surrounding blanks are trimmed away before the check.
    const std::string t = Trim(text);
    if (t.empty()) {
        prompter.Show(PromptKind::Error, "You must enter a year before you can start a Calendar.");
        return std::nullopt;
    }
    for (char c : t) {
        if (c < '0' || c > '9') {
            prompter.Show(PromptKind::Error, "Illegal character in year.  Only the\n\rdigits 0 thru 9 are allowed.");
            return std::nullopt;
        }
    }
    // Leading zeros are dropped, so "02024" gives 2024 and all zeros give 0. More than four
    // significant digits give 0, which is refused, and this also keeps stoi within an int.
    std::size_t first = t.find_first_not_of('0');
    const std::string digits = first == std::string::npos ? "0" : t.substr(first);
    const int year = digits.size() > 4 ? 0 : std::stoi(digits);
    // Accepts 1000 through 2999.
    if (year < 1000 || year > 2999) {
        prompter.Show(PromptKind::Error, "The Calendar year must be greater than 1000\n\rand less than 3000");
        return std::nullopt;
    }
    return year;
}

std::optional<int> CheckStartMonth(std::string_view text, Prompter& prompter)
{
    const int m = MonthNumber0(text);
    if (m < 0) {
        prompter.Show(PromptKind::Error, "Please select a valid start month.");
        return std::nullopt;
    }
    return m;
}

bool HasDayWithBothMarks(const CalendarState& state)
{
    for (const auto& e : state.DayEntryList) {
        // Only counted marks are considered: a reason that IsRemark accepts does not count.
        if (e.Overnight && e.DayVisit && !IsRemark(e.OvernightReason) && !IsRemark(e.DayVisitReason))
            return true;
    }
    return false;
}

// `on` is the current state; the return value is its opposite.
bool ToggleWizardOption(bool on, Prompter& prompter, std::string* caption)
{
    if (on) {
        if (caption)
            *caption = "Startup Wizard Off (Toggles)";
        prompter.Show(PromptKind::Information, "You have turned the Startup Wizard off.\n\rThe Startup Wizard will be "
                                               "off whenever\n\ryou start the Calendar program.");
        return false;
    }
    if (caption)
        *caption = "Startup Wizard ON (Toggles)";
    prompter.Show(PromptKind::Information, "You have turned the Startup Wizard on.\n\rThe Startup Wizard will be on "
                                           "whenever\n\ryou start the Calendar program.");
    return true;
}

// Tries the name as given, then with a lower-case first letter, then an upper-case one, each bare
// and with ".exe". The first regular file found wins. The error_code makes a missing folder yield
// nullopt instead of throwing.
std::optional<std::filesystem::path> FindProgram(const std::filesystem::path& folder, std::string_view baseName)
{
    if (baseName.empty())
        return std::nullopt;
    std::string lower(baseName);
    std::string upper(baseName);
    if (lower[0] >= 'A' && lower[0] <= 'Z')
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    if (upper[0] >= 'a' && upper[0] <= 'z')
        upper[0] = static_cast<char>(upper[0] - 'a' + 'A');
    for (const std::string& name : {std::string(baseName), lower, upper}) {
        for (const char* ext : {"", ".exe"}) {
            std::error_code ec;
            const std::filesystem::path p = folder / (name + ext);
            if (std::filesystem::is_regular_file(p, ec))
                return p;
        }
    }
    return std::nullopt;
}

std::optional<ProgramLaunch> QuillbookForCalendar(const std::filesystem::path& programFolder,
                                                  std::string_view yearText, std::string_view monthText,
                                                  std::string_view clientName,
                                                  const std::filesystem::path& clientFolder)
{
    // Returns nullopt when no quillbook file is found, so nothing can be started.
    auto program = FindProgram(programFolder, "quillbook");
    if (!program)
        return std::nullopt;
    // Separate arguments need no quotes: a blank in the name or folder cannot split them.
    return ProgramLaunch{*program,
                         {std::string(yearText), std::string(monthText), std::string(clientName),
                          FolderText(clientFolder)}};
}

std::optional<ProgramLaunch> QuillbookStandAlone(const std::filesystem::path& programFolder)
{
    auto program = FindProgram(programFolder, "quillbook");
    if (!program)
        return std::nullopt;
    return ProgramLaunch{*program, {}};
}

} // namespace hs
