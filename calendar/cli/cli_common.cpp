#include "cli_common.h"

#include "core/day_entry.h"

#include <charconv>
#include <iostream>

namespace hs::cli {

namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr unsigned kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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

// The status the chosen command's run returned; CLI11 calls the run from inside parsing.
int gStatus = 0;

void Write(std::string& out, const Json& value)
{
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += first ? "" : ", ";
            first = false;
            out += Json(key).dump();
            out += ": ";
            Write(out, item);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            out += first ? "" : ", ";
            first = false;
            Write(out, item);
        }
        out += ']';
    } else {
        // Paths from the command line may be any bytes: they must not stop the output.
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
    app.set_version_flag("--version", std::string(app.get_name()) + " " HS_VERSION);
    app.require_subcommand(1);
    app.failure_message(CLI::FailureMessage::simple);
}

void SetRun(CLI::App& command, std::function<int()> run)
{
    command.callback([run = std::move(run)] { gStatus = run(); });
}

int Run(CLI::App& app, int argc, char** argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 only says that a command is required when the word given is none of ours.
        const std::vector<std::string> rest = app.remaining();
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
        return app.exit(e) == 0 ? 0 : 2;
    }
    return gStatus;
}

CLI::IsMember Choice(std::vector<std::string> values)
{
    return CLI::IsMember(std::move(values), CLI::ignore_case);
}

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
    std::string out;
    out.reserve(cp1252.size());
    for (const char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xA0) {
            const unsigned cp = kCp1252High[c - 0x80];
            AppendUtf8(out, cp ? cp : '?');
        } else {
            AppendUtf8(out, c);
        }
    }
    return Json(std::move(out));
}

std::string FromCommandLine(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int extra = c < 0x80             ? 0
                          : (c & 0xE0) == 0xC0 ? 1
                          : (c & 0xF0) == 0xE0 ? 2
                          : (c & 0xF8) == 0xF0 ? 3
                                               : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()))
            return std::string(text);
        unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return std::string(text);
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (unsigned b = 0; b < 32; ++b) {
            if (kCp1252High[b] != 0 && kCp1252High[b] == cp)
                mapped = static_cast<char>(0x80 + b);
        }
        out += mapped;
    }
    return out;
}

void PrintJson(const Json& value)
{
    std::string out;
    Write(out, value);
    out += '\n';
    std::cout << out;
}

void StderrPrompter::Report(std::string_view text)
{
    std::string shown(text);
    for (std::size_t p; (p = shown.find("\n\r")) != std::string::npos;)
        shown.replace(p, 2, "\n");
    std::cerr << shown << "\n";
    messages.push_back(std::string(text));
}

PromptButton StderrPrompter::Ask(PromptKind, std::string_view text, unsigned buttons)
{
    Report(text);
    for (PromptButton b : {BtnOk, BtnYes, BtnAbort, BtnRetry, BtnCancel, BtnNo}) {
        if (buttons & b)
            return b;
    }
    return BtnOk;
}

PromptButton StderrPrompter::AskQuestionBox(std::string_view line1, std::string_view line2)
{
    Report(std::string(line1) + "\n\r" + std::string(line2));
    return BtnNo;
}

void SetRangeSide(RangeCombo& month, RangeCombo& day, RangeCombo& year, const std::string& iso)
{
    int y = 0, m = 0, d = 0;
    std::from_chars(iso.data(), iso.data() + 4, y);
    std::from_chars(iso.data() + 5, iso.data() + 7, m);
    std::from_chars(iso.data() + 8, iso.data() + 10, d);
    month.text = MonthNames[static_cast<std::size_t>(m - 1)];
    year.text = std::to_string(y);
    RangeSideChanged(month, day, year);
    day.text = std::to_string(d);
}

} // namespace hs::cli
