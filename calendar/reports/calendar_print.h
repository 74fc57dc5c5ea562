#pragma once

#include "core/calendar_state.h"
#include "reports/report_images.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// The printed calendar: one year per page, one month per page and the two textual listings. Every measure
// is in device pixels of the surface (W x H); the functions here hold the arithmetic, the renderers draw.

enum class CalendarForm { YearPage, MonthPage, OvernightListing, DayVisitListing };

// Width of a text in a font of the given pixel height.
using FontWidth = std::function<int(std::string_view text, int fontHeight)>;

// A font grown one step at a time from `start` while `fits(height)` holds, then one less (never below 1).
int GrowWhile(int start, const std::function<bool(int)>& fits);
// A font grown from `start` until `reached(height)` holds.
int GrowUntil(int start, const std::function<bool(int)>& reached);

// "Hearthstead For:  " + the client name padded with one blank on each side until it has 10 characters.
std::string PageTitle(std::string_view clientName);
// "Hearthstead For:  " + the client name padded on the right to 12 characters.
std::string ListingTitle(std::string_view clientName);

struct YearPageGeometry
{
    int M = 0;  // left margin
    int T = 0;  // top
    int G = 0;  // column gap, grown by what MW lost
    int V = 0;  // row gap, grown by what MH lost
    int MW = 0; // month box, a multiple of 7 wide and 9 high
    int MH = 0;
    int CW = 0;
    int CH = 0;
    int GridWidth() const { return 3 * MW + 2 * G; }
    // Origin of the box of row i (0..3), column j (0..2).
    int BoxX(int j) const { return M + (MW + G) * j; }
    int BoxY(int i) const { return T + (MH + V) * i; }
    int TrailerY() const { return T + 4 * MH + 3 * V + 3; }
};
YearPageGeometry YearPageGeometryFor(int width, int height, bool landscape);

struct MonthPageGeometry
{
    int Left = 0; // left margin, widened by the remainder of the grid width
    int A = 0;    // head area above the grid
    int B = 0;    // bottom area, widened by the remainder of the grid height
    int CW = 0;
    int CH = 0;
    int GridWidth() const { return 7 * CW; }
    int GridBottom() const { return A + 9 * CH; }
};
MonthPageGeometry MonthPageGeometryFor(int width, int height, bool landscape);

struct ListingGeometry
{
    int M = 0;
    int T = 0;
    int LH = 0;  // line height
    int CWd = 0; // content width
    int LastLineLimit(int height) const { return height - 4 * LH; }
};
ListingGeometry ListingGeometryFor(int width, int height, bool landscape);

// The previewer's picture of W x H: both years, eight rows of three months.
struct PreviewGeometry
{
    int M = 0, T = 0, L = 0, G = 0, V = 0, MW = 0, MH = 0, CW = 0, CH = 0;
    int GridWidth() const { return 3 * MW + 2 * G; }
    int BoxX(int j) const { return M + (MW + G) * j; }
    int BoxY(int i) const { return T + (MH + V) * i; }
};
PreviewGeometry PreviewGeometryFor(int width, int height);
// A parent's line of the previewer: name, overnights and day visits with their shares of the year.
std::string PreviewParentLine(std::string_view name, int overnights, std::string_view overnightsPercent,
                              int dayVisits, std::string_view dayVisitsPercent);

// Listing columns x0..x3, measured in the listing font.
struct ListingColumns
{
    int X0 = 0, X1 = 0, X2 = 0, X3 = 0;
};
ListingColumns ListingColumnsFor(int margin, const std::function<int(std::string_view)>& width);

// The day cells of a month, Sunday first: (row, column) of day `day` (1-based) when day 1 falls on weekday
// `firstWeekday` (0 = Sunday).
struct CellPlace
{
    int Row = 0;
    int Column = 0;
};
CellPlace CellOfDay(int day, int firstWeekday);

// A reason without a leading "Even ", "Odd " or "All ".
std::string WithoutPatternPrefix(std::string_view reason);
// The reason of a month cell: the prefix dropped, then cut from the end until it fits `room` pixels.
std::string CellReason(std::string_view reason, int room, const std::function<int(std::string_view)>& width);
// The pickup and drop-off pair of a month cell, spread with blanks around "-" to 97..98 % of the cell width;
// a pickup alone follows one blank, a drop-off alone is pushed right by leading blanks; "<None>" and empty
// times count as absent.
std::string CellTimes(std::string_view pickup, std::string_view dropoff, int cellWidth,
                      const std::function<int(std::string_view)>& width);

// One line of a textual listing.
struct ListingLine
{
    std::string When;    // "2025, March 3 thru 7"
    std::string Pickup;  // empty when none
    std::string Dropoff; // empty when none
    std::string Reason;
    bool operator==(const ListingLine&) const = default;
};
// The walk over the whole calendar: groups of marked days with the same reason in one month.
std::vector<ListingLine> ListingLines(const CalendarState& state, bool overnights);

// How many lines stand on each page when the first line of a page starts at `firstLineY`.
std::vector<int> ListingPageSizes(int lineCount, int firstLineY, int lineHeight, int height);

// The calendar month (1..24) shown in the main window.
int ShownCalendarMonth(const CalendarState& state);

// Texts of the print dialog and the header lines.
std::string SingleMonthCaption(const CalendarState& state);
std::string SendPagesQuestion(int pages);
// Printing to a device asks before 6 or more pages; images never do.
bool AsksBeforeSending(int pages, bool toImageFiles);
std::string YearTotalsLine(const TCounters& year, std::string_view generated);
std::string ListingHeaderLine(const CalendarState& state, bool overnights, bool header, std::string_view generated);
std::string ListingHeaderPlacementText(const CalendarState& state, bool overnights, bool header,
                                       std::string_view generated);

// The base name (without extension) and the file name of a page image.
std::string CalendarPageImageName(const CalendarState& state, std::string_view client, CalendarForm form, int page,
                                  ImageFormat format);

// Month pages (1..24) of a page range, clipped to the calendar.
struct PageRange
{
    int First = 1;
    int Last = 24;
    int Count() const { return Last >= First ? Last - First + 1 : 0; }
};
PageRange ClipRange(CalendarForm form, int first, int last);

inline constexpr std::string_view kNoSelection = "Error!  No selection made.  Please\n\rmake a selection and try again.";
inline constexpr std::string_view kPrintCancelled = "Print canceled by user!";
inline constexpr std::string_view kImageSaveAborted = "Calendar image save aborted by user";
inline constexpr std::string_view kPrintoutAborted = "Printout aborted at user request.";

} // namespace hs
