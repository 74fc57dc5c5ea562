/*
 * Tests EditDay, which sends a OneDayRequest to a dialog callback and writes the answer into the
 * calendar, together with the CheckEditAllowed guard and the reason-box helpers. The fixture shows
 * January 2025 with default overnight and day-visit times. It finds cells through BuildMonthPage,
 * and each Click records the request and returns a scripted answer, where std::nullopt acts as
 * Cancel. EditDayMemory lasts across clicks and keeps the last removed mark, which a second remove
 * click on the same day restores.
 */
#include "core/edit_day.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

// A calendar from January 2025 showing January, with a scripted one-day dialog.
class EditDayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.BuildCalendar(2025, 0);
        s.ShownMonthIndex = 0;
        s.OverNiteStrtTime = "07:00PM";
        s.OverNiteEndTime = "08:00AM";
        s.DayVisitStrtTime = "10:00AM";
        s.DayVisitEndTime = "02:00PM";
    }

    // Returns the cell on the shown page for a day of the month, or a default DayCellView when
    // none matches.
    DayCellView Cell(int day)
    {
        for (const DayCellView& c : BuildMonthPage(s)) {
            if (c.CellDay == day)
                return c;
        }
        return {};
    }
    // Days are one-based; a first-year January day sits at index day - 1.
    TDayEntry& Entry(int day) { return s.DayEntryList[static_cast<std::size_t>(day - 1)]; }

    // With remove set, the click removes or restores a mark and never calls the callback. Without
    // it, the callback is called and answer is returned as the dialog's result.
    void Click(int day, MarkKind mode, bool remove, std::optional<OneDayAnswer> answer = std::nullopt)
    {
        EditDay(s, memory, Cell(day), mode, remove, [&](const OneDayRequest& r) {
            requests.push_back(r);
            return answer;
        });
    }

    CalendarState s;
    EditDayMemory memory;
    std::vector<OneDayRequest> requests;
};

TEST_F(EditDayTest, EnteringFillsTheDialogFromTheReasonBoxAndDefaults)
{
    // The reason box holds "NN-Weekend". The request shows the reason without the NN- prefix and
    // sets NoNap. Start and End in the request come from the state's defaults, not from the
    // answer.
    s.OverniteReasonText = "NN-Weekend";
    s.OverniteReasons.AddNoCase("Weekend");
    Click(5, MarkKind::Overnight, false, OneDayAnswer{"Weekend", true, "06:00PM", "09:00AM"});
    ASSERT_EQ(requests.size(), 1u);
    const OneDayRequest& r = requests[0];
    EXPECT_FALSE(r.Modifying);
    EXPECT_EQ(r.Caption, "Entering an Overnight.");
    EXPECT_EQ(r.ReasonLbl, "Setting Overnight for Sunday, JANUARY 5");
    EXPECT_EQ(r.Reason, "Weekend");
    EXPECT_TRUE(r.NoNap);
    EXPECT_EQ(r.Start, "07:00PM");
    EXPECT_EQ(r.End, "08:00AM");

    // The stored reason gets "NN-" back because the answer's NoNap is true. The exact prefixed
    // text joins the reason list, and the counted overnight raises BothYears.Overnights.
    const TDayEntry& e = Entry(5);
    EXPECT_TRUE(e.Overnight);
    EXPECT_EQ(e.OvernightReason, "NN-Weekend");
    EXPECT_EQ(e.OvernightStart, "06:00PM");
    EXPECT_EQ(e.OvernightEnd, "09:00AM");
    EXPECT_EQ(s.OverniteReasonText, "NN-Weekend");
    EXPECT_TRUE(s.OverniteReasons.ContainsExact("NN-Weekend"));
    EXPECT_EQ(s.Counters.BothYears.Overnights, 1);
    EXPECT_TRUE(s.FileChanged);
}

TEST_F(EditDayTest, ModifyingShowsTheMarkAndCancelKeepsIt)
{
    TDayEntry& e = Entry(5);
    e.Overnight = true;
    e.OvernightReason = "NN-Weekend";
    e.OvernightStart = "05:00PM";
    e.OvernightEnd = "<None>";
    s.HourlyReportStale = false;
    // No answer means Cancel: the entry keeps its reason and the report stays fresh, yet
    // FileChanged is still set.
    Click(5, MarkKind::Overnight, false);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Modifying);
    EXPECT_EQ(requests[0].Caption, "Modifying an Overnight.");
    EXPECT_EQ(requests[0].ReasonLbl, "Modifying Overnight for Sunday, JANUARY 5");
    EXPECT_EQ(requests[0].Reason, "Weekend");
    EXPECT_TRUE(requests[0].NoNap);
    EXPECT_EQ(requests[0].Start, "05:00PM");
    EXPECT_EQ(e.OvernightReason, "NN-Weekend");
    EXPECT_TRUE(s.FileChanged); // also on Cancel
    EXPECT_FALSE(s.HourlyReportStale);
}

TEST_F(EditDayTest, ReasonEdgeCases)
{
    // A blank " " reason still takes the prefix.
    Click(6, MarkKind::Overnight, false, OneDayAnswer{" ", true, "<None>", "<None>"});
    EXPECT_EQ(Entry(6).OvernightReason, "NN- ");

    const std::string eighty(80, 'x');
    // 80 characters of reason plus the 3-character prefix are cut to 80 in all: "NN-" followed by
    // 77 characters.
    Click(7, MarkKind::Overnight, false, OneDayAnswer{eighty, true, "<None>", "<None>"});
    EXPECT_EQ(Entry(7).OvernightReason, "NN-" + std::string(77, 'x'));

    // A remark never takes the no-nap mark.
    Click(8, MarkKind::Overnight, false, OneDayAnswer{"*Phone", true, "<None>", "<None>"});
    EXPECT_EQ(Entry(8).OvernightReason, "*Phone");
}

TEST_F(EditDayTest, RemoveThenSameClickRestores)
{
    Click(10, MarkKind::Overnight, false, OneDayAnswer{"Visit", false, "07:00PM", "08:00AM"});
    ASSERT_EQ(s.Counters.BothYears.Overnights, 1);
    // A copy, so the restored entry can be compared field by field.
    const TDayEntry marked = Entry(10);

    s.HourlyReportStale = false;
    // The first remove click clears the mark, resets the start to <None>, lowers the count and
    // stales the report.
    Click(10, MarkKind::Overnight, true);
    EXPECT_FALSE(Entry(10).Overnight);
    EXPECT_EQ(Entry(10).OvernightStart, "<None>");
    EXPECT_EQ(s.Counters.BothYears.Overnights, 0);
    EXPECT_TRUE(s.HourlyReportStale);

    // A remove click on the same day, now unmarked, restores the copy kept in memory and then
    // empties that memory.
    Click(10, MarkKind::Overnight, true);
    EXPECT_EQ(Entry(10), marked);
    EXPECT_EQ(s.Counters.BothYears.Overnights, 1);
    EXPECT_FALSE(memory.LastRemovedOvernight.Entry.has_value());
    EXPECT_TRUE(requests.size() == 1u); // removing never opens the dialog
}

TEST_F(EditDayTest, RestoreWorksOnlyOnTheDayRemovedLast)
{
    for (int day : {10, 11})
        Click(day, MarkKind::Overnight, false, OneDayAnswer{"Visit", false, "<None>", "<None>"});
    // Memory holds only the last removed overnight, from day 11. The remove click on day 10 finds
    // nothing to restore, while day 11 still comes back.
    Click(10, MarkKind::Overnight, true);
    Click(11, MarkKind::Overnight, true);
    Click(10, MarkKind::Overnight, true);
    EXPECT_FALSE(Entry(10).Overnight);
    Click(11, MarkKind::Overnight, true);
    EXPECT_TRUE(Entry(11).Overnight);
}

TEST_F(EditDayTest, DayVisitModeRemovesOnlyTheDayVisit)
{
    // Day 12 carries both marks. The day-visit request starts from the 10:00AM default even though
    // the answer gives 11:00AM.
    Click(12, MarkKind::Overnight, false, OneDayAnswer{"Stay", false, "07:00PM", "08:00AM"});
    Click(12, MarkKind::DayVisit, false, OneDayAnswer{"Lunch", false, "11:00AM", "01:00PM"});
    EXPECT_EQ(requests.back().Caption, "Entering a Day Visit.");
    EXPECT_EQ(requests.back().ReasonLbl, "Setting Day Visit for Sunday, JANUARY 12");
    EXPECT_EQ(requests.back().Start, "10:00AM");
    EXPECT_EQ(s.Counters.BothYears.DayVisits, 1);

    // In DayVisit mode a remove click clears only the day visit and remembers its reason in
    // LastRemovedDayVisit. The overnight memory stays empty.
    Click(12, MarkKind::DayVisit, true);
    EXPECT_FALSE(Entry(12).DayVisit);
    EXPECT_TRUE(Entry(12).Overnight);
    EXPECT_EQ(memory.LastRemovedDayVisit.Reason, "Lunch");
    EXPECT_FALSE(memory.LastRemovedOvernight.Entry.has_value());
}

TEST_F(EditDayTest, RemarksNeverCountOrStaleTheReport)
{
    // A remark marks the day but is never counted. Removing and restoring it leaves the report
    // fresh.
    s.HourlyReportStale = false;
    Click(15, MarkKind::Overnight, false, OneDayAnswer{"*Note", false, "<None>", "<None>"});
    Click(15, MarkKind::Overnight, true);
    Click(15, MarkKind::Overnight, true);
    EXPECT_TRUE(Entry(15).Overnight);
    EXPECT_EQ(s.Counters.BothYears.Overnights, 0);
    EXPECT_FALSE(s.HourlyReportStale);

    // Turning the remark into a counted mark, and back, each stale the report.
    Click(15, MarkKind::Overnight, false, OneDayAnswer{"Note", false, "<None>", "<None>"});
    EXPECT_TRUE(s.HourlyReportStale);
    EXPECT_EQ(s.Counters.BothYears.Overnights, 1);
    s.HourlyReportStale = false;
    // Changing one counted reason to another leaves the report fresh; only a change between remark
    // and counted reason stales it.
    Click(15, MarkKind::Overnight, false, OneDayAnswer{"Other", false, "<None>", "<None>"});
    EXPECT_FALSE(s.HourlyReportStale);
    Click(15, MarkKind::Overnight, false, OneDayAnswer{"*Other", false, "<None>", "<None>"});
    EXPECT_TRUE(s.HourlyReportStale);
}

TEST_F(EditDayTest, SecondYearCellsEditTheSecondYear)
{
    // With the second year shown, day 5 means January 2026, which PositionOf finds. The mark is
    // counted under SecondYear and the first-year entry stays clear.
    s.ShowingFirstYear = false;
    Click(5, MarkKind::Overnight, false, OneDayAnswer{"Later", false, "<None>", "<None>"});
    EXPECT_FALSE(Entry(5).Overnight);
    const auto pos = s.PositionOf(2026, 0, 5);
    ASSERT_TRUE(pos);
    EXPECT_TRUE(s.DayEntryList[*pos].Overnight);
    EXPECT_EQ(s.Counters.SecondYear.Overnights, 1);
}

TEST(EditDayGuard, NameThenCalendar)
{
    ScriptedPrompter p;
    // The client name is checked before the calendar. Each failure shows one prompt, the first
    // with a Retry button, and the allowed case adds none, so there are two records in all.
    EXPECT_EQ(CheckEditAllowed("", true, p), EditGuard::FocusClientName);
    EXPECT_EQ(p.LastText(), "A Client Name is a required entry.");
    EXPECT_EQ(p.records.back().buttons, static_cast<unsigned>(BtnRetry));
    EXPECT_EQ(CheckEditAllowed("Smith", false, p), EditGuard::FocusStart);
    EXPECT_EQ(p.LastText(), "A calendar must be created.  Please click\n\rthe Start button to continue.");
    EXPECT_EQ(CheckEditAllowed("Smith", true, p), EditGuard::Allowed);
    EXPECT_EQ(p.records.size(), 2u);
}

TEST(ReasonBox, LengthNoticeAndExclamationMark)
{
    ScriptedPrompter p;
    // A "!" is stripped and reported as an error. 80 characters pass with a length notice. "Fine"
    // passes silently.
    EXPECT_EQ(CheckReasonBoxText("A!", p), "A");
    EXPECT_EQ(p.LastText(), "Explanation marks are not allowed in a reason.");
    EXPECT_EQ(p.records.back().kind, PromptKind::Error);
    EXPECT_EQ(CheckReasonBoxText(std::string(80, 'a'), p), std::string(80, 'a'));
    EXPECT_EQ(p.LastText(), "Stop!  The maximum reason length is 80 characters,");
    EXPECT_EQ(CheckReasonBoxText("Fine", p), "Fine");
    EXPECT_EQ(p.records.size(), 2u);

    ReasonList list;
    // ReasonBoxLeft ignores case when checking for duplicates and skips blank text, so the three
    // calls leave one entry.
    ReasonBoxLeft(list, "Weekend");
    ReasonBoxLeft(list, "WEEKEND");
    ReasonBoxLeft(list, "  ");
    EXPECT_EQ(list.Size(), 1u);

    CalendarState s;
    // AddReasonToList with true fills only the overnight list and compares exactly, so both
    // spellings are kept.
    AddReasonToList(s, "Weekend", true);
    AddReasonToList(s, "WEEKEND", true);
    EXPECT_EQ(s.OverniteReasons.Size(), 2u); // exact comparison
    EXPECT_TRUE(s.DayVisitReasons.Empty());
}

} // namespace
} // namespace hs
