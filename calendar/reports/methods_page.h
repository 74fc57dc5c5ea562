#pragma once

#include "reports/parenting_methods.h"
#include "reports/pie_pages.h"

#include <string>
#include <vector>

namespace hs {

// The thresholds of one calendar year under a heading naming it (empty when the period is that year).
struct ThresholdGroup
{
    std::string Heading; // "First year: September 2025 through August 2026"
    std::vector<ThresholdDistance> List;
};
// "First year: September 2025 through August 2026", "Second year: ...".
std::string ThresholdYearHeading(const CalendarState& state, bool firstYear);
// The threshold rows of the tables: threshold, met, distance and the distance in words.
std::vector<std::vector<std::string>> ThresholdRows(const std::vector<ThresholdDistance>& list);

// What the "Parenting Time by Method" pages show for one period.
struct MethodsPageInput
{
    std::string ClientName;
    std::string Generated; // "Generated " + date + two blanks + time
    std::string YearLine;  // "For Calendar Year Beginning ... through ..."
    std::string NonCustodialName;
    std::vector<MethodRow> Rows;
    // The year's thresholds; for both years, each year's under its heading (the thresholds are yearly).
    std::vector<ThresholdGroup> Thresholds;
    std::vector<BlockRow> Blocks;              // the blocks that begin in the period
    std::string AssumedNote;
};
MethodsPageInput MethodsPageInputOf(const CalendarState& state, const ParentingMethods& methods,
                                    CareTimePeriod period, std::string generated);

// The report's pages on a surface of W x H: the counts, the thresholds, the notes on the first page, the
// block list running on over as many pages as it needs.
std::vector<PieLayout> MethodsPages(int width, int height, const MethodsPageInput& in,
                                    const PageTextWidth& measure);

// The image file of page n: client + "_Methods" + "Yr1" / "Yr2" / "Yrs1&2" + "_" + n + ".bmp" / ".jpg".
std::string MethodsImageName(std::string_view client, CareTimePeriod period, int page, ImageFormat format);

} // namespace hs
