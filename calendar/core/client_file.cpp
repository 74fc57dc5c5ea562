#include "client_file.h"

#include "atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

namespace hs {

namespace {

// A genuine client file is well under 1 MB; anything this large is not one and is refused before it is
// read into memory.
constexpr std::uintmax_t kMaxClientFileBytes = 16u * 1024u * 1024u;
// Longer lines are cut. The longest line our writer produces is a day line with two 100-character reasons
// and both time fields (under 300 characters); it must read back whole.
constexpr std::size_t kMaxLine = 512;
constexpr std::string_view kNoNapSuffix = " (No Nap)";

void AppendLine(std::string& out, std::string_view line)
{
    out.append(line);
    out.append("\r\n");
}

void AppendTimes(std::string& out, const std::string& start, const std::string& end)
{
    // start + " - " + end, at most 23 characters in all
    std::size_t room = 23;
    auto put = [&](std::string_view part) {
        const std::size_t n = std::min(room, part.size());
        out.append(part.data(), n);
        room -= n;
    };
    put(start);
    put(" - ");
    put(end);
}

void AppendDayLine(std::string& out, const TDayEntry& e)
{
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof digits, e.Day);
    out.append(digits, r.ptr);
    out += '!';
    out += e.Month;
    out += '!';
    out += e.Weekday;
    out += e.Overnight ? "!True!" : "!False!";
    if (e.Overnight && e.OvernightReason != " ")
        out += e.OvernightReason;
    out += e.DayVisit ? "!True!" : "!False!";
    if (e.DayVisit && e.DayVisitReason != " ")
        out += e.DayVisitReason;
    out += '!';
    if (e.Overnight)
        AppendTimes(out, e.OvernightStart, e.OvernightEnd);
    out += '!';
    if (e.DayVisit)
        AppendTimes(out, e.DayVisitStart, e.DayVisitEnd);
    out += ";\r\n";
}

std::string DisplayPath(const std::filesystem::path& p)
{
    return p.string();
}

// Whole decimal number, optionally signed, nothing else.
template <typename T>
bool ParseNumber(std::string_view text, T& value)
{
    if (text.empty())
        return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    return result.ec == std::errc() && result.ptr == last;
}

std::string_view CutLine(std::string_view line)
{
    return line.substr(0, kMaxLine);
}

// Splits the text into lines at LF, dropping a CR before it.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    std::size_t Position() const { return pos_; }
    void Seek(std::size_t pos) { pos_ = pos; }
    std::string_view Text() const { return text_; }

    bool Next(std::string_view& line)
    {
        if (AtEnd())
            return false;
        std::size_t end = text_.find('\n', pos_);
        std::size_t next = end == std::string_view::npos ? text_.size() : end + 1;
        if (end == std::string_view::npos)
            end = text_.size();
        std::size_t stop = end;
        if (stop > pos_ && text_[stop - 1] == '\r')
            --stop;
        line = text_.substr(pos_, stop - pos_);
        pos_ = next;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view FirstField(std::string_view line)
{
    const std::size_t end = line.find_first_of("!=");
    return end == std::string_view::npos ? line : line.substr(0, end);
}

std::string_view ValueAfterEquals(std::string_view line)
{
    const std::size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

bool Contains(std::string_view line, std::string_view key)
{
    return line.find(key) != std::string_view::npos;
}

// Keys are matched where the writer puts them, at the start of the line, so that text the user typed
// into a value (an author named "NAPTIME=01:00") is never taken for another key.
bool StartsWith(std::string_view line, std::string_view key)
{
    return line.substr(0, key.size()) == key;
}

// The first `n` characters of `text`, all of it when it is shorter.
std::string_view Cut(std::string_view text, std::size_t n)
{
    return {text.data(), std::min(n, text.size())};
}

// Where `c` first occurs in `text`, or nullptr.
const char* Find(std::string_view text, char c)
{
    return text.empty() ? nullptr : static_cast<const char*>(std::memchr(text.data(), c, text.size()));
}

// Sets a day's text field. The fields are short and the entry is new: clearing and appending is cheaper
// than a general assign, and a file has thousands of fields.
void Put(std::string& target, std::string_view text)
{
    target.clear();
    target.append(text.data(), text.size());
}

void ReadReason(std::string_view field, std::string& reason)
{
    field = Cut(field, kMaxReason);
    if (field.empty()) {
        Put(reason, " ");
        return;
    }
    // Older files wrote the no-nap mark as a suffix. A reason that already has the mark in front is of
    // the current form, and its text is left as it is, so that nothing changes again at the next save.
    if (field.ends_with(kNoNapSuffix) && !IsRemark(field) && !HasNoNap(field)) {
        Put(reason, "NN-");
        reason.append(field.data(), field.size() - kNoNapSuffix.size());
        return;
    }
    Put(reason, field);
}

void ReadTimes(std::string_view field, std::string& start, std::string& end)
{
    const char* const blank = Find(field, ' ');
    if (blank == nullptr) {
        Put(start, Cut(field, kMaxTime));
        end.clear();
        return;
    }
    Put(start, Cut({field.data(), static_cast<std::size_t>(blank - field.data())}, kMaxTime));
    const char* const last = field.data() + field.size();
    const char* p = blank;
    while (p < last && (*p == ' ' || *p == '-'))
        ++p;
    Put(end, Cut({p, static_cast<std::size_t>(last - p)}, kMaxTime));
}

bool IsTrue(std::string_view flag)
{
    return flag == "True" || (flag != "False" && SameText(flag, "TRUE"));
}

// The day lines whose reasons were last offered to the two reason boxes while reading: neighbouring days
// mostly repeat a reason, and offering the same text again changes nothing.
struct OfferedReasons
{
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t overnight = kNone;
    std::size_t dayVisit = kNone;
};

// Offers the reason of the last day read to its box.
void OfferReason(ReasonList& list, const DayList& days, std::string TDayEntry::*reason, std::size_t& offered)
{
    const std::size_t last = days.size() - 1;
    const std::string& text = days[last].*reason;
    if (offered != OfferedReasons::kNone && days[offered].*reason == text)
        return;
    if (!list.ContainsExact(text))
        list.AddNoCase(text);
    offered = last;
}

// Reads one day line into a new entry; false when it is not one.
bool ParseDayLine(std::string_view line, CalendarState& s, OfferedReasons& offered)
{
    // A file is at most two years of days; more is not a client file.
    if (s.DayEntryList.size() >= 800)
        return false;
    TDayEntry& e = s.DayEntryList.emplace_back();
    const char* p = line.data();
    const char* const last = p + line.size();
    // The next field, ending at the first `stop` or `alsoStop` (or at the line's end).
    auto field = [&](char stop, char alsoStop) -> std::string_view {
        const std::string_view rest(p, static_cast<std::size_t>(last - p));
        const char* end = Find(rest, stop);
        if (end == nullptr)
            end = last;
        if (alsoStop != stop) {
            if (const char* other = Find({p, static_cast<std::size_t>(end - p)}, alsoStop))
                end = other;
        }
        const std::string_view f(p, static_cast<std::size_t>(end - p));
        p = end < last ? end + 1 : last;
        return f;
    };

    if (!ParseNumber(field('!', '='), e.Day))
        return false;
    Put(e.Month, Cut(field('!', '!'), 10));
    Put(e.Weekday, Cut(field('!', '!'), 10));
    e.Overnight = IsTrue(field('!', '!'));
    ReadReason(field('!', '!'), e.OvernightReason);
    e.DayVisit = IsTrue(field('!', '!'));

    // The day-visit reason ends at "!" in files with times and at ";" in older ones. A reason itself may
    // hold ";" (only "!" is refused by the editors), so a ";" ends it only where no "!" follows.
    const std::string_view rest(p, static_cast<std::size_t>(last - p));
    bool withTimes = false;
    std::string_view dvReason;
    if (const char* bang = Find(rest, '!')) {
        dvReason = std::string_view(p, static_cast<std::size_t>(bang - p));
        p = bang + 1;
        withTimes = true;
    } else {
        const std::size_t semi = rest.rfind(';');
        dvReason = semi == std::string_view::npos ? rest : rest.substr(0, semi);
        p = last;
    }
    ReadReason(dvReason, e.DayVisitReason);

    if (withTimes) {
        e.OvernightStart.clear();
        e.OvernightEnd.clear();
        e.DayVisitStart.clear();
        e.DayVisitEnd.clear();
        const std::string_view onTimes = field('!', ';');
        if (e.Overnight && !onTimes.empty())
            ReadTimes(onTimes, e.OvernightStart, e.OvernightEnd);
        const std::string_view dvTimes = field('!', ';');
        if (e.DayVisit && !dvTimes.empty())
            ReadTimes(dvTimes, e.DayVisitStart, e.DayVisitEnd);
    }

    if (e.Overnight && e.OvernightReason != " ")
        OfferReason(s.OverniteReasons, s.DayEntryList, &TDayEntry::OvernightReason, offered.overnight);
    if (e.DayVisit && e.DayVisitReason != " ")
        OfferReason(s.DayVisitReasons, s.DayEntryList, &TDayEntry::DayVisitReason, offered.dayVisit);

    if (s.DayEntryList.size() == 1) {
        const int month = MonthNumber0(e.Month);
        if (month < 0)
            return false;
        s.StartMonthText = e.Month;
        s.StartMonthIndex = month;
        s.ShownMonthIndex = month;
    }
    return true;
}

// The day lines must be every day of one or two whole years from the start month, in order, with the
// right names. Names are normalised to the month-name table's spelling.
bool DaysFormCalendar(CalendarState& s, std::size_t& firstYearDays)
{
    const int year0 = s.StartYear();
    int year = year0;
    int month = s.StartMonthIndex;
    int day = 1;
    // Weekday of the 1st of the start month: 0 = MONDAY.
    int weekday = WeekdayOfJanuaryFirst(year);
    for (int m = 0; m < month; ++m)
        weekday = (weekday + DaysInMonth(m, year)) % 7;

    firstYearDays = 0;
    for (std::size_t i = 0; i < s.DayEntryList.size(); ++i) {
        TDayEntry& e = s.DayEntryList[i];
        const std::string_view monthName = MonthNames[static_cast<std::size_t>(month)];
        const std::string_view weekdayName = UpperWeekdayNames[static_cast<std::size_t>(weekday)];
        if (e.Day != day)
            return false;
        if (e.Month != monthName) {
            if (!SameText(e.Month, monthName))
                return false;
            e.Month.assign(monthName);
        }
        if (e.Weekday != weekdayName) {
            if (!SameText(e.Weekday, weekdayName))
                return false;
            e.Weekday.assign(weekdayName);
        }
        weekday = (weekday + 1) % 7;
        if (++day > DaysInMonth(month, year)) {
            day = 1;
            if (++month == 12) {
                month = 0;
                ++year;
            }
            if (month == s.StartMonthIndex && firstYearDays == 0)
                firstYearDays = i + 1;
        }
    }
    const bool oneYear = firstYearDays == s.DayEntryList.size();
    const bool twoYears = day == 1 && month == s.StartMonthIndex && year == year0 + 2;
    return firstYearDays > 0 && (oneYear || twoYears);
}

bool ParseAll(CalendarState& s, std::string_view bytes, const std::filesystem::path& fileName)
{
    LineReader reader(bytes);
    std::string_view line;
    s.DayEntryList.reserve(731);

    if (!reader.Next(line))
        return false;
    s.ClientName = std::string(CutLine(line));
    if (!reader.Next(line))
        return false;
    s.StartYearText = std::string(CutLine(line));
    const std::optional<int> startYear = YearNumber(s.StartYearText);
    if (!startYear || *startYear < 1000 || *startYear > 2999)
        return false;

    enum class Phase { Days, Colours, Times, Keys };
    Phase phase = Phase::Days;
    int timesRead = 0;
    std::string* const defaultTimes[4] = {&s.OverNiteStrtTime, &s.OverNiteEndTime, &s.DayVisitStrtTime,
                                          &s.DayVisitEndTime};
    OfferedReasons offered;

    while (true) {
        if (phase == Phase::Days) {
            if (!reader.Next(line))
                break;
            line = CutLine(line);
            if (!line.empty() && line[0] >= '1' && line[0] <= '9') {
                if (!ParseDayLine(line, s, offered))
                    return false;
                continue;
            }
            // Not a day line: search on, across line ends, for the first key of the settings.
            const std::string_view all = reader.Text();
            const std::size_t from = static_cast<std::size_t>(line.data() - all.data());
            const std::size_t key = all.find("BACKGRNDCOL", from);
            if (key == std::string_view::npos)
                break;
            reader.Seek(key);
            reader.Next(line);
            line = CutLine(line);
            phase = Phase::Colours;
        } else {
            if (!reader.Next(line))
                break;
            line = CutLine(line);
        }

        if (phase == Phase::Colours) {
            const std::string_view first = FirstField(line);
            std::uint32_t* colour = nullptr;
            if (first == "BACKGRNDCOL")
                colour = &s.Prefs.BACKGRNDCOL;
            else if (first == "DAYVISITCOL")
                colour = &s.Prefs.DAYVISITCOL;
            else if (first == "OVERNITECOL")
                colour = &s.Prefs.OVERNITECOL;
            if (colour) {
                long long value = 0;
                if (!ParseNumber(Trim(ValueAfterEquals(line)), value))
                    return false;
                *colour = static_cast<std::uint32_t>(value) & 0xFFFFFFu;
                if (first == "OVERNITECOL")
                    phase = Phase::Times;
            } else if (!ParseDayLine(line, s, offered)) {
                return false;
            }
            continue;
        }
        if (phase == Phase::Times) {
            *defaultTimes[timesRead] = std::string(line);
            if (++timesRead == 4)
                phase = Phase::Keys;
            continue;
        }

        // Settings lines: each key at the start of its line.
        const std::string_view value = ValueAfterEquals(line);
        const std::pair<std::string_view, std::string*> durations[] = {
            {"OVERNITEHOURS=", &s.Prefs.OVERNITEHOURS},
            {"SLEEPTIME=", &s.Prefs.SLEEPTIME},
            {"DAYVISITHOURS=", &s.Prefs.DAYVISITHOURS},
            {"NAPTIME=", &s.Prefs.NAPTIME},
        };
        for (const auto& [key, target] : durations) {
            if (StartsWith(line, key))
                *target = CutTo(value, 10);
        }
        if (StartsWith(line, "EXCLUSION="))
            s.Exclusions.emplace_back(value);
        if (StartsWith(line, "HOURLY")) {
            s.HourlyReportStale = false;
            if (Contains(line, "ERRORS")) {
                s.HourlyReportErrors = true;
                s.HourlyReportStale = true;
            } else {
                s.HourlyReportErrors = false;
            }
        }
        const std::pair<std::string_view, long long*> totals[] = {
            {"QTOTOVRNITES=", &s.QTOTOVRNITES},
            {"QTOTDAYVISITS=", &s.QTOTDAYVISITS},
            {"QTOTOVRNITEMINS=", &s.QTOTOVRNITEMINS},
            {"QTOTDAYVISITMINS=", &s.QTOTDAYVISITMINS},
        };
        for (const auto& [key, target] : totals) {
            if (StartsWith(line, key) && !ParseNumber(Trim(value), *target))
                return false;
        }
        if (StartsWith(line, "AUTHOR="))
            s.Prefs.AUTHOR = CutTo(value, 40);
        if (StartsWith(line, "TITLE="))
            s.Prefs.TITLE = CutTo(value, 40);
        if (StartsWith(line, "CUSTODIALNAME="))
            s.Prefs.CUSTODIALNAME = CutTo(value, 50);
        if (StartsWith(line, "NONCUSTODIALNAME="))
            s.Prefs.NONCUSTODIALNAME = CutTo(value, 50);
    }

    if (s.DayEntryList.empty())
        return false;
    std::size_t firstYearDays = 0;
    if (!DaysFormCalendar(s, firstYearDays))
        return false;
    if (s.DayEntryList.size() > 369) {
        s.SecondYearStart = firstYearDays;
    } else {
        // An older one-year file: the second year is added unmarked.
        s.SecondYearStart = s.DayEntryList.size();
        DayList second = BuildTwelveMonths("/" + std::to_string(*startYear + 1), s.StartMonthIndex);
        s.DayEntryList.insert(s.DayEntryList.end(), second.begin(), second.end());
    }
    s.BuildTables();

    // The client name is the file's own name up to its first full stop.
    const std::string full = fileName.string();
    const std::size_t slash = full.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? full : full.substr(slash + 1);
    s.ClientName = name.substr(0, name.find('.'));
    return true;
}

void FinishReasonBox(ReasonList& list, std::string& boxText)
{
    if (list.Empty())
        boxText = " ";
    else if (list.Size() == 1)
        boxText.clear();
    else
        boxText = list.Items()[1];
    list.Insert(" ");
}

// Back to the no-calendar state with the values a read starts from; nothing half-read is kept.
void ResetAfterFailedRead(CalendarState& state)
{
    const Preferences old = state.Prefs;
    state.ClearCalendar();
    state.ResetClientSettings();
    state.Prefs.BACKGRNDCOL = old.BACKGRNDCOL;
    state.Prefs.DAYVISITCOL = old.DAYVISITCOL;
    state.Prefs.OVERNITECOL = old.OVERNITECOL;
}

} // namespace

std::string ClientFileText(const CalendarState& s)
{
    std::string out;
    out.reserve(s.DayEntryList.size() * 64 + 1024);
    AppendLine(out, s.ClientName);
    AppendLine(out, s.StartYearText);
    for (const TDayEntry& e : s.DayEntryList)
        AppendDayLine(out, e);
    AppendLine(out, "BACKGRNDCOL=" + std::to_string(s.Prefs.BACKGRNDCOL));
    AppendLine(out, "DAYVISITCOL=" + std::to_string(s.Prefs.DAYVISITCOL));
    AppendLine(out, "OVERNITECOL=" + std::to_string(s.Prefs.OVERNITECOL));
    AppendLine(out, s.OverNiteStrtTime);
    AppendLine(out, s.OverNiteEndTime);
    AppendLine(out, s.DayVisitStrtTime);
    AppendLine(out, s.DayVisitEndTime);
    AppendLine(out, "OVERNITEHOURS=" + s.Prefs.OVERNITEHOURS);
    AppendLine(out, "SLEEPTIME=" + s.Prefs.SLEEPTIME);
    AppendLine(out, "DAYVISITHOURS=" + s.Prefs.DAYVISITHOURS);
    AppendLine(out, "NAPTIME=" + s.Prefs.NAPTIME);
    AppendLine(out, "HOURLYERRORS");
    AppendLine(out, "QTOTOVRNITES=" + std::to_string(s.QTOTOVRNITES));
    AppendLine(out, "QTOTDAYVISITS=" + std::to_string(s.QTOTDAYVISITS));
    AppendLine(out, "QTOTOVRNITEMINS=" + std::to_string(s.QTOTOVRNITEMINS));
    AppendLine(out, "QTOTDAYVISITMINS=" + std::to_string(s.QTOTDAYVISITMINS));
    if (!s.Prefs.AUTHOR.empty())
        AppendLine(out, "AUTHOR=" + s.Prefs.AUTHOR);
    if (!s.Prefs.TITLE.empty())
        AppendLine(out, "TITLE=" + s.Prefs.TITLE);
    if (!s.Prefs.CUSTODIALNAME.empty())
        AppendLine(out, "CUSTODIALNAME=" + s.Prefs.CUSTODIALNAME);
    if (!s.Prefs.NONCUSTODIALNAME.empty())
        AppendLine(out, "NONCUSTODIALNAME=" + s.Prefs.NONCUSTODIALNAME);
    for (const std::string& exclusion : s.Exclusions)
        AppendLine(out, "EXCLUSION=" + exclusion);
    return out;
}

bool WriteClientFile(CalendarState& state, const std::filesystem::path& fileName, Prompter& prompter)
{
    const WriteResult written = WriteFileAtomically(fileName, ClientFileText(state));
    if (written.ok)
        return true;
    prompter.Ask(PromptKind::Error,
                 "Error!  Could not create file named\n\r" + DisplayPath(fileName) + "\n\r" + written.reason, BtnAbort);
    return false;
}

bool ParseClientFile(CalendarState& state, std::string_view bytes, const std::filesystem::path& fileName)
{
    // Start-of-read values; the colours keep theirs unless the file sets them.
    CalendarState fresh;
    fresh.Prefs.BACKGRNDCOL = state.Prefs.BACKGRNDCOL;
    fresh.Prefs.DAYVISITCOL = state.Prefs.DAYVISITCOL;
    fresh.Prefs.OVERNITECOL = state.Prefs.OVERNITECOL;
    fresh.Prefs.ResetDurations();
    fresh.HourlyReportStale = true;
    fresh.HourlyReportErrors = state.HourlyReportErrors;
    fresh.OvernightListsChosen = state.OvernightListsChosen;
    fresh.FileChanged = state.FileChanged;

    if (!ParseAll(fresh, bytes, fileName)) {
        ResetAfterFailedRead(state);
        return false;
    }

    FinishReasonBox(fresh.OverniteReasons, fresh.OverniteReasonText);
    FinishReasonBox(fresh.DayVisitReasons, fresh.DayVisitReasonText);
    fresh.Prefs.SyncMinutes();
    fresh.ShowingFirstYear = true;
    fresh.ShownMonthNumber = 1;
    fresh.RecountTotals();
    // The snapshots belong to the dialogs, not to the file.
    fresh.UndoSnapshot = std::move(state.UndoSnapshot);
    fresh.CancelSnapshot = std::move(state.CancelSnapshot);
    state = std::move(fresh);
    return true;
}

std::string StoredClientName(std::string_view bytes)
{
    LineReader reader(bytes);
    std::string_view line;
    return reader.Next(line) ? std::string(CutLine(line)) : std::string();
}

bool ReadClientFile(CalendarState& state, const std::filesystem::path& fileName, Prompter& prompter)
{
    // Read without first clearing the buffer: the file fills all of it or the read fails.
    std::unique_ptr<char[]> bytes;
    std::size_t length = 0;
    bool ok = false;
    // The system's reason when the file could not be read at all, so a missing file is told apart
    // from a damaged one.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(fileName, ec);
    if (!ec && size > kMaxClientFileBytes)
        ec = std::make_error_code(std::errc::file_too_large);
    if (!ec) {
        errno = 0;
        if (std::FILE* f = std::fopen(fileName.c_str(), "rb")) {
            length = static_cast<std::size_t>(size);
            bytes = std::make_unique_for_overwrite<char[]>(length);
            const std::size_t got = length == 0 ? 0 : std::fread(bytes.get(), 1, length, f);
            ok = got == length && !std::ferror(f);
            if (!ok)
                ec = std::error_code(errno ? errno : EIO, std::generic_category());
            std::fclose(f);
        } else {
            ec = std::error_code(errno ? errno : EIO, std::generic_category());
        }
    }
    if (ok)
        ok = ParseClientFile(state, std::string_view(bytes.get(), length), fileName);
    if (!ok) {
        ResetAfterFailedRead(state);
        std::string message = "Error reading " + DisplayPath(fileName);
        if (ec)
            message += "\n\r" + ec.message();
        prompter.Ask(PromptKind::Error, message, BtnCancel);
    }
    return ok;
}

} // namespace hs
