/*
 * Checks the arithmetic and texts behind calendar printing: page geometries for year, month,
 * listing and preview pages, the font-size loops, where each day falls in a month grid, titles,
 * cell reasons and time pairs. It also covers how overnight and day-visit listings group days into
 * lines, how page images are named, and when sending pages asks first. The Listing fixture builds
 * a two-year calendar whose days the tests mark before reading the listing lines. Fixed gives
 * every character ten pixels, so expected widths can be counted by hand.
 */
#include "reports/calendar_print.h"

#include <gtest/gtest.h>

namespace {

// Ten pixels per character.
int Fixed(std::string_view text)
{
    // Counts bytes, so a multi-byte UTF-8 character would count several times; every string
    // measured here is ASCII.
    return static_cast<int>(text.size()) * 10;
}

// The braces in each case list their values in the order the loop compares them: M, T, G, V, MW,
// MH, CW, CH.
TEST(CalendarPrintGeometry, YearPageBoxesAreWholeCellsAndGapsTakeTheRest)
{
    const struct
    {
        int w, h;
        bool landscape;
        hs::YearPageGeometry g;
    } cases[] = {
        {1200, 1575, false, {70, 143, 19, 43, 357, 288, 51, 32}},
        {1575, 1200, true, {71, 141, 18, 40, 483, 198, 69, 22}},
        {4800, 6600, false, {282, 600, 71, 154, 1435, 1233, 205, 137}},
    };
    // In every case a box is seven cells wide and nine cells high, e.g. 51 × 7 = 357 and 32 × 9 =
    // 288 on the portrait page, and 69 × 7 = 483 in landscape.
    for (const auto& c : cases) {
        const hs::YearPageGeometry g = hs::YearPageGeometryFor(c.w, c.h, c.landscape);
        EXPECT_EQ(g.M, c.g.M) << c.w;
        EXPECT_EQ(g.T, c.g.T) << c.w;
        EXPECT_EQ(g.G, c.g.G) << c.w;
        EXPECT_EQ(g.V, c.g.V) << c.w;
        EXPECT_EQ(g.MW, c.g.MW) << c.w;
        EXPECT_EQ(g.MH, c.g.MH) << c.w;
        EXPECT_EQ(g.CW, c.g.CW) << c.w;
        EXPECT_EQ(g.CH, c.g.CH) << c.w;
        // The grid keeps its width: what the boxes lost went into the gaps.
        EXPECT_LE(g.M + g.GridWidth(), c.w);
    }
}

TEST(CalendarPrintGeometry, MonthPageRemainderWidensLeftMarginAndBottom)
{
    const struct
    {
        int w, h;
        bool landscape;
        int left, a, b, cw, ch;
    } cases[] = {
        {1200, 1575, false, 38, 107, 145, 161, 147},
        {1575, 1200, true, 76, 105, 141, 204, 106},
    };
    for (const auto& c : cases) {
        const hs::MonthPageGeometry g = hs::MonthPageGeometryFor(c.w, c.h, c.landscape);
        EXPECT_EQ(g.Left, c.left) << c.w;
        EXPECT_EQ(g.A, c.a) << c.w;
        EXPECT_EQ(g.B, c.b) << c.w;
        EXPECT_EQ(g.CW, c.cw) << c.w;
        EXPECT_EQ(g.CH, c.ch) << c.w;
        // The rows and the two bands fill the height exactly: 107 + 9 × 147 + 145 = 1575 in
        // portrait, and 105 + 9 × 106 + 141 = 1200 in landscape.
        EXPECT_EQ(g.A + 9 * g.CH + g.B, c.h) << c.w;
    }
}

TEST(CalendarPrintGeometry, ListingMarginsLinesColumnsAndPageBreaks)
{
    const hs::ListingGeometry p = hs::ListingGeometryFor(1200, 1575, false);
    EXPECT_EQ(p.M, 70);
    EXPECT_EQ(p.T, 71);
    EXPECT_EQ(p.LH, 23);
    // CWd is the width less both margins: 1200 − 2 × 70 = 1060 here, and 1575 − 2 × 71 = 1433 in
    // landscape.
    EXPECT_EQ(p.CWd, 1060);
    const hs::ListingGeometry l = hs::ListingGeometryFor(1575, 1200, true);
    EXPECT_EQ(l.M, 71);
    EXPECT_EQ(l.T, 70);
    EXPECT_EQ(l.LH, 26);
    EXPECT_EQ(l.CWd, 1433);

    // With Fixed, each column step is a measured text width in tens of pixels, so the offsets
    // below are character counts times ten.
    const hs::ListingColumns c = hs::ListingColumnsFor(70, Fixed);
    EXPECT_EQ(c.X0, 70);
    EXPECT_EQ(c.X1, 70 + 50 + 230);
    EXPECT_EQ(c.X2, c.X1 + 90);
    EXPECT_EQ(c.X3, c.X2 + 110);

    const struct
    {
        int lines, firstY, lh, h;
        std::vector<int> pages;
    } breaks[] = {
        {100, 200, 23, 1575, {56, 44}}, // lines start at 200 + 23k below 1483
        {56, 200, 23, 1575, {56}},
        {57, 200, 23, 1575, {56, 1}},
        {20, 0, 10, 140, {10, 10}}, // a line may not start exactly at H - 4 LH
        {0, 200, 23, 1575, {0}},    // an empty listing still prints its titled page
        {3, 500, 100, 600, {1, 1, 1}},
    };
    // When firstY already lies past H − 4 LH, as 500 > 600 − 400, each page still holds one line,
    // so three lines make three pages.
    for (const auto& b : breaks)
        EXPECT_EQ(hs::ListingPageSizes(b.lines, b.firstY, b.lh, b.h), b.pages) << b.lines << "/" << b.h;
}

TEST(CalendarPrintGeometry, PreviewHoldsEightRowsOfMonthsOnTwiceTheScreen)
{
    // A 1280 x 800 screen: the picture is 1280 x 1600.
    const hs::PreviewGeometry g = hs::PreviewGeometryFor(1280, 1600);
    EXPECT_EQ(g.M, 37);
    EXPECT_EQ(g.T, 72);
    EXPECT_EQ(g.L, 18);
    EXPECT_EQ(g.G, 18 + 4); // MW 396 lost 4
    EXPECT_EQ(g.V, 36 + 6); // MH 159 lost 6
    // Boxes shrink to whole cells, 56 × 7 = 392 and 17 × 9 = 153, and the pixels they lose widen
    // the gaps G and V.
    EXPECT_EQ(g.MW, 392);
    EXPECT_EQ(g.MH, 153);
    EXPECT_EQ(g.CW, 56);
    EXPECT_EQ(g.CH, 17);
    // The eighth row of boxes, index 7, still ends inside the 1600-pixel picture.
    EXPECT_LE(g.BoxY(7) + g.MH, 1600);
    EXPECT_EQ(hs::PreviewParentLine("Dad", 12, "03.3%", 4, "01.1%"),
              "Dad:  Total OverNights = 12  (03.3%)  Total Day Visits = 4  (01.1%)");
}

TEST(CalendarPrintGeometry, FontLoopsAndCellsOfTheMonth)
{
    // 0.6 * height per character: 10 characters reach 100 pixels at 17.
    auto width = [](int h) { return 10 * h * 6 / 10; };
    // GrowWhile gives the last size the test still accepts: size 16 gives 96 < 100 but 17 gives
    // 102, so 16; GrowUntil gives the first size that passes, 17.
    EXPECT_EQ(hs::GrowWhile(3, [&](int h) { return width(h) < 100; }), 16);
    EXPECT_EQ(hs::GrowUntil(2, [&](int h) { return width(h) >= 100; }), 17);
    // A test that fails at the start size gives one below it, 3 − 1 = 2.
    EXPECT_EQ(hs::GrowWhile(3, [](int) { return false; }), 2);
    EXPECT_EQ(hs::GrowWhile(3, [](int) { return true; }), 1999); // a surface that never fills stops

    const struct
    {
        int day, first, row, column;
    } cells[] = {{1, 0, 0, 0}, {1, 6, 0, 6}, {2, 6, 1, 0}, {31, 6, 5, 1}, {28, 0, 3, 6}};
    // Placement counts on from the first day's column: day 31 with first 6 is slot 30 + 6 = 36, so
    // row 36 / 7 = 5 and column 36 % 7 = 1.
    for (const auto& c : cells) {
        const hs::CellPlace p = hs::CellOfDay(c.day, c.first);
        EXPECT_EQ(p.Row, c.row) << c.day << "/" << c.first;
        EXPECT_EQ(p.Column, c.column) << c.day << "/" << c.first;
    }
}

TEST(CalendarPrintTexts, ShortClientNamesArePaddedInTitles)
{
    // Shorter names are centred after two blanks in a field eleven characters wide: Bob gets four
    // blanks on each side, Robertson one.
    EXPECT_EQ(hs::PageTitle("Bob"), "Hearthstead For:      Bob    ");
    EXPECT_EQ(hs::PageTitle("Robertson"), "Hearthstead For:   Robertson ");
    EXPECT_EQ(hs::PageTitle("Maximiliane"), "Hearthstead For:  Maximiliane");
    EXPECT_EQ(hs::PageTitle(""), "Hearthstead For:            ");
    // Listing titles pad the name on the right and leave a longer name as it is.
    EXPECT_EQ(hs::ListingTitle("Bob"), "Hearthstead For:  Bob         ");
    EXPECT_EQ(hs::ListingTitle("Maximiliane Xu"), "Hearthstead For:  Maximiliane Xu");
}

TEST(CalendarPrintTexts, CellReasonsAndTimePairs)
{
    const struct
    {
        const char* reason;
        int room;
        const char* shown;
    } reasons[] = {
        {"Even Weekends", 50, "Weeke"}, {"Odd Weeks", 200, "Weeks"},  {"All Fridays", 200, "Fridays"},
        {"Evening", 200, "Evening"},    {"Oddity", 30, "Odd"},        {"*remark", 200, "*remark"},
        {"Holiday", 5, ""},
    };
    // Only the last word is shown, cut to the room: Weekends in 50 pixels keeps five letters,
    // Weeke, and a room under one letter's width, 5 < 10, leaves nothing.
    for (const auto& r : reasons)
        EXPECT_EQ(hs::CellReason(r.reason, r.room, Fixed), r.shown) << r.reason;

    const struct
    {
        const char* pickup;
        const char* dropoff;
        int cell;
        const char* text;
    } times[] = {
        {"06:00PM", "08:00AM", 205, "06:00PM   -  08:00AM"}, // 200 px: inside 97..98 % of 205
        {"06:00PM", "08:00AM", 200, "06:00PM  -  08:00AM"},  // one more blank would pass 98 %
        {"06:00PM", "08:00AM", 100, "06:00PM-08:00AM"},      // too narrow: no blanks at all
        {"06:00PM", "<None>", 205, " 06:00PM"},
        {"", "08:00AM", 205, "             08:00AM"},
        {"<None>", "<None>", 205, ""},
    };
    // A side given as <None> or empty drops out and the other time stands alone; with both
    // missing, the text is empty.
    for (const auto& t : times)
        EXPECT_EQ(hs::CellTimes(t.pickup, t.dropoff, t.cell, Fixed), t.text) << t.pickup << t.dropoff << t.cell;
}

class Listing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.ClientName = "Ann";
        s.StartYearText = "2025";
        s.BuildCalendar(2025, 1); // February 2025 to January 2027
    }
    // Dereferences PositionOf's result, so every date used must lie within the two built years.
    hs::TDayEntry& On(int year, int month0, int day) { return s.DayEntryList[*s.PositionOf(year, month0, day)]; }
    void Overnight(int year, int month0, int day, const char* reason, const char* in = "<None>",
                   const char* out = "<None>")
    {
        hs::TDayEntry& d = On(year, month0, day);
        d.Overnight = true;
        d.OvernightReason = reason;
        d.OvernightStart = in;
        d.OvernightEnd = out;
    }
    hs::CalendarState s;
};

TEST_F(Listing, GroupsSplitAtMonthEndsAndReasonChanges)
{
    Overnight(2025, 1, 27, "Even Weekends", "06:00PM");
    Overnight(2025, 1, 28, "even weekends");
    Overnight(2025, 2, 1, "Even Weekends");
    Overnight(2025, 2, 2, "Even Weekends", "<None>", "07:00AM");
    Overnight(2025, 2, 3, "Holiday");
    Overnight(2025, 2, 10, "School", "05:00PM", "09:00AM");
    Overnight(2025, 2, 11, "SCHOOL", "", "08:00AM");
    Overnight(2025, 2, 12, "School");
    Overnight(2025, 2, 20, "*note");
    Overnight(2026, 0, 5, "Odd Weeks");
    Overnight(2026, 11, 31, "All Days");
    On(2025, 2, 25).DayVisit = true; // the other listing's mark
    // Reasons match without regard to case, so Even Weekends and even weekends join, and a group
    // breaks at each month end. A group takes its first day's pickup and the last dropoff given in
    // it, shows <None> as empty and names only the reason's last word; the day visit on 25 March
    // stays out.
    const std::vector<hs::ListingLine> want = {
        {"2025, February 27 thru 28", "06:00PM", "", "Weekends"},
        {"2025, March 1 thru 2", "", "07:00AM", "Weekends"},
        {"2025, March 3", "", "", "Holiday"},
        {"2025, March 10 thru 12", "05:00PM", "08:00AM", "School"},
        {"2025, March 20", "", "", "*note"},
        {"2026, January 5", "", "", "Weeks"},
        {"2026, December 31", "", "", "Days"},
    };
    EXPECT_EQ(hs::ListingLines(s, true), want);
}

TEST_F(Listing, DayVisitsUseTheirOwnFields)
{
    hs::TDayEntry& d = On(2025, 3, 4);
    d.DayVisit = true;
    d.DayVisitReason = "Park";
    d.DayVisitStart = "10:00AM";
    d.DayVisitEnd = "02:00PM";
    d.OvernightReason = "Other";
    // The day-visit listing reads only DayVisit fields and ignores OvernightReason, and the
    // overnight listing is empty because no day has Overnight set.
    EXPECT_EQ(hs::ListingLines(s, false), (std::vector<hs::ListingLine>{{"2025, April 4", "10:00AM", "02:00PM", "Park"}}));
    EXPECT_TRUE(hs::ListingLines(s, true).empty());
}

TEST_F(Listing, CurrentMonthOfTheSecondYearIsPage14WithItsName)
{
    // Pages count from the calendar's February start, so March of the second year is page 14, and
    // January closes the first year as page 12.
    s.ShownMonthIndex = 2; // March
    s.ShowingFirstYear = false;
    EXPECT_EQ(hs::ShownCalendarMonth(s), 14);
    EXPECT_EQ(hs::SingleMonthCaption(s), "Printing Current Month = March, 2026");
    EXPECT_EQ(hs::CalendarPageImageName(s, "Ann", hs::CalendarForm::MonthPage, 14, hs::ImageFormat::Jpeg),
              "Ann_14_March.jpg");
    s.ShownMonthIndex = 1;
    s.ShowingFirstYear = true;
    EXPECT_EQ(hs::ShownCalendarMonth(s), 1);
    s.ShownMonthIndex = 0; // January ends the first year
    EXPECT_EQ(hs::ShownCalendarMonth(s), 12);

    const struct
    {
        hs::CalendarForm form;
        int page;
        const char* name;
    } names[] = {
        {hs::CalendarForm::YearPage, 1, "Ann_1st OnePageCal.bmp"},
        {hs::CalendarForm::YearPage, 2, "Ann_2nd OnePageCal.bmp"},
        {hs::CalendarForm::MonthPage, 1, "Ann_01_February.bmp"},
        {hs::CalendarForm::MonthPage, 24, "Ann_24_January.bmp"},
        {hs::CalendarForm::OvernightListing, 3, "Ann_03_ONText_0.bmp"},
        {hs::CalendarForm::DayVisitListing, 1, "Ann_01_DVText_0.bmp"},
    };
    // Month and listing pages carry two-digit page numbers, while year pages carry an ordinal
    // instead.
    for (const auto& n : names)
        EXPECT_EQ(hs::CalendarPageImageName(s, "Ann", n.form, n.page, hs::ImageFormat::Bitmap), n.name);
}

TEST(CalendarPrintTexts, SixOrMorePagesToADeviceAreQuestioned)
{
    const struct
    {
        int pages;
        bool files, asks;
    } cases[] = {{5, false, false}, {6, false, true}, {24, false, true}, {24, true, false}, {1, false, false}};
    // Six or more pages to a device ask first; files never do, whatever the count.
    for (const auto& c : cases)
        EXPECT_EQ(hs::AsksBeforeSending(c.pages, c.files), c.asks) << c.pages << c.files;
    EXPECT_EQ(hs::SendPagesQuestion(24), "Are you sure you want to send 24 pages to your print device?");

    // Ranges are clipped to the form's pages: two for year pages, and 0 to 30 becomes the 24 month
    // pages.
    const hs::PageRange r = hs::ClipRange(hs::CalendarForm::YearPage, 1, 24);
    EXPECT_EQ(r.Count(), 2);
    EXPECT_EQ(hs::ClipRange(hs::CalendarForm::MonthPage, 14, 14).Count(), 1);
    EXPECT_EQ(hs::ClipRange(hs::CalendarForm::MonthPage, 0, 30).Count(), 24);
}

TEST(CalendarPrintTexts, HeaderLines)
{
    hs::CalendarState s;
    s.Counters.BothYears.OvernightsText = "120";
    s.Counters.BothYears.DayVisitsText = "40";
    const std::string gen = "Generated 1/2/25  10:00:00 AM";
    EXPECT_EQ(hs::ListingHeaderLine(s, true, true, gen), "Total Overnights=120    " + gen);
    EXPECT_EQ(hs::ListingHeaderLine(s, false, true, gen), "Total:  Day Visits=40    " + gen);
    EXPECT_EQ(hs::ListingHeaderPlacementText(s, true, true, gen), "Totals: Overnights=120    " + gen);
    EXPECT_EQ(hs::ListingHeaderLine(s, true, false, gen), "Overnight Stays    " + gen);
    EXPECT_EQ(hs::ListingHeaderLine(s, false, false, gen), "Day Visits    " + gen);
    // YearTotalsLine reads the counters it is given, not the state's totals for both years.
    hs::TCounters y;
    y.OvernightsText = "60";
    y.DayVisitsText = "7";
    EXPECT_EQ(hs::YearTotalsLine(y, gen), "Total Overnights=60   Day Visits=7    " + gen);
}

} // namespace
