/*
 * Registers `print`, which draws a client file's calendar pages of one form (year, month,
 * overnight listing or day-visit listing) into a PDF, PNG files, or the program's own bitmap or
 * JPEG files. RunPrint checks the page range before reading anything. It then reads the client
 * file and, when one reads, the actual record beside it, recounts totals, starts Qt and builds one
 * CalendarPageInput for every output. The PDF and PNG paths ask PagesOfRun which pages to draw at
 * the target's size, while bitmap and JPEG go through SaveCalendarImages. The written paths are
 * printed as JSON.
 */
#include "cli_common.h"
#include "draw_common.h"

#include "core/actual_file.h"
#include "core/client_file.h"
#include "core/lifecycle.h"
#include "platform/text_codec.h"
#include "reports/calendar_pages.h"
#include "reports/hourly_page.h"
#include "reports/report_images.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <filesystem>
#include <memory>
#include <regex>

namespace hs::cli {

namespace {

struct PrintOptions
{
    std::string file;
    std::string form;
    std::string out;
    std::string format = "pdf";
    std::string pages;
    bool landscape = false;
    bool noHeader = false;
    bool noTrailer = false;
};

// Any name other than year, month or overnights maps to the day-visit listing.
CalendarForm FormOf(const std::string& name)
{
    if (name == "year")
        return CalendarForm::YearPage;
    if (name == "month")
        return CalendarForm::MonthPage;
    if (name == "overnights")
        return CalendarForm::OvernightListing;
    return CalendarForm::DayVisitListing;
}

// "A-B" or "N" within the form's pages; listings always print all their pages.
std::optional<PageRange> RangeOf(const std::string& text, CalendarForm form)
{
    // Year pages are numbered 1 to 2 and the other forms 1 to 24, and an empty --pages means all
    // of them. For month pages, "3-5" gives {3,5} and "7" gives {7,7}, while "0", "5-3" and "25"
    // each give nullopt.
    const int top = form == CalendarForm::YearPage ? 2 : 24;
    if (text.empty())
        return PageRange{1, top};
    // Each number has at most three digits, with spaces allowed around the numbers and the dash.
    static const std::regex pattern(R"(^\s*(\d{1,3})\s*(?:-\s*(\d{1,3}))?\s*$)");
    std::smatch m;
    if (!std::regex_match(text, m, pattern))
        return std::nullopt;
    const int first = std::stoi(m[1].str());
    const int last = m[2].matched ? std::stoi(m[2].str()) : first;
    if (first < 1 || last < first || last > top)
        return std::nullopt;
    return PageRange{first, last};
}

int RunPrint(const PrintOptions& o)
{
    StderrPrompter prompter;
    const CalendarForm form = FormOf(o.form);
    const std::optional<PageRange> range = RangeOf(o.pages, form);
    if (!range) {
        prompter.Show(PromptKind::Error, "Pages " + o.pages + " are not within the pages 1 to " +
                                             (form == CalendarForm::YearPage ? "2" : "24") + " of this form.");
        return 1;
    }
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    // The month pages show what really happened where a record of it reads; without one they print the plan.
    if (ActualParse actual = ReadActualSideFile(o.file); actual.Record)
        state.Actual = std::move(*actual.Record);
    // Totals are recounted once the state and any actual record are loaded, before any page is
    // drawn.
    state.RecountTotals();
    // This is held for the rest of the run because the painting below needs Qt started.
    const auto qt = StartQt();
    CalendarPageInput input{state, state.ClientName, GeneratedLine(QDateTime::currentDateTime())};
    input.Header = !o.noHeader;
    input.Trailer = !o.noTrailer;
    input.Landscape = o.landscape;
    const std::filesystem::path out(o.out);
    Json files = Json::array();

    if (o.format == "pdf") {
        const auto paint = [&](QPainter& painter, QPdfWriter& pdf) {
            // PagesOfRun picks which pages of the range to draw at the PDF's own width and height.
            const std::vector<int> pages = PagesOfRun(&pdf, pdf.width(), pdf.height(), form, *range, input);
            PaintCalendarDocument(painter, pdf, form, pages, input);
        };
        const QPageLayout layout(PdfPaper(), o.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0));
        if (!WritePdf(out, 150, ToQt("Calendar " + state.ClientName), paint, prompter, layout))
            return 1;
        files.push_back(Text(PathText(out)));
    } else if (o.format == "png") {
        // Landscape swaps the image's width and height.
        QImage page(o.landscape ? kPageImageHeight : kPageImageWidth, o.landscape ? kPageImageWidth : kPageImageHeight,
                    QImage::Format_RGB32);
        for (int n : PagesOfRun(&page, page.width(), page.height(), form, *range, input)) {
            page.fill(Qt::white);
            {
                QPainter painter(&page);
                DrawCalendarPage(painter, page.width(), page.height(), form, n, input);
            }
            const auto file =
                WritePng(page, out, CalendarPageImageName(state, state.ClientName, form, n, ImageFormat::Bitmap), prompter);
            if (!file)
                return 1;
            files.push_back(Text(PathText(*file)));
        }
    } else {
        // Any format other than pdf, png or bmp is written as JPEG.
        const ImageFormat format = o.format == "bmp" ? ImageFormat::Bitmap : ImageFormat::Jpeg;
        // The command line has no overwrite question: existing images are replaced.
        const CalendarImages saved = SaveCalendarImages(input, out, form, *range, format, {});
        for (const auto& file : saved.Written)
            files.push_back(Text(PathText(file)));
        // On failure the failing path is reported and the command exits 1 without printing the
        // JSON.
        if (saved.Failed) {
            prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
            return 1;
        }
    }
    PrintJson({{"files", files}});
    return 0;
}

} // namespace

void AddPrintCommand(CLI::App& app)
{
    auto o = std::make_shared<PrintOptions>();
    CLI::App* cmd = app.add_subcommand(
        "print", "The calendar's printed pages: one PDF file, or one image per page in a folder");
    AddPageOptions(*cmd, o->file, o->out, o->format);
    cmd->add_option("--form", o->form, "year, month, overnights or dayvisits")
        ->required()
        ->transform(Choice({"year", "month", "overnights", "dayvisits"}));
    cmd->add_option("--pages", o->pages, "Page range of year (1-2) or month (1-24) pages")->type_name("A-B");
    cmd->add_flag("--landscape", o->landscape, "Landscape pages");
    cmd->add_flag("--no-header", o->noHeader, "Leave out the header information");
    cmd->add_flag("--no-trailer", o->noTrailer, "Leave out the trailer information");
    SetRun(*cmd, [o] { return RunPrint(*o); });
}

} // namespace hs::cli
