/*
 * Converts the system's Windows-1252 text for hand-written JSON, implements StderrPrompter, and
 * runs three commands that take their arguments as a plain list of words: new, totals and resave.
 * JsonString turns bytes into a quoted, escaped UTF-8 JSON string, with AppendUtf8 encoding each
 * code point. JsonField and CountersJson build the output from such pieces. Each command reads or
 * starts a calendar with a StderrPrompter, then writes or recounts it and prints one JSON object
 * on standard output. It returns 1 after any failure.
 */
#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "core/main_window_logic.h"
#include "core/prompter.h"

#include <cstdio>
#include <iostream>
#include <map>
#include <optional>

namespace hs::cli {

namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr unsigned kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one, two or three UTF-8 bytes; three bytes cover code points up to 0xFFFF, above every
// value JsonString passes. For example 0xE9 gives 0xC3 (0xC0 | 0xE9 >> 6) and 0xA9 (0x80 | 0xE9 &
// 0x3F).
void AppendUtf8(std::string& out, unsigned cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string JsonField(const char* name, int value)
{
    return std::string("\"") + name + "\": " + std::to_string(value);
}

// The value is Windows-1252 text and goes through JsonString's quoting and conversion; the int
// overload writes its number bare.
std::string JsonField(const char* name, const std::string& value)
{
    return std::string("\"") + name + "\": " + JsonString(value);
}

std::string CountersJson(const TCounters& c)
{
    // The fields print in this fixed order, each joined to the next with ", ".
    const std::string fields[] = {
        JsonField("Days", c.Days),
        JsonField("Overnights", c.Overnights),
        JsonField("DayVisits", c.DayVisits),
        JsonField("CustodialOvernights", c.CustodialOvernights),
        JsonField("CustodialDays", c.CustodialDays),
        JsonField("OvernightsText", c.OvernightsText),
        JsonField("CustodialOvernightsText", c.CustodialOvernightsText),
        JsonField("OvernightsPercent", c.OvernightsPercent),
        JsonField("CustodialOvernightsPercent", c.CustodialOvernightsPercent),
        JsonField("DayVisitsText", c.DayVisitsText),
        JsonField("CustodialDaysText", c.CustodialDaysText),
        JsonField("DayVisitsPercent", c.DayVisitsPercent),
        JsonField("CustodialDaysPercent", c.CustodialDaysPercent),
    };
    std::string out = "{";
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        out += i ? ", " : "";
        out += fields[i];
    }
    return out + "}";
}

// Options "--key value"; false with a message on anything else.
bool ParseOptions(const std::vector<std::string>& args, std::size_t from,
                  std::map<std::string, std::string>& options, const std::vector<std::string>& known)
{
    // A word is known only as "--" followed by a name in known. The word after it is taken as its
    // value whatever it is, and a repeated option keeps its last value. For example {"--out",
    // "a.cdb"} sets options["out"] to "a.cdb".
    for (std::size_t i = from; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool isKnown = false;
        for (const auto& k : known)
            isKnown = isKnown || a == "--" + k;
        // A known option given as the last word has no value and fails like an unknown one.
        if (!isKnown || i + 1 >= args.size()) {
            std::cerr << "Unknown or incomplete option: " << a << "\n";
            return false;
        }
        options[a.substr(2)] = args[++i];
    }
    return true;
}

} // namespace

std::string JsonString(const std::string& bytes)
{
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else if (c >= 0x80 && c < 0xA0) {
                const unsigned cp = kCp1252High[c - 0x80];
                AppendUtf8(out, cp ? cp : '?');
            } else {
                // ASCII and bytes 0xA0 to 0xFF map to the code point of the same number, since
                // Windows-1252 matches Latin-1 there.
                AppendUtf8(out, c);
            }
        }
    }
    return out + "\"";
}

void StderrPrompter::Report(std::string_view text)
{
    std::string shown(text);
    // Each "\n\r" pair becomes one line break on screen, while messages keeps the text unchanged.
    for (std::size_t p; (p = shown.find("\n\r")) != std::string::npos;)
        shown.replace(p, 2, "\n");
    std::cerr << shown << "\n";
    messages.push_back(std::string(text));
}

PromptButton StderrPrompter::Ask(PromptKind, std::string_view text, unsigned buttons)
{
    Report(text);
    // Picks the first offered button in this fixed order, whatever the message kind: for example,
    // Yes and No offered give Yes. With no button set the answer is Ok.
    for (PromptButton b : {BtnOk, BtnYes, BtnAbort, BtnRetry, BtnCancel, BtnNo}) {
        if (buttons & b)
            return b;
    }
    return BtnOk;
}

PromptButton StderrPrompter::AskQuestionBox(std::string_view line1, std::string_view line2)
{
    // The two lines are joined with the system's "\n\r" so that Report shows them as two lines.
    Report(std::string(line1) + "\n\r" + std::string(line2));
    return BtnNo;
}

int RunNew(const std::vector<std::string>& args)
{
    std::map<std::string, std::string> o;
    // A bad option and a missing one both end with the usage line and status 1, not CLI11's 2.
    if (!ParseOptions(args, 0, o, {"client", "year", "month", "out"}) || !o.count("client") ||
        !o.count("year") || !o.count("month") || !o.count("out")) {
        std::cerr << "usage: calendar-cli new --client NAME --year YYYY --month MONTHNAME --out FILE.cdb\n";
        return 1;
    }
    StderrPrompter prompter;
    CalendarState state;
    std::string name = o["client"];
    // The name must pass both the starting check and the leaving check before a calendar is
    // started.
    if (!CheckClientNameOnStart(name, prompter) || !CheckClientNameOnLeave(name, prompter))
        return 1;
    state.ClientName = name;
    // Any result other than Started ends the run, after the system's own message.
    if (StartCalendar(state, o["year"], o["month"], prompter) != StartResult::Started)
        return 1;
    if (!WriteClientFile(state, o["out"], prompter))
        return 1;
    std::cout << "{" << JsonField("client", state.ClientName) << ", " << JsonField("file", o["out"]) << ", "
              << JsonField("days", static_cast<int>(state.DayEntryList.size())) << "}\n";
    return 0;
}

int RunTotals(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::cerr << "usage: calendar-cli totals FILE.cdb\n";
        return 1;
    }
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, args[0], prompter))
        return 1;
    // The totals are recounted after reading, so the three counter sets printed come from that
    // recount.
    state.RecountTotals();
    std::cout << "{\"first_year\": " << CountersJson(state.Counters.FirstYear)
              << ", \"second_year\": " << CountersJson(state.Counters.SecondYear)
              << ", \"both_years\": " << CountersJson(state.Counters.BothYears) << "}\n";
    return 0;
}

int RunResave(const std::vector<std::string>& args)
{
    if (args.size() != 2) {
        std::cerr << "usage: calendar-cli resave IN.cdb OUT.cdb\n";
        return 1;
    }
    StderrPrompter prompter;
    CalendarState state;
    // The write is skipped when the read fails; otherwise the calendar is written out as read,
    // with no change in between.
    if (!ReadClientFile(state, args[0], prompter) || !WriteClientFile(state, args[1], prompter))
        return 1;
    std::cout << "{" << JsonField("client", state.ClientName) << ", " << JsonField("file", args[1]) << ", "
              << JsonField("days", static_cast<int>(state.DayEntryList.size())) << "}\n";
    return 0;
}

} // namespace hs::cli
