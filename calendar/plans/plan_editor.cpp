/*
 * Backs the parenting-plan editor with a PlanEditorState whose texts (school rows, dismissal and
 * start times, summer periods, birthday) mirror editor.plan. Each edited text is read back into
 * the plan; the first problem lands in schoolError or parametersError, and the plan keeps its last
 * good values while that error stands. Rule edits pass CheckRule before they change the plan, and
 * previews and Apply compile the plan over a span of days. Apply, Undo and Cancel share
 * nothingPending, undoEnabled, undoCounted and the saved FileChanged and HourlyReportStale flags,
 * while planChanged tracks plan edits not yet saved to a file.
 */
#include "plans/plan_editor.h"

#include "core/calendar_state.h"
#include "patterns/common_schedules.h"
#include "plans/builtin_plans.h"
#include "plans/plan_apply.h"
#include "plans/plan_file.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace hs::plans {

using std::chrono::days;

namespace {

// ReadSchoolRows names its errors by this table and takes col + 1 as a break's resumes column, so
// each dismissal title must sit just before its resumes title and the order must match the column
// constants.
constexpr std::array<std::string_view, kSchoolColumns> kColumnTitles = {
    "First day",           "Last day",         "Thanksgiving dismissal", "Thanksgiving resumes",
    "Christmas dismissal", "Christmas resumes", "Spring dismissal",      "Spring resumes",
    "No-school days"};

std::string Trim(std::string_view s)
{
    // Only spaces, tabs, CR and LF are trimmed; a text made of nothing but these gives an empty
    // string.
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(b, e - b + 1));
}

// Splits on ';', ',' and line ends, dropping empty pieces.
std::vector<std::string> Pieces(std::string_view text)
{
    // The three separators are interchangeable and blank pieces vanish: "a; b,,\n c" gives "a",
    // "b" and "c". Both the no-school days and the summer periods are read this way.
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == ';' || c == ',' || c == '\n' || c == '\r') {
            if (std::string t = Trim(cur); !t.empty())
                out.push_back(std::move(t));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (std::string t = Trim(cur); !t.empty())
        out.push_back(std::move(t));
    return out;
}

std::optional<int> ParseClock(std::string_view text)
{
    // Surrounding whitespace is allowed, then exactly hh:mm in 24 hours: " 15:30 " gives 930,
    // while "9:30" and "24:00" give nothing. Unlike ClockOf, it returns nothing rather than
    // throwing.
    const std::string t = Trim(text);
    if (t.size() != 5 || t[2] != ':')
        return std::nullopt;
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
    }
    const int h = (t[0] - '0') * 10 + (t[1] - '0');
    const int m = (t[3] - '0') * 10 + (t[4] - '0');
    if (h > 23 || m > 59)
        return std::nullopt;
    return h * 60 + m;
}

std::string Clock(int minutes)
{
    char buf[16];
    // The inverse of ParseClock for 0..1439: 930 gives "15:30", so the texts ShowPlan writes read
    // back unchanged.
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    return buf;
}

std::string BreakCell(const std::optional<SchoolBreak>& b, bool resumes)
{
    // An absent break shows as two empty cells, which ReadSchoolRows reads back as no break.
    if (!b)
        return {};
    return DateText(resumes ? b->resumes : b->dismissal);
}

// "Fri 2026-11-27 6:00 PM"
std::string MomentText(Minute m)
{
    static constexpr std::array<std::string_view, 7> wd = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const Date d = DateOfMinute(m);
    const int mins = MinuteOfDay(m);
    // A 12-hour clock: minute of day 0 is 12:00 AM, 720 is 12:00 PM and 1080 is 6:00 PM. WeekdayOf
    // indexes the day names, which run from Sunday.
    int h = mins / 60 % 12;
    if (h == 0)
        h = 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d:%02d %s", h, mins % 60, mins < 720 ? "AM" : "PM");
    return std::string(wd[static_cast<std::size_t>(WeekdayOf(d))]) + " " + DateText(d) + " " + buf;
}

std::string RuleNameOf(const Plan& plan, int rule)
{
    // Any index outside the rule list stands for the custodial parent's default time in the
    // collision texts.
    if (rule < 0 || rule >= static_cast<int>(plan.rules.size()))
        return "the custodial parent's default time";
    const Rule& r = plan.rules[static_cast<std::size_t>(rule)];
    return "\"" + r.name + "\" (" + std::string(ParentName(r.parent)) + ")";
}

void TakeSchoolRows(PlanEditorState& editor)
{
    // Only a successful read replaces plan.school. On failure the plan keeps its last good school
    // calendar while schoolError holds the message, and the next successful read empties
    // schoolError again.
    const auto read = ReadSchoolRows(editor.schoolRows, editor.dismissalText, editor.startText);
    editor.schoolError = read.error;
    if (read)
        editor.plan.school = *read.value;
}

// The editor's texts from its plan.
void ShowPlan(PlanEditorState& editor)
{
    // Every text is rewritten from the plan and both errors are cleared, so text that was typed
    // but could not yet be read is lost here; StartPlan saves that text and restores it around
    // this call.
    editor.schoolRows = SchoolRows(editor.plan.school);
    editor.dismissalText = Clock(editor.plan.school.dismissal);
    editor.startText = Clock(editor.plan.school.start);
    editor.schoolError.clear();
    editor.summerText = SummerPeriodsText(editor.plan.parameters.summer);
    editor.birthdayText = editor.plan.parameters.birthday ? DateText(*editor.plan.parameters.birthday) : "";
    editor.parametersError.clear();
}

bool NeedsSchool(const Plan& plan)
{
    // These are the rules that draw on the school calendar: school breaks, weekly rules limited to
    // the school year, and weekends tied to the start or end of school.
    for (const Rule& r : plan.rules) {
        if (r.kind == RuleKind::SchoolBreak || (r.kind == RuleKind::Weekly && r.schoolYearOnly) ||
            (r.kind == RuleKind::Weekend && (r.schoolStart || r.schoolEnd)))
            return true;
    }
    return false;
}

std::string PathText(const std::filesystem::path& p)
{
    return p.string();
}

} // namespace

std::string_view SchoolColumnTitle(int column)
{
    // A column out of range gets an empty title.
    return column >= 0 && column < kSchoolColumns ? kColumnTitles[static_cast<std::size_t>(column)] : "";
}

void PrepareEditor(PlanEditorState& editor, const std::filesystem::path& clientFile, Prompter& prompter)
{
    // The state is rebuilt only on the first showing or for another client file; showing the
    // editor again for the same client keeps the plan and texts as they were left. A client's
    // default plan file is loaded when it exists, and an error while checking for it counts as no
    // file.
    if (!editor.opened || editor.client != clientFile) {
        editor = PlanEditorState{};
        editor.opened = true;
        editor.client = clientFile;
        editor.plan.title = "New plan";
        ShowPlan(editor);
        if (!clientFile.empty()) {
            const auto planPath = DefaultPlanPath(clientFile);
            std::error_code ec;
            if (std::filesystem::exists(planPath, ec))
                LoadPlanInto(editor, planPath, prompter);
        }
    }
    // Each showing starts with nothing pending and no undo, whatever the previous showing left.
    editor.nothingPending = true;
    editor.undoEnabled = false;
    editor.undoCounted = false;
}

std::vector<std::string> StartChoices(PlanStart start)
{
    std::vector<std::string> out;
    // The Empty start has no choices.
    if (start == PlanStart::Builtin) {
        for (const BuiltinPlan& b : BuiltinPlans())
            out.emplace_back(b.name);
    } else if (start == PlanStart::CommonSchedule) {
        for (const CommonSchedule& s : kCommonSchedules)
            out.emplace_back(s.name);
    }
    return out;
}

bool StartPlan(PlanEditorState& editor, PlanStart start, std::string_view name, Date from, Prompter& prompter)
{
    Plan plan;
    // The school calendar and parameters carry over from the current plan; a built-in plan
    // replaces the school calendar only when it brings school years of its own.
    plan.school = editor.plan.school;
    plan.parameters = editor.plan.parameters;
    switch (start) {
    case PlanStart::Builtin: {
        auto builtin = LoadBuiltinPlan(name);
        if (!builtin) {
            prompter.Show(PromptKind::Error, "There is no built-in plan named \"" + std::string(name) + "\".");
            return false;
        }
        plan.name = builtin->name;
        plan.title = builtin->title;
        plan.description = builtin->description;
        plan.rules = builtin->rules;
        if (!builtin->school.years.empty())
            plan.school = builtin->school;
        break;
    }
    case PlanStart::CommonSchedule: {
        const CommonSchedule* schedule = FindCommonSchedule(name);
        if (!schedule) {
            prompter.Show(PromptKind::Error, "There is no common schedule named \"" + std::string(name) + "\".");
            return false;
        }
        // A common schedule becomes a single Rotation rule from the given date, named after the
        // schedule and using its letters.
        Rule r = NewRule(RuleKind::Rotation, from);
        r.name = std::string(schedule->name);
        r.letters = std::string(schedule->letters);
        r.patternName = std::string(schedule->name);
        plan.title = std::string(schedule->name);
        plan.rules.push_back(std::move(r));
        break;
    }
    case PlanStart::Empty:
        plan.title = "New plan";
        break;
    }
    // Texts that do not read yet stay as typed: only the rules change.
    const auto rows = editor.schoolRows;
    // For a start that is not built in, the carried-over school calendar is the last good one, so
    // school text that was typed with an error is kept for the user to fix. A built-in start shows
    // the new plan's school calendar instead. The rows are copied before the plan is replaced.
    const bool keepSchoolText = !editor.schoolError.empty() && start != PlanStart::Builtin;
    editor.plan = std::move(plan);
    // The new plan belongs to no file until it is saved.
    editor.file.clear();
    const std::string summer = editor.summerText, birthday = editor.birthdayText, perr = editor.parametersError;
    const std::string serr = editor.schoolError, dis = editor.dismissalText, st = editor.startText;
    ShowPlan(editor);
    if (keepSchoolText) {
        editor.schoolRows = rows;
        editor.schoolError = serr;
        editor.dismissalText = dis;
        editor.startText = st;
    }
    // The parameter texts are restored only when they held an error; otherwise ShowPlan has
    // already rebuilt them from the carried-over parameters.
    if (!perr.empty()) {
        editor.summerText = summer;
        editor.birthdayText = birthday;
        editor.parametersError = perr;
    }
    // Even an Empty start counts as an unsaved change.
    editor.planChanged = true;
    return true;
}

std::vector<SchoolRow> SchoolRows(const SchoolCalendar& school)
{
    std::vector<SchoolRow> rows;
    for (const SchoolYear& y : school.years) {
        SchoolRow r;
        r[kFirstDayCol] = DateText(y.firstDay);
        r[kLastDayCol] = DateText(y.lastDay);
        r[kThanksgivingDismissalCol] = BreakCell(y.thanksgiving, false);
        r[kThanksgivingResumesCol] = BreakCell(y.thanksgiving, true);
        r[kChristmasDismissalCol] = BreakCell(y.christmas, false);
        r[kChristmasResumesCol] = BreakCell(y.christmas, true);
        r[kSpringDismissalCol] = BreakCell(y.spring, false);
        r[kSpringResumesCol] = BreakCell(y.spring, true);
        // No-school days are joined with ", ", which Pieces splits apart again on reading.
        std::string days;
        for (Date d : y.holidays)
            days += (days.empty() ? "" : ", ") + DateText(d);
        r[kNoSchoolDaysCol] = days;
        rows.push_back(std::move(r));
    }
    return rows;
}

ReadResult<SchoolCalendar> ReadSchoolRows(const std::vector<SchoolRow>& rows, std::string_view dismissal,
                                          std::string_view start)
{
    ReadResult<SchoolCalendar> result;
    SchoolCalendar school;
    // Both times are checked before any row, so a bad time hides every row error until it is
    // fixed.
    const auto dis = ParseClock(dismissal);
    if (!dis) {
        result.error = "Dismissal time: \"" + Trim(dismissal) + "\" is no time (hh:mm, 24 hours).";
        return result;
    }
    const auto st = ParseClock(start);
    if (!st) {
        result.error = "School start time: \"" + Trim(start) + "\" is no time (hh:mm, 24 hours).";
        return result;
    }
    school.dismissal = *dis;
    school.start = *st;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SchoolRow& row = rows[i];
        // Messages number school years from 1, so the third row reports "School year 3, ...".
        const std::string where = "School year " + std::to_string(i + 1) + ", ";
        // The outer optional is empty on an error, with result.error already set. The inner one is
        // empty when an optional cell is left blank, so callers can tell a bad cell from one not
        // given.
        auto date = [&](int col, bool required) -> std::optional<std::optional<Date>> {
            const std::string t = Trim(row[static_cast<std::size_t>(col)]);
            if (t.empty()) {
                if (required) {
                    result.error = where + std::string(kColumnTitles[static_cast<std::size_t>(col)]) +
                                   ": a date is needed (YYYY-MM-DD).";
                    return std::nullopt;
                }
                return std::optional<Date>{};
            }
            auto d = ParseDate(t);
            if (!d) {
                result.error = where + std::string(kColumnTitles[static_cast<std::size_t>(col)]) + ": \"" + t +
                               "\" is no date (YYYY-MM-DD).";
                return std::nullopt;
            }
            return std::optional<Date>{*d};
        };
        SchoolYear y;
        const auto first = date(kFirstDayCol, true);
        if (!first)
            return result;
        const auto last = date(kLastDayCol, true);
        if (!last)
            return result;
        y.firstDay = **first;
        y.lastDay = **last;
        // A one-day school year, whose last day equals its first, is accepted.
        if (y.lastDay < y.firstDay) {
            result.error = where + "Last day: the school year ends before it begins.";
            return result;
        }
        // Each break is read from its dismissal column and the column after it, then stored
        // through the member pointer.
        const std::array<std::pair<int, std::optional<SchoolBreak> SchoolYear::*>, 3> breaks = {{
            {kThanksgivingDismissalCol, &SchoolYear::thanksgiving},
            {kChristmasDismissalCol, &SchoolYear::christmas},
            {kSpringDismissalCol, &SchoolYear::spring},
        }};
        for (const auto& [col, member] : breaks) {
            const auto d = date(col, false);
            if (!d)
                return result;
            const auto r = date(col + 1, false);
            if (!r)
                return result;
            if (d->has_value() != r->has_value()) {
                // The message names the empty column: a dismissal without a resumption day points
                // at the resumes column, and the other way round.
                result.error = where + std::string(kColumnTitles[static_cast<std::size_t>(d->has_value() ? col + 1 : col)]) +
                               ": a break needs both its dismissal and its resumption day.";
                return result;
            }
            if (!d->has_value())
                continue;
            // Resumption must fall strictly after dismissal; both on the same day is refused.
            if (**r <= **d) {
                result.error = where + std::string(kColumnTitles[static_cast<std::size_t>(col + 1)]) +
                               ": the break resumes before it dismisses.";
                return result;
            }
            y.*member = SchoolBreak{**d, **r};
        }
        for (const std::string& piece : Pieces(row[kNoSchoolDaysCol])) {
            auto d = ParseDate(piece);
            if (!d) {
                result.error = where + "No-school days: \"" + piece + "\" is no date (YYYY-MM-DD).";
                return result;
            }
            y.holidays.push_back(*d);
        }
        // Holidays are kept sorted and without repeats, so "2026-09-07, 2026-09-07" stores one
        // date.
        std::sort(y.holidays.begin(), y.holidays.end());
        y.holidays.erase(std::unique(y.holidays.begin(), y.holidays.end()), y.holidays.end());
        school.years.push_back(std::move(y));
    }
    // Overlapping years are refused only after every row has read. The message names the pair's
    // second year as beginning before the first one's last day.
    if (const auto overlap = OverlappingSchoolYears(school.years)) {
        result.error = "School year " + std::to_string(overlap->second + 1) +
                       ", First day: the school year begins before school year " +
                       std::to_string(overlap->first + 1) + " ends (" + DateText(school.years[overlap->first].lastDay) +
                       ").";
        return result;
    }
    result.value = std::move(school);
    return result;
}

SchoolRow TypicalSchoolYear(int year)
{
    const Date firstDay = *NthWeekday(year, 8, 1, 3);
    const Date lastDay = *NthWeekday(year + 1, 5, 4, -1);
    const Date thanksgiving = ThanksgivingDay(year);
    // The week of Thanksgiving off: out the Friday before, back the Monday after.
    const Date tgDismissal = thanksgiving - days{6};
    const Date tgResumes = thanksgiving + days{4};
    // Out on the last Friday on or before December 20; back on the first weekday from January 5.
    Date xmasDismissal = MakeDate(year, 12, 20);
    // For 2026, December 20 is a Sunday, so dismissal steps back to Friday December 18; January 5
    // 2027 is a Tuesday, so school resumes that day.
    while (WeekdayOf(xmasDismissal) != 5)
        xmasDismissal -= days{1};
    Date xmasResumes = MakeDate(year + 1, 1, 5);
    while (WeekdayOf(xmasResumes) == 0 || WeekdayOf(xmasResumes) == 6)
        xmasResumes += days{1};
    // The second full week of March off.
    const Date springMonday = *NthWeekday(year + 1, 3, 1, 2);
    SchoolRow r;
    r[kFirstDayCol] = DateText(firstDay);
    r[kLastDayCol] = DateText(lastDay);
    r[kThanksgivingDismissalCol] = DateText(tgDismissal);
    r[kThanksgivingResumesCol] = DateText(tgResumes);
    r[kChristmasDismissalCol] = DateText(xmasDismissal);
    r[kChristmasResumesCol] = DateText(xmasResumes);
    // Out on the Friday before that Monday, back on the Monday after the week.
    r[kSpringDismissalCol] = DateText(springMonday - days{3});
    r[kSpringResumesCol] = DateText(springMonday + days{7});
    r[kNoSchoolDaysCol] = DateText(*NthWeekday(year, 9, 1, 1)) + ", " + DateText(*NthWeekday(year + 1, 1, 1, 3));
    return r;
}

void SetSchoolCell(PlanEditorState& editor, int row, int column, std::string text)
{
    // A cell out of range is ignored and an unchanged text is no change, so neither one marks the
    // plan changed.
    if (row < 0 || row >= static_cast<int>(editor.schoolRows.size()) || column < 0 || column >= kSchoolColumns)
        return;
    std::string& cell = editor.schoolRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    if (cell == text)
        return;
    cell = std::move(text);
    editor.planChanged = true;
    // Every cell edit rereads the whole table, so schoolError describes the table as it stands
    // after the edit.
    TakeSchoolRows(editor);
}

void SetSchoolTimes(PlanEditorState& editor, std::string dismissal, std::string start)
{
    if (editor.dismissalText == dismissal && editor.startText == start)
        return;
    editor.dismissalText = std::move(dismissal);
    editor.startText = std::move(start);
    editor.planChanged = true;
    TakeSchoolRows(editor);
}

void AddSchoolYear(PlanEditorState& editor, int defaultYear)
{
    int year = defaultYear;
    if (!editor.schoolRows.empty()) {
        // The new year follows the last row's first day: a last row starting 2026-08-19 adds the
        // typical year for 2027. An unreadable first day falls back to defaultYear.
        if (auto d = ParseDate(Trim(editor.schoolRows.back()[kFirstDayCol])))
            year = YearOf(*d) + 1;
    }
    editor.schoolRows.push_back(TypicalSchoolYear(year));
    editor.planChanged = true;
    TakeSchoolRows(editor);
}

bool RemoveSchoolYear(PlanEditorState& editor, int row)
{
    if (row < 0 || row >= static_cast<int>(editor.schoolRows.size()))
        return false;
    // Removing the last row leaves a school calendar without years, which ApplyFromEditor notes
    // when school rules are present.
    editor.schoolRows.erase(editor.schoolRows.begin() + row);
    editor.planChanged = true;
    TakeSchoolRows(editor);
    return true;
}

std::string SummerPeriodsText(const std::vector<SummerPeriod>& periods)
{
    std::string s;
    // Periods are written as "2026-06-15..2026-07-15; 2027-06-14..2027-07-14", the form
    // ParseSummerPeriods reads.
    for (const SummerPeriod& p : periods)
        s += (s.empty() ? "" : "; ") + DateText(p.first) + ".." + DateText(p.last);
    return s;
}

ReadResult<std::vector<SummerPeriod>> ParseSummerPeriods(std::string_view text)
{
    ReadResult<std::vector<SummerPeriod>> result;
    std::vector<SummerPeriod> periods;
    for (const std::string& piece : Pieces(text)) {
        // Each piece splits at its first "..", with spaces allowed around either date; a piece
        // without ".." or with an unreadable date is refused. A one-day period is accepted.
        // Periods are stored in order of their first day.
        const auto dots = piece.find("..");
        const auto first = dots == std::string::npos ? std::nullopt : ParseDate(Trim(piece.substr(0, dots)));
        const auto last = dots == std::string::npos ? std::nullopt : ParseDate(Trim(piece.substr(dots + 2)));
        if (!first || !last) {
            result.error = "Summer periods: \"" + piece + "\" is no period (YYYY-MM-DD..YYYY-MM-DD).";
            return result;
        }
        if (*last < *first) {
            result.error = "Summer periods: \"" + piece + "\" ends before it begins.";
            return result;
        }
        periods.push_back({*first, *last});
    }
    std::sort(periods.begin(), periods.end(), [](const SummerPeriod& a, const SummerPeriod& b) { return a.first < b.first; });
    result.value = std::move(periods);
    return result;
}

void SetNonCustodial(PlanEditorState& editor, NonCustodialParent parent)
{
    // Choosing the same parent again is no change.
    if (editor.plan.parameters.noncustodial == parent)
        return;
    editor.plan.parameters.noncustodial = parent;
    editor.planChanged = true;
}

namespace {
void TakeParameters(PlanEditorState& editor)
{
    // The error is cleared first so that a good read ends it. Both texts must read before either
    // is stored, so an error leaves the plan's parameters as they were. An empty birthday text
    // clears the birthday.
    editor.parametersError.clear();
    const std::string b = Trim(editor.birthdayText);
    std::optional<Date> birthday;
    if (!b.empty()) {
        birthday = ParseDate(b);
        if (!birthday) {
            editor.parametersError = "Child's birthday: \"" + b + "\" is no date (YYYY-MM-DD).";
            return;
        }
    }
    auto summer = ParseSummerPeriods(editor.summerText);
    if (!summer) {
        editor.parametersError = summer.error;
        return;
    }
    editor.plan.parameters.birthday = birthday;
    editor.plan.parameters.summer = std::move(*summer.value);
}
} // namespace

void SetBirthdayText(PlanEditorState& editor, std::string text)
{
    if (editor.birthdayText == text)
        return;
    editor.birthdayText = std::move(text);
    editor.planChanged = true;
    TakeParameters(editor);
}

void SetSummerText(PlanEditorState& editor, std::string text)
{
    if (editor.summerText == text)
        return;
    editor.summerText = std::move(text);
    editor.planChanged = true;
    TakeParameters(editor);
}

// These are the starting values of a new rule of each kind. The from date is used only by Rotation
// and One-time rules, and a one-time rule ends a day after it.
Rule NewRule(RuleKind kind, Date from)
{
    Rule r;
    r.kind = kind;
    switch (kind) {
    case RuleKind::Rotation:
        r.name = "Rotation";
        r.letters = "OOOOOOONNNNNNN";
        r.startDate = from;
        r.start = ClockTime(18);
        r.end = ClockTime(18);
        break;
    case RuleKind::Weekend:
        r.name = "Weekend";
        r.fridays = {1, 3, 5};
        break;
    case RuleKind::Weekly:
        r.name = "Thursday";
        r.weekday = 4;
        r.start = ClockTime(18);
        r.end = ClockTime(20);
        break;
    case RuleKind::SchoolBreak:
        r.name = "Spring Break";
        r.layer = Layer::Holidays;
        r.breakName = BreakName::Spring;
        r.years = Years::Even;
        r.from = {DayAnchor::Dismissal, 0, 0, 0, ClockTime(18)};
        r.to = {DayAnchor::Resumes, 0, 0, -1, ClockTime(18)};
        break;
    case RuleKind::YearlyDay:
        r.name = "Father's Day";
        r.layer = Layer::Holidays;
        r.parent = Parent::Father;
        r.on = {YearlyDayKind::NthWeekday, 6, 1, 3, 0};
        r.from = {DayAnchor::Occasion, 0, 0, -2, ClockTime(18)};
        r.to = {DayAnchor::Occasion, 0, 0, 0, ClockTime(18)};
        break;
    case RuleKind::Summer:
        r.name = "Summer";
        r.layer = Layer::Summer;
        r.from = {DayAnchor::MonthDay, 7, 1, 0, ClockTime(18)};
        r.to = {DayAnchor::MonthDay, 7, 31, 0, ClockTime(18)};
        break;
    case RuleKind::OneTime:
        r.name = "One-time change";
        r.layer = Layer::OneTime;
        r.startDate = from;
        r.endDate = from + days{1};
        r.start = ClockTime(10);
        r.end = ClockTime(18);
        break;
    }
    return r;
}

std::string RuleLine(const Rule& rule)
{
    std::string layer(LayerName(rule.layer));
    // Turns a lowercase first letter of the layer name into upper case.
    if (!layer.empty())
        layer[0] = static_cast<char>(layer[0] - 'a' + 'A');
    return layer + " \xC2\xB7 " + rule.name + ": " + DescribeRule(rule);
}

namespace {
bool CheckNewRule(const Rule& rule, Prompter& prompter)
{
    // The name is demanded only when CheckRule finds nothing, so one problem is shown at a time.
    std::string problem = CheckRule(rule);
    if (problem.empty() && rule.name.empty())
        problem = "The rule needs a name: it becomes the reason of the marks it gives.";
    if (problem.empty())
        return true;
    prompter.Show(PromptKind::Error, "The rule cannot be kept:\n\r" + problem);
    return false;
}
} // namespace

bool AddRule(PlanEditorState& editor, const Rule& rule, Prompter& prompter)
{
    if (!CheckNewRule(rule, prompter))
        return false;
    editor.plan.rules.push_back(rule);
    editor.planChanged = true;
    return true;
}

bool ChangeRule(PlanEditorState& editor, int index, const Rule& rule, Prompter& prompter)
{
    // A bad index fails without a message, before any check. Keeping an identical rule succeeds
    // without marking the plan changed.
    if (index < 0 || index >= static_cast<int>(editor.plan.rules.size()) || !CheckNewRule(rule, prompter))
        return false;
    if (editor.plan.rules[static_cast<std::size_t>(index)] == rule)
        return true;
    editor.plan.rules[static_cast<std::size_t>(index)] = rule;
    editor.planChanged = true;
    return true;
}

bool RemoveRule(PlanEditorState& editor, int index)
{
    if (index < 0 || index >= static_cast<int>(editor.plan.rules.size()))
        return false;
    editor.plan.rules.erase(editor.plan.rules.begin() + index);
    editor.planChanged = true;
    return true;
}

bool MoveRule(PlanEditorState& editor, int index, int delta)
{
    const int to = index + delta;
    const int n = static_cast<int>(editor.plan.rules.size());
    // The rule swaps places with the one delta steps away; a zero delta or a target outside the
    // list does nothing.
    if (index < 0 || index >= n || to < 0 || to >= n || delta == 0)
        return false;
    std::swap(editor.plan.rules[static_cast<std::size_t>(index)], editor.plan.rules[static_cast<std::size_t>(to)]);
    editor.planChanged = true;
    return true;
}

std::string PlanPreview::Share() const
{
    // Every preview day counts as a night: 146 overnights over 730 days gives "146 of 730 nights
    // (20.0%)". An empty preview shows 0.0%.
    const int nights = static_cast<int>(days.size());
    const double share = nights > 0 ? 100.0 * compiled.overnights / nights : 0.0;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d of %d nights (%.1f%%) and %d day visits with the non-custodial parent",
                  compiled.overnights, nights, share, compiled.dayVisits);
    return buf;
}

PlanPreview BuildPreview(const Plan& plan, Date first, Date last)
{
    PlanPreview p;
    p.first = first;
    p.last = last;
    // A reversed span gives an empty preview, and nothing is resolved.
    if (last < first)
        return p;
    const Resolution resolution = ResolvePlan(plan, first, last);
    p.compiled = CompileMarks(plan, resolution, first, last);
    // There is one entry per date, so a date's index is its distance from first.
    for (Date d = first; d <= last; d += days{1})
    {
        PreviewDay day;
        day.date = d;
        p.days.push_back(std::move(day));
    }
    for (const CompiledMark& m : p.compiled.marks) {
        if (m.date < first || m.date > last)
            continue;
        PreviewDay& day = p.days[static_cast<std::size_t>((m.date - first).count())];
        if (m.overnight) {
            day.overnight = true;
            // An overnight's reason replaces whatever is there, while a day visit's reason fills
            // only an empty one, so the night's reason wins on a day that has both.
            day.reason = m.reason;
        } else {
            day.dayVisit = true;
            if (day.reason.empty())
                day.reason = m.reason;
        }
    }
    // Only collisions overlapping the span are listed, and each day a collision touches records
    // its index. The end minute is taken less one, so a collision ending at midnight does not
    // reach the next day.
    const Minute from = MinuteOf(first), to = MinuteOf(last + days{1});
    for (const Collision& c : resolution.collisions) {
        if (c.end <= from || c.start >= to)
            continue;
        const int index = static_cast<int>(p.collisions.size());
        p.collisions.push_back(MomentText(c.start) + " to " + MomentText(c.end) + ": " + RuleNameOf(plan, c.winner) +
                               " won over " + RuleNameOf(plan, c.loser) +
                               (c.dropped ? " (its whole period dropped, no make-up time)" : ""));
        const Date a = std::max(first, DateOfMinute(c.start));
        const Date b = std::min(last, DateOfMinute(c.end - 1));
        for (Date d = a; d <= b; d += days{1})
            p.days[static_cast<std::size_t>((d - first).count())].collisions.push_back(index);
    }
    return p;
}

std::string_view DayLetter(const PreviewDay& day)
{
    // B for both, O for an overnight only, D for a day visit only, C for neither.
    if (day.overnight && day.dayVisit)
        return "B";
    if (day.overnight)
        return "O";
    if (day.dayVisit)
        return "D";
    return "C";
}

bool ApplyFromEditor(PlanEditorState& editor, AppContext& ctx)
{
    CalendarState& s = ctx.state;
    Date first{}, last{};
    // The checks run in this order, each with its own message, and nothing is compiled until all
    // of them pass.
    if (!CalendarSpan(s, first, last)) {
        ctx.prompter.Show(PromptKind::Information, "You must open or create a calendar before you can apply a plan.");
        return false;
    }
    if (!editor.schoolError.empty()) {
        ctx.prompter.Show(PromptKind::Error, "The school calendar must be corrected before the plan is applied:\n\r" +
                                                 editor.schoolError);
        return false;
    }
    if (!editor.parametersError.empty()) {
        ctx.prompter.Show(PromptKind::Error,
                          "The parameters must be corrected before the plan is applied:\n\r" + editor.parametersError);
        return false;
    }
    if (editor.plan.rules.empty()) {
        ctx.prompter.Show(PromptKind::Error, "The plan has no rules: add a rule or start from a built-in plan.");
        return false;
    }
    const CompiledMarks marks = CompilePlan(editor.plan, first, last);
    // The marks counted in the question are the same compiled marks that are applied.
    std::string question = ApplyQuestion(MarksToGo(s), marks);
    if (NeedsSchool(editor.plan) && editor.plan.school.years.empty())
        question += "\n\r\n\rNote: the school calendar has no school years, so the rules that follow the school "
                    "(school breaks, weekly periods of the school year) give no time.";
    for (const std::string& w : marks.warnings)
        question += "\n\rNote: " + w;
    if (ctx.prompter.Ask(PromptKind::Confirmation, question, BtnYes | BtnNo) != BtnYes)
        return false;
    // The flags are read before applying because ApplyCompiledMarks sets both when the day list
    // changes.
    const bool fileChanged = s.FileChanged, stale = s.HourlyReportStale;
    const ApplyResult result = ApplyCompiledMarks(s, marks);
    if (result.changed) {
        // The flags of the first Apply of this showing are what Undo returns to.
        if (!editor.undoCounted && s.ChangeCount == 1) {
            editor.fileChangedBefore = fileChanged;
            editor.reportStaleBefore = stale;
        }
        editor.nothingPending = false;
    }
    // Undo is offered after any confirmed apply, but undoCounted records whether ChangeCount was
    // raised, so Undo lowers it only then.
    editor.undoEnabled = true;
    editor.undoCounted = result.changed;
    ctx.Refresh();
    return true;
}

void UndoApply(PlanEditorState& editor, AppContext& ctx)
{
    if (!editor.undoEnabled)
        return;
    CalendarState& s = ctx.state;
    // There is one level of undo: the snapshot taken by the last apply comes back, and undo stays
    // off until the next apply.
    s.RestoreUndoSnapshot();
    editor.undoEnabled = false;
    if (editor.undoCounted && s.ChangeCount > 0) {
        --s.ChangeCount;
        // Once ChangeCount is back at zero, the calendar's flags return to those saved when it
        // first rose to one.
        if (s.ChangeCount == 0) {
            s.FileChanged = editor.fileChangedBefore;
            s.HourlyReportStale = editor.reportStaleBefore;
            editor.nothingPending = true;
        }
    }
    editor.undoCounted = false;
    s.RecountTotals();
    ctx.Refresh();
}

bool MayCancel(PlanEditorState& editor, AppContext& ctx)
{
    if (editor.nothingPending)
        return true;
    if (ctx.prompter.Ask(PromptKind::Warning,
                         "Warning!  If you cancel you will lose all changes!\n\rAre you sure you want to cancel?",
                         BtnYes | BtnNo) != BtnYes)
        return false;
    editor.nothingPending = true;
    // Cancel zeroes ChangeCount and puts back the saved flags; only counters and flags are set
    // here.
    ctx.state.ChangeCount = 0;
    ctx.state.FileChanged = editor.fileChangedBefore;
    ctx.state.HourlyReportStale = editor.reportStaleBefore;
    editor.undoEnabled = false;
    return true;
}

void CloseEditor(PlanEditorState& editor)
{
    // The plan and its texts stay as they are for the next PrepareEditor with the same client.
    editor.nothingPending = true;
    editor.undoEnabled = false;
}

FileChoice PlanFileChoice(const PlanEditorState& editor, const AppContext& ctx, bool save)
{
    FileChoice c;
    c.Title = save ? "Save the Parenting Plan" : "Open a Parenting Plan";
    c.Filter = "Parenting Plan Files (*.plan.json)|*.plan.json|JSON Files (*.json)|*.json";
    c.DefaultExtension = "json";
    c.ConfirmOverwrite = save;
    // The plan's own file comes first, then the client's default plan path. Without either, the
    // dialog opens the client folder on "<client name>.plan.json", or on "Plan.plan.json" when
    // there is no client name.
    std::filesystem::path proposed = !editor.file.empty()   ? editor.file
                                     : !editor.client.empty() ? DefaultPlanPath(editor.client)
                                                              : std::filesystem::path();
    if (proposed.empty()) {
        c.Folder = ctx.ClientFolder;
        c.FileName = (ctx.state.ClientName.empty() ? std::string("Plan") : ctx.state.ClientName) + ".plan.json";
    } else {
        c.Folder = proposed.parent_path();
        c.FileName = proposed.filename().string();
    }
    return c;
}

bool LoadPlanInto(PlanEditorState& editor, const std::filesystem::path& path, Prompter& prompter)
{
    // On a failed read the editor keeps its plan, texts and file.
    const ReadResult<Plan> read = ReadPlanFile(path);
    if (!read) {
        prompter.Show(PromptKind::Error, "The plan file " + PathText(path) + " cannot be read:\n\r" + read.error);
        return false;
    }
    editor.plan = *read.value;
    editor.file = path;
    // A plan just loaded counts as saved.
    editor.planChanged = false;
    ShowPlan(editor);
    return true;
}

bool OpenPlanFile(PlanEditorState& editor, AppContext& ctx, FileChooser& files)
{
    // The question comes only when the plan has unsaved changes, and any answer but Yes keeps the
    // plan.
    if (editor.planChanged &&
        ctx.prompter.Ask(PromptKind::Confirmation,
                         "The plan has changes that are not saved in a plan file.\n\rOpen another plan and lose them?",
                         BtnYes | BtnNo) != BtnYes)
        return false;
    const auto path = files.ChooseOpenFile(PlanFileChoice(editor, ctx, false));
    if (!path)
        return false;
    return LoadPlanInto(editor, *path, ctx.prompter);
}

bool SavePlanFile(PlanEditorState& editor, AppContext& ctx, FileChooser& files, bool saveAs)
{
    // Saving is refused while a text holds an error, since the plan then holds its last good
    // values rather than what is shown; the school error is reported first.
    if (!editor.schoolError.empty() || !editor.parametersError.empty()) {
        ctx.prompter.Show(PromptKind::Error, "The plan cannot be saved until this is corrected:\n\r" +
                                                 (editor.schoolError.empty() ? editor.parametersError : editor.schoolError));
        return false;
    }
    std::filesystem::path target = editor.file;
    if (saveAs || target.empty()) {
        const auto chosen = files.ChooseSaveFile(PlanFileChoice(editor, ctx, true));
        if (!chosen)
            return false;
        target = *chosen;
    }
    const WriteResult written = WritePlanFile(target, editor.plan);
    if (!written.ok) {
        ctx.prompter.Show(PromptKind::Error, "The plan file " + PathText(target) + " could not be written:\n\r" +
                                                 written.reason);
        return false;
    }
    // The file is remembered, and the plan counted as saved, only after a successful write.
    editor.file = target;
    editor.planChanged = false;
    return true;
}

} // namespace hs::plans
