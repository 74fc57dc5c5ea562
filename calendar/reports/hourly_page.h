#pragma once

#include "reports/hourly_distribution.h"
#include "reports/hourly_geometry.h"

#include "reports/report_images.h"

#include <QDateTime>
#include <QFont>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;
class QPainter;
class QPagedPaintDevice;

namespace hs {

// What a page of the hourly distribution report draws from. The run writes the distribution's results
// and the QTOT totals of `state`.
struct HourlyPageInput
{
    CalendarState& state;
    HourlyDistribution& distribution;
    std::string ClientName; // the main window's client name
    std::string Generated;  // "Generated " + date + two blanks + time
};

// "Generated " + the short date + two blanks + the long time, in the system's formats.
std::string GeneratedLine(const QDateTime& when);

// The report font ("Arial", served by Liberation Sans) of pixel height L.
QFont ReportFont(int lineHeight);
// Font fitting on the painter's surface of width W.
int FitReportFont(QPainter& painter, int width);

// The window's painting: the screen run, then both pages on one surface of W x H.
void DrawHourlyScreen(QPainter& painter, int width, int height, HourlyPageInput& input);
// Printing and image saving: the passes of `page` (1 or 2), then that page on a surface of W x H.
void DrawHourlyPrintedPage(QPainter& painter, int width, int height, int page, HourlyPageInput& input);

// Both printed pages on a paged device (printer, PDF writer) whose painter is active: W and H are the
// device's printable width and height; page 1, a new page, page 2.
void PaintHourlyDocument(QPainter& painter, QPagedPaintDevice& device, HourlyPageInput& input);

// Saving the report as two images: both pages drawn on one 1200 x 1575 surface and written with 8 bits per
// pixel (bitmap) or as JPEG of quality 90, named after the client in `folder`.
struct SavedImages
{
    std::vector<std::filesystem::path> Written;
    std::optional<std::filesystem::path> Failed; // the file that could not be written; the run stopped there
};
SavedImages SaveHourlyImages(HourlyPageInput& input, const std::filesystem::path& folder, ImageFormat format);
// The two pages in turn on one such surface, each handed to `write` with its number; a false answer stops.
void DrawHourlyImages(HourlyPageInput& input, const std::function<bool(const QImage&, int)>& write);

} // namespace hs
