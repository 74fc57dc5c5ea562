#pragma once

#include "reports/pie_pages.h"
#include "reports/plan_comparison.h"

#include <string>
#include <vector>

namespace hs {

// Rows of a table under a heading (empty: none).
struct RowGroup
{
    std::string Heading;
    std::vector<std::vector<std::string>> Rows;
};

// What the "Two Plans Side by Side" pages and window show for one period.
struct ComparePageInput
{
    std::string Title;     // "Comparing <current> (current plan) with <proposal> (proposal)"
    std::string Generated; // "Generated " + date + two blanks + time
    std::string YearLine;  // "For Calendar Year Beginning ... through ..."
    std::string Whose;     // "Time with <the non-custodial parent's title>"
    std::string CurrentName, ProposalName;
    // Said over the figures when the plans were counted with different assumed times; else empty.
    std::string AssumptionsDiffer;
    std::vector<std::vector<std::string>> Methods; // method, current, proposal, difference
    // Threshold, current plan, proposal: the year's, or for both years each year's under its heading.
    std::vector<RowGroup> Thresholds;
    std::vector<std::vector<std::string>> Days; // date, current, proposal (the period's days)
    std::string AssumedNote; // what was assumed, with both plans' assumed times
};
// `currentName` and `proposalName` name the two files by their whole file names (without ".cdb").
ComparePageInput ComparePageInputOf(const CalendarState& current, const CalendarState& proposal,
                                    const PlanComparison& comparison, CareTimePeriod period,
                                    const std::string& currentName, const std::string& proposalName,
                                    std::string generated);

std::vector<PieLayout> ComparePages(int width, int height, const ComparePageInput& in,
                                    const PageTextWidth& measure);

// The image file of page n: client + "_Compare" + "Yr1" / "Yr2" / "Yrs1&2" + "_" + n + ".bmp" / ".jpg".
std::string CompareImageName(std::string_view client, CareTimePeriod period, int page, ImageFormat format);

} // namespace hs
