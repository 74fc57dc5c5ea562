/*
 * Draws calendar pages with QPainter for printing, PDF, preview and image files. Year pages hold
 * twelve month boxes, month pages one large grid per month with reasons, times and the boxed signs
 * of actual time, and listing pages list overnights or day visits. DrawCalendarPage dispatches by
 * form, and PagesOfRun decides which pages a run covers. PaintCalendarDocument then draws them
 * onto a paged device, and SaveCalendarImages onto an in-memory image written as one file per
 * page. Font sizes are found by growing a pixel height against measured text, with Measuring
 * caching metrics per height. Drawing a month writes a blank into each empty reason of its days,
 * so drawing changes the CalendarState it is given.
 */
#include "reports/calendar_pages.h"

#include "platform/colour_ref.h"
#include "platform/text_codec.h"
#include "reports/hourly_geometry.h"
#include "reports/report_image_files.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace hs {

namespace {

// Index 0 is Sunday, matching MonthDays::FirstWeekday and the grid's column 0.
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Measured only for its width: the trailer font is sized by the height at which this line reaches
// its room.
constexpr std::string_view kPreparedByRuler = "Prepared By:  0123456789012345678901234567890123456789";

// The pixel size is kept at least 1, so zero or negative heights from the sizing formulas still
// give a usable font.
QFont PageFont(int height, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(height, 1));
    font.setBold(bold);
    return font;
}

// Writes text in one font, placed by its top-left corner as the page formulas place it.
class TextWriter
{
public:
    // Metrics are taken against the painter's device, so widths match that device's resolution
    // rather than the screen's.
    TextWriter(QPainter& painter, int height, bool bold)
        : p_(painter), H(std::max(height, 1)), font_(PageFont(height, bold)), metrics_(font_, painter.device())
    {
    }
    int Width(std::string_view text) const { return metrics_.horizontalAdvance(ToQt(text)); }
    // The returned function captures this writer, so it must not outlive it.
    std::function<int(std::string_view)> Measure() const
    {
        return [this](std::string_view text) { return Width(text); };
    }
    // y is the top of the text, while drawText takes a baseline, so the ascent is added: with y =
    // 100 and ascent 14, the baseline is at 114.
    void Text(int x, int y, std::string_view text)
    {
        p_.setFont(font_);
        p_.setPen(Qt::black);
        p_.drawText(x, y + metrics_.ascent(), ToQt(text));
    }
    // Example: from 0 to 200 with text 50 wide starts at 75; text wider than the span starts left
    // of from.
    void Centred(int from, int to, int y, std::string_view text) { Text(from + (to - from - Width(text)) / 2, y, text); }
    void RightAligned(int right, int y, std::string_view text) { Text(right - Width(text), y, text); }

    QPainter& p_;
    const int H;

private:
    QFont font_;
    QFontMetrics metrics_;
};

// The cache sits behind a shared_ptr so every copy of the returned function shares it. It is keyed
// by height alone, since device and boldness are fixed for each function.
FontWidth Measuring(QPaintDevice* device, bool bold)
{
    // Loading a font is the costly part of measuring, and the growing loops ask for each size many times.
    auto metrics = std::make_shared<std::map<int, QFontMetrics>>();
    return [device, bold, metrics](std::string_view text, int height) {
        auto it = metrics->find(height);
        if (it == metrics->end())
            it = metrics->emplace(height, QFontMetrics(PageFont(height, bold), device)).first;
        return it->second.horizontalAdvance(ToQt(text));
    };
}

struct Colours
{
    QColor Background, Overnight, DayVisit;
};

// DefaultColours chooses the built-in colours over the three in the preferences.
Colours ColoursOf(const CalendarPageInput& in)
{
    if (in.DefaultColours)
        return {FromColourRef(kDefaultBackgroundColour), FromColourRef(kDefaultOvernightColour), FromColourRef(kDefaultDayVisitColour)};
    const Preferences& p = in.state.Prefs;
    return {FromColourRef(p.BACKGRNDCOL), FromColourRef(p.OVERNITECOL), FromColourRef(p.DAYVISITCOL)};
}

const TCounters& CountersOfYear(const CalendarState& s, bool firstYear)
{
    return firstYear ? s.Counters.FirstYear : s.Counters.SecondYear;
}

// The days of calendar month m (1..24) in the list.
struct MonthDays
{
    std::size_t First = 0;
    std::size_t End = 0;
    int FirstWeekday = 0; // 0 = Sunday
};

// The start comes from MonthFirstDay and is clamped to the list's size, so a start past the end
// gives an empty run with Sunday as first weekday. End advances while the month number matches and
// day numbers rise, so a month of 28 days starting at index 31 ends at 59.
MonthDays DaysOfMonth(const CalendarState& s, int m)
{
    MonthDays d;
    const std::size_t count = s.DayEntryList.size();
    d.First = std::min(s.MonthFirstDay[static_cast<std::size_t>(m)], count);
    d.End = d.First;
    while (d.End < count && s.DayEntryList[d.End].Month == s.DayEntryList[d.First].Month &&
           (d.End == d.First || s.DayEntryList[d.End].Day > s.DayEntryList[d.End - 1].Day))
        ++d.End;
    if (d.First < count)
        d.FirstWeekday = std::max(WeekdayIndexFromSunday(s.DayEntryList[d.First].Weekday), 0);
    return d;
}

// Drawing a month stores each empty reason of its days as one blank, the client file's form of no reason;
// the calendar keeps what the pages left, as it always has.
void BlankEmptyReasons(CalendarState& s, const MonthDays& d)
{
    for (std::size_t i = d.First; i < d.End; ++i) {
        TDayEntry& e = s.DayEntryList[i];
        if (e.OvernightReason.empty())
            e.OvernightReason = " ";
        if (e.DayVisitReason.empty())
            e.DayVisitReason = " ";
    }
}

// A day is coloured as an overnight only when it is marked and its reason is one IsCountedReason
// accepts; the same rule below holds for day visits.
bool CountedOvernight(const TDayEntry& e)
{
    return e.Overnight && IsCountedReason(e.OvernightReason);
}

bool CountedDayVisit(const TDayEntry& e)
{
    return e.DayVisit && IsCountedReason(e.DayVisitReason);
}

// Lines of a month box (7 cells wide, 9 high: two for its name, one for the weekdays, six weeks): the lines
// of rows fromRow..toRow across the box, and of columns fromCol..toCol down from the weekday row.
void BoxLines(QPainter& p, int x, int y, int cw, int ch, int fromRow, int toRow, int fromCol, int toCol)
{
    p.setPen(QPen(Qt::black, 2));
    for (int k = fromRow; k <= toRow; ++k)
        p.drawLine(x, y + ch * k, x + 7 * cw, y + ch * k);
    for (int k = fromCol; k <= toCol; ++k)
        p.drawLine(x + cw * k, y + 2 * ch, x + cw * k, y + 9 * ch);
}

// A month box: its frame and the lines inside it.
void GridLines(QPainter& p, int x, int y, int cw, int ch)
{
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn by drawRect, so the lines inside cover only rows 2..8 and columns 1..6.
    p.drawRect(x, y, 7 * cw, 9 * ch);
    BoxLines(p, x, y, cw, ch, 2, 8, 1, 6);
}

// Legend, prepared-by block and the counts of the year; returns the line after them.
int DrawTrailer(QPainter& p, CalendarPageInput& in, const Colours& c, int left, int right, int y, int fontHeight,
                int blockWidth, bool firstYear, std::string_view overnightLegend, std::string_view overnightStep,
                std::string_view dayVisitLegend)
{
    TextWriter w(p, fontHeight, false);
    p.fillRect(left, y, blockWidth, w.H, c.Overnight);
    w.Text(left + blockWidth + 2, y, overnightLegend);
    // The second swatch is placed after the first swatch plus the width of the padded
    // overnightStep, so it clears the first legend.
    const int second = left + blockWidth + w.Width(overnightStep);
    p.fillRect(second, y, blockWidth, w.H, c.DayVisit);
    w.Text(second + blockWidth + 2, y, dayVisitLegend);
    const PreparedBy by = PreparedByLines(in.state.Prefs.AUTHOR, in.state.Prefs.TITLE, w.Measure());
    if (!by.AuthorLine.empty())
        w.RightAligned(right, y, by.AuthorLine);
    if (!by.TitleLine.empty())
        w.RightAligned(right, y + w.H, by.TitleLine);
    y += 2 * w.H;

    const std::string nonCustodial = NonCustodialTitle(in.state.Prefs);
    const std::string custodial = CustodialTitle(in.state.Prefs);
    // The label with more characters fixes c1, the column where both parents' counts start.
    const std::string& longer = nonCustodial.size() >= custodial.size() ? nonCustodial : custodial;
    const int c1 = left + w.Width(longer + ":  ");
    const TCounters& t = CountersOfYear(in.state, firstYear);
    // The percentages stand in one column, after the wider of the two labels and room for the count.
    const int percentX = c1 + std::max(w.Width("No. of Overnights=0000000000000000"),
                                       w.Width("No. of Day Visits=0000000000000000"));
    auto counts = [&](int at, std::string_view label, const std::string& count, const std::string& percent) {
        const std::string text = std::string(label) + CutTo(count + "      ", 16);
        w.Text(c1, at, text);
        w.Text(percentX, at, "% of Year's Total=" + percent);
    };
    w.Text(left, y, nonCustodial + ":  ");
    counts(y, "No. of Overnights=", t.OvernightsText, t.OvernightsPercent);
    counts(y + w.H, "No. of Day Visits=", t.DayVisitsText, t.DayVisitsPercent);
    w.Text(left, y + 2 * w.H, custodial + ":");
    counts(y + 2 * w.H, "No. of Overnights=", t.CustodialOvernightsText, t.CustodialOvernightsPercent);
    counts(y + 3 * w.H, "No. of Day Visits=", t.CustodialDaysText, t.CustodialDaysPercent);
    return y + 4 * w.H;
}

// The client's title over the grid and, with the header, the year's totals under it.
void DrawYearHeading(QPainter& p, const YearPageGeometry& g, const CalendarPageInput& in, bool firstYear)
{
    QPaintDevice* dev = p.device();
    const int gridW = g.GridWidth();
    const std::string title = PageTitle(in.ClientName);
    const FontWidth bold = Measuring(dev, true);
    const FontWidth regular = Measuring(dev, false);
    TextWriter titlePen(p, GrowWhile(3, [&](int h) { return bold(title, h) < gridW / 2; }), true);
    const int y1 = (g.T - 2 * titlePen.H) / 3;
    titlePen.Centred(g.M, g.M + gridW, y1, title);
    if (in.Header) {
        // The totals line in a lighter font that keeps it over the grid.
        const std::string line = YearTotalsLine(CountersOfYear(in.state, firstYear), in.Generated);
        // Besides fitting nine tenths of the grid, the totals line's height is capped at six
        // tenths of the title's.
        TextWriter header(p, GrowWhile(3, [&](int h) { return regular(line, h) < gridW * 9 / 10 && h <= titlePen.H * 6 / 10; }),
                   false);
        header.Centred(g.M, g.M + gridW, titlePen.H + 2 * y1, line);
    }
}

// The fonts of a year page's month boxes: the month's name, and the weekdays and day numbers.
struct YearBoxWriters
{
    TextWriter Head;
    TextWriter Small;
    int NumberHeight = 0;
};

// The month-name font is sized on "September" plus the start year and kept under two thirds of the
// two-cell name band. The weekday font fits "SUN" within seven tenths of a cell's width and under
// eight tenths of its height. NumberHeight, the line height of that font, centres day numbers
// vertically.
YearBoxWriters YearBoxWritersFor(QPainter& p, const YearPageGeometry& g, const CalendarPageInput& in)
{
    QPaintDevice* dev = p.device();
    const FontWidth bold = Measuring(dev, true);
    const FontWidth regular = Measuring(dev, false);
    const std::string widest = "September " + in.state.StartYearText;
    TextWriter head(p, GrowWhile(4, [&](int h) { return bold(widest, h) < g.MW * 9 / 10 && h < 2 * g.CH * 2 / 3; }), true);
    TextWriter small(p, GrowWhile(3, [&](int h) { return regular("SUN", h) < g.CW * 7 / 10 && h < g.CH * 8 / 10; }), false);
    const int numberHeight = QFontMetrics(PageFont(small.H, false), dev).height();
    return {head, small, numberHeight};
}

// Calendar month m (1..24) in the box at x, y: its days' colours and numbers, its lines, name and weekdays.
void DrawYearMonthBox(QPainter& p, const YearPageGeometry& g, YearBoxWriters& w, const Colours& colours,
                      CalendarState& state, int m, int x, int y)
{
    p.fillRect(x, y, g.MW, g.MH, Qt::white);
    const MonthDays days = DaysOfMonth(state, m);
    // This writes blanks into state's empty reasons as a side effect of drawing.
    BlankEmptyReasons(state, days);
    for (std::size_t k = days.First; k < days.End; ++k) {
        const TDayEntry& e = state.DayEntryList[k];
        const CellPlace place = CellOfDay(e.Day, days.FirstWeekday);
        const int cx = x + g.CW * place.Column;
        const int cy = y + 3 * g.CH + g.CH * place.Row;
        p.fillRect(QRect(QPoint(cx + 2, cy + 2), QPoint(cx + g.CW - 2, cy + g.CH - 2)),
                   CountedOvernight(e) ? colours.Overnight : colours.Background);
        if (CountedDayVisit(e))
            p.fillRect(QRect(QPoint(cx + 2, cy + 2), QPoint(cx + g.CW * 7 / 24, cy + g.CH * 5 / 12)),
                       colours.DayVisit);
        w.Small.Centred(cx, cx + g.CW, cy + (g.CH - w.NumberHeight) / 2, std::to_string(e.Day));
    }
    GridLines(p, x, y, g.CW, g.CH);
    // m indexes MonthName and MonthYear directly, as calendar months 1..24.
    const auto mm = static_cast<std::size_t>(m);
    const std::string name = state.MonthName[mm] + " " + std::to_string(state.MonthYear[mm]);
    w.Head.Centred(x, x + g.MW, y + (2 * g.CH - w.Head.H) / 2, name);
    for (int d = 0; d < 7; ++d)
        w.Small.Centred(x + g.CW * d, x + g.CW * (d + 1), y + 2 * g.CH + (g.CH - w.Small.H) / 2, kWeekdays[d]);
}

// The trailer, when asked for, and the page number under the grid.
void DrawYearFooter(QPainter& p, const YearPageGeometry& g, CalendarPageInput& in, const Colours& colours, int page)
{
    const FontWidth regular = Measuring(p.device(), false);
    const int gridW = g.GridWidth();
    int y = g.TrailerY();
    const int trailerFont = GrowUntil(1, [&](int h) { return regular(kPreparedByRuler, h) >= g.MW + g.G; });
    if (in.Trailer)
        y = DrawTrailer(p, in, colours, g.M, g.M + gridW, y, trailerFont, g.CW / 3, page == 1, "= Overnight    ",
                        "= Overnight     ", "= Day Visit");
    else
        y += 4 * trailerFont;
    TextWriter number(p, trailerFont, false);
    number.Centred(g.M, g.M + gridW, y, "- " + std::to_string(page) + " -");
}

// Page 1 holds months 1..12 and page 2 months 13..24, in four rows of three: page 2, row i = 1,
// column j = 2 draws month 12 + 3 + 2 + 1 = 18.
void DrawYearPage(QPainter& p, int W, int H, int page, CalendarPageInput& in)
{
    const YearPageGeometry g = YearPageGeometryFor(W, H, in.Landscape);
    const Colours colours = ColoursOf(in);
    p.fillRect(0, 0, W, H, Qt::white);
    DrawYearHeading(p, g, in, page == 1);
    YearBoxWriters writers = YearBoxWritersFor(p, g, in);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            DrawYearMonthBox(p, g, writers, colours, in.state, (page - 1) * 12 + 3 * i + j + 1, g.BoxX(j), g.BoxY(i));
    DrawYearFooter(p, g, in, colours, page);
}

// The client's title across the page and, with the header, the generated line (with the year's totals on
// a January page) under it, on the pages that carry a header.
void DrawMonthHeading(QPainter& p, int W, const MonthPageGeometry& g, const CalendarPageInput& in, int page)
{
    const FontWidth bold = Measuring(p.device(), true);
    const int gridW = g.GridWidth();
    const std::string title = PageTitle(in.ClientName);
    TextWriter titlePen(p, GrowUntil(3, [&](int h) { return bold(title, h) >= gridW * 40 / 100; }), true);
    // The title sits a third of the way down the space the top area has left beyond one title
    // height.
    const int titleY = (g.A - titlePen.H) / 3;
    titlePen.Centred(0, W, titleY, title);
    const auto mm = static_cast<std::size_t>(page);
    if (in.Header && (in.SingleMonth || page == 1 || page == 13)) {
        TextWriter header(p, std::max(titlePen.H / 2, 1), false);
        const std::string line = SameText(in.state.MonthName[mm], "January")
                                     ? YearTotalsLine(CountersOfYear(in.state, page <= 12), in.Generated)
                                     : in.Generated;
        header.Centred(0, W, titleY + titlePen.H + titlePen.H / 4, line);
    }
}

// The fonts of a month page's grid: the cells' reasons and times, the month's name, and the weekdays and day
// numbers.
struct MonthGridWriters
{
    TextWriter Small;
    TextWriter Head;
    TextWriter Weekday;
    int NumberHeight = 0;
};

// The reasons' font is sized so twenty wide letters span about 98% of a cell, the same room
// DrawMonthCell gives reasons. The name's height stays under 1.4 cell heights, and the weekday
// font, also used for day numbers, stays under 35% of a cell's width and height.
MonthGridWriters MonthGridWritersFor(QPainter& p, const MonthPageGeometry& g, std::string_view name)
{
    QPaintDevice* dev = p.device();
    const int gridW = g.GridWidth();
    const FontWidth bold = Measuring(dev, true);
    const FontWidth regular = Measuring(dev, false);
    TextWriter small(p, GrowUntil(2, [&](int h) { return regular("AAAAAAAAAAAAAAAAAAAA", h) >= g.CW * 98 / 100; }), false);
    TextWriter head(p, GrowWhile(3, [&](int h) { return bold(name, h) < gridW * 90 / 100 && h * 10 < 14 * g.CH; }), true);
    TextWriter weekday(p, GrowWhile(3, [&](int h) { return regular("SUN", h) < g.CW * 35 / 100 && h * 100 < 35 * g.CH; }),
                false);
    const int numberHeight = QFontMetrics(PageFont(weekday.H, false), dev).height();
    return {small, head, weekday, numberHeight};
}

// One day's cell with its top-left corner at x, y: its colours, number, and the reasons and times of its
// marks.
void DrawMonthCell(QPainter& p, const MonthPageGeometry& g, MonthGridWriters& w, const Colours& colours,
                   const TDayEntry& e, std::string_view actualSign, int x, int y)
{
    const auto fits = w.Small.Measure();
    const int room = g.CW * 98 / 100;
    p.fillRect(QRect(QPoint(x + 2, y + 2), QPoint(x + g.CW - 2, y + g.CH - 2)),
               CountedOvernight(e) ? colours.Overnight : colours.Background);
    if (CountedDayVisit(e)) {
        // The day-visit block is centred vertically: it starts at CH/2 - CH/8, is CH/4 tall and
        // reaches 7/24 of the cell's width.
        const int top = y + g.CH / 2 - g.CH / 8;
        p.fillRect(QRect(QPoint(x + 2, top), QPoint(x + g.CW * 7 / 24, top + g.CH / 4)), colours.DayVisit);
    }
    w.Weekday.Centred(x, x + g.CW, y + (g.CH - w.NumberHeight) / 2, std::to_string(e.Day));
    if (e.DayVisit) {
        w.Small.Text(x + 2, y + 1, CellReason(e.DayVisitReason, room, fits));
        w.Small.Text(x + 2, y + 1 + w.Small.H, CellTimes(e.DayVisitStart, e.DayVisitEnd, g.CW, fits));
    }
    if (e.Overnight) {
        const int reasonY = y + g.CH - w.Small.H - 2;
        w.Small.Text(x + 2, reasonY, CellReason(e.OvernightReason, room, fits));
        w.Small.Text(x + 2, reasonY - w.Small.H, CellTimes(e.OvernightStart, e.OvernightEnd, g.CW, fits));
    }
    if (!actualSign.empty()) {
        // What really happened, framed between the day number and the cell's right edge, as large as the room
        // between the visit's and the overnight's lines allows: black on white on any colour. A true minus:
        // the hyphen is too short to read at this size.
        const QString sign = ToQt(actualSign).replace(QLatin1Char('-'), QChar(0x2212));
        // numberRight is the right edge of the centred day number: with CW 140 and a number 20
        // wide it is x + 80, leaving room 140 - 3 - 80 = 57.
        const int numberRight = x + (g.CW + w.Weekday.Width(std::to_string(e.Day))) / 2;
        const int room = x + g.CW - 3 - numberRight;
        // The middle band is the cell's height less the four small-text lines and 6 pixels: with
        // CH 120 and a small height of 15 it is 54.
        const int middle = g.CH - 4 * w.Small.H - 6;
        const auto boxOf = [&](int h) {
            const int pad = std::max(1, h / 4);
            return QSize(QFontMetrics(PageFont(h, true), p.device()).horizontalAdvance(sign) + 2 * pad, h + pad);
        };
        // The sign's height grows up to twice the small height while the box plus half a height
        // fits the room and the box fits the middle band. The max keeps at least the small height
        // even when nothing fits.
        const int h = std::max(w.Small.H, GrowWhile(w.Small.H, [&](int h) {
                                   const QSize box = boxOf(h);
                                   return h <= 2 * w.Small.H && box.width() + h / 2 <= room && box.height() <= middle;
                               }));
        const QSize size = boxOf(h);
        // The box is right-aligned 3 pixels inside the cell's edge and centred vertically.
        const QRect box(x + g.CW - 3 - size.width(), y + (g.CH - size.height()) / 2, size.width(), size.height());
        p.fillRect(box, Qt::white);
        p.setPen(QPen(Qt::black, std::max(1, h / 10)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        p.setFont(PageFont(h, true));
        p.drawText(box, Qt::AlignCenter, sign);
    }
}

// The page's month: its day cells, its lines, its name and the weekdays.
void DrawMonthGrid(QPainter& p, const MonthPageGeometry& g, const Colours& colours, CalendarState& state, int page)
{
    const int x0 = g.Left;
    const int y0 = g.A;
    const auto mm = static_cast<std::size_t>(page);
    const std::string name = state.MonthName[mm] + " " + std::to_string(state.MonthYear[mm]);
    MonthGridWriters w = MonthGridWritersFor(p, g, name);
    const MonthDays days = DaysOfMonth(state, page);
    BlankEmptyReasons(state, days);
    for (std::size_t k = days.First; k < days.End; ++k) {
        const TDayEntry& e = state.DayEntryList[k];
        const CellPlace place = CellOfDay(e.Day, days.FirstWeekday);
        const std::string sign = state.Actual.Empty() ? std::string() : ActualCellSign(state, k);
        DrawMonthCell(p, g, w, colours, e, sign, x0 + g.CW * place.Column, y0 + 3 * g.CH + g.CH * place.Row);
    }
    GridLines(p, x0, y0, g.CW, g.CH);
    w.Head.Centred(x0, x0 + g.GridWidth(), y0 + (2 * g.CH - w.Head.H) / 2, name);
    for (int d = 0; d < 7; ++d)
        w.Weekday.Centred(x0 + g.CW * d, x0 + g.CW * (d + 1), y0 + 2 * g.CH + (g.CH - w.Weekday.H) / 2, kWeekdays[d]);
}

// The bottom area holds the trailer's six lines, on the pages that carry it, and the page number.
void DrawMonthFooter(QPainter& p, const MonthPageGeometry& g, CalendarPageInput& in, const Colours& colours, int page)
{
    const FontWidth regular = Measuring(p.device(), false);
    const int gridW = g.GridWidth();
    const int x0 = g.Left;
    const int trailerFont = std::max(1, std::min(g.B / 9, GrowUntil(1, [&](int h) {
                                                     return regular(kPreparedByRuler, h) >= gridW * 3 / 7;
                                                 })));
    // Footer text starts half a line below the grid.
    int y = g.GridBottom() + trailerFont / 2;
    // An unticked box prints no trailer on any page.
    const bool trailer = in.Trailer && (in.SingleMonth || page == 1 || page == 13);
    if (trailer)
        y = DrawTrailer(p, in, colours, x0, x0 + gridW, y, trailerFont, g.CW / 3, page <= 12, "=Overnight",
                        "=Overnight   ", "=Day Visit");
    else
        y += 4 * trailerFont;
    TextWriter number(p, trailerFont, false);
    // The boxed signs of actual time are told on every page that may show one.
    if (!in.state.Actual.Empty()) {
        // With the true minus of the cells' boxes.
        const QFont legend = PageFont(trailerFont, false);
        p.setFont(legend);
        p.setPen(Qt::black);
        p.drawText(x0, y + QFontMetrics(legend, p.device()).ascent(),
                   ToQt(kActualSignLegend).replace(QStringLiteral(" - "), QStringLiteral(" \u2212 ")));
        y += trailerFont;
    }
    number.Centred(x0, x0 + gridW, y, "-" + std::to_string(page) + "-");
}

void DrawMonthPage(QPainter& p, int W, int H, int page, CalendarPageInput& in)
{
    const MonthPageGeometry g = MonthPageGeometryFor(W, H, in.Landscape);
    const Colours colours = ColoursOf(in);
    p.fillRect(0, 0, W, H, Qt::white);
    DrawMonthHeading(p, W, g, in, page);
    DrawMonthGrid(p, g, colours, in.state, page);
    DrawMonthFooter(p, g, in, colours, page);
}

// Y1 is the title's top, Y2 the header's top and FirstLineY the first listed line's top, all in
// pixels like the fonts.
struct ListingLayout
{
    ListingGeometry G;
    int TitleFont = 1;
    int LineFont = 1;
    int Y1 = 0;
    int Y2 = 0;
    int FirstLineY = 0;
};

// Example: with T = 240 and a title font of 50, Y1 = (240 - 100) / 3 = 46, Y2 = 50 + 92 = 142 and
// FirstLineY = 242. Listed lines use nine tenths of the line height.
ListingLayout LayoutListing(QPaintDevice* dev, int W, int H, CalendarPageInput& in)
{
    ListingLayout l;
    l.G = ListingGeometryFor(W, H, in.Landscape);
    const FontWidth bold = Measuring(dev, true);
    const std::string title = ListingTitle(in.ClientName);
    l.TitleFont = GrowWhile(3, [&](int h) { return bold(title, h) < l.G.CWd / 2; });
    // A short name grows the title taller than the top margin allows (landscape): keep it on the page.
    l.Y1 = std::max((l.G.T - 2 * l.TitleFont) / 3, 0);
    l.Y2 = l.TitleFont + 2 * l.Y1;
    l.FirstLineY = l.Y2 + 2 * l.TitleFont;
    l.LineFont = std::max(l.G.LH * 90 / 100, 1);
    return l;
}

void DrawListingPage(QPainter& p, int W, int H, bool overnights, int page, CalendarPageInput& in)
{
    QPaintDevice* dev = p.device();
    const ListingLayout l = LayoutListing(dev, W, H, in);
    const std::vector<ListingLine> lines = ListingLines(in.state, overnights);
    const std::vector<int> sizes = ListingPageSizes(static_cast<int>(lines.size()), l.FirstLineY, l.G.LH, H);
    p.fillRect(0, 0, W, H, Qt::white);
    const int left = l.G.M;
    const int right = l.G.M + l.G.CWd;

    TextWriter title(p, l.TitleFont, true);
    title.Centred(left, right, l.Y1, ListingTitle(in.ClientName));
    const std::string header = ListingHeaderLine(in.state, overnights, in.Header, in.Generated);
    const std::string placement = ListingHeaderPlacementText(in.state, overnights, in.Header, in.Generated);
    // The header keeps to the content width in a regular font no taller than the title's.
    const FontWidth regular = Measuring(dev, false);
    // The font is sized on the placement text, not the header. The header is then drawn from the x
    // that would centre the placement text.
    TextWriter headerPen(p, GrowWhile(3, [&](int h) { return regular(placement, h) < l.G.CWd * 9 / 10 && h <= l.TitleFont; }),
                  false);
    headerPen.Text(left + (l.G.CWd - headerPen.Width(placement)) / 2, l.Y2, header);

    TextWriter body(p, l.LineFont, true);
    const ListingColumns c = ListingColumnsFor(left, body.Measure());
    std::size_t first = 0;
    for (int n = 1; n < page && n <= static_cast<int>(sizes.size()); ++n)
        first += static_cast<std::size_t>(sizes[static_cast<std::size_t>(n - 1)]);
    const int count = page >= 1 && page <= static_cast<int>(sizes.size()) ? sizes[static_cast<std::size_t>(page - 1)] : 0;
    int y = l.FirstLineY;
    for (int k = 0; k < count; ++k, y += l.G.LH) {
        const ListingLine& line = lines[first + static_cast<std::size_t>(k)];
        body.Text(c.X0, y, line.When);
        body.Text(c.X1, y, line.Pickup);
        body.Text(c.X2, y, line.Dropoff);
        body.Text(c.X3, y, line.Reason);
    }
    TextWriter number(p, l.LineFont, false);
    // The page number starts one full width of "- 2 -" left of the content's centre, two line
    // heights above the bottom.
    number.Text(left + l.G.CWd / 2 - number.Width("- 2 -"), H - 2 * l.G.LH, "- " + std::to_string(page) + " -");
}

// Landscape swaps the image's width and height; the surface starts white.
QImage PageSurface(bool landscape)
{
    QImage image(landscape ? kPageImageHeight : kPageImageWidth, landscape ? kPageImageWidth : kPageImageHeight,
                 QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

} // namespace

// Draws the fixed parts of the 24-month preview: title, generated line, each year's parent lines,
// and each box's lines, name and weekdays; DrawPreviewDays fills in the days. The title font
// starts at nine tenths of the line height L and shrinks until the title fits three box widths
// plus a gap. The first year's lines sit over the boxes, and the second year's start at T + 4 MH +
// 3 V + 2.
void DrawPreviewFrame(QPainter& p, int W, int H, CalendarPageInput& in)
{
    const PreviewGeometry g = PreviewGeometryFor(W, H);
    QPaintDevice* dev = p.device();
    p.fillRect(0, 0, W, H, Qt::white);
    const FontWidth regular = Measuring(dev, false);
    const std::string title = "Hearthstead For:  " + in.ClientName;
    int f = std::max(g.L * 9 / 10, 1);
    while (f > 1 && regular(title, f) > 3 * g.MW + g.G)
        --f;
    TextWriter w(p, f, false);
    const int gridW = g.GridWidth();
    auto centredX = [&](const std::string& text) { return g.M + (gridW - w.Width(text)) / 2; };
    const Preferences& prefs = in.state.Prefs;
    const std::string nonCustodial = NonCustodialTitle(prefs);
    const std::string custodial = CustodialTitle(prefs);
    auto lines = [&](const TCounters& t) {
        return std::pair{PreviewParentLine(nonCustodial, t.Overnights, t.OvernightsPercent, t.DayVisits,
                                           t.DayVisitsPercent),
                         PreviewParentLine(custodial, t.CustodialOvernights, t.CustodialOvernightsPercent,
                                           t.CustodialDays, t.CustodialDaysPercent)};
    };
    w.Text(centredX(title), 2, title);
    w.Text(centredX(in.Generated), 2 + g.L, in.Generated);
    const auto first = lines(in.state.Counters.FirstYear);
    const auto second = lines(in.state.Counters.SecondYear);
    const int nonX = centredX(first.first);
    const int custX = centredX(first.second);
    w.Text(nonX, 2 + 2 * g.L, first.first);
    w.Text(custX, 2 + 3 * g.L, first.second);
    const int between = g.T + 4 * g.MH + 3 * g.V + 2;
    w.Text(nonX, between, second.first);
    w.Text(custX, between + g.L, second.second);

    const FontWidth bold = Measuring(dev, true);
    const std::string widest = "September " + in.state.StartYearText;
    // The month-name font starts at three quarters of the two-cell name band and shrinks until
    // "September" plus the start year fits nine tenths of a box's width.
    int headFont = std::max(2 * g.CH * 3 / 4, 1);
    while (headFont > 1 && bold(widest, headFont) > g.MW * 9 / 10)
        --headFont;
    TextWriter head(p, headFont, true);
    const int headHeight = QFontMetrics(PageFont(headFont, true), dev).height();
    TextWriter weekday(p, 6, false);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j) {
            const int x = g.BoxX(j);
            const int y = g.BoxY(i);
            const auto m = static_cast<std::size_t>(3 * i + j + 1);
            GridLines(p, x, y, g.CW, g.CH);
            head.Centred(x, x + g.MW, y + (2 * g.CH - headHeight) / 2,
                         in.state.MonthName[m] + " " + std::to_string(in.state.MonthYear[m]));
            // The weekdays use a fixed 6-pixel font; "Sun" is centred in column 0 and each later
            // day is offset by one cell width from it.
            const int sunX = x + (g.CW - weekday.Width("Sun")) / 2;
            for (int d = 0; d < 7; ++d)
                weekday.Text(sunX + g.CW * d, y + 2 * g.CH + (g.CH - weekday.H) / 2, kWeekdays[d]);
        }
}

// Walks all 42 cells of each month box and takes the month's next day only where the column
// matches that day's weekday, and the first day only in row 0. For a month starting on Wednesday,
// columns 0..2 of row 0 are white and day 1 falls in column 3. Cells without a day are white, and
// a day with both a counted overnight and a counted visit gets a double red frame.
void DrawPreviewDays(QPainter& p, int W, int H, CalendarPageInput& in)
{
    const PreviewGeometry g = PreviewGeometryFor(W, H);
    const Colours colours = ColoursOf(in);
    TextWriter number(p, 6, false);
    const int numberHeight = QFontMetrics(PageFont(6, false), p.device()).height();
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j) {
            const int x = g.BoxX(j);
            const int y = g.BoxY(i);
            const MonthDays days = DaysOfMonth(in.state, 3 * i + j + 1);
            BlankEmptyReasons(in.state, days);
            std::size_t next = days.First;
            for (int row = 0; row < 6; ++row)
                for (int col = 0; col < 7; ++col) {
                    const int cx = x + g.CW * col;
                    const int cy = y + 3 * g.CH + g.CH * row;
                    const QRect inner(QPoint(cx + 1, cy + 1), QPoint(cx + g.CW - 1, cy + g.CH - 1));
                    const bool here = next < days.End &&
                                      WeekdayIndexFromSunday(in.state.DayEntryList[next].Weekday) == col &&
                                      (next > days.First || row == 0);
                    if (!here) {
                        p.fillRect(inner, Qt::white);
                        continue;
                    }
                    const TDayEntry& e = in.state.DayEntryList[next++];
                    p.fillRect(inner, CountedOvernight(e) ? colours.Overnight : colours.Background);
                    if (CountedOvernight(e) && CountedDayVisit(e)) {
                        p.setPen(QPen(Qt::red, 1));
                        p.setBrush(Qt::NoBrush);
                        p.drawRect(QRect(QPoint(cx + 1, cy + 1), QPoint(cx + g.CW - 2, cy + g.CH - 2)));
                        p.drawRect(QRect(QPoint(cx + 2, cy + 2), QPoint(cx + g.CW - 3, cy + g.CH - 3)));
                    }
                    if (CountedDayVisit(e))
                        p.fillRect(QRect(QPoint(cx + 1, cy + 1), QPoint(cx + g.CW / 4, cy + g.CH / 2)),
                                   colours.DayVisit);
                    number.Centred(cx, cx + g.CW, cy + (g.CH - numberHeight) / 2, std::to_string(e.Day));
                }
            // The lines around the day cells again over their fills.
            BoxLines(p, x, y, g.CW, g.CH, 3, 9, 0, 7);
        }
}

// save and restore keep the render hint, pens, fonts and brushes set here from reaching the
// caller's painter. Year pages are clamped to 1..2 and month pages to 1..24, while listing page
// numbers pass through unclamped.
void DrawCalendarPage(QPainter& painter, int width, int height, CalendarForm form, int page, CalendarPageInput& input)
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    switch (form) {
    case CalendarForm::YearPage:
        DrawYearPage(painter, width, height, std::clamp(page, 1, 2), input);
        break;
    case CalendarForm::MonthPage:
        DrawMonthPage(painter, width, height, std::clamp(page, 1, 24), input);
        break;
    case CalendarForm::OvernightListing:
        DrawListingPage(painter, width, height, true, page, input);
        break;
    case CalendarForm::DayVisitListing:
        DrawListingPage(painter, width, height, false, page, input);
        break;
    }
    painter.restore();
}

// Uses the same layout and page sizes as DrawListingPage, so the count matches what gets drawn on
// the same device and size.
int ListingPageCount(QPaintDevice* device, int width, int height, bool overnights, CalendarPageInput& input)
{
    const ListingLayout l = LayoutListing(device, width, height, input);
    return static_cast<int>(
        ListingPageSizes(static_cast<int>(ListingLines(input.state, overnights).size()), l.FirstLineY, l.G.LH, height)
            .size());
}

// Year and month pages take the requested range through ClipRange; listings ignore the range and
// cover every page they need.
std::vector<int> PagesOfRun(QPaintDevice* device, int width, int height, CalendarForm form, PageRange range,
                            CalendarPageInput& input)
{
    std::vector<int> pages;
    if (form == CalendarForm::YearPage || form == CalendarForm::MonthPage) {
        const PageRange r = ClipRange(form, range.First, range.Last);
        for (int n = r.First; n <= r.Last; ++n)
            pages.push_back(n);
        return pages;
    }
    const int count = ListingPageCount(device, width, height, form == CalendarForm::OvernightListing, input);
    for (int n = 1; n <= count; ++n)
        pages.push_back(n);
    return pages;
}

// newPage is called before every page but the first, so no blank page leads the document; progress
// gets pages done and total.
void PaintCalendarDocument(QPainter& painter, QPagedPaintDevice& device, CalendarForm form,
                           const std::vector<int>& pages, CalendarPageInput& input, const PageProgress& progress)
{
    const int total = static_cast<int>(pages.size());
    for (int i = 0; i < total; ++i) {
        if (i > 0)
            device.newPage();
        DrawCalendarPage(painter, device.width(), device.height(), form, pages[static_cast<std::size_t>(i)], input);
        if (progress)
            progress(i + 1, total);
    }
}

// The page list is measured on the image surface itself, so listing page breaks match the saved
// images. The painter is scoped so it ends before the image is saved. A file is written when it
// does not exist, when no replace function is given, or when replace agrees. Skipped files still
// advance progress. The first failed save sets Failed and stops, and Written keeps the files saved
// before it.
CalendarImages SaveCalendarImages(CalendarPageInput& input, const std::filesystem::path& folder, CalendarForm form,
                                  PageRange range, ImageFormat format,
                                  const std::function<bool(const std::filesystem::path&)>& replace,
                                  const PageProgress& progress)
{
    CalendarImages saved;
    QImage surface = PageSurface(input.Landscape);
    const std::vector<int> pages = PagesOfRun(&surface, surface.width(), surface.height(), form, range, input);
    const int total = static_cast<int>(pages.size());
    for (int i = 0; i < total; ++i) {
        const int page = pages[static_cast<std::size_t>(i)];
        surface.fill(Qt::white);
        {
            QPainter painter(&surface);
            DrawCalendarPage(painter, surface.width(), surface.height(), form, page, input);
        }
        const std::filesystem::path file =
            ImagePath(folder, CalendarPageImageName(input.state, input.ClientName, form, page, format));
        std::error_code ec;
        if (!std::filesystem::exists(file, ec) || !replace || replace(file)) {
            if (!SavePageImage(surface, file, format, kCalendarJpegQuality)) {
                saved.Failed = file;
                break;
            }
            saved.Written.push_back(file);
        }
        if (progress)
            progress(i + 1, total);
    }
    return saved;
}

} // namespace hs
