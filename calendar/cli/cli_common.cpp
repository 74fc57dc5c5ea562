/*
 * Shared plumbing of the command-line tool: it registers and runs CLI11 subcommands, checks dates
 * and times, converts between Windows-1252 and UTF-8, writes JSON, and reads or writes client
 * files for the commands. A command's run is installed through SetRun; CLI11 calls it during
 * parse, and Run returns the status it left in gStatus unless parsing failed. JSON goes out two
 * ways. PrintJson walks a Json value with Write, while JsonStream appends tokens straight to its
 * buffer, using comma_ to know when a separator is due, and Print writes that buffer.
 * StderrPrompter answers prompts without a user, printing them to stderr and keeping them in
 * messages.
 */
#include "cli_common.h"

#include "core/actual_file.h"
#include "core/client_file.h"
#include "core/day_entry.h"
#include "core/windows1252.h"

#include <charconv>
#include <iostream>

namespace hs::cli {

using namespace std::string_view_literals;

namespace {

// The status the chosen command's run returned; CLI11 calls the run from inside parsing.
int gStatus = 0;

// Printable ASCII without quote or backslash needs no escaping: most keys and texts, written directly since
// batch runs print thousands of them.
bool IsPlainText(std::string_view text)
{
    // Bytes from 0x80 up fail either way: they are negative where char is signed and above 0x7E
    // where it is unsigned.
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\')
            return false;
    }
    return true;
}

void WriteString(std::string& out, const std::string& text)
{
    if (IsPlainText(text)) {
        out += '"';
        out += text;
        out += '"';
    } else {
        // Paths from the command line may be any bytes: they must not stop the output.
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

void Write(std::string& out, const Json& value)
{
    // Separators are written as ", " and ": ", which dump's compact form would leave out.
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += first ? "" : ", ";
            first = false;
            WriteString(out, key);
            out += ": ";
            Write(out, item);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            out += first ? "" : ", ";
            first = false;
            Write(out, item);
        }
        out += ']';
        break;
    }
    case Json::value_t::string:
        WriteString(out, value.get_ref<const std::string&>());
        break;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
        // Room for the longest 64-bit value: 20 digits of the largest unsigned, or a sign and 19
        // digits of the smallest signed.
        char digits[24];
        const auto end = value.is_number_unsigned()
                             ? std::to_chars(digits, digits + sizeof digits, value.get<std::uint64_t>()).ptr
                             : std::to_chars(digits, digits + sizeof digits, value.get<std::int64_t>()).ptr;
        out.append(digits, end);
        break;
    }
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    // Floating-point numbers and null fall back to dump.
    default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

void PrepareApp(CLI::App& app)
{
    // HS_VERSION is a string literal, joined to " " at compile time.
    app.set_version_flag("--version", std::string(app.get_name()) + " " HS_VERSION);
    app.require_subcommand(1);
    app.failure_message(CLI::FailureMessage::simple);
}

void AddCommands(CLI::App& app, std::span<const CommandEntry> commands, int argc, char** argv)
{
    // When the first word names a command, only that command's add function runs, so the others
    // are never built.
    if (argc > 1) {
        const std::string_view word = argv[1];
        for (const CommandEntry& c : commands) {
            if (word == c.name) {
                c.add(app);
                return;
            }
        }
    }
    void (*previous)(CLI::App&) = nullptr;
    // Otherwise each add function runs once for a run of consecutive entries sharing it: entries
    // a:f, b:f, c:g call f once and then g.
    for (const CommandEntry& c : commands) {
        if (c.add != previous)
            c.add(app);
        previous = c.add;
    }
}

void SetRun(CLI::App& command, std::function<int()> run)
{
    // CLI11 calls this callback from inside parse, so the status is kept in gStatus until Run
    // returns it.
    command.callback([run = std::move(run)] { gStatus = run(); });
}

int Run(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 only says that a command is required when the word given is none of ours.
        const std::vector<std::string> rest = app.remaining();
        // A nonzero code, no chosen subcommand and a leftover first word that is not an option:
        // "tool frobnicate" prints "Unknown command: frobnicate" and gives 2.
        if (e.get_exit_code() != 0 && app.get_subcommands().empty() && !rest.empty() &&
            rest.front().rfind('-', 0) != 0) {
            std::cerr << "Unknown command: " << rest.front()
                      << "\nRun with --help for the list of commands.\n";
            return 2;
        }
        // A missing option hides an unknown one in CLI11's report: name both.
        const std::vector<std::string> extra = app.remaining(true);
        if (e.get_name() == "RequiredError" && !extra.empty())
            std::cerr << "The following arguments were not expected: " << CLI::detail::join(extra, " ")
                      << "\n";
        // app.exit prints CLI11's message; --help and --version give 0, every other parse error
        // gives 2.
        return app.exit(e) == 0 ? 0 : 2;
    }
    // Zero when no command's run was called.
    return gStatus;
}

CLI::IsMember Choice(std::vector<std::string> values)
{
    return CLI::IsMember(std::move(values), CLI::ignore_case);
}

// An empty string accepts the value. Only the shape and the month are checked: 2024-13-01 is
// refused and 2024-02-01 accepted.
const CLI::Validator IsoDateText(
    [](std::string& text) -> std::string {
        int month = 0;
        const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' && IsDigit(text[0]) &&
                            IsDigit(text[1]) && IsDigit(text[2]) && IsDigit(text[3]) && IsDigit(text[5]) &&
                            IsDigit(text[6]) && IsDigit(text[8]) && IsDigit(text[9]);
        if (shaped)
            std::from_chars(text.data() + 5, text.data() + 7, month);
        return shaped && month >= 1 && month <= 12 ? std::string() : "Dates are written YYYY-MM-DD: " + text;
    },
    "YYYY-MM-DD", "date");

// Seven characters such as 09:30AM: an hour up to 12 and a first minute digit up to 5, so 12:59PM
// passes while 13:00PM and 09:60AM fail.
const CLI::Validator TimeText(
    [](std::string& t) -> std::string {
        bool ok = t == kNoTime;
        if (!ok && t.size() == 7 && t[2] == ':' && (t.substr(5) == "AM" || t.substr(5) == "PM") &&
            IsDigit(t[0]) && IsDigit(t[1]) && IsDigit(t[3]) && IsDigit(t[4]))
            ok = (t[0] - '0') * 10 + (t[1] - '0') <= 12 && t[3] <= '5';
        return ok ? std::string() : "Times are written hh:mmAM, hh:mmPM or <None>: " + t;
    },
    "hh:mmAM|hh:mmPM|<None>", "time");

Json Text(std::string_view cp1252)
{
    return Json(Windows1252ToUtf8(cp1252));
}

// Each UTF-8 code point becomes its Windows-1252 byte, or '?' when it has none; é (U+00E9) becomes
// byte 0xE9. One invalid sequence anywhere returns the whole text unchanged.
std::string FromCommandLine(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> cp = NextUtf8(text, i);
        if (!cp)
            return std::string(text); // not UTF-8: taken as Windows-1252 already
        out += static_cast<char>(Windows1252Byte(*cp).value_or('?'));
    }
    return out;
}

void PrintJson(const Json& value)
{
    std::string out;
    // Built in one string and written with one call.
    Write(out, value);
    out += '\n';
    std::cout << out;
}

void JsonStream::Separate()
{
    // comma_ is true once a value at the current level is written. Open( '{' ), Key("a"), Int(1),
    // Key("b"), Int(2), Close('}') gives {"a": 1, "b": 2}.
    if (comma_)
        out_.append(", "sv);
    comma_ = true;
}

JsonStream& JsonStream::Open(char bracket)
{
    Separate();
    out_ += bracket;
    comma_ = false;
    return *this;
}

JsonStream& JsonStream::Close(char bracket)
{
    // No separator is put before a closing bracket, and the next sibling gets one.
    out_ += bracket;
    comma_ = true;
    return *this;
}

JsonStream& JsonStream::Key(std::string_view key)
{
    Separate();
    // The key is written as given, so it must need no escaping.
    out_ += '"';
    out_ += key;
    out_.append("\": "sv);
    comma_ = false;
    return *this;
}

JsonStream& JsonStream::Int(long long value)
{
    Separate();
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out_.append(digits, static_cast<std::size_t>(end - digits));
    return *this;
}

JsonStream& JsonStream::Bool(bool value)
{
    Separate();
    out_.append(value ? "true"sv : "false"sv);
    return *this;
}

JsonStream& JsonStream::Text(std::string_view cp1252)
{
    Separate();
    // Plain text reads the same in both code pages.
    if (IsPlainText(cp1252)) {
        out_ += '"';
        out_ += cp1252;
        out_ += '"';
    } else {
        WriteString(out_, Windows1252ToUtf8(cp1252));
    }
    return *this;
}

JsonStream& JsonStream::Value(const Json& value)
{
    Separate();
    Write(out_, value);
    return *this;
}

void JsonStream::Print()
{
    out_ += '\n';
    std::cout << out_;
}

void StderrPrompter::Report(std::string_view text)
{
    std::string shown(text);
    // Message texts use "\n\r" as a line break, which the terminal gets as "\n"; messages keeps
    // the text unchanged.
    for (std::size_t p; (p = shown.find("\n\r")) != std::string::npos;)
        shown.replace(p, 2, "\n");
    std::cerr << shown << "\n";
    messages.push_back(std::string(text));
}

PromptButton StderrPrompter::Ask(PromptKind, std::string_view text, unsigned buttons)
{
    Report(text);
    // The first button offered in this fixed order answers: Yes|No gives Yes, and no buttons gives
    // Ok.
    for (PromptButton b : {BtnOk, BtnYes, BtnAbort, BtnRetry, BtnCancel, BtnNo}) {
        if (buttons & b)
            return b;
    }
    return BtnOk;
}

PromptButton StderrPrompter::AskQuestionBox(std::string_view line1, std::string_view line2)
{
    // The question box is always answered No.
    Report(std::string(line1) + "\n\r" + std::string(line2));
    return BtnNo;
}

void SetRangeSide(RangeCombo& month, RangeCombo& day, RangeCombo& year, const std::string& iso)
{
    // The text must already have passed IsoDateText. "2024-03-15" gives MonthNames[2], year 2024
    // and day 15.
    int y = 0, m = 0, d = 0;
    std::from_chars(iso.data(), iso.data() + 4, y);
    std::from_chars(iso.data() + 5, iso.data() + 7, m);
    std::from_chars(iso.data() + 8, iso.data() + 10, d);
    month.text = MonthNames[static_cast<std::size_t>(m - 1)];
    year.text = std::to_string(y);
    RangeSideChanged(month, day, year);
    // The day is set only after RangeSideChanged has reacted to the new month and year.
    day.text = std::to_string(d);
}

bool WriteWorkedCalendar(CalendarState& state, const std::string& out, Prompter& prompter)
{
    // A calendar with counted changes is marked as changed, with its hourly report stale, before
    // it is written.
    if (state.ChangeCount > 0) {
        state.HourlyReportStale = true;
        state.FileChanged = true;
    }
    return WriteClientFile(state, out, prompter);
}

bool ReadWithActual(CalendarState& state, const std::string& file, Prompter& prompter)
{
    if (!ReadClientFile(state, file, prompter))
        return false;
    ActualParse read = ReadActualSideFile(file);
    // The client file is already in state when a bad side file fails the read.
    if (!read.Record) {
        prompter.Show(PromptKind::Error, ActualSideErrorText(file, read.Error));
        return false;
    }
    state.Actual = std::move(*read.Record);
    return true;
}

bool ReadCounted(CalendarState& state, const std::string& file, bool actual, Prompter& prompter)
{
    if (!actual)
        return ReadClientFile(state, file, prompter);
    if (!ReadWithActual(state, file, prompter))
        return false;
    // With actual set, the state read is replaced by ActualStateOf.
    state = ActualStateOf(state);
    return true;
}

CareTimePeriod CarePeriodOf(const std::string& name)
{
    if (name == "first")
        return CareTimePeriod::FirstYear;
    if (name == "second")
        return CareTimePeriod::SecondYear;
    // Any other name, "both" included, gives both years.
    return CareTimePeriod::BothYears;
}

bool ReadWithHourlyRun(CalendarState& state, HourlyDistribution& d, const std::string& file,
                       Prompter& prompter)
{
    if (!ReadClientFile(state, file, prompter))
        return false;
    d.RunScreen();
    state.HourlyReportErrors = d.FoundProblems();
    state.HourlyReportStale = false;
    // The totals are recounted before the both-years overnights and day visits are copied, so the
    // copies match the screen just run.
    state.RecountTotals();
    state.QTOTOVRNITES = state.Counters.BothYears.Overnights;
    state.QTOTDAYVISITS = state.Counters.BothYears.DayVisits;
    return true;
}

} // namespace hs::cli
