#include "reports/calendar_pages.h"

#include "core/actual_record.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <climits>
#include <fstream>
#include <utility>
#include <vector>

namespace {

struct Fixture
{
    hs::CalendarState s;
    hs::CalendarPageInput in{s, "Bob", "Generated 1/2/24  10:00:00 AM"};

    Fixture()
    {
        s.StartYearText = "2024";
        s.ClientName = "Bob";
        s.BuildCalendar(2024, 0);
        s.Prefs.OVERNITECOL = 0xFF0000; // blue
        s.Prefs.DAYVISITCOL = 0x00FF00; // green
        s.Prefs.BACKGRNDCOL = 0x00FFFF; // yellow
        Mark(0, 5, true, "Even Weekends");   // Friday 5 January: counted overnight
        Mark(0, 9, false, "School pickup");  // Tuesday 9 January: counted day visit
        Mark(0, 17, true, "*remark");        // a remark is never counted
        Mark(0, 17, false, "*remark");
        Mark(1, 1, true, "Holiday");         // Thursday 1 February
        s.RecountTotals();
    }
    void Mark(int month0, int day, bool overnight, const char* reason)
    {
        hs::TDayEntry& e = s.DayEntryList[*s.PositionOf(2024, month0, day)];
        if (overnight) {
            e.Overnight = true;
            e.OvernightReason = reason;
            e.OvernightStart = "06:00PM";
            e.OvernightEnd = "08:00AM";
        } else {
            e.DayVisit = true;
            e.DayVisitReason = reason;
            e.DayVisitStart = "03:00PM";
        }
    }
    QImage Draw(hs::CalendarForm form, int page, int w = 1200, int h = 1575)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        hs::DrawCalendarPage(painter, w, h, form, page, in);
        return image;
    }
};

// A pixel well inside the cell, clear of texts and the day-visit block.
QRgb CellPixel(const QImage& image, int x, int y, int cw, int ch, int dx, int dy)
{
    return image.pixel(x + cw * dx / 100, y + ch * dy / 100);
}

TEST(CalendarPages, MonthPageCellsTakeTheirColours)
{
    Fixture f;
    const QImage page = f.Draw(hs::CalendarForm::MonthPage, 1);
    const hs::MonthPageGeometry g = hs::MonthPageGeometryFor(1200, 1575, false);
    // January 2024 begins on a Monday: day d sits in row (d) / 7, column d % 7.
    auto cellX = [&](int day) { return g.Left + g.CW * (day % 7); };
    auto cellY = [&](int day) { return g.A + 3 * g.CH + g.CH * (day / 7); };
    const struct
    {
        int day, dx, dy;
        QRgb colour;
    } cells[] = {
        {5, 90, 40, qRgb(0, 0, 255)},   // overnight fill
        {9, 10, 50, qRgb(0, 255, 0)},   // day-visit bar at mid-height on the left
        {9, 90, 50, qRgb(255, 255, 0)}, // the rest of that cell is background
        {17, 90, 40, qRgb(255, 255, 0)}, // remarks are not counted
        {20, 90, 40, qRgb(255, 255, 0)},
    };
    for (const auto& c : cells)
        EXPECT_EQ(CellPixel(page, cellX(c.day), cellY(c.day), g.CW, g.CH, c.dx, c.dy), c.colour) << c.day;
    EXPECT_EQ(page.pixel(5, 5), qRgb(255, 255, 255)); // the page is filled white
    // Empty reasons met while drawing are stored back as one blank.
    EXPECT_EQ(f.s.DayEntryList[3].OvernightReason, " ");
}

// One month per page: the header line and the trailer (with its overnight colour block) stand on pages 1
// and 13 of the whole run, and on the one page of a current-month run whatever its month.
TEST(CalendarPages, MonthPageHeaderAndTrailerWhereTheRunAsksForThem)
{
    const hs::MonthPageGeometry g = hs::MonthPageGeometryFor(1200, 1575, false);
    // Dark pixels above the grid (title and header line); overnight blue below it (the trailer's block).
    const auto parts = [&](int page, bool single, bool header, bool trailer) {
        Fixture f;
        f.in.SingleMonth = single;
        f.in.Header = header;
        f.in.Trailer = trailer;
        const QImage image = f.Draw(hs::CalendarForm::MonthPage, page);
        std::pair<int, int> counts{0, 0};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                if (y < g.A && qGray(p) < 128)
                    ++counts.first;
                if (y > g.GridBottom() && p == 0x0000FF)
                    ++counts.second;
            }
        return counts;
    };
    const struct
    {
        int page;
        bool single;
        bool header, trailer; // what the ticked boxes give
    } cases[] = {
        {1, false, true, true}, {3, false, false, false}, {13, false, true, true},
        {3, true, true, true},  {14, true, true, true},   {1, true, true, true},
    };
    for (const auto& c : cases) {
        const auto ticked = parts(c.page, c.single, true, true);
        const auto headerOff = parts(c.page, c.single, false, true);
        EXPECT_EQ(ticked.first > headerOff.first, c.header) << c.page << (c.single ? " single" : " all");
        EXPECT_EQ(ticked.second > 0, c.trailer) << c.page << (c.single ? " single" : " all");
        // An unticked box leaves the trailer off every page, page 13 of a whole run too.
        EXPECT_EQ(parts(c.page, c.single, true, false).second, 0) << c.page << (c.single ? " single" : " all");
    }
}

// A surface that records where each text is drawn (and draws nothing).
class TextRecorder final : public QPaintDevice
{
public:
    TextRecorder(int width, int height) : width_(width), height_(height), engine_(this) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<std::pair<QString, QPointF>> Texts;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            return width_ * 254 / 960;
        case PdmHeightMM:
            return height_ * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine
    {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            device_->Texts.emplace_back(item.text(), painter()->transform().map(p));
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder* device_;
    };
    int width_, height_;
    mutable Engine engine_;
};

// The trailer's "% of Year's Total" column lines up over its lines, on month and year pages.
TEST(CalendarPages, TrailerPercentagesStandInOneColumn)
{
    for (const hs::CalendarForm form : {hs::CalendarForm::MonthPage, hs::CalendarForm::YearPage}) {
        Fixture f;
        TextRecorder page(1200, 1575);
        {
            QPainter painter(&page);
            hs::DrawCalendarPage(painter, 1200, 1575, form, 1, f.in);
        }
        std::vector<qreal> columns;
        for (const auto& [text, at] : page.Texts)
            if (text.startsWith(QStringLiteral("% of Year's Total=")))
                columns.push_back(at.x());
        ASSERT_EQ(columns.size(), 4u) << static_cast<int>(form);
        for (qreal x : columns)
            EXPECT_EQ(x, columns.front()) << static_cast<int>(form);
    }
}

// A day that went otherwise than planned gets its boxed sign right of its number on the month page, and the
// page's foot says what the signs mean; the year page's small boxes carry none.
TEST(CalendarPages, MonthPageBoxesWhatReallyHappenedAndSaysWhatTheSignsMean)
{
    Fixture f;
    const auto texts = [&f](hs::CalendarForm form) {
        TextRecorder page(1200, 1575);
        {
            QPainter painter(&page);
            hs::DrawCalendarPage(painter, 1200, 1575, form, 1, f.in);
        }
        return page.Texts;
    };
    const auto legendIn = [](const auto& drawn) {
        return std::any_of(drawn.begin(), drawn.end(),
                           [](const auto& t) { return t.first.startsWith(QStringLiteral("Boxed signs")); });
    };
    EXPECT_FALSE(legendIn(texts(hs::CalendarForm::MonthPage))); // nothing recorded, nothing told

    const std::chrono::sys_seconds now{std::chrono::sys_days{std::chrono::year{2024} / 2 / 1}};
    const hs::ActualRequest records[] = {
        {{2024, 1, 5}, hs::ActualWhat::MissedOvernight, hs::ActualBy::Custodial, "", "", ""},
        {{2024, 1, 9}, hs::ActualWhat::ChangedVisit, hs::ActualBy::None, "04:00PM", "", ""},
        {{2024, 1, 10}, hs::ActualWhat::ExtraOvernight, hs::ActualBy::None, "", "", ""},
    };
    for (const hs::ActualRequest& r : records)
        ASSERT_EQ(hs::RecordActual(f.s, r, now), "");
    const auto month = texts(hs::CalendarForm::MonthPage);
    EXPECT_TRUE(legendIn(month));
    const hs::MonthPageGeometry g = hs::MonthPageGeometryFor(1200, 1575, false);
    const std::pair<int, QString> signs[] = {{5, QStringLiteral("\u2212N")}, {9, QStringLiteral("~V")},
                                             {10, QStringLiteral("+N")}};
    for (const auto& [day, glyph] : signs) {
        const auto drawn = std::find_if(month.begin(), month.end(), [&](const auto& t) { return t.first == glyph; });
        ASSERT_NE(drawn, month.end()) << day;
        // January 2024 begins on a Monday: day d sits in row d / 7, column d % 7.
        const int left = g.Left + g.CW * (day % 7);
        const int top = g.A + 3 * g.CH + g.CH * (day / 7);
        EXPECT_GT(drawn->second.x(), left + g.CW * 6 / 10) << day; // right of the centred number
        EXPECT_LT(drawn->second.x(), left + g.CW) << day;
        EXPECT_GT(drawn->second.y(), top + g.CH / 4) << day; // in the middle row
        EXPECT_LT(drawn->second.y(), top + g.CH * 3 / 4) << day;
    }
    const auto year = texts(hs::CalendarForm::YearPage);
    for (const auto& [day, glyph] : signs)
        EXPECT_TRUE(std::none_of(year.begin(), year.end(), [&](const auto& t) { return t.first == glyph; }));
}

TEST(CalendarPages, YearPageHoldsTwelveMonthsWithTheirDays)
{
    Fixture f;
    f.s.DayEntryList[*f.s.PositionOf(2024, 0, 12)].OvernightReason.clear();
    const QImage page = f.Draw(hs::CalendarForm::YearPage, 1);
    const hs::YearPageGeometry g = hs::YearPageGeometryFor(1200, 1575, false);
    // 5 January (Friday, row 0 col 5) in the first box; 1 February (Thursday, row 0 col 4) in the second.
    const QRgb jan5 = page.pixel(g.BoxX(0) + g.CW * 5 + g.CW * 3 / 4, g.BoxY(0) + 3 * g.CH + g.CH * 3 / 4);
    const QRgb feb1 = page.pixel(g.BoxX(1) + g.CW * 4 + g.CW * 3 / 4, g.BoxY(0) + 3 * g.CH + g.CH * 3 / 4);
    const QRgb jan9 = page.pixel(g.BoxX(0) + g.CW * 2 + 4, g.BoxY(0) + 4 * g.CH + 4); // visit block, top left
    EXPECT_EQ(jan5, qRgb(0, 0, 255));
    EXPECT_EQ(feb1, qRgb(0, 0, 255));
    EXPECT_EQ(jan9, qRgb(0, 255, 0));
    // The box outline is black, and a cell outside the month stays white.
    EXPECT_EQ(page.pixel(g.BoxX(2), g.BoxY(3) + g.MH / 2), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(g.BoxX(0) + g.CW / 2, g.BoxY(0) + 3 * g.CH + g.CH / 2), qRgb(255, 255, 255));
    EXPECT_EQ(f.s.DayEntryList[*f.s.PositionOf(2024, 0, 12)].OvernightReason, " ");
}

TEST(CalendarPages, ListingsBreakIntoNumberedPagesAndImagesAskBeforeReplacing)
{
    Fixture f;
    // Alternating reasons make one line per day: 200 lines need several pages.
    for (int i = 0; i < 200; ++i) {
        hs::TDayEntry& e = f.s.DayEntryList[static_cast<std::size_t>(i)];
        e.Overnight = true;
        e.OvernightReason = i % 2 ? "Odd A" : "Even B";
    }
    QImage surface(1200, 1575, QImage::Format_RGB32);
    const int pages = hs::ListingPageCount(&surface, 1200, 1575, true, f.in);
    EXPECT_GE(pages, 3);
    EXPECT_EQ(hs::ListingPageCount(&surface, 1200, 1575, false, f.in), 1);
    const QImage last = f.Draw(hs::CalendarForm::OvernightListing, pages);
    EXPECT_EQ(last.pixel(5, 5), qRgb(255, 255, 255));

    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    std::ofstream(folder / "Bob_01_ONText_0.jpg") << "kept";
    std::vector<std::filesystem::path> asked;
    const hs::CalendarImages saved = hs::SaveCalendarImages(
        f.in, folder, hs::CalendarForm::OvernightListing, {1, 24}, hs::ImageFormat::Jpeg,
        [&](const std::filesystem::path& p) {
            asked.push_back(p);
            return false;
        });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].filename(), "Bob_01_ONText_0.jpg");
    EXPECT_EQ(static_cast<int>(saved.Written.size()), pages - 1);
    EXPECT_EQ(saved.Written.front().filename(), "Bob_02_ONText_0.jpg");
    std::ifstream kept(folder / "Bob_01_ONText_0.jpg");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");

    // Month page 14 alone, landscape, as a bitmap of the landscape surface.
    f.in.Landscape = true;
    const hs::CalendarImages month = hs::SaveCalendarImages(f.in, folder, hs::CalendarForm::MonthPage, {14, 14},
                                                            hs::ImageFormat::Bitmap, {});
    ASSERT_EQ(month.Written.size(), 1u);
    EXPECT_EQ(month.Written[0].filename(), "Bob_14_February.bmp");
    const QImage bmp(QString::fromStdString(month.Written[0].string()));
    EXPECT_EQ(bmp.size(), QSize(1575, 1200));
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
