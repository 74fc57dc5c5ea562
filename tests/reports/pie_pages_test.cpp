/*
 * Checks the pie page layouts as lists of drawing operations, measured against fixed numbers
 * instead of a real surface. A 1200 by 1575 frame gives the unit, margin, centre, radius and line
 * height that the later expectations are built from. Text width comes from a fake measure, so cuts
 * and positions are exact. `QualityInput` builds the input for the quality pages, and `OpsOf`
 * picks out the operations of one kind in the order the layout emitted them.
 */
#include "reports/pie_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hs::PieOp;

// Ten pixels per character, whatever the font height.
int FakeWidth(std::string_view text, int)
{
    // A string of seven characters measures 70, so any cut the layout makes by width can be
    // predicted.
    return static_cast<int>(text.size()) * 10;
}

// Keeps the layout's order, so indices such as `texts[4]` and `back()` refer to the order in which
// the page was drawn.
std::vector<PieOp> OpsOf(const hs::PieLayout& layout, PieOp::Kind kind)
{
    std::vector<PieOp> ops;
    for (const PieOp& op : layout.Ops)
        if (op.What == kind)
            ops.push_back(op);
    return ops;
}

// The first 64 activities are all "School"; from the 65th on, each is named "Lesson" with its
// index. The ones left off a crowded summary can therefore be named exactly.
hs::QualityPageInput QualityInput(const char* cust, const char* nonCust, int activities)
{
    hs::QualityPageInput in;
    in.ClientName = "ClientA";
    in.CustodialName = "Mother";
    in.NonCustodialName = "Father";
    in.Labels = {{"CustQualTime", cust}, {"NonCustQualTime", nonCust}};
    in.CustodialFill = 0xE8E8E8;
    in.OvernightColour = 0xC0C0C0;
    for (int i = 0; i < activities; ++i)
        in.Activities.push_back({i < 64 ? std::string("School") : "Lesson " + std::to_string(i), "06:30", 10, 5, 5,
                                 false});
    return in;
}

TEST(PieFrame, MeasuresOfTheImageSurface)
{
    // Cx and Cy are half the width and height in integer division: 1200 / 2 = 600 and 1575 / 2 =
    // 787. B is eight units above the bottom: 1575 − 136 = 1439.
    const hs::PieFrame f = hs::PieFrameOf(1200, 1575);
    EXPECT_EQ(f.U, 17);
    EXPECT_EQ(f.M, 70);
    EXPECT_EQ(f.Cx, 600);
    EXPECT_EQ(f.Cy, 787);
    EXPECT_EQ(f.R, 200);
    EXPECT_EQ(f.B, 1575 - 8 * 17);
    EXPECT_EQ(f.L, 24);                           // 1575 mod 66 = 57 rounds up
    EXPECT_EQ(hs::PieFrameOf(1190, 1320).R, 198); // 1190 mod 6 = 2 keeps the radius
    EXPECT_EQ(hs::PieFrameOf(1199, 1320).R, 200); // 1199 mod 6 = 5 adds one
}

TEST(PieSlices, QualityPieAndItsRest)
{
    // The rest is 1000 tenths less both shares: 25.0% and 10.0% leave 650. A negative share counts
    // as zero, so 40.0% and −2.5% leave 600, not 625. A rest of zero is not drawn, leaving two
    // slices.
    const struct
    {
        const char *cust, *nonCust;
        int restTenths;
        const char* legend; // the rest line of the legend
        int slices;
    } cases[] = {
        {"25.0%", "10.0%", 650, "Total Sleep Times and Away Times = 65.0%", 3},
        {"33.3%", "33.3%", 334, "Total Sleep Times and Away Times = 33.4%", 3},
        {"40.0%", "-02.5%", 600, "Total Sleep Times and Away Times = 60.0%",
         2}, // a negative share draws nothing
        {"60.0%", "40.0%", 0, "Total Sleep Times and Away Times = 0.0%", 2},
    };
    for (const auto& c : cases) {
        const auto page =
            hs::QualityPiePage(hs::PieFrameOf(1200, 1575), QualityInput(c.cust, c.nonCust, 0), FakeWidth);
        const auto pies = OpsOf(page, PieOp::Kind::Pie);
        EXPECT_EQ(static_cast<int>(pies.size()), c.slices) << c.cust << " " << c.nonCust;
        int span = 0;
        for (const auto& p : pies)
            span += p.Slice.SpanAngle16;
        // Angles are in sixteenths of a degree. Each slice is rounded on its own, so the sum may
        // miss a full circle by up to two sixteenths.
        EXPECT_NEAR(span, 360 * 16, 2) << c.cust << " " << c.nonCust;
        EXPECT_EQ(OpsOf(page, PieOp::Kind::Text).back().Text, c.legend);
        EXPECT_EQ(hs::RestTenths(hs::PercentTenths(c.cust), hs::PercentTenths(c.nonCust)), c.restTenths);
    }

    // 25 % custodial: from straight below the centre back to three o'clock; 10 % non-custodial upwards.
    const hs::PieFrame f = hs::PieFrameOf(1200, 1575);
    // 250 tenths is a quarter, 90°. The slice starts at 270°, straight below the centre, at Cy + R
    // = 787 + 200 = 987.
    const auto cust = hs::CustodialSlice(f, 250, 0xE8E8E8);
    EXPECT_EQ(cust.StartX, 600);
    EXPECT_EQ(cust.StartY, 987);
    EXPECT_EQ(cust.StartAngle16, 270 * 16);
    EXPECT_EQ(cust.SpanAngle16, 90 * 16);
    const auto nonCust = hs::NonCustodialSlice(f, 100, 0xC0C0C0);
    EXPECT_EQ(nonCust.StartAngle16, 0);
    EXPECT_EQ(nonCust.EndX, 600 + 162); // cos 36° × 200 = 161.8
    EXPECT_EQ(nonCust.EndY, 787 - 118); // sin 36° × 200 = 117.6
    // What the two slices leave of the circle: 360 − 90 − 36 = 234°.
    const auto rest = hs::RestSlice(f, cust, nonCust, 0xFFFFFF);
    EXPECT_NEAR(rest.SpanAngle16, 234 * 16, 2);
    EXPECT_EQ(rest.Fill, 0xFFFFFFu);
    EXPECT_EQ(hs::CustodialSlice(f, 1000, 0).SpanAngle16, 360 * 16);
    EXPECT_FALSE(hs::CustodialSlice(f, 0, 0).Drawn);
}

TEST(PiePages, LegendJoinsAreCut)
{
    const std::string longName(80, 'N');
    // The text before the value stops at 71 characters, 17 of lead-in and 54 of the name, so the
    // join " is " is lost. The short name in the next case fits and nothing is cut.
    EXPECT_EQ(hs::LegendText("   Care Time for ", longName, " is ", 71, "X = 1.0%"),
              "   Care Time for " + std::string(54, 'N') + "X = 1.0%");
    EXPECT_EQ(hs::LegendText("Quality Time for ", "Ann", " = ", 70, "25.0%"), "Quality Time for Ann = 25.0%");
}

TEST(PiePages, CarePageLegendAndHours)
{
    hs::CarePageInput in;
    in.ClientName = "ClientA";
    in.CustodialName = "Mother";
    in.NonCustodialName = "Father";
    in.TotalCareHours = 17544;
    in.Labels.CustCareTime = "99.1%";
    in.Labels.NonCustCareTime = "00.9%";
    in.Labels.CustSubTotalTime = "8680 Hrs 0 Mins";
    in.Labels.NonCustTotalTime = "80 Hrs  0 Mins";
    for (bool preview : {true, false}) {
        in.Preview = preview;
        const auto page = hs::CarePage(hs::PieFrameOf(1200, 1575), in, FakeWidth);
        const auto texts = OpsOf(page, PieOp::Kind::Text);
        ASSERT_GE(texts.size(), 7u);
        EXPECT_EQ(texts[4].Text, "(Total Care Hours = 17544)");
        // Three line heights of 24 above the top of the pie: 787 − 200 − 72 = 515.
        EXPECT_EQ(texts[4].Y1, 787 - 200 - 3 * 24);
        // The preview's legend lines lead with three spaces and the printed page's with two.
        const std::string lead = preview ? "   " : "  ";
        EXPECT_EQ(texts[5].Text, lead + "Care Time for Mother is 8680 Hrs 0 Mins = 99.1%");
        EXPECT_EQ(texts[6].Text, lead + "Care Time for Father is 80 Hrs  0 Mins = 00.9%");
        // 80% of the line height of 24, in integer arithmetic: 19.
        EXPECT_EQ(texts[5].FontHeight, 24 * 80 / 100);
        EXPECT_EQ(OpsOf(page, PieOp::Kind::Pie).size(), 2u);
    }
}

TEST(PiePages, TooManyActivitiesAreLeftOffTheSummary)
{
    const hs::PieFrame f = hs::PieFrameOf(1200, 1575);
    const struct
    {
        int activities;
        std::size_t leftOff;
        int tableBottom;
    } cases[] = {
        {0, 0, 1439}, {1, 0, 1439 - 17}, {60, 0, 1439 - 60 * 17},
        {64, 0, 359}, // the frame stops at the last figure row; the last line at 1515, within H - 3U
        {65, 1, 359}, // one line past the bound
        {70, 6, 359},
    };
    for (const auto& c : cases) {
        const auto page = hs::QualitySummaryPage(f, QualityInput("25.0%", "10.0%", c.activities), FakeWidth);
        ASSERT_EQ(page.LeftOffActivities.size(), c.leftOff) << c.activities;
        // The names of the activities left off, in the order of the grid.
        for (std::size_t i = 0; i < c.leftOff; ++i)
            EXPECT_EQ(page.LeftOffActivities[i], "Lesson " + std::to_string(64 + i));
        const auto lines = OpsOf(page, PieOp::Kind::Line);
        ASSERT_EQ(lines.size(), 5u);
        // The fifth line is the table's bottom edge, drawn with a pen four wide.
        EXPECT_EQ(lines.back().Y1, c.tableBottom) << c.activities;
        EXPECT_EQ(lines.back().PenWidth, 4);
        const auto texts = OpsOf(page, PieOp::Kind::Text);
        if (c.activities == 0) {
            EXPECT_EQ(texts.back().Text, "There were no away time activities applied.");
        } else {
            EXPECT_EQ(texts.back().Text,
                      "Away -School - 06:30Hrs. - Applied 5 days to Mother, 5 days to Father.");
            // The last line printed stays within three units of the bottom: 1575 − 51 = 1524.
            EXPECT_LE(texts.back().Y1, 1575 - 3 * 17);
        }
    }
}

} // namespace
