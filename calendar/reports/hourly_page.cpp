/*
 * Draws the hourly distribution report with Qt. A painter-bound writer places text by its top
 * edge, and per-page helpers draw the header, two bar graphs for a year, a weekday table, the
 * prepared-by block and the assumption notes, taking every position from the layout and geometry
 * functions. Each entry point first fits the font height to the surface width and runs the
 * distribution before drawing anything, because the bars, totals, tables and notes are read from
 * that run. The screen draws both years on one tall surface split by a dashed line. Printing and
 * image saving draw page 1 (first year) and page 2 (second year) as separate surfaces, each after
 * its own passes.
 */
#include "reports/hourly_page.h"

#include "platform/colour_ref.h"
#include "platform/text_codec.h"
#include "reports/report_image_files.h"

#include <QFontMetrics>
#include <QImage>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace hs {

namespace {

// Text drawn with its top at y, as the page formulas place it.
class PageWriter
{
public:
    // The metrics are built for the painter's device, so widths match what is drawn there. The
    // font is set on the painter once here, and every later Text call relies on it staying set.
    PageWriter(QPainter& painter, int lineHeight)
        : p_(painter), L(lineHeight), font_(ReportFont(lineHeight)), metrics_(font_, painter.device())
    {
        p_.setFont(font_);
    }

    // Horizontal advance in the device's pixels, measured with the report font of height L.
    int Width(std::string_view text) const { return metrics_.horizontalAdvance(ToQt(text)); }
    // The returned function captures this writer, so it must not be kept or called after the
    // writer is gone.
    TextWidth Measure() const
    {
        return [this](std::string_view text) { return Width(text); };
    }
    // The pen is reset to black on each call because the graph and table code switch pens between
    // texts.
    void Text(int x, int y, std::string_view text)
    {
        p_.setPen(Qt::black);
        // Qt draws text at its baseline, so adding the ascent turns the page formulas' top-of-text
        // y into a baseline.
        p_.drawText(x, y + metrics_.ascent(), ToQt(text));
    }
    void Centred(int from, int to, int y, std::string_view text)
    {
        // Centres by integer division. For example, from 0 to 100 with a text 40 wide gives x =
        // 30. A text wider than the span starts left of `from`.
        Text(from + (to - from - Width(text)) / 2, y, text);
    }
    // The text ends at x.
    void RightAligned(int x, int y, std::string_view text) { Text(x - Width(text), y, text); }

    // Public so the drawing helpers paint lines and fills with the same painter the text uses.
    QPainter& p_;
    const int L;

private:
    // Must stay declared after the public members and before metrics_, because members are
    // initialised in declaration order and metrics_ is built from font_.
    QFont font_;
    QFontMetrics metrics_;
};

// Entries before SecondYearStart are the first year's days and the rest are the second year's, so
// the result has one month name per day of the chosen year, in day order. SecondYearStart must not
// exceed the list's size.
std::vector<std::string> MonthsOfYear(const CalendarState& state, bool firstYear)
{
    const std::size_t begin = firstYear ? 0 : state.SecondYearStart;
    const std::size_t end = firstYear ? state.SecondYearStart : state.DayEntryList.size();
    std::vector<std::string> months;
    months.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i)
        months.push_back(state.DayEntryList[i].Month);
    return months;
}

// One pass's graph with its title above and its total below (the title is at `titleY`, the graph one line
// lower). Returns the graph's frame.
GraphFrame DrawGraph(PageWriter& w, int width, int titleY, int graphTop, Pass pass, const HourlyPageInput& in)
{
    const CalendarState& s = in.state;
    // The four passes cross two choices: first or second year, and overnights or day visits.
    const bool firstYear = pass == Pass::FirstYearOvernights || pass == Pass::FirstYearDayVisits;
    const bool overnight = pass == Pass::FirstYearOvernights || pass == Pass::SecondYearOvernights;
    // The chosen year's counters feed only the title above the graph.
    const TCounters& counters = firstYear ? s.Counters.FirstYear : s.Counters.SecondYear;
    const std::string who = NonCustodialTitle(s.Prefs);
    const std::string title = overnight ? OvernightTitle(who, counters) : DayVisitTitle(who, counters);
    w.Centred(0, width, titleY, title);

    const std::vector<std::string> months = MonthsOfYear(s, firstYear);
    // The day count sets the frame's column width.
    const int days = static_cast<int>(months.size());
    const GraphFrame f = GraphFrameFor(width, days, w.L, graphTop, w.Measure());
    QPainter& p = w.p_;
    // The 12-hour line. For example, Top 100 and Bottom 296 give 198.
    const int middle = f.Top + (f.Bottom - f.Top) / 2;

    // The left, bottom and right sides are solid. The top (24 hours) and the midline (12 hours)
    // are dotted reference lines, labelled just right of the frame.
    QPen solid(Qt::black, 1);
    p.setPen(solid);
    p.drawLine(f.Left, f.Top, f.Left, f.Bottom);
    p.drawLine(f.Left, f.Bottom, f.Right, f.Bottom);
    p.drawLine(f.Right, f.Bottom, f.Right, f.Top);
    QPen dotted(Qt::black, 1, Qt::DotLine);
    p.setPen(dotted);
    p.drawLine(f.Right, f.Top, f.Left, f.Top);
    p.drawLine(f.Left, middle, f.Right, middle);
    // Each label is raised half a line so its middle sits on its line.
    w.Text(f.Right + 4, f.Top - w.L / 2, "24hrs");
    w.Text(f.Right + 4, middle - w.L / 2, "12hrs");

    const YearColumns cols = ColumnsOfYear(months, f.Left, f.ColumnWidth);
    // Bars and PassTotals are indexed by the Pass value, so their order must follow the enum's
    // order.
    const std::vector<DayBar>& bars = in.distribution.Bars[static_cast<std::size_t>(pass)];
    const QColor barColour = FromColourRef(overnight ? s.Prefs.OVERNITECOL : s.Prefs.DAYVISITCOL);
    // Flagged bars are drawn in red instead of the pass's preference colour.
    const QColor flagged(255, 0, 0);
    // Draws separator `index` as a black strip two pixels wide over the frame's full height. From
    // the second separator on, it first centres the label of the month that this separator closes
    // under the graph, between the previous separator and this one. That is why label index - 1
    // pairs with separator index.
    auto separator = [&](std::size_t index) {
        const int x = cols.Separators[index];
        if (index > 0) {
            const MonthLabel& label = cols.Labels[index - 1];
            w.Centred(label.FromX, label.ToX, f.Bottom + 3, label.Text);
        }
        // The + 1 makes the strip cover both the top and the bottom row of the frame.
        p.fillRect(x, f.Top, 2, f.Bottom - f.Top + 1, Qt::black);
    };
    // One cursor into the bars is shared by all days, so each bar is looked at once during the
    // walk.
    std::size_t k = 0;
    // A next-column bar belongs to the day before its column. For example, a bar with Column 10
    // and NextColumn set is handled with day 9 and drawn at DayX[9] plus one column width.
    auto sourceDay = [&](const DayBar& b) { return b.NextColumn ? b.Column - 1 : b.Column; };
    for (int day = 0; day < days; ++day) {
        // A separator due before this day is drawn, with its month label, before the day's bars.
        const int sep = cols.SeparatorBefore[static_cast<std::size_t>(day)];
        if (sep >= 0)
            separator(static_cast<std::size_t>(sep));
        // Bars come in day order; a day's next-column bar follows its own.
        while (k < bars.size() && sourceDay(bars[k]) <= day) {
            const DayBar& b = bars[k++];
            // Bars whose day is already behind the walk, and bars with a negative column, are
            // consumed without drawing.
            if (sourceDay(b) < day || b.Column < 0)
                continue;
            const int x = cols.DayX[static_cast<std::size_t>(day)] + (b.NextColumn ? f.ColumnWidth : 0);
            const BarSpan span = BarPixels(b, f);
            // A span whose last row lies above its first draws nothing.
            if (span.ToY >= span.FromY)
                p.fillRect(x, span.FromY, f.ColumnWidth, span.ToY - span.FromY + 1,
                           b.Flagged ? flagged : barColour);
        }
    }
    // The closing separator comes after the walk, together with the label of the year's last
    // month.
    if (!cols.Separators.empty())
        separator(cols.Separators.size() - 1);

    const PassTotal& total = in.distribution.PassTotals[static_cast<std::size_t>(pass)];
    // One line plus 4 pixels below the frame, which keeps the total under the month labels drawn
    // at Bottom + 3.
    w.Centred(f.Left, f.Right + 1, f.Bottom + w.L + 4, PassTotalText(pass, total));
    return f;
}

// Draws the table within the day-visit graph's horizontal extent. Columns X0–X1 hold the weekday
// names, X1–X3 the overnight stays (split at X2 into count and time), and X3–X4 the day visits
// (split at X5). Two header rows come first, then one row per weekday.
void DrawWeekdayTable(PageWriter& w, int y, const GraphFrame& f, const WeekdayTotals& overnights,
                      const WeekdayTotals& dayVisits)
{
    const int L = w.L;
    QPainter& p = w.p_;
    w.Centred(f.Left, f.Right, y, "Distribution by Day of Week");
    const WeekdayTableRows rows = WeekdayRows(y, L);
    const WeekdayTableColumns c = WeekdayColumns(f.Left, f.Right, w.Measure());

    // Thick two-pixel lines mark the outer box, the row lines from row 2 to row 9 and the group
    // dividers at X1 and X3. Thin lines split the header and the sub-columns.
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(c.X0, rows.Top, c.X4 - c.X0, rows.Bottom - rows.Top);
    for (int k = 2; k <= 9; ++k)
        p.drawLine(c.X0, rows.Top + k * rows.RowHeight, c.X4, rows.Top + k * rows.RowHeight);
    p.drawLine(c.X1, rows.Top, c.X1, rows.Bottom);
    p.drawLine(c.X3, rows.Top, c.X3, rows.Bottom);
    p.setPen(QPen(Qt::black, 1));
    // This line starts at X1, so "Days of Week" takes both header rows.
    p.drawLine(c.X1, rows.Top + rows.RowHeight, c.X4, rows.Top + rows.RowHeight);
    p.drawLine(c.X2, rows.Top + rows.RowHeight, c.X2, rows.Bottom);
    p.drawLine(c.X5, rows.Top + rows.RowHeight, c.X5, rows.Bottom);

    w.Centred(c.X0, c.X1, rows.Top + 2, "Days of Week");
    w.Centred(c.X1, c.X3, rows.Top + 2, "Overnight Stays");
    w.Centred(c.X3, c.X4, rows.Top + 2, "Day Visits");
    const int second = rows.Top + L + 6;
    w.Centred(c.X1, c.X2, second, "# Stays");
    w.Centred(c.X2, c.X3, second, "Time");
    w.Centred(c.X3, c.X5, second, "# Visits");
    w.Centred(c.X5, c.X4, second, "Time");

    // Each column starts where its widest entry would stand centred.
    auto at = [&](int from, int to, std::string_view widest) {
        return from + (to - from - w.Width(widest)) / 2;
    };
    const int nameX = at(c.X0, c.X1, "Wednesday");
    const int stayX = at(c.X1, c.X2, "365");
    const int visitX = at(c.X3, c.X5, "365");
    const int stayTimeX = at(c.X2, c.X3, "2000 Hrs. 60 Mins.");
    const int visitTimeX = at(c.X5, c.X4, "2000 Hrs. 60 Mins.");
    for (std::size_t i = 0; i < 7; ++i) {
        // Weekday i goes in row i + 2, below the two header rows, 3 pixels down from the row's
        // line.
        const int rowY = rows.Top + static_cast<int>(i + 2) * rows.RowHeight + 3;
        w.Text(nameX, rowY, WeekdayNames[i]);
        w.Text(stayX, rowY, WeekdayCountText(overnights[i].Count));
        w.Text(stayTimeX, rowY, WeekdayTimeText(overnights[i].Minutes));
        w.Text(visitX, rowY, WeekdayCountText(dayVisits[i].Count));
        w.Text(visitTimeX, rowY, WeekdayTimeText(dayVisits[i].Minutes));
    }
}

// Margins are a seventeenth of the width on each side. For example, width 1700 puts the notes at x
// = 100 and right-aligns the author and title lines at x = 1600. The title line goes one line
// below the author line, and empty lines are skipped.
void DrawPreparedByAndNotes(PageWriter& w, int width, int y, bool firstYearNotes, const HourlyPageInput& in)
{
    const PreparedBy by = PreparedByLines(in.state.Prefs.AUTHOR, in.state.Prefs.TITLE, w.Measure());
    const int right = width - width / 17;
    if (!by.AuthorLine.empty())
        w.RightAligned(right, y, by.AuthorLine);
    if (!by.TitleLine.empty())
        w.RightAligned(right, y + w.L, by.TitleLine);
    for (const NoteLine& note : AssumptionNotes(in.distribution, firstYearNotes))
        w.Text(width / 17, y + note.LineOffset * w.L, note.Text);
}

// One page of the report: header, year heading, the two graphs, the weekday table, prepared-by and notes.
// `firstYearNotes`: the notes as the first year's passes left them, where the page is drawn after all four.
void DrawHalf(PageWriter& w, int width, const HalfPageLayout& lay, bool firstYear,
              const WeekdayTotals& overnights, const WeekdayTotals& dayVisits, bool firstYearNotes,
              const char* pageNumber, HourlyPageInput& in)
{
    // The client title, then the generated line HeaderStep lower.
    w.Centred(0, width, lay.HeaderY, HeaderTitle(in.ClientName));
    w.Centred(0, width, lay.HeaderY + lay.HeaderStep, in.Generated);
    // Built once and drawn twice: above the graphs and again above the weekday table.
    const std::string heading = YearHeading(in.state, firstYear);
    w.Centred(0, width, lay.YearHeadingY, heading);
    DrawGraph(w, width, lay.OvernightTitleY, lay.OvernightGraphTop,
              firstYear ? Pass::FirstYearOvernights : Pass::SecondYearOvernights, in);
    // Only the day-visit graph's frame is kept. It sets the horizontal extent of the weekday table
    // and of the page number.
    const GraphFrame f = DrawGraph(w, width, lay.DayVisitTitleY, lay.DayVisitGraphTop,
                                   firstYear ? Pass::FirstYearDayVisits : Pass::SecondYearDayVisits, in);
    w.Centred(0, width, lay.YearHeadingAgainY, heading);
    DrawWeekdayTable(w, lay.WeekdayTableY, f, overnights, dayVisits);
    DrawPreparedByAndNotes(w, width, lay.PreparedByY, firstYearNotes, in);
    w.Centred(f.Left, f.Right, lay.PageNumberY, pageNumber);
}

} // namespace

// Uses the system locale: the short date format, two blanks, then the long time format.
std::string GeneratedLine(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    return "Generated " + FromQt(locale.toString(when.date(), QLocale::ShortFormat)) + "  " +
           FromQt(locale.toString(when.time(), QLocale::LongFormat));
}

QFont ReportFont(int lineHeight)
{
    QFont font(QStringLiteral("Arial"));
    // Pixel sizes below 1 are raised to 1. The sans-serif style hint lets Qt pick a sans-serif
    // substitute when Arial is not installed.
    font.setPixelSize(std::max(lineHeight, 1));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Each trial height is measured with fresh metrics on the painter's device, so the fitted height
// suits that device's resolution.
int FitReportFont(QPainter& painter, int width)
{
    QPaintDevice* device = painter.device();
    return FitFontHeight(width, [device](std::string_view text, int height) {
        return QFontMetrics(ReportFont(height), device).horizontalAdvance(ToQt(text));
    });
}

// RunScreen must come before drawing. After it, the current tables hold the second year, so page 1
// takes the saved first-year tables and the notes as the first year's passes left them, while page
// 2 takes the current tables.
void DrawHourlyScreen(QPainter& painter, int width, int height, HourlyPageInput& input)
{
    const int L = FitReportFont(painter, width);
    input.distribution.RunScreen();
    painter.fillRect(0, 0, width, height, Qt::white);
    PageWriter w(painter, L);
    const PageLayout lay = LayoutOf(HourlyPage::Screen, L, height);
    const HourlyDistribution& d = input.distribution;
    DrawHalf(w, width, lay.First, true, d.SavedFirstYearOvernights, d.SavedFirstYearDayVisits, true, "1",
             input);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // A dashed divider across the full width, between the two pages.
    painter.drawLine(1, lay.DividerY, width, lay.DividerY);
    DrawHalf(w, width, lay.Second, false, d.OvernightTable, d.DayVisitTable, false, "2", input);
}

// RunPage leaves that page's year in the current tables, so no saved copies are needed. Page 1 is
// the first year, and any other page number is drawn as the second year.
void DrawHourlyPrintedPage(QPainter& painter, int width, int height, int page, HourlyPageInput& input)
{
    const int L = FitReportFont(painter, width);
    input.distribution.RunPage(page);
    painter.fillRect(0, 0, width, height, Qt::white);
    PageWriter w(painter, L);
    const PageLayout lay = LayoutOf(page == 1 ? HourlyPage::Printed1 : HourlyPage::Printed2, L, height);
    // After the page's own passes the current tables are that year's.
    const HourlyDistribution& d = input.distribution;
    DrawHalf(w, width, lay.First, page == 1, d.OvernightTable, d.DayVisitTable, false, page == 1 ? "1" : "2",
             input);
}

// Each page re-runs its own passes before it is drawn, and the dimensions are taken from the
// device for each page.
void PaintHourlyDocument(QPainter& painter, QPagedPaintDevice& device, HourlyPageInput& input)
{
    DrawHourlyPrintedPage(painter, device.width(), device.height(), 1, input);
    device.newPage();
    DrawHourlyPrintedPage(painter, device.width(), device.height(), 2, input);
}

// One surface is reused for both pages and refilled with white each time. The painter lives in its
// own block, so painting has ended before the image is handed to `write`. A false answer returns
// before page 2 is drawn.
void DrawHourlyImages(HourlyPageInput& input, const std::function<bool(const QImage&, int)>& write)
{
    QImage surface(kPageImageWidth, kPageImageHeight, QImage::Format_RGB32);
    for (int page = 1; page <= 2; ++page) {
        surface.fill(Qt::white);
        {
            QPainter painter(&surface);
            DrawHourlyPrintedPage(painter, surface.width(), surface.height(), page, input);
        }
        if (!write(surface, page))
            return;
    }
}

// The bitmap palette includes the two bar colours, and only bitmaps are converted to it. JPEG gets
// the surface as drawn. On a failed write the file is recorded and the run stops, so Written holds
// only the pages saved before it.
SavedImages SaveHourlyImages(HourlyPageInput& input, const std::filesystem::path& folder, ImageFormat format)
{
    SavedImages saved;
    const Preferences& prefs = input.state.Prefs;
    const QList<QRgb> palette =
        ReportPalette({FromColourRef(prefs.OVERNITECOL).rgb(), FromColourRef(prefs.DAYVISITCOL).rgb()});
    DrawHourlyImages(input, [&](const QImage& surface, int page) {
        const std::filesystem::path file = ImagePath(folder, HourlyImageName(input.ClientName, page, format));
        const QImage image = format == ImageFormat::Bitmap ? ToPalette(surface, palette) : surface;
        if (!SavePageImage(image, file, format, kReportJpegQuality)) {
            saved.Failed = file;
            return false;
        }
        saved.Written.push_back(file);
        return true;
    });
    return saved;
}

} // namespace hs
