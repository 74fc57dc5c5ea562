#pragma once

#include "reports/actual_figures.h"
#include "reports/pie_pages.h"

#include <string>
#include <vector>

namespace hs {

// What the "Planned and Actual" pages show for one period: the page a lawyer attaches to a motion.
struct ActualPageInput
{
    std::string ClientName;
    std::string Generated; // "Generated " + date + two blanks + time
    std::string YearLine;  // "For Calendar Year Beginning ... through ..."
    std::string NonCustodialName;
    // Rows of the summary: what, overnights, day visits.
    std::vector<std::vector<std::string>> Summary;
    std::string Exercised; // the share of planned overnights that happened, in a sentence
    // Rows of the differences and of the records that no longer fit the plan: date, what, who caused it,
    // times, note, recorded.
    std::vector<std::vector<std::string>> Differences;
    std::vector<std::vector<std::string>> NotFitting;
};
ActualPageInput ActualPageInputOf(const CalendarState& state, const ActualFigures& figures,
                                  std::string generated);

// The rows of a list of records, as the window and the page show them.
std::vector<std::vector<std::string>> ActualRows(const CalendarState& state,
                                                 const std::vector<ActualEntry>& entries);
inline constexpr std::string_view kActualKindsNote =
    "Missed: planned time that did not happen. Extra: time that happened without being planned. Changed: "
    "planned time that happened with other pickup or drop-off times. A remark (a reason beginning with "
    "\"*\") "
    "is not planned time.";
inline constexpr std::string_view kNotFittingNote =
    "These records were made before the plan was changed and no longer fit it (a missed or changed day that "
    "is no longer planned, an extra day that now is, or a day outside the calendar). They are kept but not "
    "counted.";
inline constexpr std::string_view kNoCalendarForActualMessage =
    "Please create or open a calendar before reporting planned and actual time.";

// The report's pages on a surface of W x H: the summary on the first page, the list of differences running
// on over as many pages as it needs.
std::vector<PieLayout> ActualPages(int width, int height, const ActualPageInput& in,
                                   const PageTextWidth& measure);

// The image file of page n: client + "_Actual" + "Yr1" / "Yr2" / "Yrs1&2" + "_" + n + ".bmp" / ".jpg".
std::string ActualImageName(std::string_view client, CareTimePeriod period, int page, ImageFormat format);

} // namespace hs
