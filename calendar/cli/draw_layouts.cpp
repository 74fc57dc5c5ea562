/*
 * Writes a report laid out in pages in one of three ways. For PDF, every page is painted into one
 * document. For PNG, fixed-size images are painted here one per page. For JPEG or bitmap, the work
 * goes to SaveLayoutImages. On success every written file is printed in one JSON list. On failure
 * the function returns 1 after the prompter message, and nothing is printed.
 */
#include "draw_layouts.h"

#include "cli_common.h"
#include "draw_common.h"

#include "core/lifecycle.h"
#include "reports/report_images.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

namespace hs::cli {

int WriteLayoutReport(const std::string& outPath, const std::string& format, const std::string& title,
                      const PageLayouts& pages, const std::function<std::string(int, ImageFormat)>& name,
                      Prompter& prompter)
{
    const std::filesystem::path out(outPath);
    Json files = Json::array();
    if (format == "pdf") {
        const auto paint = [&](QPainter& painter, QPdfWriter& pdf) {
            PaintLayoutDocument(painter, pdf, pages);
        };
        // 600 is the writer's resolution in dots per inch, and the title becomes the PDF's
        // document title.
        if (!WritePdf(out, 600, QString::fromStdString(title), paint, prompter))
            return 1;
        files.push_back(Text(PathText(out)));
    } else if (format == "png") {
        // The probe only gives the layout function a page size and a measure; it is never painted.
        QImage probe(kPageImageWidth, kPageImageHeight, QImage::Format_RGB888);
        const std::vector<PieLayout> laid = pages(probe.width(), probe.height(), PageMeasure(&probe));
        for (std::size_t n = 0; n < laid.size(); ++n) {
            QImage page(kPageImageWidth, kPageImageHeight, QImage::Format_RGB888);
            page.fill(Qt::white);
            {
                QPainter painter(&page);
                PaintPageLayout(painter, laid[n]);
            }
            // Pages are numbered from 1. The bitmap name is requested and WritePng swaps its
            // ".bmp" for ".png".
            const auto file =
                WritePng(page, out, name(static_cast<int>(n + 1), ImageFormat::Bitmap), prompter);
            if (!file)
                return 1;
            files.push_back(Text(PathText(*file)));
        }
    } else {
        // Any format other than pdf or png is jpg or bmp here, because the --format choices allow
        // nothing else.
        const ImageFormat f = format == "jpg" ? ImageFormat::Jpeg : ImageFormat::Bitmap;
        const PieImages saved = SaveLayoutImages(pages, out, f, name);
        for (const std::filesystem::path& file : saved.Written)
            files.push_back(Text(PathText(file)));
        // Files written before the failure are still collected but never printed, because the run
        // returns 1 first.
        if (saved.Failed) {
            prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
            return 1;
        }
    }
    PrintJson({{"files", files}});
    return 0;
}

} // namespace hs::cli
