/*
 * Lays out the care time pie page and the two quality time pages as lists of drawing operations in
 * page pixels, with no painter involved. PieFrameOf derives the page geometry from the surface
 * size. The slice functions turn shares in tenths of a percent into arc end points and Qt angles,
 * and the Page helper records text, lines, rectangles, squares and slices into a PieLayout. Text
 * widths come from a measure supplied by the caller, so centring is right for the device that
 * later paints the layout. The input builders at the end gather names, labels, colours and sleep,
 * nap and away-time figures from the calendar state for those page functions.
 */
#include "reports/pie_pages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hs {

PieFrame PieFrameOf(int width, int height)
{
    PieFrame f;
    f.W = width;
    f.H = height;
    // All sizes are integer fractions of the surface. For 1200 x 1575: U = 17 (the summary line
    // height), M = 70 (margin), R = 200, B = 1575 − 136 = 1439 (frame bottom) and L = 24.
    f.U = height / 88;
    f.M = width / 17;
    f.Cx = width / 2;
    f.Cy = height / 2;
    // Rounds up only for a remainder of 4 or 5, so a remainder of exactly half (3) rounds down;
    // the same holds for L with remainders above 33.
    f.R = width / 6 + (width % 6 > 3 ? 1 : 0);
    f.B = height - 8 * f.U;
    f.L = height / 66 + (height % 66 > 33 ? 1 : 0);
    return f;
}

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

// Qt's angle of a point on the circle, in degrees 0..360, counter-clockwise as seen on the page.
double QtAngle(const PieFrame& f, int x, int y)
{
    // Page y grows downward, so Cy − y flips it to make counter-clockwise positive; atan2 gives
    // −180..180, and negative angles are wrapped into 0..360.
    double a = std::atan2(static_cast<double>(f.Cy - y), static_cast<double>(x - f.Cx)) / kRadians;
    return a < 0 ? a + 360.0 : a;
}

// Start and span of the arc from the start point counter-clockwise to the end point; `full` for a whole
// circle when the two points meet.
void SetAngles(const PieFrame& f, PieSlice& s, bool full)
{
    const double start = QtAngle(f, s.StartX, s.StartY);
    // The span is wrapped into 0..360. Coinciding points give 0, which becomes a whole circle only
    // when `full` is set and otherwise yields an empty arc.
    double span = QtAngle(f, s.EndX, s.EndY) - start;
    if (span < 0)
        span += 360.0;
    if (span == 0 && full)
        span = 360.0;
    s.StartAngle16 = Round(start * 16);
    s.SpanAngle16 = Round(span * 16);
}

} // namespace

PieSlice CustodialSlice(const PieFrame& f, int tenths, std::uint32_t fill)
{
    PieSlice s;
    s.Fill = fill;
    // On the page a positive sine moves down, so the start point lies `tenths` of a turn clockwise
    // from 3 o'clock, and the arc runs counter-clockwise back to 3 o'clock. For 250 the start is
    // the bottom point (Qt angle 270) and the span is 0 − 270 + 360 = 90, the lower right quarter.
    const double a = tenths / 1000.0 * 360.0 * kRadians;
    s.StartX = f.Cx + Round(std::cos(a) * f.R);
    s.StartY = f.Cy + Round(std::sin(a) * f.R);
    s.EndX = f.Cx + f.R;
    s.EndY = f.Cy;
    // Zero or negative shares draw nothing. At 1000 the start point rounds back onto 3 o'clock,
    // and `full` turns the zero span into a whole circle.
    s.Drawn = tenths > 0;
    if (s.Drawn)
        SetAngles(f, s, tenths >= 1000);
    return s;
}

PieSlice NonCustodialSlice(const PieFrame& f, int tenths, std::uint32_t fill)
{
    PieSlice s;
    s.Fill = fill;
    const double b = tenths / 1000.0 * 360.0 * kRadians;
    s.StartX = f.Cx + f.R;
    s.StartY = f.Cy;
    // The end point lies `tenths` of a turn counter-clockwise from 3 o'clock. For 250 it is the
    // top point, so the slice is start 0 and span 90, the upper right quarter next to the
    // custodial slice.
    s.EndX = f.Cx + Round(std::cos(-b) * f.R);
    s.EndY = f.Cy + Round(std::sin(-b) * f.R);
    s.Drawn = tenths > 0;
    if (s.Drawn)
        SetAngles(f, s, tenths >= 1000);
    return s;
}

PieSlice RestSlice(const PieFrame& f, const PieSlice& custodial, const PieSlice& nonCustodial,
                   std::uint32_t fill)
{
    PieSlice s;
    s.Fill = fill;
    // Fills the gap from the non-custodial end counter-clockwise to the custodial start. A missing
    // neighbour is replaced by the 3 o'clock point, and with neither drawn the rest is the whole
    // circle. For 250 and 250 it runs from 90 to 270, a span of 180.
    s.StartX = nonCustodial.Drawn ? nonCustodial.EndX : f.Cx + f.R;
    s.StartY = nonCustodial.Drawn ? nonCustodial.EndY : f.Cy;
    s.EndX = custodial.Drawn ? custodial.StartX : f.Cx + f.R;
    s.EndY = custodial.Drawn ? custodial.StartY : f.Cy;
    s.Drawn = true;
    SetAngles(f, s, !custodial.Drawn && !nonCustodial.Drawn);
    // Drawn is decided from the span, so when the two shares fill the circle (span 0) no rest
    // slice is drawn.
    s.Drawn = s.SpanAngle16 > 0;
    return s;
}

int RestTenths(int custodialTenths, int nonCustodialTenths)
{
    // Negative shares count as 0 and the result never drops below 0; for 300 and 400 it gives 300.
    return std::max(0, 1000 - std::max(0, custodialTenths) - std::max(0, nonCustodialTenths));
}

std::string TenthsText(int tenths)
{
    // For 286 this gives "28.6%"; the decimal comes from the last digit, so 5 gives "0.5%".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

std::string LegendText(std::string_view lead, std::string_view name, std::string_view join, std::size_t limit,
                       std::string_view rest)
{
    // Only the lead, name and joiner are cut to `limit` characters, so the figure appended after
    // them is always kept whole.
    std::string text = std::string(lead) + std::string(name) + std::string(join);
    if (text.size() > limit)
        text.resize(limit);
    return text + std::string(rest);
}

namespace {

// Records drawing operations into `layout`. It holds references to the frame and the measure, so
// both must outlive it. `font` is public and may be changed part way through a page; each text op
// keeps the height in force when it was recorded, and Width measures with the current one.
class Page
{
public:
    Page(const PieFrame& f, const PageTextWidth& measure, int fontHeight)
        : f_(f), measure_(measure), font(fontHeight)
    {}

    void Text(int x, int y, std::string text)
    {
        PieOp op;
        op.X1 = x;
        op.Y1 = y;
        op.Text = std::move(text);
        op.FontHeight = font;
        layout.Ops.push_back(std::move(op));
    }
    int Width(std::string_view text) const { return measure_(text, font); }
    // Centred on x (a text of width w starts at x - w / 2).
    void CentredOn(int x, int y, std::string text)
    {
        const int w = Width(text);
        Text(x - w / 2, y, std::move(text));
    }
    void Line(int x1, int y1, int x2, int y2, int pen)
    {
        PieOp op;
        op.What = PieOp::Kind::Line;
        op.X1 = x1;
        op.Y1 = y1;
        op.X2 = x2;
        op.Y2 = y2;
        op.PenWidth = pen;
        layout.Ops.push_back(op);
    }
    void Rect(int x1, int y1, int x2, int y2, int pen)
    {
        // Records a line op and retags it, which relies on Line pushing exactly one op.
        Line(x1, y1, x2, y2, pen);
        layout.Ops.back().What = PieOp::Kind::Rect;
    }
    void Square(int x, int y, int size, std::uint32_t fill)
    {
        PieOp op;
        op.What = PieOp::Kind::Square;
        op.X1 = x;
        op.Y1 = y;
        op.X2 = x + size;
        op.Y2 = y + size;
        op.Fill = fill;
        layout.Ops.push_back(op);
    }
    void Pie(const PieSlice& slice, int pen)
    {
        // Slices with nothing to draw add no op, so the painter never sees an empty pie.
        if (!slice.Drawn)
            return;
        PieOp op;
        op.What = PieOp::Kind::Pie;
        op.X1 = f_.Cx - f_.R;
        op.Y1 = f_.Cy - f_.R;
        op.X2 = f_.Cx + f_.R;
        op.Y2 = f_.Cy + f_.R;
        op.PenWidth = pen;
        op.Fill = slice.Fill;
        op.Slice = slice;
        layout.Ops.push_back(op);
    }

    const PieFrame& f_;
    const PageTextWidth& measure_;
    int font;
    PieLayout layout;
};

std::string TotalsLine(std::string_view overnights, std::string_view dayVisits, std::string_view generated)
{
    return "Total Overnights=" + std::string(overnights) + "   Day Visits=" + std::string(dayVisits) +
           "    " + std::string(generated);
}

} // namespace

PieLayout CarePage(const PieFrame& f, const CarePageInput& in, const PageTextWidth& measure)
{
    // The title lines are L apart from the top margin, with a gap of two lines before the frame,
    // which runs down to B.
    Page p(f, measure, f.L);
    int L = f.L;
    int y = f.M;
    p.CentredOn(f.W / 2, y, "Parental Care Time Pie Chart For:  " + in.ClientName);
    y += L;
    p.CentredOn(f.W / 2, y, in.Labels.YearLabel);
    y += L;
    p.CentredOn(f.W / 2, y, TotalsLine(in.Labels.TotalOvrNiteStays, in.Labels.TotalDayVisits, in.Generated));
    y += 2 * L;
    p.Rect(f.M, y, f.W - f.M, f.B, 4);
    const std::string heading = "Parental Care Time (Percent)";
    // The heading and the total hours sit four and three lines above the top of the circle.
    p.Text((f.W - p.Width(heading)) / 2, f.Cy - f.R - 4 * L, heading);
    const std::string hours = "(Total Care Hours = " + std::to_string(in.TotalCareHours) + ")";
    p.Text((f.W - p.Width(hours)) / 2, f.Cy - f.R - 3 * L, hours);

    // The care page draws only the two parents' slices, with no rest slice, so any share they
    // leave stays white.
    const PieSlice custodial = CustodialSlice(f, PercentTenths(in.Labels.CustCareTime), in.CustodialFill);
    const PieSlice nonCustodial =
        NonCustodialSlice(f, PercentTenths(in.Labels.NonCustCareTime), in.OvernightColour);
    p.Pie(custodial, 3);
    p.Pie(nonCustodial, 3);

    // The legend text shrinks to 80% by integer arithmetic, so L = 24 becomes 19. Its lines start
    // one line below the circle and are centred on the wider of the two texts.
    L = L * 80 / 100;
    p.font = L;
    const std::string lead = in.Preview ? "   Care Time for " : "  Care Time for ";
    const std::string custText = LegendText(lead, in.CustodialName, " is ", 71,
                                            in.Labels.CustSubTotalTime + " = " + in.Labels.CustCareTime);
    const std::string nonCustText =
        LegendText(lead, in.NonCustodialName, " is ", 71,
                   in.Labels.NonCustTotalTime + " = " + in.Labels.NonCustCareTime);
    const int k = std::max(p.Width(custText), p.Width(nonCustText));
    const int x = (f.W - k) / 2;
    int ly = f.Cy + f.R + L;
    p.Square(x, ly, L, in.CustodialFill);
    p.Text(x + 2 * L, ly, custText);
    ly += L;
    p.Square(x, ly, L, in.OvernightColour);
    p.Text(x + 2 * L, ly, nonCustText);
    return std::move(p.layout);
}

const std::string& QualityPageInput::Label(std::string_view name) const
{
    // The first label whose key matches is returned. A missing key gives a static empty string, so
    // the returned reference stays valid.
    static const std::string none;
    for (const auto& [key, text] : Labels)
        if (key == name)
            return text;
    return none;
}

std::string QualityYearLine(const CalendarState& s, const QualityPeriod& period)
{
    // Month names and years are looked up by the period's first and last month indexes in the
    // calendar state.
    return "For Calendar Year Beginning on " + s.MonthName[period.FirstMonth] + " " +
           std::to_string(s.MonthYear[period.FirstMonth]) + " through " + s.MonthName[period.LastMonth] +
           " " + std::to_string(s.MonthYear[period.LastMonth]);
}

PieLayout QualitySummaryPage(const PieFrame& f, const QualityPageInput& in, const PageTextWidth& measure)
{
    const int U = f.U;
    // In preview the title and parent-name lines are two pixels larger; the font is set back to U
    // before the table.
    Page p(f, measure, in.Preview ? U + 2 : U);
    int y = f.M;
    p.CentredOn(f.W / 2, y, "Quality Time Summary For:  " + in.ClientName);
    y += U;
    p.CentredOn(f.W / 2, y, in.YearLine);
    y += U;
    p.CentredOn(f.W / 2, y, TotalsLine(in.OvernightsText, in.DayVisitsText, in.Generated));
    y += 2 * U;
    const int half = f.W / 2;
    // Each name is centred in its column: (half − M) / 2 added to the column's left edge, M for
    // the left column and half for the right.
    p.CentredOn((half - f.M) / 2 + f.M, y, in.CustodialName);
    p.CentredOn((half - f.M) / 2 + half, y, in.NonCustodialName);
    y += U;
    p.font = U;
    // The table's top rule lies one line below the names, and its rows start one line below that
    // rule.
    const int top = y + U;
    y += 2 * U;

    const struct
    {
        std::string left, right;
        int step;
    } rows[] = {
        {"  Total Custody Time:  " + in.Label("CustSubTotalTime"),
         "  Total Custody Time:  " + in.Label("NonCustTotalTime"), 2},
        {"       Total Sleep Time (minus):  " + in.Label("CustTotSleep"),
         "       Total Overnight Sleep Time (minus):  " + in.Label("TotalOvrNiteSleep"), 1},
        {"", "       Total Day Visit Nap Time (minus):  " + in.Label("TotalDayVisitSleep"), 1},
        {"       Total Away Time (minus):  " + in.Label("CustAway"),
         "       Total Away Time (Minus):  " + in.Label("NonCustAway"), 2},
        {"  Total Quality hours:  " + in.Label("CusttotQual"),
         "  Total Quality Hours:  " + in.Label("NonCustTotQual"), 2},
        {"  Quality Time (percent of year):  " + in.Label("CustQualTime"),
         "  Quality Time (percent of year):  " + in.Label("NonCustQualTime"), 2},
    };
    // A step of 2 leaves a blank line after a row. The nap row has no custodial text, so only its
    // right cell is written.
    for (const auto& row : rows) {
        if (!row.left.empty())
            p.Text(f.M, y, row.left);
        p.Text(half, y, row.right);
        y += row.step * U;
    }

    const int pen = in.Preview ? 2 : 4;
    // The table bottom is raised by one line per activity so that the activity lines fit above B,
    // but it never rises above the last row.
    const int bottom = std::max(y, f.B - U * static_cast<int>(in.Activities.size()));
    p.Line(f.M, top, f.W - f.M, top, pen);
    for (int x : {f.M, half, f.W - f.M})
        p.Line(x, top, x, bottom, pen);
    p.Line(f.M, bottom, f.W - f.M, bottom, pen);
    y = bottom + U;

    const std::string lines[] = {
        "Assumed Overnight sleep time = " + in.SleepHours + " Hrs " + in.SleepMinutes + " Mins ",
        "Assumed Daytime nap time = " + in.NapHours + " Hrs " + in.NapMinutes + " Mins ",
        "There are " + std::to_string(in.NoNapOvernights) + " Overnight Stays without nap time.",
        "There are " + std::to_string(in.NoNapDayVisits) + " Day Visits without nap time.",
    };
    for (const std::string& line : lines) {
        p.Text(f.M, y, line);
        y += U;
    }
    if (in.Activities.empty())
        p.Text(f.M, y, "There were no away time activities applied.");
    for (const AwayTimeEntry& e : in.Activities) {
        // Activity lines are drawn only while their top stays at or above three lines from the
        // page bottom (1524 for H = 1575 and U = 17). Later activities are recorded by name in
        // LeftOffActivities instead.
        if (y <= f.H - 3 * U)
            p.Text(f.M, y,
                   "Away -" + e.Name + " - " + e.Daily + "Hrs. - Applied " + std::to_string(e.CustodialDays) +
                       " days to " + in.CustodialName + ", " + std::to_string(e.NonCustodialDays) +
                       " days to " + in.NonCustodialName + ".");
        else
            p.layout.LeftOffActivities.push_back(e.Name);
        y += U;
    }
    return std::move(p.layout);
}

void ShowActivitiesLeftOff(Prompter& prompter, const std::vector<std::string>& leftOff)
{
    // Nothing is shown when every activity fitted.
    if (leftOff.empty())
        return;
    prompter.ShowList(PromptKind::Information,
                      std::string(kTooManyActivitiesMessage) + "\n\r\n\rLeft off the page (" +
                          std::to_string(leftOff.size()) + "):",
                      leftOff);
}

PieLayout QualityPiePage(const PieFrame& f, const QualityPageInput& in, const PageTextWidth& measure)
{
    const int L = f.L;
    Page p(f, measure, L);
    int y = f.M;
    p.CentredOn(f.W / 2, y, "Quality Time Pie Chart For:  " + in.ClientName);
    y += L;
    p.CentredOn(f.W / 2, y, in.YearLine);
    y += L;
    p.CentredOn(f.W / 2, y, TotalsLine(in.OvernightsText, in.DayVisitsText, in.Generated));
    y += 2 * L;
    p.Rect(f.M, y, f.W - f.M, f.B, in.Preview ? 2 : 4);
    const std::string heading = "Quality Time (Percent)";
    p.Text((f.W - p.Width(heading)) / 2, f.Cy - f.R - 3 * L, heading);

    // Each share is read back from its label text, so the slices match the percentages printed in
    // the legend.
    const int custTenths = PercentTenths(in.Label("CustQualTime"));
    const int nonCustTenths = PercentTenths(in.Label("NonCustQualTime"));
    const PieSlice custodial = CustodialSlice(f, custTenths, in.CustodialFill);
    const PieSlice nonCustodial = NonCustodialSlice(f, nonCustTenths, in.OvernightColour);
    // The rest slice is white, drawn in the gap left by the two quality slices.
    const PieSlice rest = RestSlice(f, custodial, nonCustodial, 0xFFFFFF);
    const int pen = in.Preview ? 2 : 3;
    p.Pie(custodial, pen);
    p.Pie(nonCustodial, pen);
    p.Pie(rest, pen);

    const std::string custText =
        LegendText("Quality Time for ", in.CustodialName, " = ", 70, in.Label("CustQualTime"));
    const std::string nonCustText =
        LegendText("Quality Time for ", in.NonCustodialName, " = ", 70, in.Label("NonCustQualTime"));
    // For shares of 286 and 150 this reads "Total Sleep Times and Away Times = 56.4%".
    const std::string restText =
        "Total Sleep Times and Away Times = " + TenthsText(RestTenths(custTenths, nonCustTenths));
    // Widths are measured with three leading spaces that are not drawn, and the rest line is
    // measured from a fixed sample rather than its real figure, so the legend's position does not
    // depend on the rest share.
    const int k = std::max({p.Width("   " + custText), p.Width("   " + nonCustText),
                            p.Width("   Total Sleep Times and Away Times = 66.6%")});
    const int x = (f.W - k) / 2;
    int ly = f.Cy + f.R + L;
    p.Square(x, ly, L, in.CustodialFill);
    p.Text(x + 2 * L, ly, custText);
    ly += L;
    p.Square(x, ly, L, in.OvernightColour);
    p.Text(x + 2 * L, ly, nonCustText);
    ly += L;
    p.Square(x, ly, L, 0xFFFFFF);
    p.Text(x + 2 * L, ly, restText);
    return std::move(p.layout);
}

} // namespace hs

namespace hs {

CarePageInput CarePageInputOf(const CalendarState& s, const CareTimeFigures& figures, CareTimePeriod period,
                              std::string generated, bool preview)
{
    CarePageInput in;
    in.ClientName = s.ClientName;
    in.Generated = std::move(generated);
    in.Labels = CareLabels(s, figures, period);
    in.TotalCareHours = figures.TotalCareHours();
    in.CustodialName = s.Prefs.CUSTODIALNAME;
    in.NonCustodialName = s.Prefs.NONCUSTODIALNAME;
    // The custodial slice takes its colour from CustodialSliceColour, and the non-custodial slice
    // uses the overnight colour.
    in.CustodialFill = CustodialSliceColour(s.Prefs);
    in.OvernightColour = s.Prefs.OVERNITECOL;
    in.Preview = preview;
    return in;
}

QualityPageInput QualityPageInputOf(const CalendarState& s, const QualityTimeFigures& figures,
                                    std::string generated, bool preview)
{
    QualityPageInput in;
    in.ClientName = s.ClientName;
    in.Generated = std::move(generated);
    in.YearLine = QualityYearLine(s, QualityPeriodOf(s.Counters));
    // Overnight and day-visit totals come from the both-years counters.
    in.OvernightsText = s.Counters.BothYears.OvernightsText;
    in.DayVisitsText = s.Counters.BothYears.DayVisitsText;
    in.Labels = QualityLabelTexts(figures);
    in.CustodialName = s.Prefs.CUSTODIALNAME;
    in.NonCustodialName = s.Prefs.NONCUSTODIALNAME;
    const auto field = [](const std::string& hhmm, std::size_t at) {
        // Reads two characters at `at`, so for "08:30" the hours are "08" (from 0) and the minutes
        // "30" (from 3). A string too short for the field gives "00".
        return hhmm.size() >= at + 2 ? hhmm.substr(at, 2) : std::string("00");
    };
    in.SleepHours = field(s.Prefs.SLEEPTIME, 0);
    in.SleepMinutes = field(s.Prefs.SLEEPTIME, 3);
    in.NapHours = field(s.Prefs.NAPTIME, 0);
    in.NapMinutes = field(s.Prefs.NAPTIME, 3);
    const NoNapCounts noNap = CountNoNapMarks(s.DayEntryList);
    in.NoNapOvernights = noNap.Overnights;
    in.NoNapDayVisits = noNap.DayVisits;
    in.Activities = ParseAwayTimeEntries(s.Exclusions);
    in.CustodialFill = CustodialSliceColour(s.Prefs);
    in.OvernightColour = s.Prefs.OVERNITECOL;
    in.Preview = preview;
    return in;
}

bool UsesDefaultColours(const Preferences& p)
{
    // True only when the background, overnight and day-visit colours all equal their defaults.
    return p.BACKGRNDCOL == kDefaultBackgroundColour && p.OVERNITECOL == kDefaultOvernightColour &&
           p.DAYVISITCOL == kDefaultDayVisitColour;
}

namespace {

template <typename Input> void SetDefaultPieColours(Input& in)
{
    // A default-constructed Preferences supplies the colours; only the two slice colours are
    // replaced.
    const Preferences defaults;
    in.CustodialFill = CustodialSliceColour(defaults);
    in.OvernightColour = defaults.OVERNITECOL;
}

} // namespace

void UseDefaultColours(CarePageInput& in)
{
    SetDefaultPieColours(in);
}

void UseDefaultColours(QualityPageInput& in)
{
    SetDefaultPieColours(in);
}

} // namespace hs
