/*
 * Turns a plan into a time line of who has the child. Each rule in force is expanded into periods
 * over the asked span, widened by a margin. A holiday period of one parent removes every regular
 * period of the other parent that it overlaps. The layers are then painted, Regular first, onto a
 * Timeline that starts wholly custodial: a higher layer, and within a layer a later rule,
 * overwrites what lies beneath, and each overwrite of another rule's time given to the other
 * parent is kept as a Collision. NonCustodialVisits then joins adjacent non-custodial segments
 * into visits.
 */
#include "plans/plan_resolver.h"

#include "plans/school_calendar.h"

#include <algorithm>

namespace hs::plans {

using std::chrono::days;

namespace {

// How far around the asked span rules are laid down, so that a period crossing its edges is whole: longer
// than a summer month and a Christmas break.
constexpr int kMarginDays = 70;

// Lays down the periods of one rule over the days first..last. Each expansion calls Add, which
// drops empty periods and years the rule skips. `index` is the rule's position in plan.rules and
// is carried into each period.
struct Expander
{
    const Plan& plan;
    const Rule& rule;
    int index;
    Date first; // days to lay down, with the margin
    Date last;
    std::vector<RulePeriod> out;

    // The time spec is turned into minutes of the day against the plan's school, so Dismissal and
    // SchoolStart take the school's own times.
    Minute At(Date d, const TimeSpec& t) const { return MinuteOf(d, MinutesOf(t, plan.school)); }

    void Add(Minute start, Minute end, int year)
    {
        // A period whose end is not after its start is dropped, as is one whose year is not among
        // the rule's years; the year is the one given by the caller, such as a weekend's Friday.
        if (end <= start || !InYears(rule.years, year))
            return;
        // Parent::Other has no side of its own, so it is stored as NonCustodial here; ResolvePlan
        // overrides it while painting and skips it when dropping regular periods.
        const Side side = SideOf(rule.parent, plan.parameters).value_or(Side::NonCustodial);
        out.push_back({start, end, side, index});
    }

    // Works in whole cycles, so the letter for a day is always (day - startDate) mod the pattern
    // length.
    void ExpandRotation()
    {
        const auto n = static_cast<long long>(rule.letters.size());
        if (n == 0)
            return;
        // Laying down stops at the earlier of the span's end and the rule's endDate.
        Date end = last;
        if (rule.endDate)
            end = std::min(end, *rule.endDate);
        // Start on a cycle boundary at least a cycle before the span, so a run crossing into it is whole.
        Date d = rule.startDate;
        if (d < first) {
            const long long behind = (first - d).count();
            // Backs up by one cycle fewer than whole cycles fit, leaving d between one and two
            // cycles before first. Example: length 14 and 100 days behind gives cycles = 7 - 1 =
            // 6, so d moves 84 days and lands 16 days before first. Because the step is a multiple
            // of the length, the index stays aligned and is never negative.
            const long long cycles = behind / n - 1;
            if (cycles > 0)
                d += days{cycles * n};
        }
        std::optional<Date> runStart;
        for (; d <= end; d += days{1}) {
            const char letter = rule.letters[static_cast<std::size_t>((d - rule.startDate).count() % n)];
            if (letter == 'O') {
                if (!runStart)
                    runStart = d;
                continue;
            }
            // Any letter other than O closes an open run: the stay ends at `end` on this, the
            // first non-O day.
            if (runStart) {
                Add(At(*runStart, rule.start), At(d, rule.end), YearOf(*runStart));
                runStart.reset();
            }
            if (letter == 'D') {
                Minute s = At(d, rule.visitStart), e = At(d, rule.visitEnd);
                // A visit ending at or before its start is taken to end on the next day, for
                // example 20:00 to 02:00.
                if (e <= s)
                    e += 1440;
                Add(s, e, YearOf(d));
            }
        }
        // A run still open after the loop ends on the day after `end`, because d has stepped one
        // past it.
        if (runStart)
            Add(At(*runStart, rule.start), At(d, rule.end), YearOf(*runStart));
    }

    void ExpandWeekend()
    {
        const SchoolCalendar& school = plan.school;
        // The first Friday on or after the first day.
        Date f = first + days{(5 - WeekdayOf(first) + 7) % 7};
        for (; f <= last; f += days{7}) {
            // Counts the Friday within its month: day 15 gives (15 - 1) / 7 + 1 = 3, the 3rd
            // Friday, and day 29 gives the 5th.
            const int number = (DayOf(f) - 1) / 7 + 1;
            if (std::find(rule.fridays.begin(), rule.fridays.end(), number) == rule.fridays.end())
                continue;
            // Whether it is a school year is judged on the Friday alone and also governs the
            // Monday end.
            const bool inSchoolYear = SchoolYearOf(school, f) != nullptr;
            Minute start = 0;
            // schoolStart takes precedence over extendDaysOff for the start, moving to Thursday
            // when the Friday is a no-school day.
            if (rule.schoolStart && inSchoolYear)
                start = At(IsNoSchoolDay(school, f) ? f - days{1} : f, *rule.schoolStart);
            else
                start = At(rule.extendDaysOff && IsDayOff(school, f) ? f - days{1} : f, rule.start);
            const Date monday = f + days{3}, tuesday = f + days{4};
            // The default end is Sunday at `end`, or Monday when extendDaysOff applies and the
            // Monday is a day off; schoolEnd below may replace it.
            Minute end = At(rule.extendDaysOff && IsDayOff(school, monday) ? monday : f + days{2}, rule.end);
            if (rule.schoolEnd && inSchoolYear) {
                if (IsSchoolDay(school, monday))
                    end = At(monday, *rule.schoolEnd);
                else if (IsNoSchoolDay(school, monday) && IsSchoolDay(school, tuesday))
                    end = At(tuesday, *rule.schoolEnd);
            }
            Add(start, end, YearOf(f));
        }
    }

    void ExpandWeekly()
    {
        // The first day on or after `first` that falls on the rule's weekday; for a Wednesday
        // first and weekday 4 that is one day later.
        Date d = first + days{(rule.weekday - WeekdayOf(first) + 7) % 7};
        for (; d <= last; d += days{7}) {
            if (rule.schoolYearOnly && !SchoolYearOf(plan.school, d))
                continue;
            Add(At(d, rule.start), At(rule.endNextDay ? d + days{1} : d, rule.end), YearOf(d));
        }
    }

    // Without a break, the Dismissal and Resumes anchors fall back to the occasion. Example: a
    // Thanksgiving anchor with offset -1 gives the Wednesday before Thanksgiving Day.
    Date AnchorDay(const Moment& m, const SchoolBreak* b, int occasionYear, Date occasion) const
    {
        Date d = occasion;
        switch (m.anchor) {
        case DayAnchor::Dismissal: d = b ? b->dismissal : occasion; break;
        case DayAnchor::Resumes: d = b ? b->resumes : occasion; break;
        case DayAnchor::Thanksgiving: d = ThanksgivingDay(occasionYear); break;
        case DayAnchor::MonthDay: d = MakeDate(occasionYear, m.month, m.day); break;
        case DayAnchor::Occasion: break;
        }
        return d + days{m.offset};
    }

    void ExpandSchoolBreak()
    {
        for (const SchoolYear& y : plan.school.years) {
            const auto& b = y.Break(rule.breakName);
            // Breaks lying wholly outside first..last are skipped. A school year without this
            // break adds nothing.
            if (!b || b->resumes < first || b->dismissal > last)
                continue;
            // The break's year is the dismissal's year; for a January dismissal, 2025-01-03 gives
            // 2024.
            int year = YearOf(b->dismissal);
            // Christmas belongs to the December's year, even for a school that dismisses in January.
            if (rule.breakName == BreakName::Christmas && MonthOf(b->dismissal) < 7)
                --year;
            const Date from = AnchorDay(rule.from, &*b, year, b->dismissal);
            const Date to = AnchorDay(rule.to, &*b, year, b->dismissal);
            Add(At(from, rule.from.time), At(to, rule.to.time), year);
        }
    }

    std::optional<Date> Occasion(int year) const
    {
        switch (rule.on.kind) {
        case YearlyDayKind::Date: {
            const std::chrono::year_month_day ymd{std::chrono::year{year},
                                                  std::chrono::month{static_cast<unsigned>(rule.on.month)},
                                                  std::chrono::day{static_cast<unsigned>(rule.on.day)}};
            if (!ymd.ok())
                return std::nullopt; // February 29 in a common year
            return std::chrono::sys_days{ymd};
        }
        case YearlyDayKind::NthWeekday: return NthWeekday(year, rule.on.month, rule.on.weekday, rule.on.nth);
        case YearlyDayKind::Birthday: {
            const auto& birthday = plan.parameters.birthday;
            // Before the birth year, or with no birthday set, there is no occasion.
            if (!birthday || year < YearOf(*birthday))
                return std::nullopt;
            // A February 29 birthday is kept on February 28 in a common year.
            int day = DayOf(*birthday);
            if (MonthOf(*birthday) == 2 && day == 29 &&
                !std::chrono::year_month_day{std::chrono::year{year} / 2 / 29}.ok())
                day = 28;
            return MakeDate(year, MonthOf(*birthday), day);
        }
        }
        // Reached only if the kind holds a value outside the enum.
        return std::nullopt;
    }

    void ExpandYearlyDay()
    {
        // One year is added on each side, so a window that crosses New Year, such as Dec 31
        // reaching into January, is laid down from the year that owns it.
        for (int year = YearOf(first) - 1; year <= YearOf(last) + 1; ++year) {
            const auto day = Occasion(year);
            if (!day)
                continue;
            const Date from = AnchorDay(rule.from, nullptr, year, *day);
            const Date to = AnchorDay(rule.to, nullptr, year, *day);
            Add(At(from, rule.from.time), At(to, rule.to.time), year);
        }
    }

    void ExpandSummer()
    {
        for (int year = YearOf(first) - 1; year <= YearOf(last) + 1; ++year) {
            bool elected = false;
            // Every elected period whose first day falls in this year is added; any one of them
            // replaces the default from..to for that year.
            for (const SummerPeriod& p : plan.parameters.summer) {
                if (YearOf(p.first) != year)
                    continue;
                elected = true;
                Add(At(p.first, rule.start), At(p.last, rule.end), year);
            }
            if (elected)
                continue;
            // The occasion passed is January 1, so a MonthDay anchor takes only its year from it.
            const Date from = AnchorDay(rule.from, nullptr, year, MakeDate(year, 1, 1));
            const Date to = AnchorDay(rule.to, nullptr, year, MakeDate(year, 1, 1));
            Add(At(from, rule.from.time), At(to, rule.to.time), year);
        }
    }

    void ExpandOneTime()
    {
        // A OneTime rule without endDate gives nothing.
        if (!rule.endDate)
            return;
        Add(At(rule.startDate, rule.start), At(*rule.endDate, rule.end), YearOf(rule.startDate));
    }
};

// Half-open spans: [0,10) and [10,20) do not overlap.
bool Overlap(Minute a0, Minute a1, Minute b0, Minute b1) { return a0 < b1 && b0 < a1; }

// The time line being painted, layer after layer.
class Timeline
{
public:
    // segments_ always covers from..to with no gaps or overlaps, sorted by start, and begins as
    // one custodial segment owned by no rule.
    Timeline(Minute from, Minute to) { segments_.push_back({from, to, Side::Custodial, kNoRule}); }

    Side SideAt(Minute m) const
    {
        // Finds the first segment starting after m; the segment before it holds m when m falls
        // before its end.
        auto it = std::upper_bound(segments_.begin(), segments_.end(), m,
                                   [](Minute v, const Segment& s) { return v < s.start; });
        if (it == segments_.begin())
            return Side::Custodial;
        --it;
        return m < it->end ? it->side : Side::Custodial;
    }

    void Paint(Minute start, Minute end, Side side, int rule, std::vector<Collision>& collisions)
    {
        // The paint is clipped to the time line, so a period reaching past either edge is cut off
        // there.
        start = std::max(start, segments_.front().start);
        end = std::min(end, segments_.back().end);
        if (end <= start)
            return;
        // first is the first segment ending after start. It exists because start lies before the
        // last segment's end after clipping.
        auto first = std::upper_bound(segments_.begin(), segments_.end(), start,
                                      [](Minute v, const Segment& s) { return v < s.end; });
        auto last = first;
        while (last != segments_.end() && last->start < end) {
            // Collisions come only from painting over another rule's time for the other side; time
            // owned by no rule, or by the same rule, or on the same side, is overwritten silently.
            if (last->rule != kNoRule && last->rule != rule && last->side != side)
                collisions.push_back(
                    {std::max(start, last->start), std::min(end, last->end), rule, last->rule, false});
            ++last;
        }
        std::vector<Segment> replacement;
        // The parts of the first and last touched segments lying outside start..end are kept.
        // Example: painting [20,50) over [0,100) gives [0,20), [20,50) and [50,100).
        if (first->start < start)
            replacement.push_back({first->start, start, first->side, first->rule});
        replacement.push_back({start, end, side, rule});
        const Segment& tail = *(last - 1);
        if (tail.end > end)
            replacement.push_back({end, tail.end, tail.side, tail.rule});
        const auto at = segments_.erase(first, last);
        segments_.insert(at, replacement.begin(), replacement.end());
    }

    std::vector<Segment> Finish()
    {
        std::vector<Segment> merged;
        for (const Segment& s : segments_) {
            // Joins neighbours only when both side and rule match; segments of different rules for
            // the same side stay apart.
            if (!merged.empty() && merged.back().side == s.side && merged.back().rule == s.rule)
                merged.back().end = s.end;
            else
                merged.push_back(s);
        }
        return merged;
    }

private:
    std::vector<Segment> segments_;
};

} // namespace

// The same search as Timeline::SideAt, but it returns null for a minute outside every segment.
const Segment* Resolution::SegmentAt(Minute minute) const
{
    auto it = std::upper_bound(segments.begin(), segments.end(), minute,
                               [](Minute v, const Segment& s) { return v < s.start; });
    if (it == segments.begin())
        return nullptr;
    --it;
    return minute < it->end ? &*it : nullptr;
}

Side Resolution::SideAt(Minute minute) const
{
    const Segment* s = SegmentAt(minute);
    return s ? s->side : Side::Custodial;
}

std::vector<Collision> Resolution::CollisionsIn(Minute start, Minute end) const
{
    std::vector<Collision> found;
    for (const Collision& c : collisions) {
        if (Overlap(c.start, c.end, start, end))
            found.push_back(c);
    }
    return found;
}

std::vector<RulePeriod> ExpandRule(const Plan& plan, int ruleIndex, Minute from, Minute to)
{
    // An index out of range or an empty span gives no periods.
    if (ruleIndex < 0 || static_cast<std::size_t>(ruleIndex) >= plan.rules.size() || to <= from)
        return {};
    const Rule& rule = plan.rules[static_cast<std::size_t>(ruleIndex)];
    if (!RuleInForce(rule, plan.parameters))
        return {};
    // Periods are found by the day they begin; a few days more on each side catch those that reach in.
    Expander e{plan, rule, ruleIndex, DateOfMinute(from) - days{kMarginDays}, DateOfMinute(to - 1) + days{7}, {}};
    switch (rule.kind) {
    case RuleKind::Rotation: e.ExpandRotation(); break;
    case RuleKind::Weekend: e.ExpandWeekend(); break;
    case RuleKind::Weekly: e.ExpandWeekly(); break;
    case RuleKind::SchoolBreak: e.ExpandSchoolBreak(); break;
    case RuleKind::YearlyDay: e.ExpandYearlyDay(); break;
    case RuleKind::Summer: e.ExpandSummer(); break;
    case RuleKind::OneTime: e.ExpandOneTime(); break;
    }
    std::vector<RulePeriod> periods;
    for (const RulePeriod& p : e.out) {
        if (Overlap(p.start, p.end, from, to))
            periods.push_back(p);
    }
    std::sort(periods.begin(), periods.end(),
              [](const RulePeriod& a, const RulePeriod& b) { return a.start < b.start; });
    return periods;
}

Resolution ResolvePlan(const Plan& plan, Minute from, Minute to)
{
    Resolution result;
    result.from = from;
    // An empty or reversed span gives a resolution with no segments and to equal to from.
    result.to = std::max(from, to);
    if (to <= from)
        return result;

    constexpr int kLayers = 5;
    std::vector<RulePeriod> byLayer[kLayers];
    for (std::size_t i = 0; i < plan.rules.size(); ++i) {
        auto periods = ExpandRule(plan, static_cast<int>(i), from, to);
        // The layer's enum value is its index, 0 for Regular up to 4 for Birthday.
        auto& layer = byLayer[static_cast<int>(plan.rules[i].layer)];
        layer.insert(layer.end(), periods.begin(), periods.end());
    }

    // A holiday of one parent drops, whole, every regular period of the other parent it overlaps.
    auto& regular = byLayer[static_cast<int>(Layer::Regular)];
    const auto& holidays = byLayer[static_cast<int>(Layer::Holidays)];
    std::vector<RulePeriod> kept;
    for (const RulePeriod& r : regular) {
        const RulePeriod* dropper = nullptr;
        for (const RulePeriod& h : holidays) {
            const Rule& hr = plan.rules[static_cast<std::size_t>(h.rule)];
            // A holiday given to Parent::Other never drops anything. The first matching holiday is
            // recorded as the dropper, and the dropped period is logged as a collision with the
            // flag set.
            if (hr.parent != Parent::Other && h.side != r.side && Overlap(h.start, h.end, r.start, r.end)) {
                dropper = &h;
                break;
            }
        }
        if (dropper)
            result.collisions.push_back({r.start, r.end, dropper->rule, r.rule, true});
        else
            kept.push_back(r);
    }
    regular = std::move(kept);

    Timeline line(from, to);
    for (int layer = 0; layer < kLayers; ++layer) {
        // Rule order within the layer, then time: a later rule of the same layer wins.
        std::stable_sort(byLayer[layer].begin(), byLayer[layer].end(),
                         [](const RulePeriod& a, const RulePeriod& b) { return a.rule < b.rule; });
        for (const RulePeriod& p : byLayer[layer]) {
            Side side = p.side;
            // The Other side is read from the time line as painted so far, at the period's start:
            // whoever does not have the child then gets the time.
            if (plan.rules[static_cast<std::size_t>(p.rule)].parent == Parent::Other)
                side = line.SideAt(p.start) == Side::Custodial ? Side::NonCustodial : Side::Custodial;
            line.Paint(p.start, p.end, side, p.rule, result.collisions);
        }
    }
    result.segments = line.Finish();
    // Stable, so collisions that start together keep their recorded order: drops first, then paint
    // collisions in paint order.
    std::stable_sort(result.collisions.begin(), result.collisions.end(),
                     [](const Collision& a, const Collision& b) { return a.start < b.start; });
    return result;
}

Resolution ResolvePlan(const Plan& plan, Date first, Date last)
{
    // Widens the days by the margin on each side; the end is exclusive, so it is last + 1 day +
    // the margin, which includes the whole of `last`.
    return ResolvePlan(plan, MinuteOf(first - days{kMarginDays}), MinuteOf(last + days{1 + kMarginDays}));
}

std::vector<Visit> NonCustodialVisits(const Resolution& resolution)
{
    std::vector<Visit> visits;
    bool open = false;
    for (const Segment& s : resolution.segments) {
        // Any segment that is not non-custodial closes the current visit.
        if (s.side != Side::NonCustodial) {
            open = false;
            continue;
        }
        // Consecutive non-custodial segments from different rules become one visit, with each
        // segment kept as a part.
        if (!open) {
            visits.push_back({s.start, s.end, {}});
            open = true;
        }
        visits.back().end = s.end;
        visits.back().parts.push_back(s);
    }
    return visits;
}

} // namespace hs::plans
