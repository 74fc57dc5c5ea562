/*
 * Keeps the text and file rules of template custom lists: one header line, then item lines of the
 * form "ON|DV <Month> <dd>, <year> <reason>". An ASCII case-insensitive comparison underlies month
 * lookup, name tests and sorting. ParseTemplateList and TemplateListText turn file bytes into
 * header and lines and back, ReadTemplateListFile turns ReadFileBytes failures into messages, and
 * writes go through WriteFileAtomically. ReadItem and DateOf take item lines apart and check their
 * dates, while DayKey and ItemLine build them, and RangeFor with the header functions describes
 * the span a list covers.
 */
#include "template_list.h"

#include "core/atomic_file.h"
#include "core/windows1252.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>
#include <system_error>
#include <tuple>

namespace hs::tcl {

const std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

// Only a–z change, so bytes at 0x80 and above, such as accented Windows-1252 letters, still differ
// by case.
std::string Upper(std::string_view text)
{
    std::string out(text);
    // ASCII only, as the calendar compares names and reasons.
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    // Upper keeps the length, so comparing sizes first gives the same answer while skipping the
    // copies for texts of different length.
    return a.size() == b.size() && Upper(a) == Upper(b);
}

bool ContainsText(std::string_view haystack, std::string_view needle)
{
    return Upper(haystack).find(Upper(needle)) != std::string::npos;
}

// Returns 1–12 for a full month name in any case, and 0 otherwise; "jan" gives 0.
int MonthIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        if (SameText(name, kMonthNames[i]))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The whole text must be the number: "12a", " 12" and "" fail, as do values outside int, which
// from_chars reports as out of range; a leading '-' is accepted.
bool ParseNumber(std::string_view text, int& value)
{
    if (text.empty())
        return false;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Pads only a single digit: 7 gives "07", 123 stays "123".
std::string TwoDigits(int n)
{
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// The views point into `bytes`, which must outlive them. One trailing '\r' is dropped from each
// line, and a final newline adds no empty line: "a\r\n\nb\n" gives "a", "", "b".
std::vector<std::string_view> SplitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// Returns 0 for a month outside 1–12, which makes every day fail the range test in DateOf.
int DaysInMonth(int month, int year)
{
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// A non-global list covers 24 months, ending the month before its start two years on: March 2024
// gives February 28, 2026, and January 2024 gives December 31, 2025. Only a January start in
// kGlobalYear takes the global range.
ListRange RangeFor(int startYear, int startMonth)
{
    ListRange r;
    r.startYear = startYear;
    r.startMonth = startMonth;
    if (startYear == kGlobalYear && startMonth == 1) {
        r.global = true;
        r.endYear = kLastGlobalYear;
        r.endMonth = 12;
        r.endDay = 31;
        return r;
    }
    r.endMonth = startMonth == 1 ? 12 : startMonth - 1;
    r.endYear = startYear + (startMonth == 1 ? 1 : 2);
    r.endDay = DaysInMonth(r.endMonth, r.endYear);
    return r;
}

namespace {

std::string MonthName(int month)
{
    return month >= 1 && month <= 12 ? std::string(kMonthNames[static_cast<std::size_t>(month - 1)])
                                     : std::string();
}

// Gives, for example, "beginning on March 1, 2024 and ending on February 28, 2026", the form
// HeaderBeginning reads back.
std::string RangeTail(const ListRange& r)
{
    return "beginning on " + MonthName(r.startMonth) + " 1, " + std::to_string(r.startYear) +
           " and ending on " + MonthName(r.endMonth) + " " + std::to_string(r.endDay) + ", " +
           std::to_string(r.endYear);
}

// Runs from `from` to the next space or the end: "March 1, 2024" from 0 gives "March".
std::string WordAt(std::string_view text, std::size_t from)
{
    const std::size_t end = text.find(' ', from);
    return std::string(
        text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

} // namespace

std::string CalendarHeader(const ListRange& range)
{
    if (range.global)
        return std::string(kGlobalHeader);
    return "Creating Custom List for 2 year Calendars " + RangeTail(range);
}

std::string ConvertedHeader(const ListRange& range)
{
    return "Creating Custom List for calendars " + RangeTail(range);
}

bool IsGlobalHeader(std::string_view header)
{
    return header.find(kGlobalMark) != std::string_view::npos;
}

// A piece whose marker is missing is not set. The year comes after the first " 1, " anywhere in
// the header, which in RangeTail's form is the start date.
HeaderStart HeaderBeginning(std::string_view header)
{
    HeaderStart start;
    constexpr std::string_view beginning = "beginning on ";
    if (const std::size_t at = header.find(beginning); at != std::string_view::npos)
        start.month = WordAt(header, at + beginning.size());
    constexpr std::string_view first = " 1, ";
    if (const std::size_t at = header.find(first); at != std::string_view::npos)
        start.year = WordAt(header, at + first.size());
    return start;
}

// The prefix must be "ON " or "DV " in capitals. Pieces are only cut here and checked by DateOf:
// "ON March 05, 2024 Holiday" gives "March", "05", "2024" and "Holiday". take stops the index at
// the token's end while keeping at most `max` characters, so an overlong month, day or year is cut
// and still passed over whole.
std::optional<ListItem> ReadItem(std::string_view line)
{
    ListItem item;
    if (line.starts_with("ON "))
        item.kind = ItemKind::Overnight;
    else if (line.starts_with("DV "))
        item.kind = ItemKind::DayVisit;
    else
        return std::nullopt;
    std::size_t i = 3;
    auto skip = [&](std::string_view chars) {
        while (i < line.size() && chars.find(line[i]) != std::string_view::npos)
            ++i;
    };
    auto take = [&](std::string_view stops, std::size_t max) {
        const std::size_t from = i;
        while (i < line.size() && stops.find(line[i]) == std::string_view::npos)
            ++i;
        return std::string(line.substr(from, std::min(i - from, max)));
    };
    skip(" ");
    item.month = take(" ", 25);
    skip(" ");
    item.day = take(" ,", 6);
    skip(" ,");
    item.year = take(" ", 6);
    skip(" ");
    item.reason = std::string(line.substr(i, kMaxReason));
    return item;
}

// Rejects an unknown month, a day or year that is not a plain number, a year below 1 and a day
// past the month's end: February 29 fails in 2023 and passes in 2024.
std::optional<ItemDate> DateOf(const ListItem& item)
{
    ItemDate d;
    d.month = MonthIndex(item.month);
    if (d.month == 0 || !ParseNumber(item.day, d.day) || !ParseNumber(item.year, d.year))
        return std::nullopt;
    if (d.year < 1 || d.day < 1 || d.day > DaysInMonth(d.month, d.year))
        return std::nullopt;
    return d;
}

// Gives "March 05, 2024", with "ON " or "DV " in front when a kind is given.
std::string DayKey(std::optional<ItemKind> kind, const ItemDate& date)
{
    std::string key = MonthName(date.month) + " " + TwoDigits(date.day) + ", " + std::to_string(date.year);
    if (kind)
        key.insert(0, *kind == ItemKind::Overnight ? "ON " : "DV ");
    return key;
}

// Cut to kMaxLine, which can shorten or remove the reason.
std::string ItemLine(ItemKind kind, const ItemDate& date, std::string_view reason)
{
    std::string line = DayKey(kind, date) + " " + std::string(reason);
    if (line.size() > kMaxLine)
        line.resize(kMaxLine);
    return line;
}

// Sorts overnights before day visits, then by year, month and the uppercased whole line, so the
// two-digit days DayKey writes order correctly. An item whose year does not parse takes INT_MAX,
// and an unknown month takes 13, putting it last in its kind. Lines that are not items take kind
// 2, follow every item and keep their order, since the sort is stable and two of them compare
// equal.
void SortItems(std::vector<std::string>& lines)
{
    struct Keyed
    {
        int kind, year, month;
        std::string text;
        std::string line;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(lines.size());
    for (std::string& line : lines) {
        // Braced initialisers run left to right, so Upper reads the line before it is moved into
        // the struct; it is moved back at the end.
        Keyed k{2, INT_MAX, 13, Upper(line), std::move(line)};
        if (auto item = ReadItem(k.line)) {
            k.kind = item->kind == ItemKind::Overnight ? 0 : 1;
            int year = 0;
            if (ParseNumber(item->year, year))
                k.year = year;
            if (const int m = MonthIndex(item->month))
                k.month = m;
        }
        keyed.push_back(std::move(k));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.kind == 2 || b.kind == 2)
            return a.kind < b.kind;
        return std::tie(a.kind, a.year, a.month, a.text) < std::tie(b.kind, b.year, b.month, b.text);
    });
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = std::move(keyed[i].line);
}

// Gives the "Stop!" notice, marked false, at exactly kMaxName characters; the two others are
// marked true. Every leading asterisk is removed, and the text is cut at the first '!': "**ab!c"
// gives "ab", and "***" gives an empty name.
NameCheck CheckNameText(std::string text)
{
    NameCheck check;
    if (text.size() == kMaxName)
        check.notices.push_back({false, "Stop!  The maximum name length is 80 characters,"});
    if (!text.empty() && text.front() == '*') {
        check.notices.push_back({true, "Error!  Illegal to start a name with an asterick."});
        text.erase(0, text.find_first_not_of('*'));
    }
    if (const std::size_t bang = text.find('!'); bang != std::string::npos) {
        check.notices.push_back({true, "Explanation marks are not allowed in a name."});
        text.resize(bang);
    }
    check.text = std::move(text);
    return check;
}

// True when the name contains the marker anywhere, in any case.
bool IsAnyCalendarName(std::string_view name)
{
    return ContainsText(name, "BRMTCL");
}

// The last month in calendar order found in the name wins: a name holding both "May" and "June"
// gives "June".
std::string NameMonth(std::string_view name)
{
    std::string month;
    for (std::string_view m : kMonthNames) {
        if (ContainsText(name, m))
            month = m;
    }
    return month;
}

// Only leading digits count: "2024 Calendar" gives "2024", and "Cal 2024" gives "".
std::string NameYear(std::string_view name)
{
    std::size_t n = 0;
    while (n < name.size() && name[n] >= '0' && name[n] <= '9')
        ++n;
    return std::string(name.substr(0, n));
}

// Blank lines are skipped everywhere and the first line with text is the header, so an empty or
// blank file gives an empty header, which ReadTemplateListFile reports.
TemplateList ParseTemplateList(std::string_view bytes)
{
    TemplateList list;
    bool haveHeader = false;
    for (const std::string_view line : SplitLines(bytes)) {
        if (line.empty())
            continue;
        if (!haveHeader) {
            list.header = std::string(line);
            haveHeader = true;
        } else {
            list.lines.emplace_back(line);
        }
    }
    return list;
}

// Every line, the last included, ends in CRLF, and the header is written even when empty.
std::string TemplateListText(const TemplateList& list)
{
    std::string text = list.header + "\r\n";
    for (const std::string& line : list.lines)
        text += line + "\r\n";
    return text;
}

// The size is checked against kMaxFileBytes before the buffer is allocated. A file that shrank
// after the size was read leaves only the bytes read, and an early end of file is not a failure;
// only a bad stream clears the bytes.
FileBytes ReadFileBytes(const std::filesystem::path& file)
{
    FileBytes result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        result.failure = ReadFailure::NotAFile;
        return result;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        result.failure = ReadFailure::SizeUnknown;
        result.reason = ec.message();
        return result;
    }
    if (size > kMaxFileBytes) {
        result.failure = ReadFailure::TooLarge;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.failure = ReadFailure::CannotOpen;
        result.reason = std::strerror(errno);
        return result;
    }
    result.bytes.assign(static_cast<std::size_t>(size), '\0');
    in.read(result.bytes.data(), static_cast<std::streamsize>(result.bytes.size()));
    result.bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
        result.bytes.clear();
        result.failure = ReadFailure::CannotRead;
    }
    return result;
}

// Size and open failures pass the system's message on; only None goes on to parsing.
ReadResult ReadTemplateListFile(const std::filesystem::path& file)
{
    ReadResult result;
    const FileBytes read = ReadFileBytes(file);
    switch (read.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::NotAFile:
        result.error = "It is not a file that can be read.";
        return result;
    case ReadFailure::TooLarge:
        result.error = "It is too large to be a template custom list.";
        return result;
    case ReadFailure::CannotRead:
        result.error = "It could not be read.";
        return result;
    case ReadFailure::SizeUnknown:
    case ReadFailure::CannotOpen:
        result.error = read.reason;
        return result;
    }
    TemplateList list = ParseTemplateList(read.bytes);
    if (list.header.empty()) {
        result.error = "It holds no header line.";
        return result;
    }
    result.list = std::move(list);
    return result;
}

// Returns an empty string on success and the write's reason otherwise.
std::string WriteTemplateListFile(const std::filesystem::path& file, const TemplateList& list)
{
    const WriteResult result = WriteFileAtomically(file, TemplateListText(list));
    return result.ok ? std::string() : result.reason;
}

char16_t FromWindows1252(unsigned char byte)
{
    return static_cast<char16_t>(Windows1252KeptCodePoint(byte));
}

char ToWindows1252(char16_t unit)
{
    return Windows1252KeptByte(unit);
}

} // namespace hs::tcl
