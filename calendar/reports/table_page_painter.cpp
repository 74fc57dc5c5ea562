/*
 * Takes a PageLayouts callback, asks it to lay out the pages for the surface about to be drawn on,
 * and paints each PieLayout with PaintPageLayout. The pages go onto a printer or PDF device, onto
 * one reused image saved page by page, or onto fresh images for a preview. The layout is always
 * computed with the target surface's size and font measure, so the page breaks follow that
 * surface.
 */
#include "reports/table_page_painter.h"

#include "reports/report_image_files.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace hs {

void PaintLayoutDocument(QPainter& painter, QPagedPaintDevice& device, const PageLayouts& pages, int first,
                         int last)
{
    const std::vector<PieLayout> laid = pages(device.width(), device.height(), PageMeasure(&device));
    const int count = static_cast<int>(laid.size());
    // Clamping the range: with 5 pages, first 2 and last 0 paint pages 2 to 5. A first below 1
    // becomes 1, and a first above last paints nothing.
    if (last <= 0 || last > count)
        last = count;
    first = std::max(first, 1);
    for (int n = first; n <= last; ++n) {
        // The device is already on a page when painting starts, so newPage is only called between
        // pages.
        if (n > first)
            device.newPage();
        PaintPageLayout(painter, laid[static_cast<std::size_t>(n - 1)]);
    }
}

int LayoutPageCount(QPaintDevice& device, const PageLayouts& pages)
{
    return static_cast<int>(pages(device.width(), device.height(), PageMeasure(&device)).size());
}

PieImages SaveLayoutImages(const PageLayouts& pages, const std::filesystem::path& folder, ImageFormat format,
                           const std::function<std::string(int, ImageFormat)>& name)
{
    PieImages saved;
    QImage surface(kPageImageWidth, kPageImageHeight, QImage::Format_RGB888);
    const std::vector<PieLayout> laid = pages(surface.width(), surface.height(), PageMeasure(&surface));
    for (std::size_t n = 0; n < laid.size(); ++n) {
        // The one surface is refilled for every page so that the previous page does not show
        // through.
        surface.fill(Qt::white);
        {
            QPainter painter(&surface);
            PaintPageLayout(painter, laid[n]);
        }
        const std::filesystem::path file = ImagePath(folder, name(static_cast<int>(n + 1), format));
        // Saving stops at the first failure. The result holds the files written before it and the
        // path that failed.
        if (!SavePageImage(surface, file, format, kReportJpegQuality)) {
            saved.Failed = file;
            return saved;
        }
        saved.Written.push_back(file);
    }
    return saved;
}

std::vector<QImage> LayoutPictures(const PageLayouts& pages, int width)
{
    // The integer division rounds the height down.
    const int height = width * kPageImageHeight / kPageImageWidth;
    // This 1x1 image only gives PageMeasure a raster device to measure fonts on. The pages
    // themselves are drawn on images of the real size.
    QImage probe(1, 1, QImage::Format_RGB32);
    std::vector<QImage> pictures;
    for (const PieLayout& layout : pages(width, height, PageMeasure(&probe))) {
        QImage page(width, height, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PaintPageLayout(painter, layout);
        painter.end();
        pictures.push_back(std::move(page));
    }
    return pictures;
}

} // namespace hs
