#pragma once

#include "reports/pie_pages.h"
#include "reports/report_images.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace hs {

// Text widths in the report font on a device.
PageTextWidth PageMeasure(QPaintDevice* device);
// Draws a laid-out page (white page assumed) on the painter.
void PaintPageLayout(QPainter& painter, const PieLayout& layout);

// The care time page and the two quality time pages on a surface of W x H; the layouts are returned for
// their messages.
PieLayout DrawCarePage(QPainter& painter, int width, int height, const CarePageInput& in);
PieLayout DrawQualityPage(QPainter& painter, int width, int height, int page, const QualityPageInput& in);

// Pages on a paged device (printer, PDF writer) whose painter is active; quality pages first..last. Returns
// the activities left off page 1.
void PaintCareDocument(QPainter& painter, QPagedPaintDevice& device, const CarePageInput& in);
std::vector<std::string> PaintQualityDocument(QPainter& painter, QPagedPaintDevice& device,
                                              const QualityPageInput& in, int firstPage, int lastPage);

// Saving as images on a 1200 x 1575 surface of 24 bits per pixel, named after the client in `folder`.
struct PieImages
{
    std::vector<std::filesystem::path> Written;
    std::optional<std::filesystem::path> Failed;
    std::vector<std::string> LeftOffActivities; // of drawing the pages (activities left off page 1)
};
PieImages SaveCareImage(const CarePageInput& in, CareTimePeriod period, const std::filesystem::path& folder,
                        ImageFormat format);
PieImages SaveQualityImages(const QualityPageInput& in, const std::filesystem::path& folder,
                            ImageFormat format);

} // namespace hs
