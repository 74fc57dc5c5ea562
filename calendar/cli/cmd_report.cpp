/*
 * Registers the `report` command group with its `hourly`, `care` and `quality` subcommands, each
 * drawing a report's pages from a client file into one PDF, PNG files, or bitmap or JPEG files in
 * a folder. The hourly report draws from an HourlyDistribution built on the read state, and after
 * writing it runs the screen pass to report a problem count. The care and quality reports read the
 * file together with an hourly run and first check that there is something to draw. They then pass
 * WritePieReport a page count, a page painter and a file-name function, so one function handles
 * the output formats for both.
 */
#include "cli_common.h"
#include "draw_common.h"

#include "core/atomic_file.h"
#include "core/client_file.h"
#include "core/lifecycle.h"
#include "reports/hourly_page.h"
#include "reports/pie_page_painter.h"
#include "reports/report_image_files.h"
#include "reports/report_images.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <functional>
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
    // Totals are recounted before the distribution is built on the state.
    state.RecountTotals();
    const auto qt = StartQt();
    HourlyDistribution distribution(state);
    HourlyPageInput input{state, distribution, state.ClientName, GeneratedLine(QDateTime::currentDateTime())};
    const std::filesystem::path out(o.out);
    Json files = Json::array();

    if (o.format == "pdf") {
        const auto paint = [&](QPainter& painter, QPdfWriter& pdf) { PaintHourlyDocument(painter, pdf, input); };
        if (!WritePdf(out, 600, QStringLiteral("Hourly Distribution Report"), paint, prompter))
            return 1;
        files.push_back(Text(PathText(out)));
    } else if (o.format == "png") {
        // written keeps the result of the last page written, so a PNG that fails to save is still
        // seen once drawing returns.
        bool written = true;
        DrawHourlyImages(input, [&](const QImage& page, int n) {
            const auto file =
                WritePng(page, out, HourlyImageName(state.ClientName, n, ImageFormat::Bitmap), prompter);
            if (file)
                files.push_back(Text(PathText(*file)));
            written = file.has_value();
            return written;
        });
        if (!written)
            return 1;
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
    // The printing run lists only the passes' messages; the count is what the window would list.
    distribution.RunScreen();
    PrintJson({{"files", files}, {"errors", static_cast<int>(distribution.ProblemCount())}});
    return 0;
}

struct PieReportOptions
{
    std::string file;
    std::string out;
    std::string format = "pdf";
    // Defaults to "both"; care uses it, and quality never reads it.
    std::string period = "both";
};

// The pages as one PDF, PNG files, or the report's own bitmap or JPEG files. `pages` draws page n on a
// painter of W x H; `names` gives a page's bitmap name (PNG takes it with its extension changed).
int WritePieReport(const PieReportOptions& o, int pageCount, const std::string& title,
                   const std::function<void(QPainter&, int, int, int)>& draw,
                   const std::function<std::string(int, ImageFormat)>& name, Prompter& prompter)
{
    const std::filesystem::path out(o.out);
    Json files = Json::array();
    if (o.format == "pdf") {
        const auto paint = [&](QPainter& painter, QPdfWriter& pdf) {
            for (int n = 1; n <= pageCount; ++n) {
                if (n > 1)
                    pdf.newPage();
                draw(painter, pdf.width(), pdf.height(), n);
            }
        };
        if (!WritePdf(out, 600, QString::fromStdString(title), paint, prompter))
            return 1;
        files.push_back(Text(PathText(out)));
    } else {
        // Only "jpg" selects JPEG; png and bmp both start from the bitmap name.
        const ImageFormat format = o.format == "jpg" ? ImageFormat::Jpeg : ImageFormat::Bitmap;
        // One image is reused for every page and filled with white first, so nothing from the
        // previous page remains.
        QImage page(kPageImageWidth, kPageImageHeight, QImage::Format_RGB888);
        for (int n = 1; n <= pageCount; ++n) {
            page.fill(Qt::white);
            {
                // The painter is scoped so it ends before the image is saved.
                QPainter painter(&page);
                draw(painter, page.width(), page.height(), n);
            }
            if (o.format == "png") {
                const auto file = WritePng(page, out, name(n, ImageFormat::Bitmap), prompter);
                if (!file)
                    return 1;
                files.push_back(Text(PathText(*file)));
                // A PNG page skips the bitmap or JPEG save below.
                continue;
            }
            const std::filesystem::path file = ImagePath(out, name(n, format));
            if (!SavePageImage(page, file, format, kReportJpegQuality)) {
                prompter.Show(PromptKind::Error, ImageWriteError(PathText(file)));
                return 1;
            }
            files.push_back(Text(PathText(file)));
        }
    }
    PrintJson({{"files", files}});
    return 0;
}

int RunCareReport(const PieReportOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    // d is tied to state before the read, so ReadWithHourlyRun fills both of them.
    HourlyDistribution d(state);
    if (!ReadWithHourlyRun(state, d, o.file, prompter))
        return 1;
    const CareTimePeriod period = CarePeriodOf(o.period);
    const CareTimeFigures figures = ComputeCareTime(d, state.Counters, period);
    // A period with no marks has nothing to draw, so the command refuses it instead of writing an
    // empty page.
    if (!figures.HasMarks()) {
        prompter.Show(PromptKind::Error, EmptyCarePeriodMessage(true));
        return 1;
    }
    const auto qt = StartQt();
    const CarePageInput input =
        CarePageInputOf(state, figures, period, GeneratedLine(QDateTime::currentDateTime()), false);
    // The report has one page, so the page number is ignored by both the painter and the name
    // function.
    return WritePieReport(
        o, 1, "Parental Care Time Report",
        [&](QPainter& p, int w, int h, int) { DrawCarePage(p, w, h, input); },
        [&](int, ImageFormat format) { return CareTimeImageName(state.ClientName, period, format); },
        prompter);
}

int RunQualityReport(const PieReportOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    HourlyDistribution d(state);
    if (!ReadWithHourlyRun(state, d, o.file, prompter))
        return 1;
    // With no overnights and no day visits there is nothing to measure, so the command stops
    // before checking away times.
    if (state.QTOTOVRNITES == 0 && state.QTOTDAYVISITS == 0) {
        prompter.Show(PromptKind::Error, kNoMarksForQualityMessage);
        return 1;
    }
    // Away-time entries are parsed from the state's Exclusions text, and every error is shown
    // before the command fails.
    const AwayCheck check = CheckAwayTimes(QualityInputsOf(state), ParseAwayTimeEntries(state.Exclusions));
    for (const std::string& error : check.Errors)
        prompter.Show(PromptKind::Error, error);
    if (!check.Ok())
        return 1;
    const auto qt = StartQt();
    const QualityPageInput input =
        QualityPageInputOf(state, check.Figures, GeneratedLine(QDateTime::currentDateTime()), false);
    return WritePieReport(
        o, 2, "Quality Time Report",
        [&](QPainter& p, int w, int h, int n) {
            // The activities each drawn page reports as left off are handed to
            // ShowActivitiesLeftOff.
            ShowActivitiesLeftOff(prompter, DrawQualityPage(p, w, h, n, input).LeftOffActivities);
        },
        [&](int n, ImageFormat format) { return QualityTimeImageName(state.ClientName, n, format); },
        prompter);
}

} // namespace

void AddReportCommands(CLI::App& app)
{
    CLI::App* report = app.add_subcommand("report", "Draws a report's printed pages");
    // A bare `report` without one of its subcommands is refused.
    report->require_subcommand(1);
    // Each subcommand has its own shared options, kept alive by its run callback.
    auto o = std::make_shared<HourlyReportOptions>();
    CLI::App* hourly = report->add_subcommand(
        "hourly", "The two pages of the hourly distribution report: one PDF file, or two images in a folder");
    AddPageOptions(*hourly, o->file, o->out, o->format);
    SetRun(*hourly, [o] { return RunHourlyReport(*o); });

    auto care = std::make_shared<PieReportOptions>();
    CLI::App* careCmd = report->add_subcommand(
        "care", "The care time page of a period: one PDF file, or one image in a folder");
    AddPageOptions(*careCmd, care->file, care->out, care->format);
    careCmd->add_option("--period", care->period, "first, second or both (default)")
        ->transform(Choice({"first", "second", "both"}));
    SetRun(*careCmd, [care] { return RunCareReport(*care); });

    auto quality = std::make_shared<PieReportOptions>();
    CLI::App* qualityCmd = report->add_subcommand(
        "quality", "The two quality time pages: one PDF file, or two images in a folder");
    AddPageOptions(*qualityCmd, quality->file, quality->out, quality->format);
    SetRun(*qualityCmd, [quality] { return RunQualityReport(*quality); });
}

} // namespace hs::cli
