#include "cli_common.h"
#include "draw_common.h"

#include "core/atomic_file.h"
#include "core/client_file.h"
#include "core/lifecycle.h"
#include "reports/hourly_page.h"
#include "reports/report_images.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <memory>

namespace hs::cli {

namespace {

struct HourlyReportOptions
{
    std::string file;
    std::string out;
    std::string format = "pdf";
};

int RunHourlyReport(const HourlyReportOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    state.RecountTotals();
    const auto qt = StartQt();
    HourlyDistribution distribution(state);
    HourlyPageInput input{state, distribution, state.ClientName, GeneratedLine(QDateTime::currentDateTime())};
    const std::filesystem::path out(o.out);
    Json files = Json::array();

    if (o.format == "pdf") {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(600);
            pdf.setTitle(QStringLiteral("Hourly Distribution Report"));
            QPainter painter(&pdf);
            PaintHourlyDocument(painter, pdf, input);
        }
        if (!WriteBytes(out, bytes, prompter))
            return 1;
        files.push_back(Text(PathText(out)));
    } else if (o.format == "png") {
        QImage page(kPageImageWidth, kPageImageHeight, QImage::Format_RGB32);
        for (int n = 1; n <= 2; ++n) {
            {
                QPainter painter(&page);
                DrawHourlyPrintedPage(painter, page.width(), page.height(), n, input);
            }
            std::string name = HourlyImageName(state.ClientName, n, ImageFormat::Bitmap);
            name.replace(name.size() - 4, 4, ".png");
            const std::filesystem::path file = ImagePath(out, name);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            page.save(&buffer, "PNG");
            if (!WriteBytes(file, bytes, prompter))
                return 1;
            files.push_back(Text(PathText(file)));
        }
    } else {
        const ImageFormat format = o.format == "bmp" ? ImageFormat::Bitmap : ImageFormat::Jpeg;
        const SavedImages saved = SaveHourlyImages(input, out, format);
        for (const auto& file : saved.Written)
            files.push_back(Text(PathText(file)));
        if (saved.Failed) {
            prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
            return 1;
        }
    }
    PrintJson({{"files", files},
               {"errors", static_cast<int>(distribution.ErrorList.size() -
                                           std::min(distribution.ErrorList.size(), kLegendLines))}});
    return 0;
}

} // namespace

void AddReportCommands(CLI::App& app)
{
    CLI::App* report = app.add_subcommand("report", "Draws a report's printed pages");
    report->require_subcommand(1);
    auto o = std::make_shared<HourlyReportOptions>();
    CLI::App* hourly = report->add_subcommand(
        "hourly", "The two pages of the hourly distribution report: one PDF file, or two images in a folder");
    hourly->add_option("file", o->file, "Client file")->required()->type_name("FILE.cdb");
    hourly->add_option("--out", o->out, "The PDF file, or the folder of the images")
        ->required()
        ->type_name("PATH");
    hourly->add_option("--format", o->format, "pdf (default), png, jpg or bmp")
        ->transform(Choice({"pdf", "png", "jpg", "bmp"}));
    SetRun(*hourly, [o] { return RunHourlyReport(*o); });
}

} // namespace hs::cli
