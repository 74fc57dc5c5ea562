/*
 * Runs the "Two Plans Side by Side" dialog. ShowCompareWith reads a proposal from another client
 * file and, if it covers the same months, opens TComparePlans modally over it. Compute is the only
 * place that counts the two plans, and it stores the result in comparison_. PageInput turns
 * comparison_ and the chosen period into a ComparePageInput, which fills the window's labels and
 * tables and also feeds the preview and the print. showEvent makes the first Compute call and the
 * period row makes later ones, so comparison_ is filled before any preview or print reads it.
 */
#include "reports/compare_window.h"

#include "core/actual_file.h"
#include "core/client_file.h"
#include "core/file_commands.h"
#include "platform/text_codec.h"
#include "reports/hourly_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hs {

// `proposal_` is only a reference, so the proposal must outlive the dialog; ShowCompareWith keeps
// both on its own stack until exec returns.
TComparePlans::TComparePlans(AppContext& ctx, HourlyReportServices& services, const CalendarState& proposal,
                             std::string currentName, std::string proposalName, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), proposal_(proposal), currentName_(std::move(currentName)),
      proposalName_(std::move(proposalName)), printer_(QPrinter::HighResolution)
{
    setWindowTitle(ToQt("Two Plans Side by Side: " + currentName_ + " and " + proposalName_));
    auto* outer = new QVBoxLayout(this);
    AddSummaryHeading(outer, this, QStringLiteral("Two Plans Side by Side"));
    TitleLabel = NamedLabel(this, "TitleLabel");
    TitleLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(TitleLabel);
    YearLabel = NamedLabel(this, "YearLabel");
    YearLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(YearLabel);
    WhoseLabel = NamedLabel(this, "WhoseLabel");
    WhoseLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(WhoseLabel);

    // The row calls back into Compute, which recounts both plans and refills every label and
    // table.
    const PeriodRow periodRow = AddPeriodRow(this, outer, [this] { Compute(); });
    // periods_ keeps a copy of the row's buttons, and Period() reads the chosen period from it.
    periods_ = periodRow.Periods;
    FirstYearBtn = periods_.FirstYearBtn;
    SecondYearBtn = periods_.SecondYearBtn;
    BothYearsBtn = periods_.BothYearsBtn;
    AzShortBlocks = periodRow.AzShortBlocks;
    CountActual = periodRow.CountActual;

    AssumptionsLabel = NamedLabel(this, "AssumptionsLabel");
    AssumptionsLabel->setWordWrap(true);
    AssumptionsLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    outer->addWidget(AssumptionsLabel);
    const MethodTables tables = AddMethodTables(this, outer);
    MethodsTable = tables.Methods;
    ThresholdsTable = tables.Thresholds;
    ThresholdsNote = tables.ThresholdsNote;
    DaysLabel = NamedLabel(this, "DaysLabel");
    outer->addWidget(DaysLabel);
    // DaysTable is added with stretch 1, so any extra height goes to the list of differing days.
    DaysTable = ReportTable(this, "DaysTable");
    DaysTable->setMinimumHeight(140);
    outer->addWidget(DaysTable, 1);
    AssumedNote = NamedLabel(this, "AssumedNote");
    AssumedNote->setWordWrap(true);
    outer->addWidget(AssumedNote);
    auto* advice = new QLabel(ToQt(kNotAdviceNote), this);
    advice->setWordWrap(true);
    outer->addWidget(advice);

    const ReportButtons buttons = AddReportButtons(
        this, outer, [this] { PreviewClick(); }, [this] { PrintClick(); }, [this] { HelpClick(); });
    PreviewBtn = buttons.Preview;
    PrintBtn = buttons.Print;
    HelpBtn = buttons.Help;
    CloseBtn = buttons.Close;
    resize(1000, 860);
}

void TComparePlans::showEvent(QShowEvent* event)
{
    // Both years becomes the choice only when no period button is chosen yet, so an existing
    // choice is kept. Compute runs before the base show, so the first frame already has figures.
    periods_.ChooseIfNone(CareTimePeriod::BothYears);
    Compute();
    QDialog::showEvent(event);
}

ComparePageInput TComparePlans::PageInput() const
{
    // This reads comparison_ as Compute last set it; called before any Compute, it would build
    // pages from a default PlanComparison.
    ComparePageInput in = ComparePageInputOf(ctx_.state, proposal_, comparison_, Period(), currentName_,
                                             proposalName_, GeneratedLine(services_.Now()));
    // The note goes on the year line, so the window, the preview and the print all say that actual
    // time was counted.
    if (CountActual->isChecked())
        in.YearLine += kActualCountedNote;
    return in;
}

void TComparePlans::Compute()
{
    // Each plan as it happened, by its own record (a proposal usually has none, so it stays its plan).
    if (CountActual->isChecked())
        comparison_ =
            ComparePlans(ActualStateOf(ctx_.state), ActualStateOf(proposal_), AzShortBlocks->isChecked());
    else
        comparison_ = ComparePlans(ctx_.state, proposal_, AzShortBlocks->isChecked());
    // This must come after comparison_ is assigned, because PageInput reads it.
    const ComparePageInput in = PageInput();
    TitleLabel->setText(ToQt(in.Title));
    YearLabel->setText(ToQt(in.YearLine));
    WhoseLabel->setText(ToQt(in.Whose));
    AssumptionsLabel->setText(ToQt(in.AssumptionsDiffer));
    // When both plans share their assumed times the label is hidden rather than left showing an
    // empty line.
    AssumptionsLabel->setVisible(!in.AssumptionsDiffer.empty());
    FillReportTable(MethodsTable,
                    {QStringLiteral("Method"), QStringLiteral("Current plan"), QStringLiteral("Proposal"),
                     QStringLiteral("Proposal minus current")},
                    in.Methods);
    FitTableHeight(MethodsTable);
    // Only the rows of each group are passed on: one group for a single year, two for both years.
    // The table is labelled with the two year names given below.
    std::vector<std::vector<std::vector<std::string>>> groups;
    for (const RowGroup& group : in.Thresholds)
        groups.push_back(group.Rows);
    FillThresholdsTable({MethodsTable, ThresholdsTable, ThresholdsNote},
                        {QStringLiteral("Threshold"), QStringLiteral("Current plan"), QStringLiteral("Proposal")},
                        {"First year", "Second year"}, groups);
    // For example, three differing days read "Days marked differently (3)".
    DaysLabel->setText(ToQt("<b>Days marked differently</b> (" + std::to_string(in.Days.size()) + ")"));
    FillReportTable(DaysTable,
                    {QStringLiteral("Date"), QStringLiteral("Current plan"), QStringLiteral("Proposal")},
                    in.Days);
    AssumedNote->setText(ToQt(in.AssumedNote));
}

void TComparePlans::PreviewClick()
{
    const ComparePageInput in = PageInput();
    // `in` is captured by reference, so the lambda is valid only while PreviewLayoutReport runs.
    PreviewLayoutReport(*this, QStringLiteral("Previewing Two Plans Side by Side"),
                        [&in](int w, int h, const PageTextWidth& m) { return ComparePages(w, h, in, m); });
}

void TComparePlans::PrintClick()
{
    const ComparePageInput in = PageInput();
    const CareTimePeriod period = Period();
    const std::string client = ctx_.state.ClientName;
    // The page and image lambdas capture in, client and period by reference, which holds only
    // while PrintLayoutReport runs. The image names carry the period, such as "Yr1".
    PrintLayoutReport(
        ctx_, services_, printer_,
        {.JobTitle = "Two Plans " + currentName_ + " and " + proposalName_,
         .PdfName = ReportPdfName(client, "Two Plans Side by Side with " + proposalName_, PeriodName(period)),
         .SavedWhat = "Two Plans Side by Side",
         .Pages = [&in](int w, int h, const PageTextWidth& m) { return ComparePages(w, h, in, m); },
         .ImageName = [&](int n, ImageFormat f) { return CompareImageName(client, period, n, f); }});
}

void TComparePlans::HelpClick()
{
    ctx_.ShowHelp("html/calecomp.htm");
}

void ShowCompareWith(AppContext& ctx, HourlyReportServices& services, QWidget* parent,
                     const std::filesystem::path& currentFile)
{
    // This check comes before anything is asked, so with no calendar no file dialog opens.
    if (!ctx.state.HasCalendar()) {
        ctx.prompter.Show(PromptKind::Error, kNoCalendarForCompareMessage);
        return;
    }
    FileChoice choice;
    choice.Title = "Compare With...";
    choice.Folder = ctx.ClientFolder;
    choice.Filter = "Client Data Base Files (*.cdb)|*.cdb";
    choice.DefaultExtension = "cdb";
    const std::optional<std::filesystem::path> file = services.files.ChooseOpenFile(choice);
    if (!file)
        return;
    // The proposal lives only as long as the comparison: read, never written, locked or made current.
    CalendarState proposal;
    if (!ReadClientFile(proposal, *file, ctx.prompter))
        return;
    // Its record of actual time, for counting the actual time; one that does not read is told, and the
    // proposal then counts as planned.
    ReadActualSide(proposal, *file, ctx.prompter);
    // The months are compared only after both the plan and its actual record are read; a mismatch
    // shows an error and the comparison is not opened.
    if (!CoverSameMonths(ctx.state, proposal)) {
        ctx.prompter.Show(PromptKind::Error, kNotSameMonthsMessage);
        return;
    }
    // Both plans are named by their whole file names: the client name stops at the first full stop, so
    // "Smith.2025.cdb" and "Smith.proposal.cdb" would both read as "Smith".
    const std::string currentName = currentFile.empty() ? ctx.state.ClientName : ClientNameOfPath(currentFile);
    // compare lives on this stack alongside proposal, so the reference it holds stays valid for
    // the whole modal run.
    TComparePlans compare(ctx, services, proposal, currentName, ClientNameOfPath(*file), parent);
    compare.exec();
}

} // namespace hs
