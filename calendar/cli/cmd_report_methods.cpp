#include "cli_common.h"
#include "draw_common.h"
#include "draw_layouts.h"

#include "core/client_file.h"
#include "core/lifecycle.h"
#include "reports/hourly_page.h"
#include "reports/methods_page.h"
#include "reports/table_page_painter.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace hs::cli {

namespace {

struct MethodsReportOptions
{
    std::string file;
    std::string out;
    std::string format = "pdf";
    std::string period = "both";
    bool azShortBlocks = false;
};

CareTimePeriod PeriodNamed(const std::string& name)
{
    if (name == "first")
        return CareTimePeriod::FirstYear;
    if (name == "second")
        return CareTimePeriod::SecondYear;
    return CareTimePeriod::BothYears;
}

int RunMethodsReport(const MethodsReportOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadClientFile(state, o.file, prompter))
        return 1;
    const CareTimePeriod period = PeriodNamed(o.period);
    const ParentingMethods methods = ComputeParentingMethods(state, o.azShortBlocks);
    const auto qt = StartQt();
    const MethodsPageInput in =
        MethodsPageInputOf(state, methods, period, GeneratedLine(QDateTime::currentDateTime()));
    return WriteLayoutReport(
        o.out, o.format, "Parenting Time by Method",
        [&in](int w, int h, const PageTextWidth& m) { return MethodsPages(w, h, in, m); },
        [&](int n, ImageFormat f) { return MethodsImageName(state.ClientName, period, n, f); }, prompter);
}

} // namespace

void AddMethodsReportCommands(CLI::App& report)
{
    auto o = std::make_shared<MethodsReportOptions>();
    CLI::App* cmd = report.add_subcommand(
        "methods", "The parenting time by method pages of a period: one PDF file, or the images in a folder");
    AddPageOptions(*cmd, o->file, o->out, o->format);
    cmd->add_option("--period", o->period, "first, second or both (default)")
        ->transform(Choice({"first", "second", "both"}));
    cmd->add_flag("--az-short-blocks", o->azShortBlocks,
                  "Arizona: a remainder under 3 hours counts a quarter day");
    SetRun(*cmd, [o] { return RunMethodsReport(*o); });
}

} // namespace hs::cli
