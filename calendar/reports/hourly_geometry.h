#pragma once

#include "hourly_distribution.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// The width in pixels of a text in the report font of height L on the surface being drawn on.
using TextWidthAt = std::function<int(std::string_view text, int fontHeight)>;
// The width of a text in the font already fitted.
using TextWidth = std::function<int(std::string_view text)>;

// Font fitting: L from 100 down while twelve "a" are wider than W * 10 / 85 (never below 1).
int FitFontHeight(int width, const TextWidthAt& measure);

// Height of a graph: 8 * L rounded up to a whole multiple of 96.
int GraphHeight(int lineHeight);

struct GraphFrame
{
    int ColumnWidth = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int SlotHeight = 0;
};

// The frame of a pass's graph for a year of `days` days on a surface of width W, with its top at `top`.
// The column width never falls below 1, however narrow the surface.
GraphFrame GraphFrameFor(int width, int days, int lineHeight, int top, const TextWidth& measure);

struct MonthLabel
{
    std::string Text; // three-letter abbreviation
    int FromX = 0;    // right side of the previous separator
    int ToX = 0;      // the separator it stands before
};

// Where the walk over one year's days puts everything along x.
struct YearColumns
{
    std::vector<int> DayX;       // left edge of each day's column
    std::vector<int> Separators; // x of each two-pixel month separator, in walking order
    std::vector<MonthLabel> Labels;
    // Separators that stand before each day (index into Separators), -1 where none.
    std::vector<int> SeparatorBefore;
    int ClosingSeparatorX = 0;
};
YearColumns ColumnsOfYear(const std::vector<std::string>& monthOfDay, int left, int columnWidth);

// Pixel rows of a bar, from the first y to the last y of its vertical line.
struct BarSpan
{
    int FromY = 0;
    int ToY = 0;
};
BarSpan BarPixels(const DayBar& bar, const GraphFrame& frame);

// Columns of the weekday table.
struct WeekdayTableColumns
{
    int X0 = 0, X1 = 0, X2 = 0, X3 = 0, X4 = 0, X5 = 0;
};
WeekdayTableColumns WeekdayColumns(int left, int right, const TextWidth& measure);

// "0025 Hrs. 30 Mins." (filled with leading zeros to 18 characters) and "007".
std::string WeekdayTimeText(long long minutes);
std::string WeekdayCountText(long long count);
// "Total OverNights = 3, Total OverNight Stay Time = 60 Hrs 0 Mins".
std::string PassTotalText(Pass pass, const PassTotal& total);

// The prepared-by block: the author line and the title line (empty when there is none).
struct PreparedBy
{
    std::string AuthorLine;
    std::string TitleLine;
};
PreparedBy PreparedByLines(std::string_view author, std::string_view title, const TextWidth& measure);

// The assumption notes, two lines each, with the y offset (in lines) of each line from the block's Y.
struct NoteLine
{
    int LineOffset = 0;
    std::string Text;
};
// The flags in force, or those the first year's passes left (page 1 on the screen, drawn after all four).
std::vector<NoteLine> AssumptionNotes(const HourlyDistribution& d, bool firstYearOnly = false);

enum class HourlyPage
{
    Screen,
    Printed1,
    Printed2
};

// The vertical layout of a page; every y in device pixels.
struct HalfPageLayout
{
    int HeaderY = 0;
    int HeaderStep = 0;
    int YearHeadingY = 0;
    int OvernightTitleY = 0;
    int OvernightGraphTop = 0;
    int DayVisitTitleY = 0;
    int DayVisitGraphTop = 0;
    int YearHeadingAgainY = 0;
    int WeekdayTableY = 0;
    int PreparedByY = 0;
    int PageNumberY = 0;
};
struct PageLayout
{
    HalfPageLayout First;  // page 1, or the only page of a printed page 2
    HalfPageLayout Second; // page 2 of the screen surface
    int DividerY = 0;      // the dashed line between the screen's pages
};
PageLayout LayoutOf(HourlyPage page, int lineHeight, int height);

// The screen surface is 176 lines high.
inline int ScreenHeight(int lineHeight)
{
    return 176 * lineHeight;
}

// The weekday table's vertical measures from its Y.
struct WeekdayTableRows
{
    int Top = 0;
    int RowHeight = 0;
    int Bottom = 0;
};
WeekdayTableRows WeekdayRows(int y, int lineHeight);

// The texts of a page.
std::string HeaderTitle(std::string_view clientName);
std::string YearHeading(const CalendarState& state, bool firstYear);
std::string OvernightTitle(std::string_view nonCustodialTitle, const TCounters& year);
std::string DayVisitTitle(std::string_view nonCustodialTitle, const TCounters& year);
// NONCUSTODIALNAME or "Non-Custodial" when empty (likewise for the custodial title), at most 100.
std::string NonCustodialTitle(const Preferences& prefs);
std::string CustodialTitle(const Preferences& prefs);

} // namespace hs
