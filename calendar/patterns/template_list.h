#pragma once

// The template custom list (.tcl): a header line and dated items, each an overnight stay ("ON") or a day
// visit ("DV") with its reason. Shared by the calendar and quillbook, so it depends on nothing else of
// either but the atomic writer of user files and the Windows-1252 text library (libraries of their own,
// both standard C++ only). Texts are Windows-1252 bytes, as the file holds them.

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs::tcl {

inline constexpr std::size_t kMaxLine = 100;           // a whole item line, as quillbook writes it
inline constexpr std::size_t kMaxReason = 100;         // the reason part, as the calendar reads it
inline constexpr std::size_t kMaxFileBytes = 8u << 20; // far beyond any real list; guards against junk

inline constexpr std::string_view kGlobalHeader = "Creating a Global Template Custom List";
inline constexpr std::string_view kGlobalMark = "Global Template Custom List";
inline constexpr int kGlobalYear = 1000; // January 1000 starts a global list
inline constexpr int kLastGlobalYear = 2999;

extern const std::array<std::string_view, 12> kMonthNames; // "January" .. "December"

std::string Upper(std::string_view text);
bool SameText(std::string_view a, std::string_view b);
bool ContainsText(std::string_view haystack, std::string_view needle); // without regard to case
// 1..12 for a month name compared without case, 0 otherwise.
int MonthIndex(std::string_view name);
bool IsLeapYear(int year);
// A whole decimal number, nothing before or after it.
bool ParseNumber(std::string_view text, int& value);
// A number of at least two digits: 5 -> "05".
std::string TwoDigits(int n);
// The lines of a text file: each ended by LF or CR LF (the last may lack its end), without the end.
std::vector<std::string_view> SplitLines(std::string_view bytes);
// Days of month 1..12 of the year.
int DaysInMonth(int month, int year);

// The period of a list: from the first of the start month to the end of the month before it, one year
// later for a January start and two years later otherwise. January 1000 is the global period.
struct ListRange
{
    int startYear = 0;
    int startMonth = 1; // 1..12
    int endYear = 0;
    int endMonth = 12;
    int endDay = 31;
    bool global = false;
};
ListRange RangeFor(int startYear, int startMonth);

// "Creating Custom List for 2 year Calendars beginning on March 1, 2003 and ending on February 28, 2005"
std::string CalendarHeader(const ListRange& range);
// The form quillbook writes for a list converted from an older reason file.
std::string ConvertedHeader(const ListRange& range);
bool IsGlobalHeader(std::string_view header);
// The start month and year a header names: the words after "beginning on " and after " 1, " (empty when
// missing).
struct HeaderStart
{
    std::string month;
    std::string year;
};
HeaderStart HeaderBeginning(std::string_view header);

enum class ItemKind
{
    Overnight,
    DayVisit
};

// One item line taken apart as the calendar reads it; the texts are as written in the line.
struct ListItem
{
    ItemKind kind = ItemKind::Overnight;
    std::string month;  // at most 25 characters
    std::string day;    // at most 6
    std::string year;   // at most 6
    std::string reason; // at most 100
};
// Nothing for a line that does not begin with "ON " or "DV ".
std::optional<ListItem> ReadItem(std::string_view line);

struct ItemDate
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;
};
// The item's date when its texts name a real day (month by name without case, day and year as numbers).
std::optional<ItemDate> DateOf(const ListItem& item);

// "ON March 05, 2003 Spring break", cut to 100 characters.
std::string ItemLine(ItemKind kind, const ItemDate& date, std::string_view reason);
// The key quillbook replaces by: "ON March 05, 2003" for one kind, "March 05, 2003" for both.
std::string DayKey(std::optional<ItemKind> kind, const ItemDate& date);

// ON items first, then DV items, each by year, month and then the line's text without regard to case.
// Lines that are no items keep their order after them. Stable, so equal lines keep their order.
void SortItems(std::vector<std::string>& lines);

// The rule for a typed name that becomes a reason on the calendar: a repeat pattern's name (and the custom
// pattern dialog's reason) in the calendar, a list's reason in quillbook. A reason beginning with "*" is a
// remark that is never counted, so no name may begin with one, however many are typed or pasted; "!" is
// the client file's field separator. Each program shows the notices in its own message boxes, in order.
inline constexpr std::size_t kMaxName = 80; // the editors' length; reaching it gives a notice, not a cut
struct NameNotice
{
    bool error; // an error box, else an information box
    std::string_view text;
};
struct NameCheck
{
    std::string text; // what the edit keeps
    std::vector<NameNotice> notices;
};
NameCheck CheckNameText(std::string text);

// File-name rules, on the name without its folder.
bool IsAnyCalendarName(std::string_view name); // contains "BRMTCL" in any case
// The month the name contains (the last of January..December that it contains), or empty.
std::string NameMonth(std::string_view name);
// The digits at the very start of the name, or empty.
std::string NameYear(std::string_view name);

// A list as a file holds it: the header and the lines after it.
struct TemplateList
{
    std::string header;
    std::vector<std::string> lines;
};

// Lines end in CR LF or LF; empty lines are dropped. An input without any line has an empty header.
TemplateList ParseTemplateList(std::string_view bytes);
// Header and lines, each ended by CR LF.
std::string TemplateListText(const TemplateList& list);

struct ReadResult
{
    std::optional<TemplateList> list;
    std::string error; // why the file could not be read, when list is empty
};
// Any bytes give a list or a reason; a file without a header line is refused.
ReadResult ReadTemplateListFile(const std::filesystem::path& file);

// The bytes of a file of at most kMaxFileBytes. Where it fails the reader says which step failed, with the
// system's reason where there is one, and each program words its own message.
enum class ReadFailure
{
    None,
    NotAFile,
    SizeUnknown, // reason: the system's
    TooLarge,
    CannotOpen, // reason: the system's
    CannotRead
};
struct FileBytes
{
    std::string bytes;
    ReadFailure failure = ReadFailure::None;
    std::string reason;
};
FileBytes ReadFileBytes(const std::filesystem::path& file);

// Replaces the file with the shared atomic writer of user files. Empty on success, else the system's reason.
std::string WriteTemplateListFile(const std::filesystem::path& file, const TemplateList& list);

// Windows-1252 byte <-> UTF-16 code unit. The five bytes Windows-1252 leaves undefined map to the same code
// points, so they survive a round trip; a character Windows-1252 lacks becomes "?".
char16_t FromWindows1252(unsigned char byte);
char ToWindows1252(char16_t unit);

} // namespace hs::tcl
