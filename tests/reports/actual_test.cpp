/*
 * Tests how actual time is recorded against a planned two-year calendar: RecordActual accepts a
 * request or refuses it with a message, and ComputeActualFigures turns the plan plus the records
 * into counts for each year. The month page, the side file, recovery copies and the report page
 * all show the same records. The ActualTest fixture builds one calendar from January 2026 and
 * records through a helper with a fixed clock, so every Recorded stamp equals kNow. ActualFileTest
 * adds a per-test client folder and scripted prompter, time and file choosers, so FileCommands can
 * save, open and recover without a user.
 */
#include "core/actual_file.h"
#include "core/actual_record.h"
#include "core/calendar_state.h"
#include "core/client_file.h"
#include "core/file_commands.h"
#include "core/month_page.h"
#include "core/recovery.h"
#include "reports/actual_figures.h"
#include "reports/actual_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using hs::ActualBy;
using hs::ActualDate;
using hs::ActualRequest;
using hs::ActualWhat;
using hs::CareTimePeriod;

// Fixed recording time, March 1, 2027 at 09:42 UTC, so stamps compare equal and the side file
// writes 2027-03-01T09:42:00Z.
constexpr std::chrono::sys_seconds kNow{std::chrono::sys_days{std::chrono::year{2027} / 3 / 1} + 9h + 42min};

// Reads the whole file in binary, so CRLF line ends are compared exactly.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes bytes in binary mode, replacing any existing file, so tests can plant exact content such
// as a damaged side file.
void Put(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// A calendar of 2026 and 2027: overnights planned on 2 to 4 January 2026 (pickup 07:00PM), on 31 December
// 2026 and 1 January 2027, and on 31 December 2027, the calendar's last day; day visits on 5 January 2026
// (10:00AM to 02:00PM) and on 1 January 2026, the first day; a remark overnight on 10 January 2026.
class ActualTest : public testing::Test
{
protected:
    // Positions count days from January 1, 2026 at position 0, so 364 is December 31, 2026, 365 is
    // January 1, 2027 and 729 is December 31, 2027. RecountTotals runs last so the yearly counters
    // match the plan; one test compares Planned with those counters.
    ActualTest()
    {
        s_.ClientName = "Smith";
        s_.BuildCalendar(2026, 0);
        for (const int day : {1, 2, 3})
            Night(day, "Weekend", "07:00PM", "<None>");
        Night(9, "*Maybe", "<None>", "<None>");
        Night(364, "New Year", "<None>", "<None>");
        Night(365, "New Year", "<None>", "<None>");
        Night(729, "End", "<None>", "<None>");
        Visit(4, "Lunch", "10:00AM", "02:00PM");
        Visit(0, "Start", "<None>", "<None>");
        s_.RecountTotals();
    }
    void Night(int position, const char* reason, const char* start, const char* end)
    {
        auto& e = s_.DayEntryList[static_cast<std::size_t>(position)];
        e.Overnight = true;
        e.OvernightReason = reason;
        e.OvernightStart = start;
        e.OvernightEnd = end;
    }
    void Visit(int position, const char* reason, const char* start, const char* end)
    {
        auto& e = s_.DayEntryList[static_cast<std::size_t>(position)];
        e.DayVisit = true;
        e.DayVisitReason = reason;
        e.DayVisitStart = start;
        e.DayVisitEnd = end;
    }
    // Returns RecordActual's message: empty means accepted, any other text is the refusal. The
    // parsed date is dereferenced directly, so every date passed here must be one ActualDateOf
    // accepts.
    std::string Record(const std::string& date, std::optional<ActualWhat> what, ActualBy by = ActualBy::None,
                       std::string pickup = {}, std::string dropoff = {}, std::string note = {})
    {
        ActualRequest r;
        r.Date = *hs::ActualDateOf(date);
        r.What = what;
        r.By = by;
        r.Pickup = std::move(pickup);
        r.Dropoff = std::move(dropoff);
        r.Note = std::move(note);
        return hs::RecordActual(s_, r, kNow);
    }

    // The calendar under test; ActualFileTest's context refers to this same object.
    hs::CalendarState s_;
};

TEST_F(ActualTest, EveryRefusalSaysWhyAndChangesNothing)
{
    // A record already exists so each refusal can be shown to leave it untouched, and FileChanged
    // is reset so any change would show.
    ASSERT_EQ(Record("2026-01-02", ActualWhat::MissedOvernight, ActualBy::Custodial, {}, {}, "kept"), "");
    s_.FileChanged = false;
    const hs::ActualRecord before = s_.Actual;
    struct Case
    {
        const char* date;
        std::optional<ActualWhat> what;
        ActualBy by;
        std::string pickup, dropoff, note;
        std::string message;
    } cases[] = {
        {"2026-01-06", ActualWhat::MissedOvernight, ActualBy::Custodial, "", "", "",
         "No overnight is planned on Tuesday, January 6, 2026: there is nothing to record as missed."},
        {"2026-01-06", ActualWhat::ChangedVisit, ActualBy::None, "09:00AM", "", "",
         "No day visit is planned on Tuesday, January 6, 2026: there is nothing to record as changed."},
        {"2026-01-10", ActualWhat::MissedOvernight, ActualBy::Agreed, "", "", "",
         "No overnight is planned on Saturday, January 10, 2026 (a remark, a reason beginning with \"*\", is "
         "not "
         "planned time): there is nothing to record as missed."},
        {"2026-01-03", ActualWhat::ExtraOvernight, ActualBy::None, "", "", "",
         "An overnight is planned on Saturday, January 3, 2026: record it as missed or changed, not as "
         "extra."},
        {"2026-01-05", ActualWhat::ExtraVisit, ActualBy::None, "", "", "",
         "A day visit is planned on Monday, January 5, 2026: record it as missed or changed, not as extra."},
        {"2028-01-01", ActualWhat::ExtraVisit, ActualBy::None, "", "", "",
         "2028-01-01 is outside the calendar, which runs from 2026-01-01 to 2027-12-31."},
        {"2025-12-31", ActualWhat::ExtraVisit, ActualBy::None, "", "", "",
         "2025-12-31 is outside the calendar, which runs from 2026-01-01 to 2027-12-31."},
        {"2026-01-03", ActualWhat::MissedOvernight, ActualBy::None, "", "", "",
         "Say who caused the missed overnight: custodial (time withheld), noncustodial (time not used) or "
         "agreed."},
        {"2026-01-06", ActualWhat::ExtraOvernight, ActualBy::None, "13:00PM", "", "",
         "\"13:00PM\" is no time: times are written hh:mmAM or hh:mmPM, such as 07:00PM."},
        {"2026-01-03", ActualWhat::ChangedOvernight, ActualBy::None, "", "7pm", "",
         "\"7pm\" is no time: times are written hh:mmAM or hh:mmPM, such as 07:00PM."},
        {"2026-01-06", ActualWhat::ExtraVisit, ActualBy::Custodial, "", "", "",
         "Only a missed overnight or day visit names who caused it."},
        {"2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial, "08:00PM", "", "",
         "A missed overnight has no pickup or drop-off time."},
        {"2026-01-03", ActualWhat::ChangedOvernight, ActualBy::None, "07:00PM", "", "",
         "A changed overnight needs a pickup or drop-off time other than the planned one."},
        {"2026-01-06", ActualWhat::ExtraVisit, ActualBy::None, "", "", std::string(201, 'x'),
         "A note holds at most 200 characters; this one has 201."},
        {"2026-01-02", std::nullopt, ActualBy::Custodial, "", "", "",
         "\"As planned\" removes the day's records; it takes no cause, times or note."},
    };
    // For each case the exact message comes back, the record still equals the snapshot and the
    // file is not marked changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Record(c.date, c.what, c.by, c.pickup, c.dropoff, c.note), c.message);
        EXPECT_EQ(s_.Actual, before);
        EXPECT_FALSE(s_.FileChanged);
    }
    // A note of exactly 200 characters is kept whole.
    EXPECT_EQ(Record("2026-01-06", ActualWhat::ExtraVisit, ActualBy::None, "", "", std::string(200, 'x')),
              "");
    // The 200-character note is accepted, and an accepted record marks the file changed.
    EXPECT_TRUE(s_.FileChanged);
}

TEST_F(ActualTest, EachKindCountsAndTheDifferencesComeInDateOrder)
{
    // 11:00am in lower case is accepted and stored as 11:00AM, as Differences[5] shows below.
    ASSERT_EQ(Record("2026-01-05", ActualWhat::ChangedVisit, ActualBy::None, "11:00am", "", "late"), "");
    ASSERT_EQ(Record("2026-01-02", ActualWhat::MissedOvernight, ActualBy::Custodial, "", "", "withheld"), "");
    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::NonCustodial), "");
    ASSERT_EQ(Record("2026-01-04", ActualWhat::ChangedOvernight, ActualBy::None, "", "09:00AM"), "");
    ASSERT_EQ(Record("2026-01-04", ActualWhat::ExtraVisit, ActualBy::None, "01:00PM", "03:00PM"), "");
    ASSERT_EQ(Record("2026-01-01", ActualWhat::MissedVisit, ActualBy::Agreed), "");
    // A remark is not planned time: extra time may be recorded on its day.
    ASSERT_EQ(Record("2026-01-10", ActualWhat::ExtraOvernight), "");
    EXPECT_TRUE(s_.FileChanged);

    // Planned {6, 2}: overnights on January 2, 3 and 4 and December 31, 2026, January 1, 2027 and
    // December 31, 2027, the January 10 remark left out; visits on January 1 and 5.
    const hs::ActualFigures f = hs::ComputeActualFigures(s_, CareTimePeriod::BothYears);
    EXPECT_EQ(f.Planned, (hs::ActualCounts{6, 2}));
    EXPECT_EQ(f.MissedBy(ActualBy::Custodial), (hs::ActualCounts{1, 0}));
    EXPECT_EQ(f.MissedBy(ActualBy::NonCustodial), (hs::ActualCounts{1, 0}));
    EXPECT_EQ(f.MissedBy(ActualBy::Agreed), (hs::ActualCounts{0, 1}));
    EXPECT_EQ(f.Extra, (hs::ActualCounts{1, 1}));
    EXPECT_EQ(f.Changed, (hs::ActualCounts{1, 1}));
    EXPECT_EQ(f.Actual, (hs::ActualCounts{5, 2})); // planned - missed + extra
    // Planned overnights that happened are 6 minus the 2 missed; the extra overnight does not
    // raise the share.
    ASSERT_TRUE(f.ExercisedTenths);
    EXPECT_EQ(hs::ExercisedText(*f.ExercisedTenths), "66.7%"); // 4 of 6
    std::vector<std::string> order;
    // Within one date the overnight record comes before the visit record, as January 4 shows.
    for (const hs::ActualEntry& e : f.Differences)
        order.push_back(hs::IsoText(e.Date) + " " + std::string(hs::ActualWhatName(e.What)));
    EXPECT_EQ(order, (std::vector<std::string>{"2026-01-01 missed-visit", "2026-01-02 missed-overnight",
                                               "2026-01-03 missed-overnight", "2026-01-04 changed-overnight",
                                               "2026-01-04 extra-visit", "2026-01-05 changed-visit",
                                               "2026-01-10 extra-overnight"}));
    EXPECT_EQ(f.Differences[5].Pickup, "11:00AM");
    EXPECT_TRUE(f.NotFitting.empty());

    // The day list as it happened, for the counting methods.
    const hs::DayList actual = hs::ActualDayList(s_);
    // Missed time is cleared (index 1 overnight, index 0 visit), a changed time replaces only its
    // own end (index 3 keeps its 07:00PM pickup), extra time is added (index 3 visit from
    // 01:00PM), and the extra overnight on the remark day gets a single space as its reason.
    EXPECT_FALSE(actual[1].Overnight);
    EXPECT_FALSE(actual[0].DayVisit);
    EXPECT_EQ(actual[3].OvernightStart, "07:00PM");
    EXPECT_EQ(actual[3].OvernightEnd, "09:00AM");
    EXPECT_TRUE(actual[3].DayVisit);
    EXPECT_EQ(actual[3].DayVisitStart, "01:00PM");
    EXPECT_EQ(actual[4].DayVisitStart, "11:00AM");
    EXPECT_EQ(actual[4].DayVisitEnd, "02:00PM");
    EXPECT_TRUE(actual[9].Overnight);
    EXPECT_EQ(actual[9].OvernightReason, " ");
    // The state as it happened counts the same 5 overnights as f.Actual.
    EXPECT_EQ(hs::ActualStateOf(s_).Counters.BothYears.Overnights, 5);
}

TEST_F(ActualTest, TheYearsSplitWhereTheOtherReportsSplitThemAndTheCalendarsEdgesCount)
{
    // Misses on both sides of the year boundary and on the calendar's last day, an extra overnight
    // on its first day and an extra visit the day before its end.
    ASSERT_EQ(Record("2026-12-31", ActualWhat::MissedOvernight, ActualBy::Custodial), "");
    ASSERT_EQ(Record("2027-01-01", ActualWhat::MissedOvernight, ActualBy::NonCustodial), "");
    ASSERT_EQ(Record("2027-12-31", ActualWhat::MissedOvernight, ActualBy::Agreed), "");
    ASSERT_EQ(Record("2026-01-01", ActualWhat::ExtraOvernight, ActualBy::None, "06:00PM"), "");
    ASSERT_EQ(Record("2027-12-30", ActualWhat::ExtraVisit), "");

    const hs::ActualFigures first = hs::ComputeActualFigures(s_, CareTimePeriod::FirstYear);
    const hs::ActualFigures second = hs::ComputeActualFigures(s_, CareTimePeriod::SecondYear);
    const hs::ActualFigures both = hs::ComputeActualFigures(s_, CareTimePeriod::BothYears);
    // Planned counts equal the counters the other reports use, so both split the years the same
    // way.
    EXPECT_EQ(first.Planned.Overnights, s_.Counters.FirstYear.Overnights);
    EXPECT_EQ(second.Planned.Overnights, s_.Counters.SecondYear.Overnights);
    // First year: January 2 to 4 and December 31 are 4 overnights, plus the 2 visits; second year:
    // January 1 and December 31, 2027, with no visits.
    EXPECT_EQ(first.Planned, (hs::ActualCounts{4, 2}));
    EXPECT_EQ(second.Planned, (hs::ActualCounts{2, 0}));
    EXPECT_EQ(first.MissedBy(ActualBy::Custodial).Overnights, 1);
    EXPECT_EQ(first.MissedBy(ActualBy::NonCustodial).Overnights, 0);
    EXPECT_EQ(second.MissedBy(ActualBy::NonCustodial).Overnights, 1);
    EXPECT_EQ(second.MissedBy(ActualBy::Agreed).Overnights, 1);
    EXPECT_EQ(first.Extra, (hs::ActualCounts{1, 0}));
    EXPECT_EQ(second.Extra, (hs::ActualCounts{0, 1}));
    // First-year overnights 4 - 1 missed + 1 extra = 4; second year 2 - 2 + 0 = 0 overnights and 0
    // + 1 = 1 visit; both years add to {4, 3}.
    EXPECT_EQ(first.Actual, (hs::ActualCounts{4, 2}));
    EXPECT_EQ(second.Actual, (hs::ActualCounts{0, 1}));
    EXPECT_EQ(both.Actual, (hs::ActualCounts{4, 3}));
    EXPECT_EQ(first.Differences.size() + second.Differences.size(), both.Differences.size());
    // Only planned overnights count toward the share: 3 of 4 is 75.0% in the first year, 0 of 2 is
    // 0.0% in the second.
    EXPECT_EQ(hs::ExercisedText(*first.ExercisedTenths), "75.0%");
    EXPECT_EQ(hs::ExercisedText(*second.ExercisedTenths), "0.0%");
}

TEST_F(ActualTest, TheShareExercisedRoundsHalfUpAndIsNullWithoutPlannedOvernights)
{
    // With no planned overnight there is no share at all, rather than 0%.
    hs::CalendarState empty;
    empty.BuildCalendar(2026, 0);
    EXPECT_FALSE(hs::ComputeActualFigures(empty, CareTimePeriod::BothYears).ExercisedTenths);

    // 1 of 16 planned overnights happened: 6.25% is 6.3%.
    hs::CalendarState s;
    s.BuildCalendar(2026, 0);
    // Positions 100 to 115 are 16 planned overnights; all but 100 are put as missed directly,
    // without RecordActual's checks, so 62.5 tenths rounds up to 63.
    for (std::size_t i = 100; i < 116; ++i) {
        s.DayEntryList[i].Overnight = true;
        if (i > 100)
            s.Actual.Put({hs::DateOfPosition(s, i), ActualWhat::MissedOvernight, ActualBy::Custodial, "", "",
                          "", kNow});
    }
    EXPECT_EQ(hs::ExercisedText(*hs::ComputeActualFigures(s, CareTimePeriod::BothYears).ExercisedTenths),
              "6.3%");
}

TEST_F(ActualTest, ANewRecordReplacesTheDaysRecordOfTheSameKindAndAsPlannedRemovesBoth)
{
    // Both overnight records go into one slot, so the changed one replaces the missed one along
    // with its note; the visit record has a slot of its own, hence two entries.
    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial, "", "", "first"), "");
    ASSERT_EQ(Record("2026-01-03", ActualWhat::ExtraVisit), "");
    ASSERT_EQ(Record("2026-01-03", ActualWhat::ChangedOvernight, ActualBy::None, "08:00PM", "", "second"),
              "");
    ASSERT_EQ(s_.Actual.Entries.size(), 2u);
    // The second argument picks the overnight slot (true) or the visit slot (false).
    const hs::ActualEntry* night = s_.Actual.Find({2026, 1, 3}, true);
    ASSERT_TRUE(night);
    EXPECT_EQ(night->What, ActualWhat::ChangedOvernight);
    EXPECT_EQ(night->Note, "second");
    EXPECT_EQ(night->Recorded, kNow);
    // Recording as planned, with no kind, clears both slots of the day.
    ASSERT_EQ(Record("2026-01-03", std::nullopt), "");
    EXPECT_TRUE(s_.Actual.Empty());
}

TEST_F(ActualTest, TheRecordingClickAsksWhoCausedAPlannedDaysMissAndAddsExtraTimeElsewhere)
{
    std::vector<std::string> asked;
    std::optional<ActualBy> answer;
    // Logs each question as date, slot and current cause, and returns whatever answer holds; a
    // cause of None names as empty, so those lines end in a space.
    const hs::WhoCausedQuestion ask = [&](const ActualDate& d, bool overnight, ActualBy current) {
        asked.push_back(hs::IsoText(d) + (overnight ? " overnight " : " visit ") +
                        std::string(hs::ActualByName(current)));
        return answer;
    };
    // Cancelled: nothing recorded.
    EXPECT_EQ(hs::RecordingClick(s_, 2, true, false, ask, kNow), "");
    EXPECT_TRUE(s_.Actual.Empty());
    EXPECT_FALSE(s_.FileChanged);

    answer = ActualBy::Custodial;
    EXPECT_EQ(hs::RecordingClick(s_, 2, true, false, ask, kNow), "");
    // Put overwrites the overnight record with a note, so the next click can be seen to keep it.
    s_.Actual.Put({{2026, 1, 3}, ActualWhat::MissedOvernight, ActualBy::Custodial, "", "", "a note", kNow});
    answer = ActualBy::Agreed;
    // Asked again with custodial as the current cause, the answer changes only the cause and the
    // stamp; the note stays.
    EXPECT_EQ(hs::RecordingClick(s_, 2, true, false, ask, kNow + 1h), "");
    EXPECT_EQ(asked, (std::vector<std::string>{"2026-01-03 overnight ", "2026-01-03 overnight ",
                                               "2026-01-03 overnight custodial"}));
    const hs::ActualEntry* missed = s_.Actual.Find({2026, 1, 3}, true);
    ASSERT_TRUE(missed);
    EXPECT_EQ(missed->By, ActualBy::Agreed);
    EXPECT_EQ(missed->Note, "a note");
    EXPECT_EQ(missed->Recorded, kNow + 1h);
    EXPECT_TRUE(s_.FileChanged);

    // An unplanned visit becomes extra time without a question; a second click changes nothing.
    EXPECT_EQ(hs::RecordingClick(s_, 2, false, false, ask, kNow), "");
    const hs::ActualEntry* extra = s_.Actual.Find({2026, 1, 3}, false);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->What, ActualWhat::ExtraVisit);
    // Clicking an existing extra visit again neither asks nor re-stamps it: Recorded stays kNow.
    EXPECT_EQ(hs::RecordingClick(s_, 2, false, false, ask, kNow + 2h), "");
    EXPECT_EQ(s_.Actual.Find({2026, 1, 3}, false)->Recorded, kNow);
    EXPECT_EQ(asked.size(), 3u);

    // A right click puts the overnight back as planned and leaves the visit's record.
    EXPECT_EQ(hs::RecordingClick(s_, 2, true, true, ask, kNow), "");
    EXPECT_FALSE(s_.Actual.Find({2026, 1, 3}, true));
    EXPECT_TRUE(s_.Actual.Find({2026, 1, 3}, false));
    // Only the visit's extra sign is left on the cell.
    EXPECT_EQ(hs::ActualCellSign(s_, 2), "+V");
}

// A day cell signs only what went otherwise than planned, overnight first, and says it in its words.
TEST_F(ActualTest, TheMonthPageSignsEachDayThatWentOtherwiseThanPlanned)
{
    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial), "");
    ASSERT_EQ(Record("2026-01-04", ActualWhat::ChangedOvernight, ActualBy::None, "08:00PM"), "");
    ASSERT_EQ(Record("2026-01-05", ActualWhat::MissedVisit, ActualBy::NonCustodial), "");
    ASSERT_EQ(Record("2026-01-05", ActualWhat::ExtraOvernight), "");
    ASSERT_EQ(Record("2026-01-07", ActualWhat::ExtraVisit), "");
    ASSERT_EQ(Record("2026-01-01", ActualWhat::ChangedVisit, ActualBy::None, "", "03:00PM"), "");
    ASSERT_EQ(Record("2026-01-08", ActualWhat::ExtraVisit), "");
    Visit(7, "Planned later", "<None>", "<None>"); // that record no longer fits: it shows nothing
    // Labels the month buttons, then selects January of the first year for BuildMonthPage to lay
    // out.
    hs::LabelMonthButtons(s_);
    s_.ShownMonthIndex = 0;
    s_.ShowingFirstYear = true;
    const hs::MonthPage page = hs::BuildMonthPage(s_);
    using Signs = std::vector<hs::CellSign>;
    // Each pair is a January day and the signs its cell must carry, overnight before visit;
    // January 8's extra visit no longer fits the plan and shows nothing.
    const std::pair<int, Signs> cases[] = {
        {2, {}}, // planned, and it happened
        {3, {{"-N", "actually: overnight missed"}}},
        {4, {{"~N", "actually: overnight at other times"}}},
        {5, {{"+N", "actually: extra overnight"}, {"-V", "actually: day visit missed"}}},
        {7, {{"+V", "actually: extra day visit"}}},
        {1, {{"~V", "actually: day visit at other times"}}},
        {8, {}},
    };
    for (const auto& [day, signs] : cases) {
        const auto cell = std::find_if(page.begin(), page.end(),
                                       [day](const hs::DayCellView& c) { return c.CellDay == day; });
        ASSERT_NE(cell, page.end());
        EXPECT_EQ(cell->Signs, signs) << "January " << day;
    }
    // The spoken name ends with the words; the printed cell shows the same glyphs.
    const auto third =
        std::find_if(page.begin(), page.end(), [](const hs::DayCellView& c) { return c.CellDay == 3; });
    // The planned part comes first, written with a spaced 7:00 PM pickup, then the difference.
    EXPECT_EQ(
        hs::DayCellWords(*third),
        "Saturday, January 3, 2026: overnight stay, Weekend, pickup 7:00 PM; actually: overnight missed");
    // Position 4 is January 5: extra overnight and missed visit, overnight first, joined by a
    // space.
    EXPECT_EQ(hs::ActualCellSign(s_, 4), "+N -V");
    // Without any record no cell is signed.
    s_.Actual = {};
    for (const hs::DayCellView& cell : hs::BuildMonthPage(s_))
        EXPECT_TRUE(cell.Signs.empty()) << cell.CellDay;
}

TEST_F(ActualTest, ARecordThatNoLongerFitsThePlanIsKeptButNotCounted)
{
    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial), "");
    ASSERT_EQ(Record("2026-01-20", ActualWhat::ExtraVisit), "");
    // Both plan edits come after the records: the missed overnight loses its planned night, and
    // the extra visit's day gains a planned visit.
    s_.DayEntryList[2].Overnight = false; // the plan changed after the record
    Visit(19, "Now planned", "<None>", "<None>");
    const hs::ActualFigures f = hs::ComputeActualFigures(s_, CareTimePeriod::BothYears);
    // Records that no longer fit go to NotFitting and leave the counts and the actual day list
    // equal to the plan.
    EXPECT_TRUE(f.Differences.empty());
    EXPECT_EQ(f.NotFitting.size(), 2u);
    EXPECT_EQ(f.Actual, f.Planned);
    EXPECT_EQ(hs::ActualDayList(s_), s_.DayEntryList);
}

TEST_F(ActualTest, TheSideFileReadsBackWhatWasWrittenAndSaysWhichLineIsDamaged)
{
    // A note holding a tab, a percent sign and a line feed exercises the escaping in the side
    // text.
    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial, "", "",
                     "Door shut\tat 7; 100% sure\nsecond line"),
              "");
    ASSERT_EQ(Record("2026-01-05", ActualWhat::ChangedVisit, ActualBy::None, "", "03:30PM"), "");
    const std::string text = hs::ActualSideText(s_.Actual);
    // A version header, then one CRLF-ended line per record with seven tab-separated fields (date,
    // kind, cause, pickup, drop-off, UTC recording time, note), empty fields left empty; in the
    // note a tab becomes %09, % becomes %25 and a line feed %0A.
    EXPECT_EQ(text, "HEARTHSTEAD ACTUAL TIME 1\r\n"
                    "2026-01-03\tmissed-overnight\tcustodial\t\t\t2027-03-01T09:42:00Z\t"
                    "Door shut%09at 7; 100%25 sure%0Asecond line\r\n"
                    "2026-01-05\tchanged-visit\t\t\t03:30PM\t2027-03-01T09:42:00Z\t\r\n");
    // Parsing the text gives back an equal record, so the format round-trips.
    EXPECT_EQ(hs::ParseActualSide(text).Record, s_.Actual);
    // LF line ends and a blank line read too.
    EXPECT_EQ(hs::ParseActualSide("HEARTHSTEAD ACTUAL TIME 1\n\n").Record, hs::ActualRecord{});

    const std::string line = "2026-01-03\tmissed-overnight\tcustodial\t\t\t2027-03-01T09:42:00Z\tnote\r\n";
    const std::string head = "HEARTHSTEAD ACTUAL TIME 1\r\n";
    struct Case
    {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"", "the file is empty"},
        {"HEARTHSTEAD ACTUAL TIME 2\r\n", "line 1: a later version of the record than this program reads"},
        {"Smith\r\n", "line 1: not a record of actual time"},
        {head + "2026-02-30\tmissed-overnight\tcustodial\t\t\t2027-03-01T09:42:00Z\t\r\n", "line 2: no date"},
        {head + "2026-01-03\tmissed\tcustodial\t\t\t2027-03-01T09:42:00Z\t\r\n", "line 2: no kind of record"},
        {head + "2026-01-03\tmissed-overnight\t\t\t\t2027-03-01T09:42:00Z\t\r\n",
         "line 2: a missed record without who caused it"},
        {head + "2026-01-03\textra-overnight\tagreed\t\t\t2027-03-01T09:42:00Z\t\r\n",
         "line 2: who caused it on a record that is not missed"},
        {head + "2026-01-03\textra-overnight\t\t7pm\t\t2027-03-01T09:42:00Z\t\r\n", "line 2: no time"},
        {head + "2026-01-03\tmissed-overnight\tagreed\t07:00PM\t\t2027-03-01T09:42:00Z\t\r\n",
         "line 2: a missed record with a time"},
        {head + "2026-01-03\textra-overnight\t\t\t\tyesterday\t\r\n", "line 2: no time of recording"},
        {head + "2026-01-03\textra-overnight\t\t\t\t2027-03-01T09:42:00Z\t" + std::string(201, 'n') + "\r\n",
         "line 2: a note that does not read or is longer than 200 characters"},
        {head + "2026-01-03\textra-overnight\t\t\t\t2027-03-01T09:42:00Z\t%4\r\n",
         "line 2: a note that does not read or is longer than 200 characters"},
        {head + "2026-01-03\textra-overnight\r\n", "line 2: a record has 7 fields, this line 2"},
        {head + line + line, "line 3: a second overnight record for 2026-01-03"},
    };
    // Every damaged input yields no record at all and exactly its error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const hs::ActualParse parsed = hs::ParseActualSide(c.bytes);
        EXPECT_FALSE(parsed.Record);
        EXPECT_EQ(parsed.Error, c.error);
    }
}

class ActualFileTest : public ActualTest
{
protected:
    // Each test gets its own folder named by process id and test name, emptied first in case an
    // earlier run left it, and the context's client folder points there.
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("hs_actual_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ctx_.ClientFolder = dir_;
    }
    void TearDown() override
    {
        // The error_code form keeps a failed removal from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
    hs::ScriptedPrompter prompter_;
    hs::ScriptedTimeChooser times_;
    // prompter_ and times_ are declared before ctx_, so they are built before ctx_ takes them; s_
    // belongs to the base and is built first.
    hs::AppContext ctx_{s_, prompter_, times_, {}, {}, {}, {}, {}};
    hs::ScriptedFileChooser chooser_;
};

TEST_F(ActualFileTest, SaveWritesTheSideFileSaveAsCarriesItAndOpenReadsItBack)
{
    hs::FileCommands files(ctx_, chooser_);
    const fs::path client = dir_ / "Smith.cdb";
    // Nothing recorded: no side file is made.
    files.SaveFile();
    ASSERT_TRUE(fs::exists(client));
    EXPECT_FALSE(fs::exists(hs::ActualSideFileOf(client)));
    const std::string clientBytes = Slurp(client);

    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial, "", "", "no show"), "");
    EXPECT_TRUE(s_.FileChanged);
    // After a record, saving writes the side file and clears FileChanged, while the client file's
    // bytes stay as before.
    files.SaveFile();
    EXPECT_FALSE(s_.FileChanged);
    EXPECT_EQ(Slurp(hs::ActualSideFileOf(client)), hs::ActualSideText(s_.Actual));
    // The client file itself does not change for the record.
    EXPECT_EQ(Slurp(client), clientBytes);

    const fs::path other = dir_ / "other" / "Jones.cdb";
    fs::create_directories(other.parent_path());
    chooser_.answers.push_back(other);
    // Save As writes a side file beside the new client file too.
    files.SaveFileAs();
    EXPECT_EQ(Slurp(hs::ActualSideFileOf(other)), hs::ActualSideText(s_.Actual));

    const hs::ActualRecord saved = s_.Actual;
    // Prompts are cleared so the check below sees only what opening raised, which must be nothing.
    prompter_.records.clear();
    chooser_.answers.push_back(client);
    files.OpenFile();
    EXPECT_EQ(s_.Actual, saved);
    EXPECT_TRUE(prompter_.Texts().empty()) << prompter_.LastText();

    // A client file copied without its side file opens all as planned.
    fs::copy_file(client, dir_ / "Copy.cdb");
    chooser_.answers.push_back(dir_ / "Copy.cdb");
    files.OpenFile();
    EXPECT_TRUE(s_.HasCalendar());
    EXPECT_TRUE(s_.Actual.Empty());
    EXPECT_TRUE(prompter_.Texts().empty());

    // Removing every record leaves an empty record in place of the old one.
    chooser_.answers.push_back(client);
    files.OpenFile();
    ASSERT_EQ(Record("2026-01-03", std::nullopt), "");
    files.SaveFile();
    // The side file is rewritten to its header alone rather than left with the old record.
    EXPECT_EQ(Slurp(hs::ActualSideFileOf(client)), "HEARTHSTEAD ACTUAL TIME 1\r\n");
}

TEST_F(ActualFileTest, ADamagedSideFileIsToldLeftAloneAndOnlyReplacedByANewRecord)
{
    hs::FileCommands files(ctx_, chooser_);
    const fs::path client = dir_ / "Smith.cdb";
    files.SaveFile();
    const fs::path side = hs::ActualSideFileOf(client);
    // A header followed by a two-field line, which fails the seven-field rule.
    const std::string damaged = "HEARTHSTEAD ACTUAL TIME 1\r\n2026-01-03\tmissed-overnight\r\n";
    Put(side, damaged);

    chooser_.answers.push_back(client);
    // Opening still loads the calendar, shows all as planned and names the failing line.
    files.OpenFile();
    EXPECT_TRUE(s_.HasCalendar());
    EXPECT_TRUE(s_.Actual.Empty());
    EXPECT_EQ(
        prompter_.LastText(),
        "The record of actual time " + side.string() +
            " cannot be read (line 2: a record has 7 fields, this line 2).\n\rThe calendar shows all as "
            "planned. The damaged file stays as it is until actual time is recorded and saved.");
    Night(20, "Weekend", "<None>", "<None>");
    s_.FileChanged = true;
    // A change to the plan alone is saved without touching the damaged side file.
    files.SaveFile();
    EXPECT_EQ(Slurp(side), damaged);

    // A new record is what replaces the damaged file, and it reads back equal.
    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Agreed), "");
    files.SaveFile();
    EXPECT_EQ(hs::ReadActualSideFile(client).Record, s_.Actual);
}

TEST_F(ActualFileTest, RecoveryCopiesCarryTheRecordAndADamagedOneMakesTheCopyDamaged)
{
    const fs::path folder = dir_ / "recovery";
    ASSERT_EQ(Record("2026-01-02", ActualWhat::MissedOvernight, ActualBy::NonCustodial, "", "", "sick"), "");
    hs::RecoveryFiles files;
    {
        // The keeper lives only in this block, so it is gone before the folder is scanned; its
        // file list is kept for the damaged case below.
        hs::RecoveryKeeper keeper(folder, "one");
        ASSERT_TRUE(keeper.Write(s_, {}, kNow).ok);
        files = keeper.Files();
    }
    auto copies = hs::CollectRecoveryCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    ASSERT_FALSE(copies[0].Damaged);
    EXPECT_EQ(copies[0].Actual, s_.Actual);

    // Recovering it brings the record back with the calendar.
    hs::CalendarState recovered;
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    hs::AppContext ctx{recovered, prompter, times, {}, {}, {}, {}, {}};
    hs::ScriptedFileChooser chooser;
    hs::FileCommands commands(ctx, chooser);
    // Restores the calendar bytes and the record into a fresh state and marks it changed, so it
    // still needs saving.
    ASSERT_TRUE(commands.OpenRecovered(copies[0].Bytes, {}, *copies[0].Actual));
    EXPECT_EQ(recovered.Actual, s_.Actual);
    EXPECT_TRUE(recovered.FileChanged);

    // A bad line in the copy's side file marks the whole copy damaged, and removing the copy
    // removes that side file too.
    Put(files.Actual, "HEARTHSTEAD ACTUAL TIME 1\r\ngarbage\r\n");
    copies = hs::CollectRecoveryCopies(folder);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].Damaged);
    ASSERT_TRUE(hs::RemoveRecoveryCopy(copies[0].Files));
    EXPECT_FALSE(fs::exists(files.Actual));
}

TEST_F(ActualTest, ThePageListsEveryDifferenceWithItsNote)
{
    ASSERT_EQ(Record("2026-01-03", ActualWhat::MissedOvernight, ActualBy::Custodial, "", "", "Door shut"),
              "");
    ASSERT_EQ(Record("2026-01-05", ActualWhat::ChangedVisit, ActualBy::None, "", "04:00PM"), "");
    const hs::ActualFigures f = hs::ComputeActualFigures(s_, CareTimePeriod::FirstYear);
    // First-year figures: 4 planned overnights with 1 missed, hence 75.0% (3 of 4).
    const hs::ActualPageInput in = hs::ActualPageInputOf(s_, f, "Generated 03/01/2027  09:42AM");
    ASSERT_EQ(in.Differences.size(), 2u);
    // Row columns are date with short weekday, kind, cause, times and note; a changed visit says
    // its unchanged time is as planned.
    EXPECT_EQ(in.Differences[0][0], "Sat 2026-01-03");
    EXPECT_EQ(in.Differences[0][1], "Missed overnight");
    EXPECT_EQ(in.Differences[0][2], "withheld by Custodial");
    EXPECT_EQ(in.Differences[0][4], "Door shut");
    EXPECT_EQ(in.Differences[1][3], "pickup as planned, drop-off 04:00PM");
    EXPECT_EQ(in.Exercised, "Planned overnights that happened: 75.0% (3 of 4).");
    EXPECT_EQ(in.YearLine, "For Calendar Year Beginning January 2026 through December 2026");
    // Every difference's note is on a page.
    const auto measure = [](std::string_view text, int font) {
        return static_cast<int>(text.size()) * font / 2;
    };
    const auto pages = hs::ActualPages(850, 1100, in, measure);
    ASSERT_FALSE(pages.empty());
    // The time of recording stands whole on its row's line, beside the wrapping cause and times.
    int recorded = 0;
    // Counts text operations equal to the recording time across all pages: one per difference, two
    // here.
    for (const hs::PieLayout& page : pages)
        for (const hs::PieOp& op : page.Ops)
            recorded += op.What == hs::PieOp::Kind::Text && op.Text == hs::RecordedText(kNow);
    EXPECT_EQ(recorded, 2);
    // Client name, period and page number, with the bitmap extension.
    EXPECT_EQ(hs::ActualImageName("Smith", CareTimePeriod::BothYears, 2, hs::ImageFormat::Bitmap),
              "Smith_ActualYrs1&2_2.bmp");

    // Semicolon-separated, every field quoted; the header row runs up to the first CRLF.
    const std::string csv = hs::ActualDifferencesCsv(s_, f.Differences, ';');
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "\"Date\";\"Day of Week\";\"What\";\"Who Caused It\";\"Pickup Time\";\"Dropoff Time\";\"Note\";"
              "\"Recorded\"");
    // A difference row whose pickup and drop-off fields are empty.
    EXPECT_NE(csv.find("\"2026-01-03\";\"Saturday\";\"Missed overnight\";\"withheld by Custodial\";\"\";\"\";"
                       "\"Door shut\";"),
              std::string::npos);
}

} // namespace
