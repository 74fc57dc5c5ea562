/*
 * Pure helpers behind the calendar pages: font-size search loops, titles and total lines, the
 * layout of year, month, listing and preview surfaces, fitting text into day cells, building
 * listing lines and splitting them into pages, and month and range arithmetic. The geometry
 * functions take a surface's width and height and move each division remainder into a gap or
 * margin, so a grid of 7 x 9 cells divides evenly. The text helpers measure through a width
 * callback they are given, so they never depend on a font themselves.
 */
#include "reports/calendar_print.h"

#include <algorithm>

namespace hs {

namespace {

// No font grows beyond this; a surface that never satisfies a loop stops here.
constexpr int kFontCeiling = 2000;

} // namespace

// Returns the last size for which fits held. For example, start 10 with fits true for 10..14 stops
// at 15 and returns 14. If fits fails at start it returns start - 1, never below 1, and a test
// that never fails returns 1999.
int GrowWhile(int start, const std::function<bool(int)>& fits)
{
    int h = start;
    while (h < kFontCeiling && fits(h))
        ++h;
    return std::max(h - 1, 1);
}

// Returns the first size at which reached holds, or kFontCeiling if none below it does; unlike
// GrowWhile it does not step back by one.
int GrowUntil(int start, const std::function<bool(int)>& reached)
{
    int h = start;
    while (h < kFontCeiling && !reached(h))
        ++h;
    return h;
}

// Pads both sides until the name is at least 10 characters, so it stays centred: "Ann" grows 3, 5,
// 7, 9, 11.
std::string PageTitle(std::string_view clientName)
{
    std::string name(clientName);
    while (name.size() < 10)
        name = " " + name + " ";
    return "Hearthstead For:  " + name;
}

// Pads only on the right to 12 characters; longer names are kept whole.
std::string ListingTitle(std::string_view clientName)
{
    std::string name(clientName);
    if (name.size() < 12)
        name.append(12 - name.size(), ' ');
    return "Hearthstead For:  " + name;
}

// Lays out 3 columns by 4 rows of month boxes, each 7 x 9 cells. For example, portrait W 1200
// gives M 70, G 17 and MW 359; 359 % 7 = 2 moves into G (19), leaving MW 357 and CW 51.
YearPageGeometry YearPageGeometryFor(int W, int H, bool landscape)
{
    YearPageGeometry g;
    if (landscape) {
        g.M = W / 22;
        g.T = H * 2 / 17;
        g.G = W * 2 / 176;
        g.V = H / 34;
    } else {
        g.M = W / 17;
        g.T = H / 11;
        g.G = W * 2 / 136;
        g.V = H / 44;
    }
    g.MW = (W - g.M - 3 * g.G) / 3;
    g.MH = (H - 2 * g.T - 3 * g.V) / 4;
    g.G += g.MW % 7;
    g.MW -= g.MW % 7;
    g.V += g.MH % 9;
    g.MH -= g.MH % 9;
    g.CW = g.MW / 7;
    g.CH = g.MH / 9;
    return g;
}

// One 7 x 9 grid spans the page between side margins m, a top band A and a bottom band B. The
// width remainder shifts the grid right through Left, and the height remainder enlarges B. For
// example, portrait W 1200 gives m 35, grid 1130, CW 161 and Left 38.
MonthPageGeometry MonthPageGeometryFor(int W, int H, bool landscape)
{
    MonthPageGeometry g;
    int m = 0;
    if (landscape) {
        m = W / 22;
        g.A = H * 3 / 34;
        g.B = H * 2 / 17;
    } else {
        m = W / 34;
        g.A = H * 3 / 44;
        g.B = H / 11;
    }
    const int gridWidth = W - 2 * m;
    const int gridHeight = H - g.A - g.B;
    g.CW = gridWidth / 7;
    g.CH = gridHeight / 9;
    g.Left = m + gridWidth % 7;
    g.B += gridHeight % 9;
    return g;
}

// LH is the line height and CWd is the usable width between the two side margins.
ListingGeometry ListingGeometryFor(int W, int H, bool landscape)
{
    ListingGeometry g;
    if (landscape) {
        g.M = W / 22;
        g.T = H / 17;
        g.LH = H * 10 / 448;
    } else {
        g.M = W / 17;
        g.T = H / 22;
        g.LH = H * 10 / 660;
    }
    g.CWd = W - 2 * g.M;
    return g;
}

// Like the year layout, but 8 rows of month boxes share the height after 20/19 of T and 7 gaps, so
// 24 months fit in 3 columns; L is a quarter of the top band.
PreviewGeometry PreviewGeometryFor(int W, int H)
{
    PreviewGeometry g;
    g.M = W / 34;
    g.T = H / 22;
    g.L = g.T / 4;
    g.G = W * 2 / 136;
    g.V = H / 44;
    g.MW = (W - g.M - 3 * g.G) / 3;
    g.MH = (H - 20 * g.T / 19 - 7 * g.V) / 8;
    g.G += g.MW % 7;
    g.MW -= g.MW % 7;
    g.V += g.MH % 9;
    g.MH -= g.MH % 9;
    g.CW = g.MW / 7;
    g.CH = g.MH / 9;
    return g;
}

std::string PreviewParentLine(std::string_view name, int overnights, std::string_view overnightsPercent,
                              int dayVisits, std::string_view dayVisitsPercent)
{
    return std::string(name) + ":  Total OverNights = " + std::to_string(overnights) + "  (" +
           std::string(overnightsPercent) + ")  " + "Total Day Visits = " + std::to_string(dayVisits) + "  (" +
           std::string(dayVisitsPercent) + ")";
}

// Each column starts after the widest text expected in the one before: year plus date range, then
// a pickup time, then a drop-off time.
ListingColumns ListingColumnsFor(int margin, const std::function<int(std::string_view)>& width)
{
    ListingColumns c;
    c.X0 = margin;
    c.X1 = c.X0 + width("4444 ") + width("December 25 thru 31    ");
    c.X2 = c.X1 + width("99:99AM  ");
    c.X3 = c.X2 + width("99:99AM    ");
    return c;
}

// firstWeekday is the column of day 1; for example, firstWeekday 3 and day 10 give slot 12, which
// is row 1, column 5.
CellPlace CellOfDay(int day, int firstWeekday)
{
    const int slot = firstWeekday + day - 1;
    return {slot / 7, slot % 7};
}

// The prefix match is case-sensitive, and only one prefix is removed.
std::string WithoutPatternPrefix(std::string_view reason)
{
    if (reason.starts_with("Even "))
        return std::string(reason.substr(5));
    if (reason.starts_with("Odd ") || reason.starts_with("All "))
        return std::string(reason.substr(4));
    return std::string(reason);
}

// Drops characters from the end until the text fits room; if even one character is too wide, the
// result is empty.
std::string CellReason(std::string_view reason, int room, const std::function<int(std::string_view)>& width)
{
    std::string text = WithoutPatternPrefix(reason);
    while (!text.empty() && width(text) > room)
        text.pop_back();
    return text;
}

// With both times, blanks are added until the text reaches 97% of the cell. A lone pickup gets one
// leading blank. A lone drop-off is padded on the left until one more blank would pass 98%, which
// right-aligns it. With neither time, the result is empty.
std::string CellTimes(std::string_view pickup, std::string_view dropoff, int cellWidth,
                      const std::function<int(std::string_view)>& width)
{
    const bool hasPickup = !IsNoTime(pickup);
    const bool hasDropoff = !IsNoTime(dropoff);
    const int low = cellWidth * 97 / 100;
    const int high = cellWidth * 98 / 100;
    if (hasPickup && hasDropoff) {
        // Blanks go alternately after the pickup and before the drop-off.
        std::string left(pickup), right(dropoff);
        std::string text = left + "-" + right;
        bool toLeft = true;
        while (width(text) < low) {
            std::string l = left, r = right;
            (toLeft ? l : r) = toLeft ? l + " " : " " + r;
            const std::string wider = l + "-" + r;
            // A blank that would pass 98% is discarded, and the last text that fitted is kept.
            if (width(wider) > high)
                break;
            left = l;
            right = r;
            text = wider;
            toLeft = !toLeft;
        }
        return text;
    }
    if (hasPickup)
        return " " + std::string(pickup);
    if (hasDropoff) {
        std::string text(dropoff);
        while (width(" " + text) <= high)
            text = " " + text;
        return text;
    }
    return {};
}

// Runs of consecutive marked days that have the same reason (by SameText) and the same month
// become one line. Its date is taken from the first day and its "thru" day from the last.
std::vector<ListingLine> ListingLines(const CalendarState& state, bool overnights)
{
    std::vector<ListingLine> lines;
    const DayList& days = state.DayEntryList;
    auto marked = [overnights](const TDayEntry& d) { return overnights ? d.Overnight : d.DayVisit; };
    auto reason = [overnights](const TDayEntry& d) -> const std::string& {
        return overnights ? d.OvernightReason : d.DayVisitReason;
    };
    auto pickup = [overnights](const TDayEntry& d) -> const std::string& {
        return overnights ? d.OvernightStart : d.DayVisitStart;
    };
    auto dropoff = [overnights](const TDayEntry& d) -> const std::string& {
        return overnights ? d.OvernightEnd : d.DayVisitEnd;
    };
    for (std::size_t i = 0; i < days.size();) {
        if (!marked(days[i])) {
            ++i;
            continue;
        }
        const TDayEntry& first = days[i];
        std::size_t end = i + 1;
        while (end < days.size() && marked(days[end]) && SameText(reason(days[end]), reason(first)) &&
               days[end].Month == first.Month)
            ++end;
        const TDayEntry& last = days[end - 1];
        ListingLine line;
        line.When = std::to_string(state.YearOf(i)) + ", " + first.Month + " " + std::to_string(first.Day);
        if (end - i > 1)
            line.When += " thru " + std::to_string(last.Day);
        if (!IsNoTime(pickup(first)))
            line.Pickup = pickup(first);
        // Scans the run backwards, so the drop-off comes from the latest day in the run that has
        // one.
        for (std::size_t k = end; k > i; --k)
            if (!IsNoTime(dropoff(days[k - 1]))) {
                line.Dropoff = dropoff(days[k - 1]);
                break;
            }
        line.Reason = WithoutPatternPrefix(reason(first));
        lines.push_back(std::move(line));
        i = end;
    }
    return lines;
}

// For example, H 1575 gives LH 23 and limit 1483; with firstLineY 200 that is (1483 - 200 + 22) /
// 23 = 56 lines per page, so 130 lines split as 56, 56, 18.
std::vector<int> ListingPageSizes(int lineCount, int firstLineY, int lineHeight, int height)
{
    // A page holds the lines that start above H - 4 LH, at least one so that a tiny surface still ends.
    int perPage = 1;
    if (lineHeight > 0) {
        const int limit = height - 4 * lineHeight;
        perPage = std::max(1, (limit - firstLineY + lineHeight - 1) / lineHeight);
    }
    std::vector<int> pages;
    for (int left = lineCount; left > 0; left -= perPage)
        pages.push_back(std::min(left, perPage));
    if (pages.empty())
        pages.push_back(0); // an empty listing still has its titled page
    return pages;
}

int ShownCalendarMonth(const CalendarState& state)
{
    // The double modulo keeps the offset non-negative: start 9 and shown 2 give (-7 % 12 + 12) %
    // 12 + 1 = 6, or 18 in the second year.
    const int inYear = ((state.ShownMonthIndex - state.StartMonthIndex) % 12 + 12) % 12 + 1;
    return state.ShowingFirstYear ? inYear : inYear + 12;
}

std::string SingleMonthCaption(const CalendarState& state)
{
    const int m = ShownCalendarMonth(state);
    // m is always in 1..24, and it indexes both MonthName and MonthYear.
    return "Printing Current Month = " + state.MonthName[static_cast<std::size_t>(m)] + ", " +
           std::to_string(state.MonthYear[static_cast<std::size_t>(m)]);
}

std::string SendPagesQuestion(int pages)
{
    return "Are you sure you want to send " + std::to_string(pages) + " pages to your print device?";
}

// Only printing asks; image files never do, and neither does a run of fewer than 6 pages.
bool AsksBeforeSending(int pages, bool toImageFiles)
{
    return !toImageFiles && pages >= 6;
}

std::string YearTotalsLine(const TCounters& year, std::string_view generated)
{
    return "Total Overnights=" + year.OvernightsText + "   Day Visits=" + year.DayVisitsText + "    " +
           std::string(generated);
}

std::string ListingHeaderLine(const CalendarState& state, bool overnights, bool header, std::string_view generated)
{
    const TCounters& both = state.Counters.BothYears;
    if (!header)
        return (overnights ? "Overnight Stays    " : "Day Visits    ") + std::string(generated);
    return overnights ? "Total Overnights=" + both.OvernightsText + "    " + std::string(generated)
                      : "Total:  Day Visits=" + both.DayVisitsText + "    " + std::string(generated);
}

// With a header this differs from ListingHeaderLine only in its "Totals" wording; without one the
// two are identical.
std::string ListingHeaderPlacementText(const CalendarState& state, bool overnights, bool header,
                                       std::string_view generated)
{
    if (!header)
        return ListingHeaderLine(state, overnights, header, generated);
    const TCounters& both = state.Counters.BothYears;
    return overnights ? "Totals: Overnights=" + both.OvernightsText + "    " + std::string(generated)
                      : "Totals:  Day Visits=" + both.DayVisitsText + "    " + std::string(generated);
}

std::string CalendarPageImageName(const CalendarState& state, std::string_view client, CalendarForm form, int page,
                                  ImageFormat format)
{
    switch (form) {
    case CalendarForm::YearPage:
        return OnePageCalendarImageName(client, page, format);
    case CalendarForm::MonthPage:
        // The clamp keeps the month index within 1..24 even for an out-of-range page.
        return MonthPageImageName(client, page, state.MonthName[static_cast<std::size_t>(std::clamp(page, 1, 24))],
                                  format);
    case CalendarForm::OvernightListing:
        return OvernightListingImageName(client, page, format);
    case CalendarForm::DayVisitListing:
        return DayVisitListingImageName(client, page, format);
    }
    return {};
}

// The upper bound is 2 for year pages and 24 for every other form; First and Last are clamped
// separately and not put in order.
PageRange ClipRange(CalendarForm form, int first, int last)
{
    const int top = form == CalendarForm::YearPage ? 2 : 24;
    PageRange r;
    r.First = std::clamp(first, 1, top);
    r.Last = std::clamp(last, 1, top);
    return r;
}

} // namespace hs
