#pragma once

#include "reports/pie_pages.h"
#include "reports/plan_comparison.h"

#include <string>
#include <vector>

namespace hs {

// What the "Two Plans Side by Side" pages and window show for one period.
struct ComparePageInput
{
    std::string Title;     // "Comparing <current> (current plan) with <proposal> (proposal)"
    std::string Generated; // "Generated " + date + two blanks + time
    std::string YearLine;  // "For Calendar Year Beginning ... through ..."
    std::string CurrentName, ProposalName;
    std::vector<std::vector<std::string>> Methods;    // method, current, proposal, difference
    std::vector<std::vector<std::string>> Thresholds; // threshold, current distance, proposal distance
    std::vector<std::vector<std::string>> Days;       // date, current, proposal (the period's days)
    std::string AssumedNote;
};
// `currentName` and `proposalName` name the two files (their client names).
ComparePageInput ComparePageInputOf(const CalendarState& current, const PlanComparison& comparison,
                                    CareTimePeriod period, const std::string& currentName,
                                    const std::string& proposalName, std::string generated);

std::vector<PieLayout> ComparePages(int width, int height, const ComparePageInput& in,
                                    const PageTextWidth& measure);

// The image file of page n: client + "_Compare" + "Yr1" / "Yr2" / "Yrs1&2" + "_" + n + ".bmp" / ".jpg".
std::string CompareImageName(std::string_view client, CareTimePeriod period, int page, ImageFormat format);

} // namespace hs
