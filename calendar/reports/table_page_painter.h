#pragma once

#include "reports/pie_page_painter.h"

#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace hs {

// Drawing the text reports laid out by TablePages: the pages of a surface of W x H measured with its fonts.
using PageLayouts =
    std::function<std::vector<PieLayout>(int width, int height, const PageTextWidth& measure)>;

// The pages first..last (1-based; last 0 = to the end) on a paged device whose painter is active.
void PaintLayoutDocument(QPainter& painter, QPagedPaintDevice& device, const PageLayouts& pages,
                         int first = 1, int last = 0);
// The number of pages on a device.
int LayoutPageCount(QPaintDevice& device, const PageLayouts& pages);

// Every page on one 1200 x 1575 surface of 24 bits per pixel, saved in `folder` as name(n, format).
PieImages SaveLayoutImages(const PageLayouts& pages, const std::filesystem::path& folder, ImageFormat format,
                           const std::function<std::string(int page, ImageFormat format)>& name);

// The pages as pictures of the given width, for a preview (the height keeps the image pages' proportion).
std::vector<QImage> LayoutPictures(const PageLayouts& pages, int width);

} // namespace hs
