/*
 * Turns the calendar state into iCalendar text and saves it through a save dialog. CalendarEvents
 * walks the day list twice: first it merges counted overnights into stays, then it makes one event
 * per counted day visit, and finally it stable-sorts everything by start date. CalendarIcs wraps
 * each event in VEVENT lines that share one DTSTAMP, and every line passes through IcsFoldLine.
 * ExportCalendarIcs checks that there is a calendar and at least one event, asks for a file,
 * remembers the folder and name, and writes the text.
 */
#include "ics_export.h"

#include "core/file_commands.h"
#include "core/windows1252.h"
#include "export_file.h"

#include <cstdint>
#include <algorithm>
#include <cstdio>

namespace hs {

namespace {

using namespace std::chrono;


// The value is taken modulo 100, so at most two digits fit the buffer: 7 gives "07" and 123 gives
// "23".
std::string Two(unsigned v)
{
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02u", v % 100);
    return buf;
}

// Basic date form with no separators: year 2024, month 3, day 5 gives "20240305".
std::string DateText(year_month_day d)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(d.year()),
                  static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return buf;
}

// Minutes after midnight are split into hours and minutes, and seconds are always "00": 870 gives
// "T143000". There is no trailing "Z", so the time stays floating local time.
std::string DateTimeText(year_month_day d, int minutes)
{
    return DateText(d) + "T" + Two(static_cast<unsigned>(minutes / 60)) +
           Two(static_cast<unsigned>(minutes % 60)) + "00";
}

// Going through sys_days makes month and year roll over, so the last day of December becomes the
// first of January.
year_month_day NextDay(year_month_day d)
{
    return year_month_day{sys_days{d} + days{1}};
}

// MonthNumber0 is zero-based, hence the +1; the year comes from YearOf(i) for each entry, not from
// a single calendar year.
year_month_day DateOf(const CalendarState& s, std::size_t i)
{
    const TDayEntry& e = s.DayEntryList[i];
    return year{s.YearOf(i)} / month{static_cast<unsigned>(MonthNumber0(e.Month) + 1)} /
           day{static_cast<unsigned>(e.Day)};
}

// A text counts as a time only when it is not a no-time text and contains an 'M'.
bool IsTime(std::string_view t)
{
    return !IsNoTime(t) && t.find('M') != std::string_view::npos;
}

// FNV-1a: the same client always gives the same UIDs.
std::uint64_t Fnv1a(std::string_view text)
{
    std::uint64_t h = 1469598103934665603ull;
    // Each byte is XORed in and then multiplied; unsigned arithmetic wraps modulo 2^64, so long
    // names cannot overflow.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// With the non-custodial name "Sam" and an empty reason, this gives "Overnight stay with Sam". A
// blank name falls back to "Non-Custodial", and the finished text is converted from Windows-1252
// to UTF-8.
std::string Summary(const CalendarState& s, bool overnight, std::string_view reason)
{
    std::string text = overnight ? "Overnight stay with " : "Day visit with ";
    text += Trim(s.Prefs.NONCUSTODIALNAME).empty() ? std::string("Non-Custodial")
                                                   : Trim(s.Prefs.NONCUSTODIALNAME);
    const bool noNap = HasNoNap(reason);
    // A no-nap reason drops its first three characters before trimming; the marker is then written
    // out as " (no nap)" at the end.
    const std::string rest = Trim(noNap ? reason.substr(3) : reason);
    if (!rest.empty())
        text += ": " + rest;
    if (noNap)
        text += " (no nap)";
    return Windows1252ToUtf8(text);
}

// The client name is trimmed and upper-cased before hashing, so differences in case or surrounding
// spaces give the same 16 hex digits. The kind prefix keeps a stay and a day visit that start on
// the same date apart.
std::string Uid(const CalendarState& s, bool overnight, year_month_day start)
{
    char hash[20];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(Fnv1a(UpperCase(Trim(s.ClientName)))));
    return std::string(overnight ? "overnight-" : "dayvisit-") + DateText(start) + "-" + hash +
           "@hearthstead";
}

// Every line is folded and CR LF terminated, never appended raw.
void Line(std::string& out, std::string_view line)
{
    out += IcsFoldLine(line);
}

} // namespace


std::string IcsEscapeText(std::string_view utf8)
{
    std::string out;
    // Works byte by byte. Bytes of 0x80 and above pass through unchanged, so multi-byte UTF-8
    // sequences survive, while lone CR and LF both become the two characters backslash-n.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ';':
            out += "\\;";
            break;
        case ',':
            out += "\\,";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                break; // CR LF is one line break
            out += "\\n";
            break;
        default:
            // Other control characters are not allowed in a TEXT value.
            out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
        }
    }
    return out;
}

// A 160-byte ASCII line becomes pieces of 75, then a blank plus 74, then a blank plus 11; each
// piece ends in CR LF.
std::string IcsFoldLine(std::string_view line)
{
    constexpr std::size_t kMax = 75;
    std::string out;
    std::size_t limit = kMax; // the first line holds 75 octets, the following ones a blank and 74
    while (line.size() > limit) {
        std::size_t cut = limit;
        // Never between the bytes of one UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        // The blank that starts each continuation line counts toward the 75 octets.
        limit = kMax - 1;
    }
    out.append(line);
    out += "\r\n";
    return out;
}

std::vector<IcsEvent> CalendarEvents(const CalendarState& s)
{
    std::vector<IcsEvent> events;
    const DayList& list = s.DayEntryList;
    // An entry counts only when the flag is set and the reason passes IsCountedReason.
    auto counted = [&](std::size_t i, bool overnight) {
        const TDayEntry& d = list[i];
        return overnight ? d.Overnight && IsCountedReason(d.OvernightReason)
                         : d.DayVisit && IsCountedReason(d.DayVisitReason);
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!counted(i, true))
            continue;
        std::size_t last = i;
        // Nights 1, 2 and 3 with no drop-off or pickup between them become one stay from day 1 to
        // day 4. A drop-off time on a night, or a pickup time on the next night, starts a new
        // stay.
        while (last + 1 < list.size() && counted(last + 1, true) && !IsTime(list[last].OvernightEnd) &&
               !IsTime(list[last + 1].OvernightStart))
            ++last;
        IcsEvent e;
        e.Overnight = true;
        e.Start = DateOf(s, i);
        e.End = NextDay(DateOf(s, last));
        e.Summary = Summary(s, true, list[i].OvernightReason);
        e.Uid = Uid(s, true, e.Start);
        // Pickup 18:00 on the 5th with drop-off 09:00 after the night of the 7th gives DTSTART on
        // the 5th at 18:00 and DTEND on the 8th at 09:00.
        if (IsTime(list[i].OvernightStart) && IsTime(list[last].OvernightEnd)) {
            e.AllDay = false;
            e.StartMinutes = TimeTextToMinutes(list[i].OvernightStart);
            e.EndMinutes = TimeTextToMinutes(list[last].OvernightEnd);
        }
        events.push_back(std::move(e));
        // Skipping the joined nights puts each night in only one stay, so no two stays start on
        // the same date.
        i = last;
    }
    // Day visits are collected independently, so one date can yield both an overnight and a day
    // visit event.
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!counted(i, false))
            continue;
        const TDayEntry& d = list[i];
        IcsEvent e;
        e.Overnight = false;
        e.Start = DateOf(s, i);
        e.End = NextDay(e.Start);
        e.Summary = Summary(s, false, d.DayVisitReason);
        e.Uid = Uid(s, false, e.Start);
        if (IsTime(d.DayVisitStart) && IsTime(d.DayVisitEnd)) {
            const int from = TimeTextToMinutes(d.DayVisitStart);
            const int to = TimeTextToMinutes(d.DayVisitEnd);
            // A drop-off at midnight ends the day; any other end before the start is contradictory and the
            // visit is shown as all-day rather than as an event that ends before it begins.
            if (to > from || to == 0) {
                e.AllDay = false;
                e.StartMinutes = from;
                e.EndMinutes = to;
                // A visit from 09:00 to 17:00 gives minutes 540 and 1020 on the same date, while
                // an end of 0 moves the end date to the next day.
                e.End = to == 0 ? NextDay(e.Start) : e.Start;
            }
        }
        events.push_back(std::move(e));
    }
    // Calendar order, overnights before day visits on the same day.
    std::stable_sort(events.begin(), events.end(), [](const IcsEvent& a, const IcsEvent& b) {
        return sys_days{a.Start} < sys_days{b.Start};
    });
    return events;
}

std::string CalendarIcs(const CalendarState& s, sys_seconds stamp)
{
    // The stamp is split into its UTC date and time of day: 13:05:09 gives "T130509Z", and the
    // same DTSTAMP goes into every event.
    const year_month_day today{floor<days>(stamp)};
    const hh_mm_ss<seconds> time{stamp - floor<days>(stamp)};
    const std::string dtstamp = DateText(today) + "T" + Two(static_cast<unsigned>(time.hours().count())) +
                                Two(static_cast<unsigned>(time.minutes().count())) +
                                Two(static_cast<unsigned>(time.seconds().count())) + "Z";
    std::string out;
    Line(out, "BEGIN:VCALENDAR");
    Line(out, "VERSION:2.0");
    Line(out, "PRODID:-//Hearthstead//Calendar 1.0//EN");
    Line(out, "CALSCALE:GREGORIAN");
    for (const IcsEvent& e : CalendarEvents(s)) {
        Line(out, "BEGIN:VEVENT");
        Line(out, "UID:" + e.Uid);
        Line(out, "DTSTAMP:" + dtstamp);
        // All-day events use DATE values with an exclusive end; timed events use floating
        // date-times.
        if (e.AllDay) {
            Line(out, "DTSTART;VALUE=DATE:" + DateText(e.Start));
            Line(out, "DTEND;VALUE=DATE:" + DateText(e.End));
        } else {
            Line(out, "DTSTART:" + DateTimeText(e.Start, e.StartMinutes));
            Line(out, "DTEND:" + DateTimeText(e.End, e.EndMinutes));
        }
        // Only the summary is escaped, since the UID and dates contain only letters, digits, '-'
        // and '@'.
        Line(out, "SUMMARY:" + IcsEscapeText(e.Summary));
        Line(out, "END:VEVENT");
    }
    Line(out, "END:VCALENDAR");
    return out;
}

IcsSaveResult ExportCalendarIcs(AppContext& ctx, FileChooser& chooser, sys_seconds stamp)
{
    if (!ctx.state.HasCalendar()) {
        ctx.prompter.Show(PromptKind::Error, kIcsNoCalendar);
        return IcsSaveResult::NothingToExport;
    }
    const std::string text = CalendarIcs(ctx.state, stamp);
    // An existing calendar with no counted entries gets an information message instead of an empty
    // file.
    if (text.find("BEGIN:VEVENT") == std::string::npos) {
        ctx.prompter.Show(PromptKind::Information, kIcsNothingMarked);
        return IcsSaveResult::NothingToExport;
    }
    FileChoice file;
    file.Title = std::string(kIcsSaveTitle);
    file.Filter = std::string(kIcsFilter);
    file.DefaultExtension = "ics";
    file.ConfirmOverwrite = true;
    file.Folder = ctx.ClientFolder;
    file.FileName = ctx.SaveNames.Propose("ics", ctx.state.ClientName, ctx.state.ClientName);
    const std::optional<std::filesystem::path> chosen = chooser.ChooseSaveFile(file);
    if (!chosen)
        return IcsSaveResult::Cancelled;
    // Folder and name are remembered as soon as a file is chosen, before writing, so they are kept
    // even if the write fails.
    RememberClientFolder(ctx, *chosen);
    ctx.SaveNames.Remember("ics", ctx.state.ClientName, chosen->filename().string());
    // A returned error means the write failed, and its text goes into the message.
    if (const auto error = WriteExportFile(*chosen, text)) {
        ctx.prompter.Show(PromptKind::Error, ExportWriteFailedText(*chosen, *error));
        return IcsSaveResult::WriteFailed;
    }
    return IcsSaveResult::Written;
}

} // namespace hs
