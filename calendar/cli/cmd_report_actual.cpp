/*
 * Registers `report actual`, which reads a client file together with its actual record, computes
 * planned and actual figures for the chosen period, and writes the pages through WriteLayoutReport
 * as one PDF or as images. The layout callback builds the pages for a target size and text width,
 * and the name callback gives each page's file name.
 */
#include "cli_common.h"
#include "draw_common.h"
#include "draw_layouts.h"

#include "reports/actual_page.h"
#include "reports/hourly_page.h"

#include <QDateTime>

#include <memory>

namespace hs::cli {

namespace {

struct ActualReportOptions
{
    std::string file;
    std::string out;
    std::string format = "pdf";
    std::string period = "both";
};

int RunActualReport(const ActualReportOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    // A failed read ends the run with status 1 before Qt is started.
    if (!ReadWithActual(state, o.file, prompter))
        return 1;
    const CareTimePeriod period = CarePeriodOf(o.period);
    const ActualFigures figures = ComputeActualFigures(state, period);
    const auto qt = StartQt();
    const ActualPageInput in = ActualPageInputOf(state, figures, GeneratedLine(QDateTime::currentDateTime()));
    return WriteLayoutReport(
        o.out, o.format, "Planned and Actual",
        [&in](int w, int h, const PageTextWidth& m) { return ActualPages(w, h, in, m); },
        [&](int n, ImageFormat f) { return ActualImageName(state.ClientName, period, n, f); }, prompter);
}

} // namespace

// It takes the `report` group, not the app, so `actual` is added beside the other report
// subcommands.
void AddActualReportCommand(CLI::App& report)
{
    auto o = std::make_shared<ActualReportOptions>();
    CLI::App* cmd = report.add_subcommand(
        "actual", "The planned and actual time pages of a period: one PDF file, or the images in a folder");
    AddPageOptions(*cmd, o->file, o->out, o->format);
    cmd->add_option("--period", o->period, "first, second or both (default)")
        ->transform(Choice({"first", "second", "both"}));
    SetRun(*cmd, [o] { return RunActualReport(*o); });
}

} // namespace hs::cli
