/*
 * Turns the hourly distribution into page geometry and text: font and graph sizes, the graph frame
 * and day columns, bar pixel spans, the weekday table's columns and rows, padded figures, headings
 * and the vertical layout of screen and printed pages. Every size derives from a width, a line
 * height L or a text-measuring callback, so the same functions serve the window and the printer.
 * BarPixels reads a frame of the kind GraphFrameFor builds, and ColumnsOfYear gives each day
 * column its x position. The functions share no state.
 */
#include "hourly_geometry.h"

#include <algorithm>
#include <cstdlib>

namespace hs {

int FitFontHeight(int width, const TextWidthAt& measure)
{
    // Shrinks from 100 until twelve "a"s fit in 10/85 of the width, stopping at 1; a width of 850
    // allows 100 pixels of text.
    int height = 100;
    while (height > 1 && measure("aaaaaaaaaaaa", height) > width * 10 / 85)
        --height;
    return height;
}

int GraphHeight(int lineHeight)
{
    // Eight lines, rounded up to a multiple of 96 so each slot gets the same whole number of
    // pixels: L = 20 gives 160, rounded to 192, two pixels a slot.
    const int h = 8 * lineHeight;
    return (h + kSlotsPerDay - 1) / kSlotsPerDay * kSlotsPerDay;
}

GraphFrame GraphFrameFor(int width, int days, int lineHeight, int top, const TextWidth& measure)
{
    GraphFrame f;
    const int labelWidth = measure("24hrs.");
    // The loop lowers the column by one before its first test, so the first width tried is (width
    // - 76) / days. Example: width 1000 and 365 days give column 2, right 754, left (1000 - 754 -
    // 1) / 2 = 122 and right 876; with a label 50 wide the loop stops. Narrowing goes on while the
    // label does not fit right of the graph, down to one pixel.
    int column = (width - 76) / std::max(days, 1) + 1;
    int left = 0;
    int right = 0;
    do {
        column = std::max(column - 1, 1);
        // 24 pixels are added beyond the day columns; left centers that width in the page.
        right = days * column + 24;
        left = (width - right - 1) / 2;
        right += left;
    } while (labelWidth + right >= width && column > 1);
    f.ColumnWidth = column;
    f.Left = left;
    f.Right = right;
    f.Top = top;
    const int height = GraphHeight(lineHeight);
    f.SlotHeight = height / kSlotsPerDay;
    f.Bottom = top + height;
    return f;
}

YearColumns ColumnsOfYear(const std::vector<std::string>& monthOfDay, int left, int columnWidth)
{
    YearColumns c;
    // Example: left 100, column width 2: January's separator is at 100, its days start at 102, and
    // the separator after it is at 164, with "Jan" spanning 102..164.
    int x = left;
    int previousRight = 0;
    const std::string* previousMonth = nullptr;
    // Closes the previous month's label between the end of its separator and x, then puts a
    // 2-pixel separator at x, after which the next month begins.
    auto separator = [&] {
        if (previousMonth != nullptr)
            c.Labels.push_back({previousMonth->substr(0, 3), previousRight, x});
        c.Separators.push_back(x);
        x += 2;
        previousRight = x;
    };
    c.DayX.reserve(monthOfDay.size());
    c.SeparatorBefore.assign(monthOfDay.size(), -1);
    for (std::size_t i = 0; i < monthOfDay.size(); ++i) {
        // SeparatorBefore holds the index of the separator before each day that opens a month, and
        // -1 for the other days.
        if (previousMonth == nullptr || monthOfDay[i] != *previousMonth) {
            c.SeparatorBefore[i] = static_cast<int>(c.Separators.size());
            separator();
        }
        previousMonth = &monthOfDay[i];
        c.DayX.push_back(x);
        x += columnWidth;
    }
    // A closing separator follows the last month, so there is one more separator than months and
    // one label per month; an empty list gives none of them.
    if (previousMonth != nullptr) {
        c.ClosingSeparatorX = x;
        separator();
    }
    return c;
}

BarSpan BarPixels(const DayBar& bar, const GraphFrame& f)
{
    // A pen line from `a` towards `b` leaves out its last pixel.
    int a = 0;
    int b = 0;
    switch (bar.Shape) {
    case BarShape::Top:
        a = f.Top;
        b = f.Top + bar.Slots * f.SlotHeight + 1;
        break;
    case BarShape::Bottom:
        // Example: Bottom 500, two pixels a slot, ten slots: from 499 towards 479, so the span is
        // 480..499, 20 pixels.
        a = f.Bottom - 1;
        b = f.Bottom - bar.Slots * f.SlotHeight - 1;
        break;
    case BarShape::Float:
        a = f.Bottom - bar.Start * f.SlotHeight - 1;
        b = f.Bottom - (bar.Start + bar.Slots) * f.SlotHeight - 1;
        break;
    }
    // Zero slots give an empty span, ToY below FromY, for bottom and floating bars; a top bar of
    // zero slots still covers one pixel at Top, since b is one past a.
    if (a == b)
        return {0, -1};
    // Drops the pen's excluded end pixel, orders the ends and clamps them to the frame.
    const int last = b > a ? b - 1 : b + 1;
    BarSpan s{std::min(a, last), std::max(a, last)};
    s.FromY = std::max(s.FromY, f.Top);
    s.ToY = std::min(s.ToY, f.Bottom);
    return s;
}

WeekdayTableColumns WeekdayColumns(int left, int right, const TextWidth& measure)
{
    // Each width comes from the widest header or sample text of its column plus fixed gaps; X0
    // centers the table between left and right, and X4 is its right edge.
    const int days = measure("Days of Week");
    const int visits = measure("# Visits");
    const int time = measure("1000 Hrs. 60 Mins.");
    const int tableWidth = days + 2 * visits + 2 * time + 62;
    WeekdayTableColumns c;
    c.X0 = left + (right - left - tableWidth) / 2;
    c.X4 = c.X0 + tableWidth;
    c.X1 = c.X0 + days + 10;
    c.X2 = c.X1 + visits + 12;
    c.X3 = c.X1 + visits + time + 23;
    c.X5 = c.X3 + visits + 12;
    return c;
}

std::string WeekdayTimeText(long long minutes)
{
    const bool negative = minutes < 0;
    const long long m = std::llabs(minutes);
    const long long rest = m % 60;
    std::string text =
        std::to_string(m / 60) + " Hrs. " + (rest < 10 ? "0" : "") + std::to_string(rest) + " Mins.";
    // Pads with leading zeros to 18 characters, 17 for negatives before the sign: 125 gives "0002
    // Hrs. 05 Mins." and -125 gives "-002 Hrs. 05 Mins.".
    const std::size_t width = negative ? 17 : 18;
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return negative ? "-" + text : text;
}

std::string WeekdayCountText(long long count)
{
    std::string text = std::to_string(count);
    // Zero-pads to three characters, so 7 gives "007"; longer numbers stay as they are.
    if (text.size() < 3)
        text.insert(0, 3 - text.size(), '0');
    return text;
}

std::string PassTotalText(Pass pass, const PassTotal& total)
{
    // Unlike the table texts, the totals are not padded.
    const std::string time =
        std::to_string(total.Minutes / 60) + " Hrs " + std::to_string(total.Minutes % 60) + " Mins";
    if (pass == Pass::FirstYearOvernights || pass == Pass::SecondYearOvernights)
        return "Total OverNights = " + std::to_string(total.Count) + ", Total OverNight Stay Time = " + time;
    return "Total Day Visits = " + std::to_string(total.Count) + ", Total Day Visit Time = " + time;
}

namespace {

std::string WithoutLeadingBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Pads with blanks (at the end or in front) until the text is as wide as `target`; stops where a blank
// adds no width, so a degenerate font cannot hang the page.
void PadTo(std::string& text, int target, bool inFront, const TextWidth& measure)
{
    int width = measure(text);
    while (width < target) {
        if (inFront)
            text.insert(text.begin(), ' ');
        else
            text.push_back(' ');
        const int wider = measure(text);
        if (wider <= width)
            break;
        width = wider;
    }
}

} // namespace

PreparedBy PreparedByLines(std::string_view authorText, std::string_view titleText, const TextWidth& measure)
{
    // Only leading spaces are removed; an all-blank text becomes empty.
    std::string author = WithoutLeadingBlanks(authorText);
    std::string title = WithoutLeadingBlanks(titleText);
    PreparedBy p;
    // With both texts, the narrower is padded at the end to the wider's width, and the title is
    // then padded in front to the author line's width, so both end at the same place. A single
    // text goes on the author line, and with neither both lines stay empty.
    if (!author.empty() && !title.empty()) {
        if (measure(author) < measure(title))
            PadTo(author, measure(title), false, measure);
        else
            PadTo(title, measure(author), false, measure);
        p.AuthorLine = "Prepared By:  " + author;
        PadTo(title, measure(p.AuthorLine), true, measure);
        p.TitleLine = title;
    } else if (!title.empty()) {
        p.AuthorLine = "Prepared By:  " + title;
    } else if (!author.empty()) {
        p.AuthorLine = "Prepared By:  " + author;
    }
    return p;
}

std::vector<NoteLine> AssumptionNotes(const HourlyDistribution& d, bool firstYearOnly)
{
    // firstYearOnly picks the flags saved when the second-year passes began; otherwise the current
    // flags cover everything run since they were last cleared.
    const bool overnight = firstYearOnly ? d.FirstYearOvernightAssumed : d.OvernightAssumed;
    const bool dayVisit = firstYearOnly ? d.FirstYearDayVisitAssumed : d.DayVisitAssumed;
    std::vector<NoteLine> notes;
    if (overnight) {
        notes.push_back({0, "Assumed Overnight Stay Time = " + d.AssumedOvernightText});
        notes.push_back({1, "     has been applied to 1 or more overnight stays."});
    }
    if (dayVisit) {
        const int at = overnight ? 2 : 0;
        notes.push_back({at, "Assumed Day Visit Time = " + d.AssumedDayVisitText});
        notes.push_back({at + 1, "     has been applied to 1 or more day visits."});
    }
    return notes;
}

namespace {

// From the year heading down to the weekday table; `afterDayVisits` is the gap after the second graph.
void LayOutGraphs(HalfPageLayout& p, int L, int afterDayVisits)
{
    const int graph = GraphHeight(L);
    // Each title is one line above its graph. After each graph come three lines and four pixels,
    // then three more lines before the day-visit title, or afterDayVisits before the repeated year
    // heading. With L = 10 (graph 96) and the heading at 60: overnight title 90, graph 100,
    // day-visit title 260, graph 270.
    int y = p.YearHeadingY + 3 * L;
    p.OvernightTitleY = y;
    p.OvernightGraphTop = y + L;
    y = p.OvernightGraphTop + graph + 3 * L + 4 + 3 * L;
    p.DayVisitTitleY = y;
    p.DayVisitGraphTop = y + L;
    y = p.DayVisitGraphTop + graph + 3 * L + 4 + afterDayVisits;
    p.YearHeadingAgainY = y;
    p.WeekdayTableY = y + 2 * L;
}

} // namespace

PageLayout LayoutOf(HourlyPage page, int L, int height)
{
    PageLayout layout;
    HalfPageLayout& p = layout.First;
    // The screen holds both halves at fixed multiples of L, the second below a divider at 88 L,
    // and ignores height; printed pages fill only First.
    if (page == HourlyPage::Screen) {
        p.HeaderY = 2 * L;
        p.HeaderStep = L;
        p.YearHeadingY = 6 * L;
        LayOutGraphs(p, L, 4 * L);
        p.PreparedByY = 80 * L;
        p.PageNumberY = 85 * L;
        HalfPageLayout& q = layout.Second;
        layout.DividerY = 88 * L;
        q.HeaderY = 90 * L;
        q.HeaderStep = L;
        q.YearHeadingY = 94 * L;
        LayOutGraphs(q, L, 4 * L);
        q.PreparedByY = 168 * L;
        q.PageNumberY = 173 * L;
        return layout;
    }
    p.HeaderY = 3 * L;
    p.HeaderStep = page == HourlyPage::Printed1 ? 2 * L : L;
    p.YearHeadingY = 8 * L;
    LayOutGraphs(p, L, 3 * L);
    // Prepared-by sits one eleventh of the height plus two lines above the bottom: height 1100 and
    // L 10 give 980, with the page number at 1030.
    p.PreparedByY = height - height / 11 - 2 * L;
    p.PageNumberY = p.PreparedByY + 5 * L;
    return layout;
}

WeekdayTableRows WeekdayRows(int y, int L)
{
    const int top = y + L;
    // The last value is the top plus nine rows of L + 4 each.
    return {top, L + 4, top + 9 * L + 36};
}

std::string HeaderTitle(std::string_view clientName)
{
    return "Hearthstead Hourly Distribution Report For:  " + std::string(clientName);
}

std::string YearHeading(const CalendarState& state, bool firstYear)
{
    // Entries 1..12 of MonthName and MonthYear are the first year, 13..24 the second.
    const std::size_t first = firstYear ? 1 : 13;
    const std::size_t last = firstYear ? 12 : 24;
    return "For Calendar Year " + state.MonthName[first] + " " + std::to_string(state.MonthYear[first]) +
           " thru " + state.MonthName[last] + " " + std::to_string(state.MonthYear[last]);
}

std::string OvernightTitle(std::string_view nonCustodialTitle, const TCounters& year)
{
    return "Marked Overnight Stays for " + std::string(nonCustodialTitle) + " = " + year.OvernightsText +
           " (" + year.OvernightsPercent + ")";
}

std::string DayVisitTitle(std::string_view nonCustodialTitle, const TCounters& year)
{
    return "Marked Day Visits for " + std::string(nonCustodialTitle) + " = " + year.DayVisitsText + " (" +
           year.DayVisitsPercent + ")";
}

std::string NonCustodialTitle(const Preferences& prefs)
{
    // An empty name falls back to the role's default; a set name is cut to 100 characters.
    return prefs.NONCUSTODIALNAME.empty() ? std::string("Non-Custodial") : CutTo(prefs.NONCUSTODIALNAME, 100);
}

std::string CustodialTitle(const Preferences& prefs)
{
    return prefs.CUSTODIALNAME.empty() ? std::string("Custodial") : CutTo(prefs.CUSTODIALNAME, 100);
}

} // namespace hs
