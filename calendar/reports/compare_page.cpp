/*
 * Gathers what a side-by-side comparison of a current plan and a proposal needs for one period,
 * and lays it out into pages. ComparePageInputOf reads the method figures, the per-year thresholds
 * and the differently marked days of a PlanComparison into a ComparePageInput. ComparePages then
 * feeds that input through one TablePages, in the order counts, thresholds, notes and days, and
 * returns its pages. CompareImageName names each page image.
 */
#include "reports/compare_page.h"

#include "reports/care_time.h"
#include "reports/methods_page.h"
#include "reports/table_pages.h"

#include <algorithm>

namespace hs {

namespace {

std::vector<std::vector<std::string>> ThresholdPairs(const MethodFigures& a, const MethodFigures& b)
{
    std::vector<std::vector<std::string>> rows;
    const std::vector<ThresholdDistance> ta = Thresholds(a);
    const std::vector<ThresholdDistance> tb = Thresholds(b);
    // Rows pair the two plans' thresholds by index and stop at the shorter list. Each row reads
    // the label with its meaning, then the first plan's brief, then the second's.
    for (std::size_t i = 0; i < ta.size() && i < tb.size(); ++i)
        rows.push_back({ta[i].Label + " (" + ta[i].Meaning + ")", ta[i].Brief, tb[i].Brief});
    return rows;
}

} // namespace

ComparePageInput ComparePageInputOf(const CalendarState& current, const CalendarState& proposal,
                                    const PlanComparison& c, CareTimePeriod period,
                                    const std::string& currentName, const std::string& proposalName,
                                    std::string generated)
{
    ComparePageInput in;
    in.CurrentName = currentName;
    in.ProposalName = proposalName;
    in.Title = "Comparing " + currentName + " (current plan) with " + proposalName + " (proposal)";
    in.Generated = std::move(generated);
    // Calendar months 1..12 are the first year and 13..24 the second; both years span 1..24.
    const int first = period == CareTimePeriod::SecondYear ? 13 : 1;
    const int last = period == CareTimePeriod::FirstYear ? 12 : 24;
    in.YearLine = YearRangeText(current, first, last);
    in.Whose = WhoseTimeText(current.Prefs, proposal.Prefs);
    // AssumptionsDiffer stays empty when both plans assume the same times, and ComparePages then
    // prints no subheading for it.
    if (!SameAssumedTimes(current.Prefs, proposal.Prefs))
        in.AssumptionsDiffer = std::string(kAssumptionsDifferText);

    const MethodFigures& a = c.A.Of(period);
    const MethodFigures& b = c.B.Of(period);
    const MethodDifference& d = c.DifferenceIn(period);
    const std::vector<MethodRow> rowsA = MethodRows(a, c.A.ArizonaShortBlocks);
    const std::vector<MethodRow> rowsB = MethodRows(b, c.B.ArizonaShortBlocks);
    // Each difference text goes with the method row at the same index, so this order must follow
    // the order of MethodRows.
    const std::string differences[] = {
        SignedAmountText(d.Overnights * 100), SignedPointsText(d.HoursSharePoints) + " points",
        SignedAmountText(d.Arizona),          SignedAmountText(d.Tennessee * 100),
        SignedAmountText(d.Virginia),         SignedAmountText(d.UkNights * 100),
        SignedAmountText(d.Overnights * 100)};
    for (std::size_t i = 0; i < rowsA.size() && i < rowsB.size(); ++i)
        in.Methods.push_back({rowsA[i].Name, rowsA[i].Count, rowsB[i].Count, differences[i]});

    // A single year gives one group with an empty heading. Both years give one headed group per
    // year, and ComparePages adds the yearly note when there is more than one group.
    if (period != CareTimePeriod::BothYears) {
        in.Thresholds.push_back({{}, ThresholdPairs(a, b)});
    } else {
        for (const CareTimePeriod year : {CareTimePeriod::FirstYear, CareTimePeriod::SecondYear})
            in.Thresholds.push_back({ThresholdYearHeading(current, year == CareTimePeriod::FirstYear),
                                     ThresholdPairs(c.A.Of(year), c.B.Of(year))});
    }

    const std::size_t split = current.SecondYearStart;
    for (const DayDifference& day : c.Days) {
        // Day positions before SecondYearStart belong to the first year; days outside the chosen
        // period are skipped.
        const bool inFirst = day.Position < split;
        if ((period == CareTimePeriod::FirstYear && !inFirst) ||
            (period == CareTimePeriod::SecondYear && inFirst))
            continue;
        // Position × kDayMinutes is the start of that day, so only its date text is kept.
        const CalendarMoment m = MomentOf(current, static_cast<long long>(day.Position) * kDayMinutes);
        std::string date = MomentText(m);
        date.erase(date.rfind(' ')); // the day, without a time
        in.Days.push_back({date, DayMarksText(day.A), DayMarksText(day.B)});
    }
    in.AssumedNote =
        CompareAssumedNote(current.Prefs, proposal.Prefs, "Current plan (" + currentName + ")",
                           "Proposal (" + proposalName + ")");
    return in;
}

std::vector<PieLayout> ComparePages(int width, int height, const ComparePageInput& in,
                                    const PageTextWidth& measure)
{
    TablePages p(width, height, measure, in.Title + " (continued)");
    p.Opening({"Two Plans Side by Side", in.Title, in.YearLine}, in.Whose + "    " + in.Generated);

    p.Heading("Counts");
    if (!in.AssumptionsDiffer.empty())
        p.Subheading(in.AssumptionsDiffer);
    const int name = p.ColumnWidth({"Method", "Tennessee days"});
    const int count = p.ColumnWidth({"Current plan", "00000.25"});
    p.Table({{"Method", name}, {"Current plan", count}, {"Proposal", count}, {"Proposal minus current", 0}},
            in.Methods, true);

    p.Heading("Thresholds and distances");
    if (in.Thresholds.size() > 1)
        p.Paragraph(std::string(kYearlyThresholdsNote));
    for (const RowGroup& group : in.Thresholds) {
        if (!group.Heading.empty())
            p.Subheading(group.Heading);
        // The two plans get columns of one width, the threshold and its meaning the rest.
        const int distance = std::max(p.ColumnWidth(group.Rows, 1, "Current plan"),
                                      p.ColumnWidth(group.Rows, 2, "Proposal"));
        // A plan column is capped at a third of the page width and the threshold column takes the
        // rest. At 900 pixels with a widest brief of 400, each plan gets 300 and the threshold
        // gets 300.
        const int plans = std::min(distance, p.Width() / 3);
        p.Table({{"Threshold", p.Width() - 2 * plans}, {"Current plan", plans}, {"Proposal", plans}},
                group.Rows, true);
    }
    p.Paragraph(in.AssumedNote);
    p.Paragraph(std::string(kNotAdviceNote));
    p.Space();

    // The heading gives the count of days even when it is zero, and the empty case writes a
    // sentence instead of a table.
    p.Heading("Days marked differently (" + std::to_string(in.Days.size()) + ")");
    if (in.Days.empty()) {
        p.Paragraph("Both plans mark the same overnights and day visits in this period.");
    } else {
        const int marks = p.ColumnWidth({"Overnight and day visit", "Current plan"});
        p.Table({{"Date", p.ColumnWidth(in.Days, 0, "Date")}, {"Current plan", marks}, {"Proposal", 0}},
                in.Days, false);
    }
    return p.Finish();
}

std::string CompareImageName(std::string_view client, CareTimePeriod period, int page, ImageFormat format)
{
    // For example, BothYears, page 3, in a non-bitmap format gives "<client>_CompareYrs1&2_3.jpg";
    // every format other than Bitmap takes ".jpg".
    const char* which = period == CareTimePeriod::FirstYear    ? "Yr1"
                        : period == CareTimePeriod::SecondYear ? "Yr2"
                                                               : "Yrs1&2";
    return std::string(client) + "_Compare" + which + "_" + std::to_string(page) +
           (format == ImageFormat::Bitmap ? ".bmp" : ".jpg");
}

} // namespace hs
