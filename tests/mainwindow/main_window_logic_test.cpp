/*
 * Unit tests for the logic behind the main window's Start button and menu guards, with no widgets
 * involved. Each test builds a CalendarState and a ScriptedPrompter, then calls the free functions
 * directly. The prompter records every prompt's text, kind and buttons, and it answers from a
 * queue the test fills beforehand, so a test can check both the result and the exact dialogs
 * shown. StartCalendar fills the state only when it returns Started, and the guard and report
 * checks need that calendar to exist.
 */
#include "core/main_window_logic.h"

#include "core/lifecycle.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

// Each case pairs the year and month texts with the expected result, the last prompt text and
// whether a calendar now exists. Read together, the cases put the accepted years at 1000 through
// 2999 inclusive. A year too long for an int ("99999999999") gets the range message rather than
// the character message. Month names match without regard to case ("march", "DECEMBER"), while a
// misspelt month ("Marchh") is refused.
TEST(StartCalendar, YearAndMonthChecks)
{
    struct Case
    {
        const char* year;
        const char* month;
        StartResult result;
        const char* message;
    };
    const Case cases[] = {
        {"", "March", StartResult::BadYear, "You must enter a year before you can start a Calendar."},
        {"20a4", "March", StartResult::BadYear,
         "Illegal character in year.  Only the\n\rdigits 0 thru 9 are allowed."},
        {"999", "March", StartResult::BadYear,
         "The Calendar year must be greater than 1000\n\rand less than 3000"},
        {"3000", "March", StartResult::BadYear,
         "The Calendar year must be greater than 1000\n\rand less than 3000"},
        {"99999999999", "March", StartResult::BadYear,
         "The Calendar year must be greater than 1000\n\rand less than 3000"},
        {"2024", "Marchh", StartResult::BadMonth, "Please select a valid start month."},
        {"1000", "march", StartResult::Started, ""},
        {"2999", "DECEMBER", StartResult::Started, ""},
    };
    for (const Case& c : cases) {
        CalendarState s;
        ScriptedPrompter p;
        EXPECT_EQ(StartCalendar(s, c.year, c.month, p), c.result) << c.year << " " << c.month;
        // An accepted start expects an empty last text, because nothing was asked.
        EXPECT_EQ(p.LastText(), c.message) << c.year;
        EXPECT_EQ(s.HasCalendar(), c.result == StartResult::Started) << c.year;
    }
}

// The start wizard checks the year before Start does; both must take and refuse the same texts alike.
TEST(StartCalendar, AgreesWithTheWizardsYearCheck)
{
    // The list mixes spaces at either end, signs, an inner space, leading zeros and an overflowing
    // number. The test fixes none of their outcomes. It only requires that both checks accept or
    // refuse each one alike and show the same prompts in the same order.
    for (const char* year : {"2025", "2025 ", " 2025", "-5", "+2025", "20 25", "0999", "02999", "99999999999"}) {
        SCOPED_TRACE(year);
        ScriptedPrompter wizard;
        const std::optional<int> checked = CheckYearText(year, wizard);
        CalendarState s;
        ScriptedPrompter start;
        const StartResult result = StartCalendar(s, year, "March", start);
        EXPECT_EQ(result == StartResult::Started, checked.has_value());
        EXPECT_EQ(start.Texts(), wizard.Texts());
        if (checked) {
            EXPECT_EQ(s.StartYear(), *checked);
        }
    }
}

// The state is dirtied first (an old reason, shown month 7) to prove that Start resets it. The
// month index is zero-based, so March is 2. FirstYear runs from March 2023 to February 2024 and
// takes in 29 February 2024, which gives 366 days. Percentages are kept as text in the "00.0%"
// form.
TEST(StartCalendar, BuildsAFreshCalendar)
{
    CalendarState s;
    ScriptedPrompter p;
    s.OverniteReasons.AddNoCase("Old");
    s.OverniteReasonText = "Old";
    s.ShownMonthNumber = 7;
    ASSERT_EQ(StartCalendar(s, "2023", "March", p), StartResult::Started);
    EXPECT_EQ(s.StartMonthIndex, 2);
    EXPECT_EQ(s.ShownMonthIndex, 2);
    EXPECT_TRUE(s.ShowingFirstYear);
    EXPECT_EQ(s.ShownMonthNumber, 1);
    EXPECT_EQ(s.StartMonthText, "March");
    EXPECT_TRUE(s.OverniteReasons.Empty());
    EXPECT_EQ(s.Counters.FirstYear.Days, 366);
    EXPECT_EQ(s.Counters.BothYears.OvernightsPercent, "00.0%");
}

TEST(ClientName, Checks)
{
    ScriptedPrompter p;
    EXPECT_TRUE(IsValidClientName("O'Neil-Smith_2 Jr"));
    EXPECT_FALSE(IsValidClientName("Smith/Jones"));
    EXPECT_FALSE(IsValidClientName("Smith."));
    EXPECT_TRUE(CheckClientNameOnLeave("", p));
    EXPECT_FALSE(CheckClientNameOnLeave("a:b", p));
    EXPECT_EQ(p.LastText(),
              "Error!  Please restrict your filename characters to\n\rupper and lower case letters, "
              "numbers, spaces, underscores,\n\rdashes, and apostrophes.");

    // Only leading spaces are trimmed, so "   Smith " becomes "Smith ". A name of spaces alone is
    // refused with a Retry button, whereas leaving an empty name box is accepted.
    std::string name = "   Smith ";
    EXPECT_TRUE(CheckClientNameOnStart(name, p));
    EXPECT_EQ(name, "Smith ");
    name = "   ";
    EXPECT_FALSE(CheckClientNameOnStart(name, p));
    EXPECT_EQ(p.LastText(), "A Client Name is a required entry.");
    EXPECT_EQ(p.records.back().buttons, static_cast<unsigned>(BtnRetry));
}

TEST(MenuGuards, PrintAndCsvAskInTheirOrder)
{
    ScriptedPrompter p;
    CalendarState s;
    // Without a calendar, each guard refuses at once with an error and never asks a question.
    EXPECT_FALSE(GuardPrint(s, false, p));
    EXPECT_EQ(p.LastText(), "Error!  There is nothing to print!");
    EXPECT_FALSE(GuardCsv(s, p));
    EXPECT_EQ(p.LastText(), "Error!  You must create a calendar to convert to .csv format!");
    EXPECT_EQ(p.records.back().kind, PromptKind::Error);

    ASSERT_EQ(StartCalendar(s, "2024", "January", p), StartResult::Started);
    p.records.clear();
    s.ClientName = "No Name";
    // Print asks about the blank calendar first and the name second. The Yes passes the first
    // question, and the queued Cancel refuses at the second, so both prompts are recorded.
    p.QueueAnswer(BtnYes);
    p.QueueAnswer(BtnCancel);
    EXPECT_FALSE(GuardPrint(s, true, p));
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0].text,
              "No Overnight Stays or Day Visits are marked on your calendar.\n\rDo you really "
              "want to print a blank calendar month?");
    EXPECT_EQ(p.records[0].kind, PromptKind::Warning);
    EXPECT_EQ(p.records[1].text, "Invalid Client name.  Print anyway?");

    // The CSV export asks about the name before the empty calendar.
    p.records.clear();
    // The CSV guard asks in the other order: Yes accepts the name, then No refuses the blank
    // calendar.
    p.QueueAnswer(BtnYes);
    p.QueueAnswer(BtnNo);
    EXPECT_FALSE(GuardCsv(s, p));
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.records[0].text, "Invalid Client name.  Convert to .csv format anyway?");

    // With a counted mark and a real name nothing is asked.
    s.ClientName = "Smith";
    // Index 3 is the fourth day of the calendar. A day visit with a reason counts as a mark.
    s.DayEntryList[3].DayVisit = true;
    s.DayEntryList[3].DayVisitReason = "Lunch";
    p.records.clear();
    EXPECT_TRUE(GuardPrint(s, false, p));
    EXPECT_TRUE(GuardCsv(s, p));
    EXPECT_TRUE(p.records.empty());
}

TEST(MenuGuards, FindNeedsACountedMark)
{
    ScriptedPrompter p;
    CalendarState s;
    EXPECT_FALSE(GuardFind(s, p));
    EXPECT_EQ(p.LastText(), "You must open or create a calendar\n\rbefore you can find items in it.");
    ASSERT_EQ(StartCalendar(s, "2024", "January", p), StartResult::Started);
    s.DayEntryList[0].Overnight = true;
    // A reason starting with '*' is only a remark, so the day is not counted and Find stays
    // refused, this time with a warning.
    s.DayEntryList[0].OvernightReason = "*Only a remark";
    EXPECT_FALSE(GuardFind(s, p));
    EXPECT_EQ(p.records.back().kind, PromptKind::Warning);
    s.DayEntryList[0].OvernightReason = "Counted";
    EXPECT_TRUE(GuardFind(s, p));

    // With one counted overnight, the report totals come out as 1 overnight and 0 day visits.
    EXPECT_TRUE(PrepareTimeReport(s));
    EXPECT_EQ(s.QTOTOVRNITES, 1);
    EXPECT_EQ(s.QTOTDAYVISITS, 0);
}

} // namespace
} // namespace hs
