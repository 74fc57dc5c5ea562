/*
 * Turns the painter-free page layouts into Qt drawing. PageMeasure gives the layout builders text
 * widths measured in the bold report font on the target device, so their centring matches what is
 * drawn. PaintPageLayout replays each recorded operation in order, and the Draw functions build a
 * page and paint it in one step. The document functions paint onto an already active paged device
 * and open a new page only between quality pages. The save functions paint onto a white in-memory
 * image of fixed size, write one file per page and stop at the first failed write, gathering the
 * names of activities left off along the way.
 */
#include "reports/pie_page_painter.h"

#include "platform/colour_ref.h"
#include "platform/text_codec.h"
#include "reports/hourly_page.h"
#include "reports/report_image_files.h"

#include <QFontMetrics>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace hs {

namespace {

// Care and quality pages are written in bold Arial throughout; the text reports' body text is regular.
QFont PieFont(int height, bool bold = true)
{
    // Bold is the default, so PageMeasure, which passes no flag, always measures in bold.
    QFont font = ReportFont(height);
    font.setBold(bold);
    return font;
}

} // namespace

PageTextWidth PageMeasure(QPaintDevice* device)
{
    // The device pointer is captured by value, so the device must outlive the returned measure.
    return [device](std::string_view text, int fontHeight) {
        return QFontMetrics(PieFont(fontHeight), device).horizontalAdvance(ToQt(text));
    };
}

void PaintPageLayout(QPainter& p, const PieLayout& layout)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const PieOp& op : layout.Ops) {
        switch (op.What) {
        case PieOp::Kind::Text: {
            const QFont font = PieFont(op.FontHeight, op.Bold);
            p.setFont(font);
            p.setPen(Qt::black);
            // Layout positions give the top of the text, but drawText takes a baseline, so the
            // font's ascent on this device is added.
            p.drawText(op.X1, op.Y1 + QFontMetrics(font, p.device()).ascent(), ToQt(op.Text));
            break;
        }
        case PieOp::Kind::Line:
            p.setPen(QPen(Qt::black, op.PenWidth));
            p.drawLine(op.X1, op.Y1, op.X2, op.Y2);
            break;
        case PieOp::Kind::Rect:
            p.setPen(QPen(Qt::black, op.PenWidth));
            p.setBrush(Qt::NoBrush);
            // Layout rectangles hold two corners; Qt takes a corner with a width and height.
            p.drawRect(op.X1, op.Y1, op.X2 - op.X1, op.Y2 - op.Y1);
            break;
        case PieOp::Kind::Square:
            // Legend squares always get a one-pixel outline, whatever pen width the op holds.
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(FromColourRef(op.Fill));
            p.drawRect(op.X1, op.Y1, op.X2 - op.X1, op.Y2 - op.Y1);
            // The brush is cleared after each filled shape so the painter is not left filling.
            p.setBrush(Qt::NoBrush);
            break;
        case PieOp::Kind::Pie:
            p.setPen(QPen(Qt::black, op.PenWidth));
            p.setBrush(FromColourRef(op.Fill));
            // Angles are already in sixteenths of a degree, as drawPie takes them, and the
            // rectangle is the circle's bounding square.
            p.drawPie(QRect(op.X1, op.Y1, op.X2 - op.X1, op.Y2 - op.Y1), op.Slice.StartAngle16,
                      op.Slice.SpanAngle16);
            p.setBrush(Qt::NoBrush);
            break;
        }
    }
}

PieLayout DrawCarePage(QPainter& painter, int width, int height, const CarePageInput& in)
{
    PieLayout layout = CarePage(PieFrameOf(width, height), in, PageMeasure(painter.device()));
    PaintPageLayout(painter, layout);
    return layout;
}

PieLayout DrawQualityPage(QPainter& painter, int width, int height, int page, const QualityPageInput& in)
{
    const PieFrame f = PieFrameOf(width, height);
    // Page 1 is the summary page; any other number gives the pie page.
    PieLayout layout = page == 1 ? QualitySummaryPage(f, in, PageMeasure(painter.device()))
                                  : QualityPiePage(f, in, PageMeasure(painter.device()));
    PaintPageLayout(painter, layout);
    return layout;
}

void PaintCareDocument(QPainter& painter, QPagedPaintDevice& device, const CarePageInput& in)
{
    DrawCarePage(painter, device.width(), device.height(), in);
}

std::vector<std::string> PaintQualityDocument(QPainter& painter, QPagedPaintDevice& device,
                                              const QualityPageInput& in, int firstPage, int lastPage)
{
    std::vector<std::string> messages;
    for (int page = firstPage; page <= lastPage; ++page) {
        // The device starts with one page open, so a new page is begun only before the second and
        // later pages.
        if (page > firstPage)
            device.newPage();
        const PieLayout layout = DrawQualityPage(painter, device.width(), device.height(), page, in);
        messages.insert(messages.end(), layout.LeftOffActivities.begin(), layout.LeftOffActivities.end());
    }
    return messages;
}

PieImages SaveCareImage(const CarePageInput& in, CareTimePeriod period, const std::filesystem::path& folder,
                        ImageFormat format)
{
    PieImages saved;
    // RGB888 gives 24 bits per pixel; the white fill matters because PaintPageLayout draws no
    // background.
    QImage surface(kPageImageWidth, kPageImageHeight, QImage::Format_RGB888);
    surface.fill(Qt::white);
    {
        QPainter painter(&surface);
        DrawCarePage(painter, surface.width(), surface.height(), in);
    }
    const std::filesystem::path file = ImagePath(folder, CareTimeImageName(in.ClientName, period, format));
    // On failure Failed holds the path and Written stays empty.
    if (!SavePageImage(surface, file, format, kReportJpegQuality)) {
        saved.Failed = file;
        return saved;
    }
    saved.Written.push_back(file);
    return saved;
}

PieImages SaveQualityImages(const QualityPageInput& in, const std::filesystem::path& folder,
                            ImageFormat format)
{
    PieImages saved;
    QImage surface(kPageImageWidth, kPageImageHeight, QImage::Format_RGB888);
    // One surface serves both pages and is filled white again before each.
    for (int page = 1; page <= 2; ++page) {
        surface.fill(Qt::white);
        {
            QPainter painter(&surface);
            const PieLayout layout = DrawQualityPage(painter, surface.width(), surface.height(), page, in);
            saved.LeftOffActivities.insert(saved.LeftOffActivities.end(), layout.LeftOffActivities.begin(),
                                           layout.LeftOffActivities.end());
        }
        const std::filesystem::path file =
            ImagePath(folder, QualityTimeImageName(in.ClientName, page, format));
        // Stops at the first failed write: Written keeps the pages saved before it, and page 2 is
        // not drawn if page 1 fails.
        if (!SavePageImage(surface, file, format, kReportJpegQuality)) {
            saved.Failed = file;
            return saved;
        }
        saved.Written.push_back(file);
    }
    return saved;
}

} // namespace hs
