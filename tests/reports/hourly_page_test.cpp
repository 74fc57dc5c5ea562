/*
 * Paints whole hourly report pages into QImages and reads single pixels back to check bars, month
 * separators, the screen divider and the assumption notes. A fixture marks one overnight stay and
 * two day visits in a calendar that starts in January 2024. Geometry recomputes where the first
 * year's graphs and columns must land, using the same layout and frame helpers as the painter, so
 * the pixel checks follow the fitted font rather than fixed coordinates. Painting also runs the
 * distribution's passes, so totals and error lists are checked after drawing.
 */
#include "platform/text_codec.h"
#include "reports/hourly_page.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

// Marks a start or end time that was never entered.
constexpr const char* N = "<None>";

struct Fixture
{
    hs::CalendarState s;
    hs::HourlyDistribution d{s};
    hs::HourlyPageInput in{s, d, "ClientA", "Generated 1/2/24  10:00:00 AM"};

    Fixture()
    {
        s.BuildCalendar(2024, 0);
        // Preference colours keep red in the low byte, so 0xFF0000 is expected back as the QRgb
        // 0x0000FF.
        s.Prefs.OVERNITECOL = 0xFF0000; // blue
        s.Prefs.DAYVISITCOL = 0x00FF00; // green
        auto& fri = s.DayEntryList[4];  // Friday 5 January 2024
        fri.Overnight = true;
        // Seven in the evening to nine in the morning is 14 hours, the 840 minutes checked after
        // painting.
        fri.OvernightStart = "07:00PM";
        fri.OvernightEnd = "09:00AM";
        auto& tue = s.DayEntryList[1]; // a visit without times: flagged, 12 hours from midnight
        tue.DayVisit = true;
        tue.DayVisitStart = N;
        tue.DayVisitEnd = N;
        auto& wed = s.DayEntryList[2];
        wed.DayVisit = true;
        // One to three in the afternoon adds 120 minutes to the 720 assumed for Tuesday.
        wed.DayVisitStart = "01:00PM";
        wed.DayVisitEnd = "03:00PM";
        s.RecountTotals();
    }
};

// Where the page puts the first year's graphs, from the same geometry the renderer uses.
struct Expected
{
    hs::GraphFrame overnight, dayVisit;
    hs::YearColumns columns;
};

Expected Geometry(QPaintDevice& device, const hs::CalendarState& s, hs::HourlyPage page, int width,
                  int height)
{
    QPainter p(&device);
    const int L = hs::FitReportFont(p, width);
    const QFontMetrics fm(hs::ReportFont(L), &device);
    // Widths are measured with the same font and device the page used, so these frames match the
    // painted ones.
    const hs::TextWidth measure = [&](std::string_view t) { return fm.horizontalAdvance(hs::ToQt(t)); };
    const hs::HalfPageLayout lay = hs::LayoutOf(page, L, height).First;
    Expected e;
    // 2024 is a leap year, hence 366 days for the first year's frames.
    e.overnight = hs::GraphFrameFor(width, 366, L, lay.OvernightGraphTop, measure);
    e.dayVisit = hs::GraphFrameFor(width, 366, L, lay.DayVisitGraphTop, measure);
    std::vector<std::string> months;
    // Months come from the first year's entries only, the ones before SecondYearStart.
    for (std::size_t i = 0; i < s.SecondYearStart; ++i)
        months.push_back(s.DayEntryList[i].Month);
    e.columns = hs::ColumnsOfYear(months, e.overnight.Left, e.overnight.ColumnWidth);
    return e;
}

QRgb At(const QImage& image, int x, int y)
{
    // The alpha byte is masked off so that colours compare as plain RGB.
    return image.pixel(x, y) & 0xFFFFFF;
}

constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF, kGreen = 0x00FF00, kRed = 0xFF0000;

TEST(HourlyPage, PrintedPageOneDrawsBarsSeparatorsAndRunsItsPasses)
{
    Fixture f;
    QImage image(1200, 1575, QImage::Format_RGB32);
    // The image is filled gray before drawing, so white corners show that the page paints its own
    // background.
    image.fill(Qt::gray);
    {
        QPainter p(&image);
        hs::DrawHourlyPrintedPage(p, 1200, 1575, 1, f.in);
    }
    // Painting page one runs the first year's passes and fills these totals.
    EXPECT_EQ(f.s.QTOTOVRNITES, 1);
    EXPECT_EQ(f.s.QTOTOVRNITEMINS, 840);
    EXPECT_EQ(f.s.QTOTDAYVISITMINS, 720 + 120);

    const Expected e = Geometry(image, f.s, hs::HourlyPage::Printed1, 1200, 1575);
    const hs::GraphFrame& g = e.overnight;
    const int sh = g.SlotHeight;
    ASSERT_GE(sh, 2);
    // The stay splits at midnight: 7 PM to midnight is five hours, 20 quarter-hour slots, in
    // Friday's column, and midnight to 9 AM is nine hours, 36 slots, in the next column.
    const int fri = e.columns.DayX[4];
    // Friday hangs 20 slots from the top; Saturday's column stands 36 slots from the bottom.
    for (int x = fri; x < fri + g.ColumnWidth; ++x) {
        EXPECT_EQ(At(image, x, g.Top + 1), kBlue);
        EXPECT_EQ(At(image, x, g.Top + 20 * sh), kBlue);
        EXPECT_EQ(At(image, x, g.Top + 20 * sh + 2), kWhite);
        EXPECT_EQ(At(image, x + g.ColumnWidth, g.Bottom - 1), kBlue);
        EXPECT_EQ(At(image, x + g.ColumnWidth, g.Bottom - 36 * sh), kBlue);
        EXPECT_EQ(At(image, x + g.ColumnWidth, g.Bottom - 36 * sh - 2), kWhite);
    }
    EXPECT_EQ(At(image, fri - g.ColumnWidth, g.Top + 1), kWhite); // Thursday has no stay

    const hs::GraphFrame& v = e.dayVisit;
    // Tuesday's visit had no times, so it is drawn in red rather than in the day-visit colour.
    const int tue = e.columns.DayX[1];
    EXPECT_EQ(At(image, tue, v.Bottom - 1), kRed); // flagged: from midnight, 48 slots
    EXPECT_EQ(At(image, tue, v.Bottom - 48 * sh), kRed);
    EXPECT_EQ(At(image, tue, v.Bottom - 48 * sh - 2), kWhite);
    const int wed = e.columns.DayX[2];
    EXPECT_EQ(At(image, wed, v.Bottom - 52 * sh - 1), kGreen); // 01:00PM is slot 52
    EXPECT_EQ(At(image, wed, v.Bottom - 60 * sh), kGreen);     // two hours: 8 slots
    EXPECT_EQ(At(image, wed, v.Bottom - 52 * sh + 1), kWhite);
    EXPECT_EQ(At(image, wed, v.Bottom - 60 * sh - 2), kWhite);

    // Month separators: two black pixel columns before January and before February.
    for (int index : {0, 1}) {
        const int x = e.columns.Separators[static_cast<std::size_t>(index)];
        EXPECT_EQ(At(image, x, g.Top + 5), kBlack);
        EXPECT_EQ(At(image, x + 1, g.Top + 5), kBlack);
    }
    // Twelve month separators plus the closing one.
    EXPECT_EQ(e.columns.Separators.size(), 13u);
    EXPECT_EQ(At(image, 0, 0), kWhite); // the whole page starts white
    EXPECT_EQ(At(image, 1199, 1574), kWhite);
}

TEST(HourlyPage, PageTwoShowsTheSecondYearAndScreenHoldsBothPages)
{
    Fixture f;
    QImage page2(1200, 1575, QImage::Format_RGB32);
    {
        QPainter p(&page2);
        hs::DrawHourlyPrintedPage(p, 1200, 1575, 1, f.in);
        hs::DrawHourlyPrintedPage(p, 1200, 1575, 2, f.in);
    }
    const Expected e2 = Geometry(page2, f.s, hs::HourlyPage::Printed2, 1200, 1575);
    const int fri = e2.columns.DayX[4];
    EXPECT_EQ(At(page2, fri, e2.overnight.Top + 1), kWhite); // nothing marked in 2025
    EXPECT_EQ(f.s.QTOTOVRNITES, 1);                          // both pages together: the two years

    // A one-pixel-high image is enough to fit the font for the width, and the resulting line
    // height then sets the screen's full height.
    QImage screen(1280, 1, QImage::Format_RGB32);
    int L = 0;
    {
        QPainter p(&screen);
        L = hs::FitReportFont(p, 1280);
    }
    screen = QImage(1280, hs::ScreenHeight(L), QImage::Format_RGB32);
    {
        QPainter p(&screen);
        hs::DrawHourlyScreen(p, 1280, screen.height(), f.in);
    }
    EXPECT_EQ(f.d.ErrorList.size(), 8u); // legend and the missing day-visit times
    const Expected e = Geometry(screen, f.s, hs::HourlyPage::Screen, 1280, screen.height());
    EXPECT_EQ(At(screen, e.columns.DayX[4], e.overnight.Top + 1), kBlue);
    int dashes = 0;
    // Row 88 × L is the divider between the two halves; counting black pixels along it tells a
    // dashed line apart from a solid or missing one.
    for (int x = 1; x < 1280; ++x)
        dashes += At(screen, x, 88 * L) == kBlack ? 1 : 0;
    EXPECT_GT(dashes, 300);
    EXPECT_LT(dashes, 1279); // dashed, not solid
}

// Dark pixels in the assumption notes' two lines at the left of a page's prepared-by block.
int NoteInk(const QImage& image, int width, int y, int L)
{
    // Counts pixels darker than mid gray over two lines from y, between a seventeenth and a half
    // of the width.
    int ink = 0;
    for (int yy = y; yy < y + 2 * L; ++yy)
        for (int x = width / 17; x < width / 2; ++x)
            ink += qGray(image.pixel(x, yy)) < 128 ? 1 : 0;
    return ink;
}

// The screen draws both pages after all four passes; page 1's notes still say only what the first year's
// passes assumed, as the printed page 1 does.
TEST(HourlyPage, ScreenPageOneNotesReflectTheFirstYearOnly)
{
    const struct
    {
        const char* name;
        int year; // the year of the stay without times
        bool pageOne, pageTwo;
    } cases[] = {{"second year", 2025, false, true}, {"first year", 2024, true, true}};
    for (const auto& k : cases) {
        hs::CalendarState s;
        s.BuildCalendar(2024, 0);
        // The stay with no times falls in the first or the second report year depending on k.year.
        auto& stay = s.DayEntryList[*s.PositionOf(k.year, 2, 7)];
        stay.Overnight = true;
        stay.OvernightStart = N;
        stay.OvernightEnd = N;
        s.RecountTotals();
        hs::HourlyDistribution d(s);
        hs::HourlyPageInput in{s, d, "ClientA", "Generated 1/2/24  10:00:00 AM"};

        QImage probe(1280, 1, QImage::Format_RGB32);
        int L = 0;
        {
            QPainter p(&probe);
            L = hs::FitReportFont(p, 1280);
        }
        QImage screen(1280, hs::ScreenHeight(L), QImage::Format_RGB32);
        {
            QPainter p(&screen);
            hs::DrawHourlyScreen(p, 1280, screen.height(), in);
        }
        const hs::PageLayout lay = hs::LayoutOf(hs::HourlyPage::Screen, L, screen.height());
        // Page two's notes show in both cases, while page one's show only when the first year
        // assumed a time.
        EXPECT_EQ(NoteInk(screen, 1280, lay.First.PreparedByY, L) > 0, k.pageOne) << k.name;
        EXPECT_EQ(NoteInk(screen, 1280, lay.Second.PreparedByY, L) > 0, k.pageTwo) << k.name;

        QImage printed(1200, 1575, QImage::Format_RGB32);
        int printedL = 0;
        {
            QPainter p(&printed);
            printedL = hs::FitReportFont(p, 1200);
            // Only page one is printed here; its notes must agree with the upper half of the
            // screen.
            hs::DrawHourlyPrintedPage(p, 1200, 1575, 1, in);
        }
        const hs::PageLayout page1 = hs::LayoutOf(hs::HourlyPage::Printed1, printedL, 1575);
        EXPECT_EQ(NoteInk(printed, 1200, page1.First.PreparedByY, printedL) > 0, k.pageOne) << k.name;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A GUI application object has to exist before the tests use fonts and font metrics.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
