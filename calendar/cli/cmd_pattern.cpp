#include "cli_common.h"

#include "core/calendar_state.h"
#include "core/client_file.h"
#include "patterns/mark_engine.h"
#include "patterns/monthly_patterns.h"

#include <charconv>
#include <iostream>
#include <map>
#include <optional>

namespace hs::cli {

namespace {

// Answers every overwrite question the same way and keeps the information boxes for the JSON output;
// errors still go to standard error.
class PatternPrompter final : public StderrPrompter
{
public:
    explicit PatternPrompter(PromptButton answer) : answer_(answer) {}

    PromptButton Ask(PromptKind kind, std::string_view text, unsigned buttons) override
    {
        if (kind == PromptKind::Information) {
            information.emplace_back(text);
            return BtnOk;
        }
        return StderrPrompter::Ask(kind, text, buttons);
    }
    PromptButton AskQuestionBox(std::string_view, std::string_view) override
    {
        ++questions;
        return answer_;
    }

    std::vector<std::string> information;
    int questions = 0;

private:
    PromptButton answer_;
};

int Usage(const std::string& problem = {})
{
    if (!problem.empty())
        std::cerr << problem << "\n";
    std::cerr << "usage: calendar-cli pattern FILE.cdb --out OUT.cdb --kind overnight|dayvisit\n"
                 "         --type odd|even|all|first|second|third|fourth|fifth|last --weekdays Monday,Friday,...\n"
                 "         [--full-week-begins WEEKDAY] --from YYYY-MM-DD --to YYYY-MM-DD [--reason TEXT]\n"
                 "         [--pickup TIME] [--dropoff TIME] [--no-nap] [--remove] [--answer yes|no|all|cancel]\n";
    return 1;
}

// Command-line text is UTF-8; the calendar's texts are Windows-1252. Text that is not UTF-8 is taken as it is.
std::string Utf8ToCp1252(const std::string& text)
{
    static constexpr unsigned high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size()))
            return text;
        unsigned cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80)
                return text;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char mapped = '?';
        for (unsigned b = 0; b < 32; ++b) {
            if (high[b] != 0 && high[b] == cp)
                mapped = static_cast<char>(0x80 + b);
        }
        out += mapped;
    }
    return out;
}

bool IsTimeText(const std::string& t)
{
    if (t == kNoTime)
        return true;
    if (t.size() != 7 || t[2] != ':' || (t.substr(5) != "AM" && t.substr(5) != "PM"))
        return false;
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (t[i] < '0' || t[i] > '9')
            return false;
    }
    return (t[0] - '0') * 10 + (t[1] - '0') <= 12 && t[3] <= '5';
}

struct IsoDate
{
    int year = 0, month = 0, day = 0;
};

std::optional<IsoDate> ParseIsoDate(const std::string& text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    IsoDate d;
    auto number = [&](std::size_t from, std::size_t len, int& value) {
        const char* b = text.data() + from;
        const auto r = std::from_chars(b, b + len, value);
        return r.ec == std::errc() && r.ptr == b + len;
    };
    if (!number(0, 4, d.year) || !number(5, 2, d.month) || !number(8, 2, d.day) || d.month < 1 || d.month > 12)
        return std::nullopt;
    return d;
}

// Puts a date into one side of the range as the user would: month and year first, then the day.
void SetRangeSide(RangeCombo& month, RangeCombo& day, RangeCombo& year, const IsoDate& date)
{
    month.text = MonthNames[static_cast<std::size_t>(date.month - 1)];
    year.text = std::to_string(date.year);
    RangeSideChanged(month, day, year);
    day.text = std::to_string(date.day);
}

} // namespace

// Applies or removes one odd/even/all or monthly pattern as the dialog's Apply or Remove would.
int RunPattern(const std::vector<std::string>& args)
{
    if (args.empty() || args[0].rfind("--", 0) == 0)
        return Usage();
    static const std::vector<std::string> valued = {"out",  "kind",   "type",    "weekdays", "full-week-begins",
                                                    "from", "to",     "reason",  "pickup",   "dropoff",
                                                    "answer"};
    std::map<std::string, std::string> o;
    bool noNap = false, remove = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--no-nap") {
            noNap = true;
            continue;
        }
        if (a == "--remove") {
            remove = true;
            continue;
        }
        bool known = false;
        for (const std::string& k : valued)
            known = known || a == "--" + k;
        if (!known || i + 1 >= args.size())
            return Usage("Unknown or incomplete option: " + a);
        o[a.substr(2)] = args[++i];
    }
    for (const char* required : {"out", "kind", "type", "from", "to"}) {
        if (!o.count(required))
            return Usage(std::string("Missing option: --") + required);
    }

    PatternKind kind;
    if (o["kind"] == "overnight")
        kind = PatternKind::Overnight;
    else if (o["kind"] == "dayvisit")
        kind = PatternKind::DayVisit;
    else
        return Usage("Unknown kind: " + o["kind"]);

    static const std::map<std::string, std::pair<PatternFamily, int>> types = {
        {"odd", {PatternFamily::OddEvenAll, 0}},   {"even", {PatternFamily::OddEvenAll, 1}},
        {"all", {PatternFamily::OddEvenAll, 2}},   {"first", {PatternFamily::Monthly, 1}},
        {"second", {PatternFamily::Monthly, 2}},   {"third", {PatternFamily::Monthly, 3}},
        {"fourth", {PatternFamily::Monthly, 4}},   {"fifth", {PatternFamily::Monthly, 5}},
        {"last", {PatternFamily::Monthly, kLastOrdinal}},
    };
    const auto type = types.find(o["type"]);
    if (type == types.end())
        return Usage("Unknown type: " + o["type"]);

    static const std::map<std::string, PromptButton> answers = {
        {"yes", BtnYes}, {"no", BtnNo}, {"all", BtnYesToAll}, {"cancel", BtnCancel}};
    const auto answer = answers.find(o.count("answer") ? o["answer"] : "no");
    if (answer == answers.end())
        return Usage("Unknown answer: " + o["answer"]);

    const auto from = ParseIsoDate(o["from"]);
    const auto to = ParseIsoDate(o["to"]);
    if (!from || !to)
        return Usage("Dates are written YYYY-MM-DD");

    std::array<bool, 7> weekdays{};
    if (o.count("weekdays")) {
        const std::string& list = o["weekdays"];
        for (std::size_t b = 0; b <= list.size();) {
            std::size_t e = list.find(',', b);
            if (e == std::string::npos)
                e = list.size();
            const std::string name = Trim(list.substr(b, e - b));
            bool found = false;
            for (std::size_t d = 0; d < 7; ++d) {
                if (SameText(kWeekdayItems[d], name))
                    weekdays[d] = found = true;
            }
            if (!found && !name.empty())
                return Usage("Unknown weekday: " + name);
            b = e + 1;
        }
    }
    int weekBegin = 0;
    if (o.count("full-week-begins")) {
        weekBegin = -1;
        for (std::size_t d = 0; d < 7; ++d) {
            if (SameText(kWeekdayItems[d], o["full-week-begins"]))
                weekBegin = static_cast<int>(d);
        }
        if (weekBegin < 0)
            return Usage("Unknown weekday: " + o["full-week-begins"]);
    }
    for (const char* t : {"pickup", "dropoff"}) {
        if (o.count(t) && !IsTimeText(o[t]))
            return Usage("Times are written hh:mmAM, hh:mmPM or <None>: " + o[t]);
    }

    PatternPrompter prompter(answer->second);
    ScriptedTimeChooser times;
    CalendarState state;
    if (!ReadClientFile(state, args[0], prompter))
        return 1;
    AppContext ctx{state, prompter, times, [&state] { state.RecountTotals(); }, [](std::string_view) {},
                   &SystemToday, {}, {}};

    PatternDialogState dialog;
    dialog.kind = kind;
    dialog.family = type->second.first;
    if (dialog.family == PatternFamily::OddEvenAll)
        dialog.PatternWord = std::array<const char*, 3>{"Odd", "Even", "All"}[static_cast<std::size_t>(type->second.second)];
    else
        dialog.Ordinal = type->second.second;
    PrepareOpening(dialog, state);
    dialog.WeekDay = weekdays;
    dialog.WeekBegin = weekBegin;
    RebuildDefaultReason(dialog);
    if (o.count("reason"))
        dialog.Alias = CheckAliasText(CutTo(Utf8ToCp1252(o["reason"]), kMaxEditorReason), prompter);
    if (o.count("pickup"))
        dialog.StrtTime = o["pickup"];
    if (o.count("dropoff"))
        dialog.EndTime = o["dropoff"];
    dialog.NoNap = noNap;
    SetRangeSide(dialog.range.FirstMonth, dialog.range.FirstDay, dialog.range.FirstYear, *from);
    SetRangeSide(dialog.range.LastMonth, dialog.range.LastDay, dialog.range.LastYear, *to);

    state.ChangeCount = 0;
    const PatternResult result = remove ? RemovePattern(dialog, ctx) : ApplyPattern(dialog, ctx);
    if (!result.done)
        return 1;
    if (state.ChangeCount > 0) {
        state.HourlyReportStale = true;
        state.FileChanged = true;
    }
    if (!WriteClientFile(state, o["out"], prompter))
        return 1;
    std::cout << "{\"message\": " << JsonString(result.message) << ", \"" << (remove ? "removed" : "added")
              << "\": " << result.count << "}\n";
    return 0;
}

} // namespace hs::cli
