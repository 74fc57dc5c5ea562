#pragma once

#include "core/prompter.h"
#include "reports/care_time.h"
#include "reports/quality_time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

// The pie-chart pages of the care time and quality time reports as a list of drawing steps, so that the
// screen, the printer and the image files draw the same thing and tests can read it without Qt.

// Width of a text in the report font of the given pixel height.
using PageTextWidth = std::function<int(std::string_view text, int fontHeight)>;

// The measures every pie page shares, from its surface of W x H pixels.
struct PieFrame
{
    int W = 0, H = 0;
    int U = 0; // H div 88
    int M = 0; // margin W div 17
    int Cx = 0, Cy = 0;
    int R = 0; // radius
    int B = 0; // frame bottom H - 8U
    int L = 0; // font height H div 66, rounded
};
PieFrame PieFrameOf(int width, int height);

// A slice from the start point counter-clockwise to the end point, with Qt's angles in 1/16 degree
// (counter-clockwise from three o'clock as seen on the page).
struct PieSlice
{
    bool Drawn = false; // a share of zero or less draws nothing
    int StartX = 0, StartY = 0, EndX = 0, EndY = 0;
    int StartAngle16 = 0, SpanAngle16 = 0;
    std::uint32_t Fill = 0;
};
// Custodial slice of `tenths` of a percent: from the point at angle a clockwise below three o'clock back to
// it.
PieSlice CustodialSlice(const PieFrame& f, int tenths, std::uint32_t fill);
// Non-custodial slice: from three o'clock counter-clockwise to the point at angle -b.
PieSlice NonCustodialSlice(const PieFrame& f, int tenths, std::uint32_t fill);
// The rest: from the non-custodial slice's end counter-clockwise to the custodial slice's start.
PieSlice RestSlice(const PieFrame& f, const PieSlice& custodial, const PieSlice& nonCustodial,
                   std::uint32_t fill);
// Tenths of a percent left for the rest slice; a negative share counts as none.
int RestTenths(int custodialTenths, int nonCustodialTenths);
// "33.4%" from tenths.
std::string TenthsText(int tenths);

struct PieOp
{
    enum class Kind
    {
        Text,
        Line,
        Rect,
        Square,
        Pie
    };
    Kind What = Kind::Text;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0; // text: top left at (X1, Y1)
    std::string Text;
    int FontHeight = 0;
    bool Bold = true; // the care and quality pages are bold throughout; text reports set their body regular
    int PenWidth = 1;
    std::uint32_t Fill = 0xFFFFFF;
    PieSlice Slice;
};

struct PieLayout
{
    std::vector<PieOp> Ops;
    std::vector<std::string> LeftOffActivities; // names of the away activities that did not fit the page
};

// What the care time page shows.
struct CarePageInput
{
    std::string ClientName;
    std::string Generated; // "Generated " + date + two blanks + time
    CareTimeLabels Labels;
    long long TotalCareHours = 0;
    std::string CustodialName;
    std::string NonCustodialName;
    std::uint32_t CustodialFill = 0;
    std::uint32_t OvernightColour = 0;
    bool Preview = false; // the legend keeps three leading blanks in the preview, two when printed
};
PieLayout CarePage(const PieFrame& f, const CarePageInput& in, const PageTextWidth& measure);
// A legend text: the lead, the name and `join` cut to `limit` characters, then the rest.
std::string LegendText(std::string_view lead, std::string_view name, std::string_view join, std::size_t limit,
                       std::string_view rest);

// What the quality time pages show.
struct QualityPageInput
{
    std::string ClientName;
    std::string Generated;
    std::string YearLine;       // "For Calendar Year Beginning on ..."
    std::string OvernightsText; // both years' counts
    std::string DayVisitsText;
    std::vector<std::pair<std::string, std::string>> Labels; // QualityLabelTexts
    std::string CustodialName;
    std::string NonCustodialName;
    std::string SleepHours, SleepMinutes, NapHours, NapMinutes; // two-digit fields
    long long NoNapOvernights = 0;
    long long NoNapDayVisits = 0;
    std::vector<AwayTimeEntry> Activities;
    std::uint32_t CustodialFill = 0;
    std::uint32_t OvernightColour = 0;
    bool Preview = false;

    const std::string& Label(std::string_view name) const;
};
inline constexpr std::string_view kTooManyActivitiesMessage =
    "There are too many away activities to print them\n\rall.  Calculations however will still be accurate.";
// One information box for all the activities a drawing left off (none: no box), listing them scrollable.
void ShowActivitiesLeftOff(Prompter& prompter, const std::vector<std::string>& leftOff);
PieLayout QualitySummaryPage(const PieFrame& f, const QualityPageInput& in, const PageTextWidth& measure);
PieLayout QualityPiePage(const PieFrame& f, const QualityPageInput& in, const PageTextWidth& measure);

// "For Calendar Year Beginning on <Month> <year> through <Month> <year>" of the quality report's months.
std::string QualityYearLine(const CalendarState& state, const QualityPeriod& period);

} // namespace hs

namespace hs {

// The page inputs from the calendar. `generated` is the "Generated ..." text of the moment of drawing.
CarePageInput CarePageInputOf(const CalendarState& state, const CareTimeFigures& figures,
                              CareTimePeriod period, std::string generated, bool preview);
QualityPageInput QualityPageInputOf(const CalendarState& state, const QualityTimeFigures& figures,
                                    std::string generated, bool preview);

// Whether the three mark colours are the defaults (white, silver, black); printing asks about a colour
// printer otherwise.
bool UsesDefaultColours(const Preferences& prefs);
// The pie colours of the default mark colours, for a printer that cannot print colours.
void UseDefaultColours(CarePageInput& in);
void UseDefaultColours(QualityPageInput& in);

} // namespace hs
