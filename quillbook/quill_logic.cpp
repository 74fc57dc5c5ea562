/*
 * Holds the logic of quillbook's windows apart from any toolkit: it reads the start arguments,
 * builds the start and list window models, carries the list window's edits (reason text, year,
 * month and day choices, adding and removing items) and its file work (opening .tcl lists,
 * converting older reason files, saving). Every message goes through a Prompter and every file
 * choice through FileDialogs, so no function here touches a widget. ActivateListWindow has to come
 * before the list functions: it resets the model, and FillLists sets the range and the year, month
 * and day items that AddToList, LeaveYear and the loaders read. The flags ListChanged,
 * NothingPending and SaveAsEnabled are set by the edit, load and save functions and decide what
 * CancelList, CloseQuery and SaveClose ask.
 */
#include "quill_logic.h"

#include <algorithm>

#include "core/windows1252.h"

namespace hs::quill {

namespace {

// Reason names share the template list's name limit.
inline constexpr std::size_t kMaxReasonName = tcl::kMaxName;

std::string Month(int month)
{
    // month is 1-based: 1 gives kMonthNames[0].
    return std::string(tcl::kMonthNames[static_cast<std::size_t>(month - 1)]);
}

std::string StripQuotes(std::string_view text)
{
    std::string out;
    // Every double quote is dropped, wherever it stands: a"b"c becomes abc.
    for (char c : text) {
        if (c != '"')
            out += c;
    }
    return out;
}

// File names are UTF-8 on this system, the messages Windows-1252; a byte that starts no UTF-8 character
// shows as "?".
std::string NameText(const std::filesystem::path& path)
{
    const std::string utf8 = path.string();
    std::string out;
    // The loop itself advances i only on a bad byte, so NextUtf8 moves i past each character it
    // reads.
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::optional<char32_t> cp = NextUtf8(utf8, i)) {
            out += Windows1252KeptByte(*cp);
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

bool IsTclName(std::string_view name)
{
    // The ".tcl" text may stand anywhere in the name, unlike ListFileArgument, which checks only
    // the last four characters.
    return tcl::ContainsText(name, ".tcl");
}

// The period the list window works in: the start's own, not tied to the global one.
tcl::ListRange OwnRange(int startYear, int startMonth)
{
    tcl::ListRange r = tcl::RangeFor(startYear, startMonth);
    // A global range from RangeFor becomes a dated one ending the year after the start (start 2030
    // gives end year 2031); the end month and day stay as RangeFor set them.
    if (r.global) {
        r.global = false;
        r.endYear = startYear + 1;
    }
    return r;
}

void FillLists(ListWindowModel& m)
{
    m.yearItems.clear();
    m.monthItems.clear();
    // Global list: the year choices are kGlobalYear, then 1980 to 2100, then kLastGlobalYear; the
    // months run January to December.
    if (m.global) {
        m.range = tcl::RangeFor(tcl::kGlobalYear, 1);
        m.yearItems.push_back(std::to_string(tcl::kGlobalYear));
        for (int y = 1980; y <= 2100; ++y)
            m.yearItems.push_back(std::to_string(y));
        m.yearItems.push_back(std::to_string(tcl::kLastGlobalYear));
        for (int i = 1; i <= 12; ++i)
            m.monthItems.push_back(Month(i));
    } else {
        // Dated list: years from the range's start to its end, months rotated from the start
        // month, so start month 9 gives September, October, ... August through (9 - 1 + i) % 12 +
        // 1.
        m.range = OwnRange(m.startYear, m.startMonth);
        for (int y = m.range.startYear; y <= m.range.endYear; ++y)
            m.yearItems.push_back(std::to_string(y));
        for (int i = 0; i < 12; ++i)
            m.monthItems.push_back(Month((m.range.startMonth - 1 + i) % 12 + 1));
    }
    // The first items become the shown year and month, and the day list is rebuilt for them.
    m.yearText = m.yearItems.front();
    m.monthText = m.monthItems.front();
    RefillDays(m);
}

// Three-way comparison by year, then month, then day; returns -1, 0 or 1.
int CompareDates(const tcl::ItemDate& a, const tcl::ItemDate& b)
{
    if (a.year != b.year)
        return a.year < b.year ? -1 : 1;
    if (a.month != b.month)
        return a.month < b.month ? -1 : 1;
    if (a.day != b.day)
        return a.day < b.day ? -1 : 1;
    return 0;
}

// The reason file's bytes, or nothing with the reason in quillbook's words.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error)
{
    tcl::FileBytes read = tcl::ReadFileBytes(file);
    // Each read failure becomes a message in quillbook's words; SizeUnknown passes the reader's
    // own reason through.
    switch (read.failure) {
    case tcl::ReadFailure::None:
        return std::move(read.bytes);
    case tcl::ReadFailure::NotAFile:
        error = "It is not a file that can be read.";
        break;
    case tcl::ReadFailure::SizeUnknown:
        error = read.reason;
        break;
    case tcl::ReadFailure::TooLarge:
        error = "It is too large to be a reason file.";
        break;
    case tcl::ReadFailure::CannotOpen:
    case tcl::ReadFailure::CannotRead:
        error = "It could not be read.";
        break;
    }
    return std::nullopt;
}

} // namespace

// ---- Command line
// ------------------------------------------------------------------------------------------

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    // Splits on single blanks outside double quotes; a quote toggles quoting and is dropped. `any`
    // lets a quoted empty text make an empty argument while runs of blanks make none: a "" b gives
    // "a", "" and "b".
    std::vector<std::string> args;
    std::string current;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any)
        args.push_back(current);
    return args;
}

std::string TrimCalendarName(std::string_view name)
{
    std::string out(name);
    // Any ".CDB" in the name (matched case-sensitively) cuts everything from the last dot:
    // "Smith.CDB" gives "Smith", and "A.CDB.x" gives "A.CDB".
    if (out.find(".CDB") != std::string::npos)
        out.erase(out.rfind('.'));
    return out;
}

StartArguments ParseArguments(const std::vector<std::string>& raw)
{
    // One argument holding blanks or quotes is a whole command line that was handed over unsplit.
    std::vector<std::string> args = raw;
    // For example the single argument 2024 March "My Cal" is split into year 2024, month March and
    // name My Cal.
    if (args.size() == 1 && args[0].find_first_of(" \"") != std::string::npos)
        args = SplitCommandLine(args[0]);
    StartArguments a;
    // Arguments go by position: year, month, calendar name, client folder; quotes are removed from
    // each, and a fourth argument that is empty after that keeps the default folder.
    if (args.size() > 0)
        a.year = StripQuotes(args[0]);
    if (args.size() > 1)
        a.month = StripQuotes(args[1]);
    if (args.size() > 2)
        a.calendarName = TrimCalendarName(StripQuotes(args[2]));
    if (args.size() > 3 && !StripQuotes(args[3]).empty())
        a.clientFolder = std::filesystem::path(StripQuotes(args[3]));
    return a;
}

std::optional<std::filesystem::path> ListFileArgument(const std::vector<std::string>& args)
{
    // Only a single argument longer than four characters whose last four match ".tcl" through
    // SameText counts, so ".tcl" alone is refused.
    if (args.size() != 1 || args[0].size() <= 4)
        return std::nullopt;
    if (!tcl::SameText(std::string_view(args[0]).substr(args[0].size() - 4), ".tcl"))
        return std::nullopt;
    return std::filesystem::path(args[0]);
}

// ---- Start window
// ------------------------------------------------------------------------------------------

StartWindowModel MakeStartWindow(const StartArguments& args, int currentYear,
                                 const std::filesystem::path& defaultClientFolder)
{
    StartWindowModel m;
    // Year choices span ten years either side of the current year (2015 to 2035 for 2025); a year
    // given on the command line is shown as given, even outside that list.
    for (int y = currentYear - 10; y <= currentYear + 10; ++y)
        m.yearItems.push_back(std::to_string(y));
    for (int i = 1; i <= 12; ++i)
        m.monthItems.push_back(Month(i));
    m.byCalendar = args.byCalendar();
    // A missing year or month falls back to the current year or January.
    m.yearText = args.year.value_or(std::to_string(currentYear));
    m.monthText = args.month.value_or("January");
    m.calendarName = args.calendarName;
    m.clientFolder = args.clientFolder.value_or(defaultClientFolder);
    return m;
}

void GreetStart(const StartWindowModel& model, Prompter& prompter)
{
    // With byCalendar the period taken from the model's texts is only announced; otherwise the
    // user is asked to enter it.
    if (model.byCalendar)
        prompter.Show(Kind::Information,
                      "Building a  calendar template of reasons for\n\rthe yearly period beginning "
                      "on " +
                          model.monthText + " 1st of " + model.yearText +
                          ".\n\rPlease click the \"OK\" button to continue");
    else
        prompter.Show(Kind::Confirmation,
                      "Please enter the beginning year and beginning month\n\rfor this template "
                      "reason list.  Then click \"OK\".");
}

std::optional<StartChoice> CheckStart(const StartWindowModel& model, Prompter& prompter, StartFocus& focus)
{
    StartChoice c;
    focus = StartFocus::None;
    // The year must parse and lie in 1000..2999; on each failure `focus` names the field the
    // caller should select.
    if (!tcl::ParseNumber(model.yearText, c.year) || c.year < 1000 || c.year > 2999) {
        prompter.Show(Kind::Error,
                      "Invalid year entered.  The year must be a valid\n\rnumber between 1000 and 2999.  "
                      "Please correct and\n\rtry again.");
        focus = StartFocus::Year;
        return std::nullopt;
    }
    // MonthIndex gives 0 for a text that names no month.
    c.month = tcl::MonthIndex(model.monthText);
    if (c.month == 0) {
        prompter.Show(Kind::Error, "Invalid month entered.  Please correct and try again.");
        focus = StartFocus::Month;
        return std::nullopt;
    }
    return c;
}

// ---- List window
// -------------------------------------------------------------------------------------------

void ActivateListWindow(ListWindowModel& m, int startYear, int startMonth, const std::string& calendarName,
                        const std::filesystem::path& clientFolder)
{
    // The whole model is reset first, so no items, flags or folders of an earlier list carry over.
    m = ListWindowModel{};
    m.startYear = startYear;
    m.startMonth = startMonth;
    m.calendarName = calendarName;
    m.clientFolder = clientFolder;
    // Only kGlobalYear with January opens the global list; kGlobalYear with any other month goes
    // through OwnRange like any dated start.
    m.global = startYear == tcl::kGlobalYear && startMonth == 1;
    FillLists(m);
    m.addKind = AddKind::Both;
    // A fresh list has nothing to lose, so CloseQuery closes it without asking.
    m.NothingPending = true;
    const tcl::ListRange& r = m.range;
    m.dateRangeLabel = "(Selected Date Range is from " + Month(r.startMonth) + " 1, " +
                       std::to_string(r.startYear) + "  to  " + Month(r.endMonth) + " " +
                       std::to_string(r.endDay) + ", " + std::to_string(r.endYear) + ")";
    // The caption is the header line: SaveListAs writes it as the file's first line.
    m.caption = tcl::CalendarHeader(r);
    m.saveFolder = m.openFolder = clientFolder;
    m.saveName = calendarName;
}

std::string ReasonChanged(ListWindowModel& model, std::string text, Prompter& prompter)
{
    // The text is cut to kMaxReasonName before the check, so the notices speak of the cut text.
    if (text.size() > kMaxReasonName)
        text.resize(kMaxReasonName);
    // The calendar's pattern names keep the same rule.
    tcl::NameCheck check = tcl::CheckNameText(std::move(text));
    // Every notice is shown, as an error or as information; the checked text becomes the model's
    // reason and is returned for the field to show.
    for (const tcl::NameNotice& notice : check.notices)
        prompter.Show(notice.error ? Kind::Error : Kind::Information, notice.text);
    model.reason = check.text;
    return std::move(check.text);
}

bool MayEnterDateFields(const ListWindowModel& model, Prompter& prompter)
{
    if (!model.reason.empty())
        return true;
    prompter.Show(Kind::Error, "Error!  You must enter a name for a reason.\n\rPlease try again.");
    return false;
}

void RefillDays(ListWindowModel& m)
{
    // The year starts as the range's start year and is read from the shown year text; a month text
    // naming no month gives 31 days.
    int year = m.range.startYear;
    tcl::ParseNumber(m.yearText, year);
    const int month = tcl::MonthIndex(m.monthText);
    const int days = month ? tcl::DaysInMonth(month, year) : 31;
    m.dayItems.clear();
    for (int d = 1; d <= days; ++d)
        m.dayItems.push_back(tcl::TwoDigits(d));
}

bool LeaveYear(ListWindowModel& m, Prompter& prompter)
{
    bool ok = false;
    // A global list accepts any number from kGlobalYear to kLastGlobalYear and rewrites the text
    // through to_string; a dated list accepts only a text matching one of its year items through
    // SameText, replaced by the item's own spelling.
    if (m.global) {
        int year = 0;
        ok = tcl::ParseNumber(m.yearText, year) && year >= tcl::kGlobalYear && year <= tcl::kLastGlobalYear;
        if (ok)
            m.yearText = std::to_string(year);
    } else {
        for (const std::string& item : m.yearItems) {
            if (tcl::SameText(item, m.yearText)) {
                m.yearText = item;
                ok = true;
            }
        }
    }
    if (!ok) {
        prompter.Show(Kind::Error, "Error!  Invalid year entered.\n\rPlease try again.");
        return false;
    }
    RefillDays(m);
    return true;
}

bool LeaveMonth(ListWindowModel& m, Prompter& prompter)
{
    // A month text matching a shown item through SameText is replaced by the item's spelling, and
    // the days are rebuilt for it.
    for (const std::string& item : m.monthItems) {
        if (tcl::SameText(item, m.monthText)) {
            m.monthText = item;
            RefillDays(m);
            return true;
        }
    }
    prompter.Show(Kind::Error, "Error!  Invalid month entered.\n\rPlease try again.");
    return false;
}

ListFocus AddToList(ListWindowModel& m, const std::vector<std::size_t>& selectedDays, Prompter& prompter)
{
    // Checks run in this order: days selected, a reason, a valid year, a valid month; the first
    // failure returns the field to focus.
    if (selectedDays.empty()) {
        prompter.Show(Kind::Error,
                      "Error! You must select one or more days before\n\ryou can add a reason to the "
                      "list.\n\rPlease try again.");
        return ListFocus::Days;
    }
    // An item without a reason could never be told apart or removed again.
    if (!MayEnterDateFields(m, prompter))
        return ListFocus::Reason;
    if (!LeaveYear(m, prompter))
        return ListFocus::Year;
    if (!LeaveMonth(m, prompter))
        return ListFocus::Month;
    // LeaveYear has just replaced the year text with a year item or a to_string text, so stoi
    // reads a plain number.
    const int year = std::stoi(m.yearText);
    const int month = tcl::MonthIndex(m.monthText);
    const tcl::ItemDate first{m.range.startYear, m.range.startMonth, 1};
    const tcl::ItemDate last{m.range.endYear, m.range.endMonth, m.range.endDay};
    std::vector<tcl::ItemDate> days;
    bool outside = false;
    // Row i stands for day i + 1, and rows past the day list are skipped. Each day outside the
    // range gets its own message, and any such day stops the whole add, the valid days included:
    // in a list from September 2024 to August 2025, 1 August 2024 is refused.
    for (std::size_t row : selectedDays) {
        if (row >= m.dayItems.size())
            continue;
        const tcl::ItemDate d{year, month, static_cast<int>(row) + 1};
        if (CompareDates(d, first) < 0 || CompareDates(d, last) > 0) {
            prompter.Show(Kind::Error,
                          "Error!  Day " + Month(month) + " " + tcl::TwoDigits(d.day) + ", " +
                              std::to_string(year) +
                              "\n\ris out of the date range of this custom list.\n\r\n\rPlease correct "
                              "and try again.");
            outside = true;
            continue;
        }
        days.push_back(d);
    }
    if (outside || days.empty())
        return ListFocus::Days;

    // For each day, earlier items of that date are removed before the new lines go in: Both
    // removes every kind, Overnight only overnight items, DayVisit only the others. Then one line
    // is added for each kind chosen, all with the current reason.
    for (const tcl::ItemDate& d : days) {
        // The day's earlier lines of the kinds added are replaced, whatever their reason.
        std::erase_if(m.list, [&](const std::string& line) {
            const auto item = tcl::ReadItem(line);
            if (!item)
                return false;
            const auto date = tcl::DateOf(*item);
            if (!date || CompareDates(*date, d) != 0)
                return false;
            return m.addKind == AddKind::Both ||
                   (item->kind == tcl::ItemKind::Overnight) == (m.addKind == AddKind::Overnight);
        });
        if (m.addKind != AddKind::DayVisit)
            m.list.push_back(tcl::ItemLine(tcl::ItemKind::Overnight, d, m.reason));
        if (m.addKind != AddKind::Overnight)
            m.list.push_back(tcl::ItemLine(tcl::ItemKind::DayVisit, d, m.reason));
    }
    m.ListChanged = true;
    m.NothingPending = false;
    m.SaveAsEnabled = true;
    // The list is sorted again after every add.
    tcl::SortItems(m.list);
    return ListFocus::None;
}

void RemoveSelected(ListWindowModel& m, const std::vector<std::size_t>& selectedRows)
{
    std::vector<std::string> kept;
    bool removed = false;
    // Rows are positions in m.list; a selected row past the end matches nothing. The flags change
    // only when something was removed, but SaveAsEnabled always follows whether items are left.
    for (std::size_t i = 0; i < m.list.size(); ++i) {
        if (std::find(selectedRows.begin(), selectedRows.end(), i) != selectedRows.end())
            removed = true;
        else
            kept.push_back(m.list[i]);
    }
    m.list = std::move(kept);
    if (removed) {
        m.ListChanged = true;
        m.NothingPending = false;
    }
    m.SaveAsEnabled = !m.list.empty();
}

std::string ReasonOfFileName(std::string_view fileName)
{
    // Worked example: "C:\x\12 Dentist!old.rsn" keeps what follows the last slash, drops the
    // leading blanks, digits, backslashes and underscores ("Dentist!old.rsn"), drops the last four
    // characters ("Dentist!old") and cuts at '!' ("Dentist"). A name left empty, as for four
    // characters or fewer, gives "Old Style Reason".
    const std::size_t slash = fileName.find_last_of("\\/");
    std::string name(slash == std::string_view::npos ? fileName : fileName.substr(slash + 1));
    const std::size_t start = name.find_first_not_of(" 0123456789\\_");
    name = start == std::string::npos ? std::string() : name.substr(start);
    name = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    name = name.substr(0, name.find('!'));
    return name.empty() ? "Old Style Reason" : name;
}

namespace {

// The year an older reason file's first month falls in: the list's start year, whichever year "Sel Year"
// shows. A global list has no start year of its own and takes the year shown.
int ConvertedStartYear(const ListWindowModel& m)
{
    int year = m.range.startYear;
    if (m.global)
        tcl::ParseNumber(m.yearText, year);
    return year;
}

} // namespace

std::vector<std::string> ConvertReasonFile(const ListWindowModel& m, std::string_view bytes,
                                           std::string_view fileName)
{
    const std::string reason = ReasonOfFileName(fileName);
    const int startYear = ConvertedStartYear(m);
    // `january` is January's position among the shown months: 4 in a list starting in September,
    // so months at or after it fall in the next year. In a list starting in January it is 0, and
    // every month takes the start year.
    const auto january =
        std::find(m.monthItems.begin(), m.monthItems.end(), "January") - m.monthItems.begin();
    std::vector<std::string> items;
    for (const std::string_view line : tcl::SplitLines(bytes)) {
        // A month name, blanks, and the day number ended by a blank; lines of another shape are left out.
        std::size_t i = line.find_first_not_of(' ');
        if (i == std::string_view::npos)
            continue;
        const std::size_t monthEnd = std::min(line.find(' ', i), line.size());
        const int month = tcl::MonthIndex(line.substr(i, monthEnd - i));
        i = line.find_first_not_of(' ', monthEnd);
        if (month == 0 || i == std::string_view::npos)
            continue;
        const std::string_view dayText = line.substr(i, std::min(line.find(' ', i), line.size()) - i);
        int day = 0;
        // The day must be 1 to 31 and at most two characters long, so "007" is refused.
        if (!tcl::ParseNumber(dayText, day) || day < 1 || day > 31 || dayText.size() > 2)
            continue;
        const auto position =
            std::find(m.monthItems.begin(), m.monthItems.end(), Month(month)) - m.monthItems.begin();
        const int year = startYear + (january > 0 && position >= january ? 1 : 0);
        std::string item =
            "ON " + Month(month) + " " + std::string(dayText) + ",  " + std::to_string(year) + " " + reason;
        // Items longer than kMaxLine are cut, which can shorten the reason.
        if (item.size() > tcl::kMaxLine)
            item.resize(tcl::kMaxLine);
        items.push_back(std::move(item));
    }
    tcl::SortItems(items);
    return items;
}

namespace {

void ShowCannotOpen(const std::filesystem::path& file, const std::string& error, Prompter& prompter)
{
    prompter.Show(Kind::Error, "Error!  Cannot open the file\n\r" + NameText(file) + "\n\r" + error);
}

} // namespace

std::optional<ListFileStart> PrepareListFile(const std::filesystem::path& file, Prompter& prompter)
{
    // The list is read once to decide how to start; an unreadable file shows the error and gives
    // nothing.
    const tcl::ReadResult read = tcl::ReadTemplateListFile(file);
    if (!read.list) {
        ShowCannotOpen(file, read.error, prompter);
        return std::nullopt;
    }
    ListFileStart opened{file, std::nullopt};
    // A global header starts at kGlobalYear, January. Otherwise the header's month and year become
    // the start only when both read and the year lies in kGlobalYear..kLastGlobalYear; without a
    // start, main opens the usual start window and keeps the file for the list window.
    if (tcl::IsGlobalHeader(read.list->header)) {
        opened.start = StartChoice{tcl::kGlobalYear, 1};
        return opened;
    }
    const tcl::HeaderStart named = tcl::HeaderBeginning(read.list->header);
    StartChoice start;
    start.month = tcl::MonthIndex(named.month);
    if (start.month != 0 && tcl::ParseNumber(named.year, start.year) && start.year >= tcl::kGlobalYear &&
        start.year <= tcl::kLastGlobalYear)
        opened.start = start;
    return opened;
}

bool LoadListFile(ListWindowModel& m, const std::filesystem::path& file, Prompter& prompter)
{
    const std::string name = NameText(file.filename());
    std::vector<std::string> lines;
    // The kind of file is chosen by its name: one holding ".tcl" is read as a template list, any
    // other as an older reason file whose lines are converted into items.
    if (IsTclName(name)) {
        const tcl::ReadResult read = tcl::ReadTemplateListFile(file);
        if (!read.list) {
            ShowCannotOpen(file, read.error, prompter);
            return false;
        }
        // Both branches build `lines` as the header followed by the items, so front() becomes the
        // caption and the rest the list.
        lines.push_back(read.list->header);
        lines.insert(lines.end(), read.list->lines.begin(), read.list->lines.end());
        // A list opened from a file proposes its own folder and name when saved.
        m.saveFolder = m.openFolder;
        m.saveName = file.filename().string();
    } else {
        std::string error;
        const auto bytes = ReadWholeFile(file, error);
        if (!bytes) {
            ShowCannotOpen(file, error, prompter);
            return false;
        }
        lines = ConvertReasonFile(m, *bytes, name);
        // The converted header spans the shown months and years: from the first month item and the
        // start year to the last month item and the last year item, with the end day kept from the
        // current range.
        tcl::ListRange r;
        r.startMonth = tcl::MonthIndex(m.monthItems.front());
        r.startYear = ConvertedStartYear(m);
        r.endMonth = tcl::MonthIndex(m.monthItems.back());
        r.endDay = m.range.endDay;
        r.endYear = m.range.endYear;
        tcl::ParseNumber(m.yearItems.back(), r.endYear);
        lines.insert(lines.begin(), tcl::ConvertedHeader(r));
    }
    m.NothingPending = false;
    m.ListChanged = true;
    m.caption = lines.front();
    m.list.assign(lines.begin() + 1, lines.end());
    const bool global = tcl::IsGlobalHeader(m.caption);
    // When the file's header and the window differ in being global, the lists are rebuilt, which
    // also resets the shown year and month to the first items.
    if (global != m.global) {
        m.global = global;
        FillLists(m);
    }
    // A dated list whose header start differs from the window's first month and year gets a
    // warning but is still loaded.
    if (!global) {
        const tcl::HeaderStart start = tcl::HeaderBeginning(m.caption);
        if (!tcl::SameText(start.month, m.monthItems.front()) ||
            !tcl::SameText(start.year, m.yearItems.front()))
            prompter.Show(
                Kind::Warning,
                "Severe Warning!  The date range specified by this .tcl file\n\rdoes not match the date "
                "range of the calendar.  Continuing\n\rto work with this file may cause unpredictable "
                "results.\n\r\n\rThis .tcl file begins on " +
                    start.month + " of " + start.year + "\n\rThe calendar begins on " + m.monthItems.front() +
                    " of " + m.yearItems.front());
    }
    m.SaveAsEnabled = true;
    return true;
}

bool OpenListFile(ListWindowModel& m, Prompter& prompter, FileDialogs& files)
{
    // The question comes only when there are items to lose; any answer but Yes leaves the list as
    // it is.
    if (!m.list.empty() &&
        prompter.Ask(
            Kind::Confirmation,
            "Opening a template file will delete your current list.\n\rAre you sure you want to continue?",
            Yes | No) != Yes)
        return false;
    FileRequest request;
    request.Title = "Open a Template Custom List File";
    request.Folder = m.openFolder;
    request.FileName = m.calendarName;
    request.Filter = "Reason Files(.rsn);Template CustomLists(.tcl)|*.rsn;*.tcl";
    request.MustExist = true;
    const auto file = files.Open(request);
    // A cancelled dialog returns false and leaves the model as it was.
    if (!file)
        return false;
    return LoadListFile(m, *file, prompter);
}

std::string ProposedName(std::string_view baseName, std::string_view firstMonth, std::string_view firstYear)
{
    // The month is put in front when missing (ContainsText), then the year when missing (exact
    // find), so "Smith" with September and 2024 becomes "2024SeptemberSmith".
    std::string name(baseName);
    if (!tcl::ContainsText(name, firstMonth))
        name = std::string(firstMonth) + name;
    if (name.find(firstYear) == std::string::npos)
        name = std::string(firstYear) + name;
    return name;
}

namespace {

// The name without a ".tcl" ending (compared upper-cased).
std::string WithoutListExtension(std::string name)
{
    // Only an ending at the very end is removed: "a.TcL" gives "a", while "a.tcl.txt" stays.
    if (const auto dot = tcl::Upper(name).rfind(".TCL"); dot != std::string::npos && dot + 4 == name.size())
        name.resize(dot);
    return name;
}

} // namespace

SaveOutcome SaveListAs(ListWindowModel& m, Prompter& prompter, FileDialogs& files)
{
    // Loops until the chosen name holds the start month and year, the dialog is cancelled or the
    // write ends; for a name without them, the proposed name is shown and the dialog reopens with
    // it, in the folder chosen.
    for (;;) {
        FileRequest request;
        request.Title = "Save the Template Custom List";
        request.Folder = m.saveFolder;
        // Only a name the check below accepts is proposed.
        request.FileName =
            ProposedName(WithoutListExtension(m.saveName), m.monthItems.front(), m.yearItems.front()) + ".tcl";
        request.Filter = "Template Custom List (.tcl)|*.tcl";
        request.DefaultExtension = "tcl";
        request.ConfirmOverwrite = true;
        const auto file = files.Save(request);
        if (!file)
            return SaveOutcome::Cancelled;
        const std::string base = WithoutListExtension(file->filename().string());
        const std::string proposed = ProposedName(base, m.monthItems.front(), m.yearItems.front());
        if (proposed != base) {
            prompter.Show(
                Kind::Information,
                "Please include the year and the beginning month within your file name.\n\r\n\rFor "
                "example:  " +
                    NameText(proposed) +
                    ".tcl\n\r\n\r(You can avoid this message in the future by including the\n\ryear and "
                    "beginning month within your filename)");
            m.saveFolder = file->parent_path();
            m.saveName = proposed + ".tcl";
            continue;
        }
        // The caption is written as the header and m.list as the lines; a non-empty message means
        // failure and leaves the flags unchanged.
        const std::string error = tcl::WriteTemplateListFile(*file, {m.caption, m.list});
        if (!error.empty()) {
            prompter.Show(Kind::Error,
                          "Error!  Cannot save file! Please try again.\n\r\n\r" + NameText(*file) + "\n\r" +
                              error,
                          Cancel);
            return SaveOutcome::Failed;
        }
        // Later saves propose this folder and name, and the list now counts as saved for
        // CloseQuery and CancelList.
        m.saveFolder = file->parent_path();
        m.saveName = file->filename().string();
        m.ListChanged = false;
        m.NothingPending = true;
        prompter.Show(Kind::Information, "File successfully saved as " + NameText(*file));
        return SaveOutcome::Saved;
    }
}

bool SaveClose(ListWindowModel& m, Prompter& prompter, FileDialogs& files)
{
    // An empty list closes with only a warning. Yes closes only after a successful save; No asks
    // once more before closing unsaved.
    if (m.list.empty()) {
        prompter.Show(Kind::Warning, "Custom Reasons not saved because no\n\rdays have been defined!");
        return true;
    }
    if (prompter.Ask(Kind::Confirmation, "Save Custom List?", Yes | No) == Yes)
        return SaveListAs(m, prompter, files) == SaveOutcome::Saved;
    return prompter.Ask(Kind::Confirmation,
                        "Are you sure you want to close without saving\n\ryour custom list template.",
                        Yes | No) == Yes;
}

bool CancelList(const ListWindowModel& m, Prompter& prompter)
{
    // Closes without asking when the list is empty or unchanged.
    if (m.list.empty() || !m.ListChanged)
        return true;
    return prompter.Ask(Kind::Confirmation,
                        "Are you sure you want to close?\n\rIf you do all changes will be lost!",
                        Yes | Cancel) == Yes;
}

bool CloseQuery(const ListWindowModel& m, Prompter& prompter)
{
    // NothingPending is set on activation and after a save, and cleared by adds, by removals that
    // removed something and by loads. When the user declines, Save/Close is pointed out and the
    // window stays open.
    if (m.NothingPending)
        return true;
    if (prompter.Ask(Kind::Confirmation, "Closing now will cause all changes to be lost!\n\rClose anyway?",
                     Yes | No) == Yes)
        return true;
    prompter.Show(Kind::Information,
                  "Please use the \"Save/Close\" button\n\rto save your changes and close.");
    return false;
}

} // namespace hs::quill
