/*
 * Registers `report methods` and `report compare`, which count parenting time by method for one
 * client file, or for two files side by side, and write the pages through WriteLayoutReport. With
 * --actual, ReadCounted counts the actual record instead of the plan, and kActualCountedNote is
 * appended to the page input's year line. Compare refuses two calendars that do not cover the same
 * months before it computes anything.
 */
#include "cli_common.h"
#include "draw_common.h"
#include "draw_layouts.h"

#include "core/client_file.h"
#include "core/file_commands.h"
#include "core/lifecycle.h"
#include "reports/hourly_page.h"
#include "reports/compare_page.h"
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
    // Set by --az-short-blocks and passed to the computation, where a remainder under 3 hours
    // counts as a quarter day.
    bool azShortBlocks = false;
    bool actual = false;
};

int RunMethodsReport(const MethodsReportOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    if (!ReadCounted(state, o.file, o.actual, prompter))
        return 1;
    const CareTimePeriod period = CarePeriodOf(o.period);
    const ParentingMethods methods = ComputeParentingMethods(state, o.azShortBlocks);
    const auto qt = StartQt();
    MethodsPageInput in =
        MethodsPageInputOf(state, methods, period, GeneratedLine(QDateTime::currentDateTime()));
    // The note shows on the pages that the counts are actual time, not the plan.
    if (o.actual)
        in.YearLine += kActualCountedNote;
    return WriteLayoutReport(
        o.out, o.format, "Parenting Time by Method",
        [&in](int w, int h, const PageTextWidth& m) { return MethodsPages(w, h, in, m); },
        [&](int n, ImageFormat f) { return MethodsImageName(state.ClientName, period, n, f); }, prompter);
}

struct CompareReportOptions
{
    std::string a;
    std::string b;
    std::string out;
    std::string format = "pdf";
    std::string period = "both";
    bool azShortBlocks = false;
    bool actual = false;
};

int RunCompareReport(const CompareReportOptions& o)
{
    StderrPrompter prompter;
    CalendarState a;
    CalendarState b;
    // b is read only after a reads, and either failure ends the run with status 1.
    if (!ReadCounted(a, o.a, o.actual, prompter) || !ReadCounted(b, o.b, o.actual, prompter))
        return 1;
    // The check happens before any figures are computed.
    if (!CoverSameMonths(a, b)) {
        prompter.Show(PromptKind::Error, kNotSameMonthsMessage);
        return 1;
    }
    const CareTimePeriod period = CarePeriodOf(o.period);
    const PlanComparison comparison = ComparePlans(a, b, o.azShortBlocks);
    const auto qt = StartQt();
    // The title names the two files as given (a client name stops at the first full stop).
    ComparePageInput in =
        ComparePageInputOf(a, b, comparison, period, ClientNameOfPath(o.a), ClientNameOfPath(o.b),
                           GeneratedLine(QDateTime::currentDateTime()));
    if (o.actual)
        in.YearLine += kActualCountedNote;
    // Page files are named after the first calendar's client name only.
    return WriteLayoutReport(
        o.out, o.format, "Two Plans Side by Side",
        [&in](int w, int h, const PageTextWidth& m) { return ComparePages(w, h, in, m); },
        [&](int n, ImageFormat f) { return CompareImageName(a.ClientName, period, n, f); }, prompter);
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
    cmd->add_flag("--actual", o->actual,
                  "Count the actual time (the record beside the plan) instead of the plan");
    SetRun(*cmd, [o] { return RunMethodsReport(*o); });

    auto c = std::make_shared<CompareReportOptions>();
    CLI::App* compare = report.add_subcommand(
        "compare", "Two plans side by side for a period: one PDF file, or the images in a folder");
    compare->add_option("a", c->a, "The current plan's client file")->required()->type_name("A.cdb");
    compare->add_option("b", c->b, "The proposal's client file (read only)")->required()->type_name("B.cdb");
    // Compare takes two positional files, so it uses the output options instead of the page
    // options with their single file.
    AddOutputOptions(*compare, c->out, c->format);
    compare->add_option("--period", c->period, "first, second or both (default)")
        ->transform(Choice({"first", "second", "both"}));
    compare->add_flag("--az-short-blocks", c->azShortBlocks,
                      "Arizona: a remainder under 3 hours counts a quarter day");
    compare->add_flag("--actual", c->actual,
                      "Count each calendar's actual time (its record beside the plan) instead of its plan");
    SetRun(*compare, [c] { return RunCompareReport(*c); });
}

} // namespace hs::cli
