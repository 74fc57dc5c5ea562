#pragma once

#include "reports/calendar_print.h"
#include "reports/report_images.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace hs {

// What the calendar pages draw from. Empty reasons met while drawing are stored back as one blank.
struct CalendarPageInput
{
    CalendarState& state;
    std::string ClientName; // the main window's client name
    std::string Generated;  // "Generated " + date + two blanks + time
    bool Header = true;
    bool Trailer = true;
    bool Landscape = false;
    bool DefaultColours = false; // the colour printer question answered No
    // "Print Current Month": the one month page gets the header and trailer its boxes ask for, whatever its
    // month (a whole run puts them on pages 1 and 13 only).
    bool SingleMonth = false;
};

// One page of a form on a surface of W x H; `page` is the year (1, 2), the calendar month (1..24) or the
// listing's page number.
void DrawCalendarPage(QPainter& painter, int width, int height, CalendarForm form, int page, CalendarPageInput& input);

// The previewer's picture of W x H in its two phases: the titles, totals and month boxes, then the days.
void DrawPreviewFrame(QPainter& painter, int width, int height, CalendarPageInput& input);
void DrawPreviewDays(QPainter& painter, int width, int height, CalendarPageInput& input);

// How many pages a listing takes on a surface of W x H.
int ListingPageCount(QPaintDevice* device, int width, int height, bool overnights, CalendarPageInput& input);

// The pages of a run: the chosen range of year or month pages, every page of a listing.
std::vector<int> PagesOfRun(QPaintDevice* device, int width, int height, CalendarForm form, PageRange range,
                            CalendarPageInput& input);

// Called after each page with the page's position in the run (1-based) and the run's page count.
using PageProgress = std::function<void(int done, int total)>;

// The pages one after another on a paged device (printer, PDF writer) whose painter is active.
void PaintCalendarDocument(QPainter& painter, QPagedPaintDevice& device, CalendarForm form,
                           const std::vector<int>& pages, CalendarPageInput& input, const PageProgress& progress = {});

// Every page drawn on one 24-bit surface of 1200 x 1575 (landscape 1575 x 1200) and saved in `folder` under
// its name; `replace` is asked for a file that exists and the page is skipped when it says no.
struct CalendarImages
{
    std::vector<std::filesystem::path> Written;
    std::optional<std::filesystem::path> Failed; // the file that could not be written; the run stopped there
};
CalendarImages SaveCalendarImages(CalendarPageInput& input, const std::filesystem::path& folder, CalendarForm form,
                                  PageRange range, ImageFormat format,
                                  const std::function<bool(const std::filesystem::path&)>& replace,
                                  const PageProgress& progress = {});

} // namespace hs
