/*
 * Converts plans between JSON text and the Plan model in both directions. Each reader (TimeOf,
 * MomentOf, YearlyDayOf, RuleOf, ReadPlan) walks a JSON value and carries a field path such as
 * "rules[2].fridays[0]", so a refusal names the offending field; the matching *Json writer emits
 * the same keys from the model. Enumerations map to file words by their position in the k*Words
 * tables. RuleOf reads only the keys its kind uses and then runs CheckRule, so the reader and code
 * that builds rules share one soundness test. ReadPlanFile and WritePlanFile wrap this with
 * whole-file reading and the atomic writer.
 */
#include "plans/plan_file.h"

#include "core/day_entry.h"
#include "core/windows1252.h"
#include "plans/json_fields.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace hs::plans {

using namespace detail;

namespace {

// The words of the file for each enumeration, in the enumeration's order.
constexpr std::array<std::string_view, 5> kLayerWords = {"regular", "summer", "holidays", "one_time", "birthday"};
// By position, "break" reads as RuleKind::SchoolBreak and "yearly" as RuleKind::YearlyDay,
// matching the order of the cases in RuleOf.
constexpr std::array<std::string_view, 7> kKindWords = {"rotation", "weekend", "weekly", "break",
                                                        "yearly", "summer", "one_time"};
// "other" is the one parent word that SideOf in the model maps to no side.
constexpr std::array<std::string_view, 5> kParentWords = {"noncustodial", "custodial", "mother", "father", "other"};
constexpr std::array<std::string_view, 3> kYearsWords = {"every", "odd", "even"};
constexpr std::array<std::string_view, 3> kWhenWords = {"always", "mother_noncustodial", "father_noncustodial"};
constexpr std::array<std::string_view, 3> kBreakWords = {"thanksgiving", "christmas", "spring"};
constexpr std::array<std::string_view, 7> kWeekdayWords = {"sunday",   "monday", "tuesday", "wednesday",
                                                           "thursday", "friday", "saturday"};
constexpr std::array<std::string_view, 2> kNonCustodialWords = {"father", "mother"};

// Returns the enumerator whose index matches the text. On no match it lists every word for the
// message; for kYearsWords the separators give "every, odd or even". Refuse does not return here,
// so no value follows it.
template <typename E, std::size_t N>
E WordOf(const Json& value, const std::string& path, const std::array<std::string_view, N>& words)
{
    const std::string text = StringOf(value, path);
    for (std::size_t i = 0; i < N; ++i) {
        if (text == words[i])
            return static_cast<E>(i);
    }
    std::string list;
    for (std::size_t i = 0; i < N; ++i)
        list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(words[i]);
    Refuse(path, "\"" + text + "\" is not one of " + list);
}

// The value's integer is used directly as the index, so it must lie in 0 to N-1; nothing here
// checks that.
template <typename E, std::size_t N>
std::string WordFor(E value, const std::array<std::string_view, N>& words)
{
    return std::string(words[static_cast<std::size_t>(value)]);
}

// The two keywords are tried first. Any other string must be five characters long before ClockOf
// parses it, and values that are not strings are left to ClockOf to accept or refuse.
TimeSpec TimeOf(const Json& value, const std::string& path)
{
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "dismissal")
            return {TimeBase::Dismissal, 0};
        if (text == "school_start")
            return {TimeBase::SchoolStart, 0};
    }
    // The length test gives a message that names all three accepted forms; "7:00" (four
    // characters) is refused here rather than by ClockOf.
    if (value.is_string() && value.get<std::string>().size() != 5)
        Refuse(path, "\"" + value.get<std::string>() + "\" is no time (hh:mm, dismissal or school_start)");
    return {TimeBase::Clock, ClockOf(value, path)};
}

// Inverse of TimeOf: keyword bases write their word, and only Clock writes its minutes through
// ClockJson.
Json TimeJson(const TimeSpec& t)
{
    switch (t.base) {
    case TimeBase::Dismissal: return "dismissal";
    case TimeBase::SchoolStart: return "school_start";
    case TimeBase::Clock: break;
    }
    return ClockJson(t.minutes);
}

// "MM-DD" of a month-day anchor, refusing a day no year has.
bool MonthDayOf(std::string_view text, int& month, int& day)
{
    auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 5 || !digit(0) || !digit(1) || text[2] != '-' || !digit(3) || !digit(4))
        return false;
    // "12-25" gives month 12 and day 25; the digit checks above make each value 0 to 99 before the
    // range test.
    month = (text[0] - '0') * 10 + (text[1] - '0');
    day = (text[3] - '0') * 10 + (text[4] - '0');
    // February allows 29 because a month-day anchor has no year: "02-29" passes, while "02-30" and
    // "04-31" are refused.
    static constexpr std::array<int, 12> longest = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 && day >= 1 && day <= longest[static_cast<std::size_t>(month - 1)];
}

// Each field is reduced modulo 100 so the text fits the 8-byte buffer ("-99--99" plus the
// terminator at most).
std::string MonthDayText(int month, int day)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d-%02d", month % 100, day % 100);
    return buf;
}

// Bound in days on a moment's offset, applied both when reading (IntOf) and in MomentSound.
constexpr int kMaxOffset = 400;

// The day is one of four anchor words or an MM-DD date, "offset" is optional and keeps Moment's
// default when absent, and "time" is required.
Moment MomentOf(const Json& value, const std::string& path)
{
    ExpectObject(value, path);
    Moment m;
    const std::string dayPath = Field(path, "day");
    const std::string day = StringOf(Required(value, "day", path), dayPath);
    if (day == "dismissal")
        m.anchor = DayAnchor::Dismissal;
    else if (day == "resumes")
        m.anchor = DayAnchor::Resumes;
    else if (day == "thanksgiving")
        m.anchor = DayAnchor::Thanksgiving;
    else if (day == "occasion")
        m.anchor = DayAnchor::Occasion;
    else if (MonthDayOf(day, m.month, m.day))
        m.anchor = DayAnchor::MonthDay;
    else
        Refuse(dayPath, "\"" + day + "\" is not dismissal, resumes, thanksgiving, occasion or a day MM-DD");
    if (const Json* o = Member(value, "offset"))
        m.offset = IntOf(*o, Field(path, "offset"), -kMaxOffset, kMaxOffset);
    m.time = TimeOf(Required(value, "time", path), Field(path, "time"));
    return m;
}

// Offset is always written, even when zero, so a written moment names all three keys.
Json MomentJson(const Moment& m)
{
    Json j = Json::object();
    switch (m.anchor) {
    case DayAnchor::Dismissal: j["day"] = "dismissal"; break;
    case DayAnchor::Resumes: j["day"] = "resumes"; break;
    case DayAnchor::Thanksgiving: j["day"] = "thanksgiving"; break;
    case DayAnchor::Occasion: j["day"] = "occasion"; break;
    case DayAnchor::MonthDay: j["day"] = MonthDayText(m.month, m.day); break;
    }
    j["offset"] = m.offset;
    j["time"] = TimeJson(m.time);
    return j;
}

// Takes three forms: the string "birthday", an object with month and day, or an object with month,
// nth and weekday. The presence of "nth" alone selects the weekday form, and any "day" key then is
// ignored.
YearlyDay YearlyDayOf(const Json& value, const std::string& path)
{
    YearlyDay on;
    if (value.is_string()) {
        if (value.get<std::string>() != "birthday")
            Refuse(path, "must be \"birthday\" or an object with month and day, or month, nth and weekday");
        on.kind = YearlyDayKind::Birthday;
        return on;
    }
    ExpectObject(value, path);
    on.month = IntOf(Required(value, "month", path), Field(path, "month"), 1, 12);
    if (const Json* nth = Member(value, "nth")) {
        on.kind = YearlyDayKind::NthWeekday;
        // IntOf's range -1 to 5 still admits 0, so 0 gets its own refusal below.
        on.nth = IntOf(*nth, Field(path, "nth"), -1, 5);
        if (on.nth == 0)
            Refuse(Field(path, "nth"), "must be 1 to 5, or -1 for the last");
        // The weekday index is 0 for Sunday through 6 for Saturday, the table's order.
        on.weekday = static_cast<int>(WordOf<int>(Required(value, "weekday", path), Field(path, "weekday"), kWeekdayWords));
    } else {
        on.kind = YearlyDayKind::Date;
        on.day = IntOf(Required(value, "day", path), Field(path, "day"), 1, 31);
        int month = 0, day = 0;
        // Passes through the MM-DD text to reuse MonthDayOf's month lengths: month 4, day 31
        // becomes "04-31" and is refused, while February 29 is accepted.
        if (!MonthDayOf(MonthDayText(on.month, on.day), month, day))
            Refuse(Field(path, "day"), "the month has no such day");
    }
    return on;
}

Json YearlyDayJson(const YearlyDay& on)
{
    switch (on.kind) {
    case YearlyDayKind::Birthday: return "birthday";
    case YearlyDayKind::Date: return Json{{"month", on.month}, {"day", on.day}};
    case YearlyDayKind::NthWeekday:
        return Json{{"month", on.month}, {"nth", on.nth}, {"weekday", WordFor(on.weekday, kWeekdayWords)}};
    }
    // Reached only for a kind outside the three listed; the plan then holds null for "on".
    return nullptr;
}

// A name the calendar can keep as a reason: Windows-1252 without line breaks or the client file's "!",
// and not a remark ("*").
std::string CheckName(const std::string& name)
{
    // A name of spaces only is refused as empty. Since it is non-empty after trimming,
    // name.front() below has a character to read.
    if (Trim(name).empty())
        return "must not be empty";
    // Characters are counted as code points, not bytes: "é" is two UTF-8 bytes but counts as one
    // toward kMaxRuleName.
    std::size_t i = 0, characters = 0;
    while (i < name.size()) {
        // Decodes one code point starting at i. The loop relies on it moving i forward, and an
        // empty result means the bytes are not UTF-8.
        auto c = NextUtf8(name, i);
        if (!c)
            return "is not UTF-8 text";
        if (*c < 0x20 || *c == 0x7F)
            return "must not hold control characters";
        if (*c == '!')
            return "must not hold \"!\"";
        if (!Windows1252Byte(*c))
            return "holds a character the calendar cannot keep";
        ++characters;
    }
    if (characters > kMaxRuleName)
        return "is longer than " + std::to_string(kMaxRuleName) + " characters";
    // This test comes last, so "*!" is reported for its "!" rather than for the leading "*".
    if (name.front() == '*')
        return "must not begin with \"*\" (a remark that is never counted)";
    return {};
}

// Reads the fields every rule has, then only the keys the kind needs, and finishes with CheckRule.
// Keys that belong to other kinds are ignored, and the Rule keeps its defaults for them.
Rule RuleOf(const Json& j, const std::string& path)
{
    ExpectObject(j, path);
    Rule r;
    r.name = StringOf(Required(j, "name", path), Field(path, "name"));
    if (std::string why = CheckName(r.name); !why.empty())
        Refuse(Field(path, "name"), why);
    r.layer = WordOf<Layer>(Required(j, "layer", path), Field(path, "layer"), kLayerWords);
    r.kind = WordOf<RuleKind>(Required(j, "kind", path), Field(path, "kind"), kKindWords);
    r.parent = WordOf<Parent>(Required(j, "parent", path), Field(path, "parent"), kParentWords);
    // "years" and "when" are optional; when absent, the Rule keeps its defaults.
    if (const Json* v = Member(j, "years"))
        r.years = WordOf<Years>(*v, Field(path, "years"), kYearsWords);
    if (const Json* v = Member(j, "when"))
        r.when = WordOf<Condition>(*v, Field(path, "when"), kWhenWords);

    // These helpers bind each key to its field path. time() requires its key; optionalTime() and
    // flag() leave the field untouched when the key is absent.
    auto time = [&](const char* key, TimeSpec& out) { out = TimeOf(Required(j, key, path), Field(path, key)); };
    auto optionalTime = [&](const char* key, std::optional<TimeSpec>& out) {
        if (const Json* v = Member(j, key))
            out = TimeOf(*v, Field(path, key));
    };
    auto flag = [&](const char* key, bool& out) {
        if (const Json* v = Member(j, key))
            out = BoolOf(*v, Field(path, key));
    };
    auto moment = [&](const char* key, Moment& out) { out = MomentOf(Required(j, key, path), Field(path, key)); };

    switch (r.kind) {
    case RuleKind::Rotation: {
        const std::string lp = Field(path, "letters");
        r.letters = StringOf(Required(j, "letters", path), lp);
        // Lower-case letters are accepted here and upper-cased below, so "odn" is stored as "ODN";
        // CheckRule later accepts upper case only.
        if (r.letters.empty() || r.letters.size() > 255 ||
            r.letters.find_first_not_of("ODNodn") != std::string::npos)
            Refuse(lp, "must be 1 to 255 letters O, D or N");
        for (char& c : r.letters)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const Json* v = Member(j, "pattern"))
            r.patternName = StringOf(*v, Field(path, "pattern"));
        r.startDate = DateOf(Required(j, "start_date", path), Field(path, "start_date"));
        // A rotation may run without an end; only a present end_date is compared with start_date.
        if (const Json* v = Member(j, "end_date")) {
            r.endDate = DateOf(*v, Field(path, "end_date"));
            if (*r.endDate < r.startDate)
                Refuse(Field(path, "end_date"), "comes before start_date");
        }
        time("start", r.start);
        time("end", r.end);
        time("visit_start", r.visitStart);
        time("visit_end", r.visitEnd);
        break;
    }
    case RuleKind::Weekend: {
        const std::string fp = Field(path, "fridays");
        const Json& f = Required(j, "fridays", path);
        ExpectArray(f, fp);
        // The list must not be empty, and each entry must be 1 to 5; repeated numbers are not
        // refused.
        if (f.empty())
            Refuse(fp, "must name at least one Friday");
        for (std::size_t i = 0; i < f.size(); ++i)
            r.fridays.push_back(IntOf(f[i], Element(fp, i), 1, 5));
        time("start", r.start);
        time("end", r.end);
        flag("extend_days_off", r.extendDaysOff);
        optionalTime("school_start", r.schoolStart);
        optionalTime("school_end", r.schoolEnd);
        break;
    }
    case RuleKind::Weekly:
        r.weekday = static_cast<int>(WordOf<int>(Required(j, "weekday", path), Field(path, "weekday"), kWeekdayWords));
        time("start", r.start);
        time("end", r.end);
        flag("end_next_day", r.endNextDay);
        flag("school_year_only", r.schoolYearOnly);
        break;
    case RuleKind::SchoolBreak:
        r.breakName = WordOf<BreakName>(Required(j, "break", path), Field(path, "break"), kBreakWords);
        moment("from", r.from);
        moment("to", r.to);
        break;
    case RuleKind::YearlyDay:
        r.on = YearlyDayOf(Required(j, "on", path), Field(path, "on"));
        moment("from", r.from);
        moment("to", r.to);
        break;
    case RuleKind::Summer:
        moment("from", r.from);
        moment("to", r.to);
        time("start", r.start);
        time("end", r.end);
        break;
    // Here end_date is required, unlike rotation's. Date order and same-day times are left to
    // CheckRule.
    case RuleKind::OneTime:
        r.startDate = DateOf(Required(j, "start_date", path), Field(path, "start_date"));
        time("start", r.start);
        r.endDate = DateOf(Required(j, "end_date", path), Field(path, "end_date"));
        time("end", r.end);
        break;
    }
    // CheckRule catches the cross-field rules the per-key reads do not, such as moment anchors
    // that do not fit the kind or a weekly period that ends before it begins. Its message is
    // reported at the rule's path.
    if (std::string why = CheckRule(r); !why.empty())
        Refuse(path, why);
    return r;
}

// Writes the keys RuleOf reads for the rule's kind and nothing else.
Json RuleJson(const Rule& r)
{
    Json j = Json::object();
    j["name"] = r.name;
    j["layer"] = WordFor(r.layer, kLayerWords);
    j["kind"] = WordFor(r.kind, kKindWords);
    j["parent"] = WordFor(r.parent, kParentWords);
    j["years"] = WordFor(r.years, kYearsWords);
    // "when" is omitted for Always, while "years" is always written, even for "every".
    if (r.when != Condition::Always)
        j["when"] = WordFor(r.when, kWhenWords);
    switch (r.kind) {
    case RuleKind::Rotation:
        j["letters"] = r.letters;
        if (!r.patternName.empty())
            j["pattern"] = r.patternName;
        j["start_date"] = DateText(r.startDate);
        if (r.endDate)
            j["end_date"] = DateText(*r.endDate);
        j["start"] = TimeJson(r.start);
        j["end"] = TimeJson(r.end);
        j["visit_start"] = TimeJson(r.visitStart);
        j["visit_end"] = TimeJson(r.visitEnd);
        break;
    case RuleKind::Weekend:
        // The Friday numbers are written as a plain JSON array of integers.
        j["fridays"] = r.fridays;
        j["start"] = TimeJson(r.start);
        j["end"] = TimeJson(r.end);
        j["extend_days_off"] = r.extendDaysOff;
        if (r.schoolStart)
            j["school_start"] = TimeJson(*r.schoolStart);
        if (r.schoolEnd)
            j["school_end"] = TimeJson(*r.schoolEnd);
        break;
    case RuleKind::Weekly:
        j["weekday"] = WordFor(r.weekday, kWeekdayWords);
        j["start"] = TimeJson(r.start);
        j["end"] = TimeJson(r.end);
        j["end_next_day"] = r.endNextDay;
        j["school_year_only"] = r.schoolYearOnly;
        break;
    case RuleKind::SchoolBreak:
        j["break"] = WordFor(r.breakName, kBreakWords);
        j["from"] = MomentJson(r.from);
        j["to"] = MomentJson(r.to);
        break;
    case RuleKind::YearlyDay:
        j["on"] = YearlyDayJson(r.on);
        j["from"] = MomentJson(r.from);
        j["to"] = MomentJson(r.to);
        break;
    case RuleKind::Summer:
        j["from"] = MomentJson(r.from);
        j["to"] = MomentJson(r.to);
        j["start"] = TimeJson(r.start);
        j["end"] = TimeJson(r.end);
        break;
    case RuleKind::OneTime:
        j["start_date"] = DateText(r.startDate);
        j["start"] = TimeJson(r.start);
        // A missing end date is written as null. CheckRule refuses a one-time rule without an end,
        // so no plan that ReadPlan returns reaches this with one.
        j["end_date"] = r.endDate ? Json(DateText(*r.endDate)) : Json(nullptr);
        j["end"] = TimeJson(r.end);
        break;
    }
    return j;
}

// breakAnchors is true for school-break moments, which may use Dismissal, Resumes, Thanksgiving or
// a month-day. When false, Occasion and month-day are allowed instead. A clock time must be 0 to
// 1439 minutes.
bool MomentSound(const Moment& m, bool breakAnchors)
{
    if (m.offset < -kMaxOffset || m.offset > kMaxOffset)
        return false;
    if (m.time.base == TimeBase::Clock && (m.time.minutes < 0 || m.time.minutes >= 1440))
        return false;
    switch (m.anchor) {
    case DayAnchor::MonthDay: {
        int month = 0, day = 0;
        // Runs through the MM-DD text to reuse MonthDayOf's month lengths; the explicit checks
        // against 1 add to that.
        return MonthDayOf(MonthDayText(m.month, m.day), month, day) && m.month >= 1 && m.day >= 1;
    }
    case DayAnchor::Occasion: return !breakAnchors;
    case DayAnchor::Dismissal:
    case DayAnchor::Resumes:
    case DayAnchor::Thanksgiving: return breakAnchors;
    }
    // Reached only for an anchor outside the listed enumerators, which is never sound.
    return false;
}

// Keyword times are always sound; a clock time must fall in 0 to 1439, so 1440 (24:00) is refused.
bool TimeSound(const TimeSpec& t) { return t.base != TimeBase::Clock || (t.minutes >= 0 && t.minutes < 1440); }

} // namespace

// Runs on any Rule, whether read or built in code. All six time fields are checked whatever the
// kind, so a field the kind ignores must still hold a sound time.
std::string CheckRule(const Rule& r)
{
    if (std::string why = CheckName(r.name); !why.empty())
        return "the name " + why;
    if (!TimeSound(r.start) || !TimeSound(r.end) || !TimeSound(r.visitStart) || !TimeSound(r.visitEnd) ||
        (r.schoolStart && !TimeSound(*r.schoolStart)) || (r.schoolEnd && !TimeSound(*r.schoolEnd)))
        return "a time is outside the day";
    switch (r.kind) {
    case RuleKind::Rotation:
        // Only upper case is accepted here; the reader upper-cases before it calls this.
        if (r.letters.empty() || r.letters.find_first_not_of("ODN") != std::string::npos)
            return "the letters must be O, D or N";
        if (r.endDate && *r.endDate < r.startDate)
            return "the last day comes before the first";
        break;
    case RuleKind::Weekend:
        if (r.fridays.empty())
            return "no Friday is chosen";
        for (int f : r.fridays) {
            if (f < 1 || f > 5)
                return "a Friday's number must be 1 to 5";
        }
        break;
    case RuleKind::Weekly:
        if (r.weekday < 0 || r.weekday > 6)
            return "the weekday is unknown";
        // Applies only when both ends are clock times and the period stays on one day: 18:00 to
        // 18:00 is refused, but with end_next_day it passes.
        if (!r.endNextDay && r.start.base == TimeBase::Clock && r.end.base == TimeBase::Clock &&
            r.end.minutes <= r.start.minutes)
            return "the period ends before it begins";
        break;
    case RuleKind::SchoolBreak:
        if (!MomentSound(r.from, true) || !MomentSound(r.to, true))
            return "a moment of the break is not a day of the break";
        break;
    case RuleKind::YearlyDay:
        // A yearly window must count days from the occasion itself, so both ends need the Occasion
        // anchor.
        if (!MomentSound(r.from, false) || !MomentSound(r.to, false) || r.from.anchor != DayAnchor::Occasion ||
            r.to.anchor != DayAnchor::Occasion)
            return "the window must be days before or after the day itself";
        if (r.on.month < 1 || r.on.month > 12 || (r.on.kind == YearlyDayKind::NthWeekday &&
                                                  (r.on.nth == 0 || r.on.nth < -1 || r.on.nth > 5 ||
                                                   r.on.weekday < 0 || r.on.weekday > 6)))
            return "the day is unknown";
        break;
    case RuleKind::Summer:
        // Summer ends must both be MM-DD anchors; offsets from them are still allowed.
        if (!MomentSound(r.from, false) || !MomentSound(r.to, false) || r.from.anchor != DayAnchor::MonthDay ||
            r.to.anchor != DayAnchor::MonthDay)
            return "summer must run between two days of the year (MM-DD)";
        break;
    case RuleKind::OneTime:
        if (!r.endDate)
            return "the change has no end";
        // A single-day change must end after it begins: 2027-06-01 09:00 to 2027-06-01 09:00 is
        // refused, but with keyword times the same day passes.
        if (*r.endDate < r.startDate ||
            (*r.endDate == r.startDate && r.start.base == TimeBase::Clock && r.end.base == TimeBase::Clock &&
             r.end.minutes <= r.start.minutes))
            return "the change ends before it begins";
        break;
    }
    return {};
}

// Checks happen in order: format, version (1 up to kPlanVersion; older versions read the same
// way), the optional texts, parameters, school, then the required rules array. The first refusal
// ends the read, and its message becomes result.error.
ReadResult<Plan> ReadPlan(std::string_view json)
{
    ReadResult<Plan> result;
    try {
        const Json j = Parse(json, "the plan");
        ExpectObject(j, "plan");
        const std::string format = StringOf(Required(j, "format", ""), "format");
        if (format != kPlanFormat)
            Refuse("format", "\"" + format + "\" is not " + std::string(kPlanFormat));
        // The version must be at least 1; the upper bound only keeps IntOf's range finite, and the
        // comparison below decides.
        const int version = IntOf(Required(j, "version", ""), "version", 1, 1 << 30);
        if (version > kPlanVersion)
            Refuse("version", "version " + std::to_string(version) + " is newer than this program reads (" +
                                  std::to_string(kPlanVersion) + ")");
        Plan plan;
        if (const Json* v = Member(j, "name"))
            plan.name = StringOf(*v, "name");
        if (const Json* v = Member(j, "title"))
            plan.title = StringOf(*v, "title");
        if (const Json* v = Member(j, "description"))
            plan.description = StringOf(*v, "description");
        if (const Json* p = Member(j, "parameters")) {
            ExpectObject(*p, "parameters");
            if (const Json* v = Member(*p, "noncustodial"))
                plan.parameters.noncustodial =
                    WordOf<NonCustodialParent>(*v, "parameters.noncustodial", kNonCustodialWords);
            if (const Json* v = Member(*p, "birthday"))
                plan.parameters.birthday = DateOf(*v, "parameters.birthday");
            if (const Json* s = Member(*p, "summer")) {
                ExpectArray(*s, "parameters.summer");
                for (std::size_t i = 0; i < s->size(); ++i) {
                    const std::string at = Element("parameters.summer", i);
                    ExpectObject((*s)[i], at);
                    SummerPeriod period;
                    period.first = DateOf(Required((*s)[i], "first", at), Field(at, "first"));
                    period.last = DateOf(Required((*s)[i], "last", at), Field(at, "last"));
                    // A period may be one day long (last equal to first); only a reversed period
                    // is refused.
                    if (period.last < period.first)
                        Refuse(Field(at, "last"), "the period ends before it begins");
                    plan.parameters.summer.push_back(period);
                }
            }
        }
        if (const Json* s = Member(j, "school"))
            plan.school = ReadSchool(*s, "school");
        const Json& rules = Required(j, "rules", "");
        ExpectArray(rules, "rules");
        for (std::size_t i = 0; i < rules.size(); ++i)
            plan.rules.push_back(RuleOf(rules[i], Element("rules", i)));
        result.value = std::move(plan);
    } catch (const FieldError& e) {
        result.error = e.text;
    }
    return result;
}

// When the file cannot be read, the reader's error is returned as it is. A plan error is prefixed
// with the file name alone, not its folder, e.g. "Smith.plan.json: rules[2].fridays[0]: ...".
ReadResult<Plan> ReadPlanFile(const std::filesystem::path& path)
{
    std::string text, error;
    if (!ReadWholeFile(path, text, error))
        return {std::nullopt, error};
    auto r = ReadPlan(text);
    if (!r)
        r.error = path.filename().string() + ": " + r.error;
    return r;
}

// Writes every top-level and parameter key, even empty ones: name, title and description as given,
// birthday as null when absent, summer as an empty array, and the school through SchoolJson.
std::string PlanJson(const Plan& plan)
{
    Json j = Json::object();
    j["format"] = kPlanFormat;
    j["version"] = kPlanVersion;
    j["name"] = plan.name;
    j["title"] = plan.title;
    j["description"] = plan.description;
    Json p = Json::object();
    p["noncustodial"] = WordFor(plan.parameters.noncustodial, kNonCustodialWords);
    p["birthday"] = plan.parameters.birthday ? Json(DateText(*plan.parameters.birthday)) : Json(nullptr);
    Json summer = Json::array();
    for (const SummerPeriod& s : plan.parameters.summer)
        summer.push_back(Json{{"first", DateText(s.first)}, {"last", DateText(s.last)}});
    p["summer"] = std::move(summer);
    j["parameters"] = std::move(p);
    j["school"] = SchoolJson(plan.school);
    Json rules = Json::array();
    for (const Rule& r : plan.rules)
        rules.push_back(RuleJson(r));
    j["rules"] = std::move(rules);
    // Text that is not UTF-8 (a name typed into a plan by code) is replaced, never thrown over.
    return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Serialises first, so a plan that PlanJson handles reaches the writer as complete text.
WriteResult WritePlanFile(const std::filesystem::path& path, const Plan& plan)
{
    return WriteFileAtomically(path, PlanJson(plan));
}

// replace_extension swaps only the last extension, so "a.b.cdb" becomes "a.b.plan.json"; a name
// with no extension gets ".plan.json" appended.
std::filesystem::path DefaultPlanPath(const std::filesystem::path& clientFile)
{
    std::filesystem::path p = clientFile;
    p.replace_extension(".plan.json");
    return p;
}

} // namespace hs::plans
