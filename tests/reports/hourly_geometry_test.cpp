/*
 * Checks the hourly report's geometry and text helpers against numbers worked out by hand, with no
 * painting involved. Two text measures take the place of font metrics. Fixed gives ten pixels a
 * character, and AtHeight gives 0.6 × height a character, so every expected width can be computed
 * directly. The cases cover font fitting and graph frames, month columns, bar rows, the weekday
 * table, page layouts, and the captions built from a CalendarState.
 */
#include "reports/hourly_geometry.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels per character in the fitted font; 0.6 * height per character while fitting.
int Fixed(std::string_view text)
{
    return static_cast<int>(text.size()) * 10;
}

// Integer arithmetic truncates here: twelve characters at height 19 measure 12 × 19 × 6 / 10 =
// 136.
int AtHeight(std::string_view text, int height)
{
    return static_cast<int>(text.size()) * height * 6 / 10;
}

TEST(HourlyGeometry, FontFitsTwelveLettersIntoAnEighthOfTheWidth)
{
    const struct
    {
        int width, height;
    } cases[] = {{1200, 19}, {2400, 39}, {100000, 100}, {10, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(hs::FitFontHeight(c.width, AtHeight), c.height) << c.width;

    const struct
    {
        int line, graph;
    } graphs[] = {{12, 96}, {13, 192}, {19, 192}, {24, 192}, {25, 288}};
    for (const auto& g : graphs)
        EXPECT_EQ(hs::GraphHeight(g.line), g.graph) << g.line;
}

TEST(HourlyGeometry, ColumnWidthComesFromTheYearsOwnDays)
{
    // In every case Right − Left equals days × ColumnWidth + 24, for example 366 × 2 + 24 = 756 =
    // 977 − 221, so the year's own day count sets the span of the graph.
    const struct
    {
        int width, days, column, left, right;
    } cases[] = {
        {1200, 366, 2, 221, 977}, {1200, 365, 2, 222, 976}, // a leap year's graph is two pixels wider
        {2400, 366, 6, 89, 2309}, {2400, 365, 6, 92, 2306},
        {100, 366, 1, -145, 245}, // however narrow the surface, a column keeps one pixel
    };
    for (const auto& c : cases) {
        // Line height 19 gives a slot height of 2, so the 96-slot graph runs from Top 300 to
        // Bottom 300 + 192 = 492 whatever the width.
        const hs::GraphFrame f = hs::GraphFrameFor(c.width, c.days, 19, 300, Fixed);
        EXPECT_EQ(f.ColumnWidth, c.column) << c.width << "/" << c.days;
        EXPECT_EQ(f.Left, c.left) << c.width << "/" << c.days;
        EXPECT_EQ(f.Right, c.right) << c.width << "/" << c.days;
        EXPECT_EQ(f.Top, 300);
        EXPECT_EQ(f.Bottom, 492);
        EXPECT_EQ(f.SlotHeight, 2);
    }
}

TEST(HourlyGeometry, MonthSeparatorsTakeTwoPixelsBeforeEachMonth)
{
    // Three days with column width 3 start at x = 10. A two-pixel separator sits at 10, the two
    // January days sit at 12 and 15 and end at 18, a separator sits at 18, and February's day sits
    // at 20 and ends at 23, where the closing separator goes.
    const hs::YearColumns c = hs::ColumnsOfYear({"January", "January", "February"}, 10, 3);
    EXPECT_EQ(c.Separators, (std::vector<int>{10, 18, 23}));
    EXPECT_EQ(c.DayX, (std::vector<int>{12, 15, 20}));
    // Each day's entry is the index of the separator drawn just before it, or -1 when there is
    // none; only the first day of a month has one.
    EXPECT_EQ(c.SeparatorBefore, (std::vector<int>{0, -1, 1}));
    EXPECT_EQ(c.ClosingSeparatorX, 23);
    ASSERT_EQ(c.Labels.size(), 2u);
    EXPECT_EQ(c.Labels[0].Text, "Jan");
    // A label runs from its month's first DayX to the x of the separator that closes the month,
    // and shows the first three letters of the month name.
    EXPECT_EQ(c.Labels[0].FromX, 12);
    EXPECT_EQ(c.Labels[0].ToX, 18);
    EXPECT_EQ(c.Labels[1].Text, "Feb");
    EXPECT_EQ(c.Labels[1].FromX, 20);
    EXPECT_EQ(c.Labels[1].ToX, 23);
}

TEST(HourlyGeometry, BarPixelRows)
{
    // Top 100 and Bottom 292 with two-pixel slots hold 96 slots. Top bars grow down from Top to
    // Top + slots × 2, and Bottom bars grow up from Bottom − 1.
    hs::GraphFrame f;
    f.Top = 100;
    f.Bottom = 292;
    f.SlotHeight = 2;
    using hs::BarShape;
    const struct
    {
        hs::DayBar bar;
        int from, to;
    } cases[] = {
        {{0, BarShape::Top, 0, 20, false, false}, 100, 140},
        {{0, BarShape::Top, 0, 96, false, false}, 100, 292},
        {{0, BarShape::Bottom, 0, 36, false, false}, 220, 291},
        {{0, BarShape::Bottom, 0, 96, false, false}, 100, 291},
        {{0, BarShape::Float, 36, 2, false, false}, 216, 219},
        {{0, BarShape::Float, 40, -4, false, false}, 211, 218}, // a negative visit covers its own span
        {{0, BarShape::Float, 40, 0, false, false}, 0, -1},
    };
    // Float bars count their start from Bottom: start 36 with 2 slots gives rows 292 − 38 × 2 =
    // 216 to 292 − 36 × 2 − 1 = 219, and zero slots give the empty span 0 to −1.
    for (const auto& c : cases) {
        const hs::BarSpan s = hs::BarPixels(c.bar, f);
        EXPECT_EQ(s.FromY, c.from) << c.bar.Slots;
        EXPECT_EQ(s.ToY, c.to) << c.bar.Slots;
    }
}

TEST(HourlyGeometry, WeekdayTableColumnsAndTexts)
{
    // Between the edges 221 and 977 the columns are not in name order: X5 falls between X3 and X4.
    const hs::WeekdayTableColumns c = hs::WeekdayColumns(221, 977, Fixed);
    EXPECT_EQ(c.X0, 248);
    EXPECT_EQ(c.X1, 378);
    EXPECT_EQ(c.X2, 470);
    EXPECT_EQ(c.X3, 661);
    EXPECT_EQ(c.X5, 753);
    EXPECT_EQ(c.X4, 950);
    // With line height 20 the table starts one line below y = 900, and Bottom lies nine rows of 24
    // below Top, since 9 × 24 = 216 = 180 + 36.
    const hs::WeekdayTableRows r = hs::WeekdayRows(900, 20);
    EXPECT_EQ(r.Top, 920);
    EXPECT_EQ(r.RowHeight, 24);
    EXPECT_EQ(r.Bottom, 920 + 180 + 36);

    const struct
    {
        long long minutes;
        const char* text;
    } times[] = {{1530, "0025 Hrs. 30 Mins."},
                 {0, "0000 Hrs. 00 Mins."},
                 {60000, "1000 Hrs. 00 Mins."},
                 {-90, "-001 Hrs. 30 Mins."}};
    // Hours are zero-padded to four places and minutes to two; for −90 the sign stays with the
    // hours and the minutes show as 30.
    for (const auto& t : times)
        EXPECT_EQ(hs::WeekdayTimeText(t.minutes), t.text);
    // Counts are padded to three digits, but wider counts are not cut.
    EXPECT_EQ(hs::WeekdayCountText(7), "007");
    EXPECT_EQ(hs::WeekdayCountText(1234), "1234");
    // Pass totals use unpadded hours and minutes: 3725 minutes is 62 × 60 + 5.
    EXPECT_EQ(hs::PassTotalText(hs::Pass::SecondYearOvernights, {3, 3725}),
              "Total OverNights = 3, Total OverNight Stay Time = 62 Hrs 5 Mins");
    EXPECT_EQ(hs::PassTotalText(hs::Pass::FirstYearDayVisits, {2, 90}),
              "Total Day Visits = 2, Total Day Visit Time = 1 Hrs 30 Mins");
}

TEST(HourlyGeometry, PreparedByBlock)
{
    // Leading spaces are dropped, and the shorter text is padded with trailing spaces to the
    // longer one so the title sits under the author. An empty author lets the title take the
    // author line, and a blank title counts as empty.
    const struct
    {
        const char* author;
        const char* title;
        const char* authorLine;
        const char* titleLine;
    } cases[] = {
        {"Jane", "Mediator", "Prepared By:  Jane    ", "              Mediator"},
        {"  Jane Smith", "MSW", "Prepared By:  Jane Smith", "              MSW       "},
        {"", " Mediator", "Prepared By:  Mediator", ""},
        {"Jane", "   ", "Prepared By:  Jane", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const hs::PreparedBy p = hs::PreparedByLines(c.author, c.title, Fixed);
        EXPECT_EQ(p.AuthorLine, c.authorLine) << c.author << "/" << c.title;
        EXPECT_EQ(p.TitleLine, c.titleLine) << c.author << "/" << c.title;
    }
}

TEST(HourlyGeometry, PageLayouts)
{
    // At line height 20 the printed first page steps down from HeaderY 60 to the overnight graph
    // at 240. Each 192-pixel graph is then followed by 124 pixels before the next title: 240 + 192
    // + 124 = 556 and 576 + 192 + 124 = 892.
    const int L = 20; // graphs 192 pixels high
    const hs::PageLayout printed = hs::LayoutOf(hs::HourlyPage::Printed1, L, 1575);
    const hs::HalfPageLayout& p = printed.First;
    EXPECT_EQ(p.HeaderY, 60);
    EXPECT_EQ(p.HeaderStep, 40);
    EXPECT_EQ(p.YearHeadingY, 160);
    EXPECT_EQ(p.OvernightTitleY, 220);
    EXPECT_EQ(p.OvernightGraphTop, 240);
    EXPECT_EQ(p.DayVisitTitleY, 556);
    EXPECT_EQ(p.DayVisitGraphTop, 576);
    EXPECT_EQ(p.YearHeadingAgainY, 892);
    EXPECT_EQ(p.WeekdayTableY, 932);
    // The prepared-by line is measured up from the page height rather than down from the graphs,
    // and the page number sits 100 pixels, five lines, below it.
    EXPECT_EQ(p.PreparedByY, 1575 - 143 - 40);
    EXPECT_EQ(p.PageNumberY, 1492);
    // Page two's header lines are one line apart instead of two.
    EXPECT_EQ(hs::LayoutOf(hs::HourlyPage::Printed2, L, 1575).First.HeaderStep, 20);

    // The screen stacks both halves: the second half's HeaderY, PreparedByY and PageNumberY are
    // the first half's plus DividerY 1760, which is 88 × L.
    const hs::PageLayout screen = hs::LayoutOf(hs::HourlyPage::Screen, L, hs::ScreenHeight(L));
    EXPECT_EQ(screen.First.HeaderY, 40);
    EXPECT_EQ(screen.First.DayVisitTitleY, 516);
    EXPECT_EQ(screen.First.YearHeadingAgainY, 872); // four lines after the day-visit graph on screen
    EXPECT_EQ(screen.First.PreparedByY, 1600);
    EXPECT_EQ(screen.First.PageNumberY, 1700);
    EXPECT_EQ(screen.DividerY, 1760);
    EXPECT_EQ(screen.Second.HeaderY, 1800);
    EXPECT_EQ(screen.Second.YearHeadingY, 1880);
    EXPECT_EQ(screen.Second.OvernightGraphTop, 1960);
    EXPECT_EQ(screen.Second.PreparedByY, 3360);
    EXPECT_EQ(screen.Second.PageNumberY, 3460);
    // The lower half's weekday table has to end above its own prepared-by line.
    EXPECT_LT(hs::WeekdayRows(screen.Second.WeekdayTableY, L).Bottom, screen.Second.PreparedByY);
}

TEST(HourlyGeometry, PageTexts)
{
    hs::CalendarState s;
    // Year 2023 with month index 2 starts the report year in March, so the first heading ends in
    // February 2024 and the second covers the following twelve months.
    s.BuildCalendar(2023, 2);
    s.RecountTotals();
    EXPECT_EQ(hs::YearHeading(s, true), "For Calendar Year March 2023 thru February 2024");
    EXPECT_EQ(hs::YearHeading(s, false), "For Calendar Year March 2024 thru February 2025");
    EXPECT_EQ(hs::HeaderTitle("ClientA"), "Hearthstead Hourly Distribution Report For:  ClientA");
    hs::TCounters year;
    year.OvernightsText = "183";
    year.OvernightsPercent = "50.0%";
    year.DayVisitsText = "4";
    year.DayVisitsPercent = "01.1%";
    EXPECT_EQ(hs::OvernightTitle("Dad", year), "Marked Overnight Stays for Dad = 183 (50.0%)");
    EXPECT_EQ(hs::DayVisitTitle("Dad", year), "Marked Day Visits for Dad = 4 (01.1%)");
    // With both names cleared, the titles fall back to the generic role words.
    s.Prefs.NONCUSTODIALNAME.clear();
    s.Prefs.CUSTODIALNAME.clear();
    EXPECT_EQ(hs::NonCustodialTitle(s.Prefs), "Non-Custodial");
    EXPECT_EQ(hs::CustodialTitle(s.Prefs), "Custodial");

    hs::HourlyDistribution d(s);
    // A distribution that has assumed nothing yields no notes.
    EXPECT_TRUE(hs::AssumptionNotes(d).empty());
    d.DayVisitAssumed = true;
    auto notes = hs::AssumptionNotes(d);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].LineOffset, 0);
    // Each assumption gives two lines, the assumed time and what it was applied to; a day visit
    // assumes 12 hours.
    EXPECT_EQ(notes[0].Text, "Assumed Day Visit Time =  12 Hrs. 00 Mins. ");
    d.OvernightAssumed = true;
    notes = hs::AssumptionNotes(d);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].Text, "Assumed Overnight Stay Time =  24 Hrs. 00 Mins. ");
    EXPECT_EQ(notes[1].Text, "     has been applied to 1 or more overnight stays.");
    // When both are assumed, the overnight pair comes first and the day-visit pair moves down to
    // line offset 2.
    EXPECT_EQ(notes[2].LineOffset, 2);
    EXPECT_EQ(notes[3].Text, "     has been applied to 1 or more day visits.");
}

} // namespace
