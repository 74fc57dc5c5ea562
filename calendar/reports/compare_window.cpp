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

TComparePlans::TComparePlans(AppContext& ctx, HourlyReportServices& services, const CalendarState& proposal,
                             std::string proposalName, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), proposal_(proposal),
      proposalName_(std::move(proposalName)), printer_(QPrinter::HighResolution)
{
    setWindowTitle(ToQt("Two Plans Side by Side: " + ctx_.state.ClientName + " and " + proposalName_));
    auto* outer = new QVBoxLayout(this);
    AddSummaryHeading(outer, this, QStringLiteral("Two Plans Side by Side"));
    TitleLabel = NamedLabel(this, "TitleLabel");
    TitleLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(TitleLabel);
    YearLabel = NamedLabel(this, "YearLabel");
    YearLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(YearLabel);

    const PeriodRow periodRow = AddPeriodRow(this, outer, [this] { Compute(); });
    periods_ = periodRow.Periods;
    FirstYearBtn = periods_.FirstYearBtn;
    SecondYearBtn = periods_.SecondYearBtn;
    BothYearsBtn = periods_.BothYearsBtn;
    AzShortBlocks = periodRow.AzShortBlocks;
    CountActual = periodRow.CountActual;

    const MethodTables tables = AddMethodTables(this, outer);
    MethodsTable = tables.Methods;
    ThresholdsTable = tables.Thresholds;
    ThresholdsNote = tables.ThresholdsNote;
    DaysLabel = NamedLabel(this, "DaysLabel");
    outer->addWidget(DaysLabel);
    DaysTable = ReportTable(this, "DaysTable");
    DaysTable->setMinimumHeight(140);
    outer->addWidget(DaysTable, 1);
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
    periods_.ChooseBothYearsIfNone();
    Compute();
    QDialog::showEvent(event);
}

ComparePageInput TComparePlans::PageInput() const
{
    ComparePageInput in = ComparePageInputOf(ctx_.state, comparison_, Period(), ctx_.state.ClientName,
                                             proposalName_, GeneratedLine(services_.Now()));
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
    const ComparePageInput in = PageInput();
    TitleLabel->setText(ToQt(in.Title));
    YearLabel->setText(ToQt(in.YearLine));
    FillReportTable(MethodsTable,
                    {QStringLiteral("Method"), QStringLiteral("Current plan"), QStringLiteral("Proposal"),
                     QStringLiteral("Proposal minus current")},
                    in.Methods);
    FitTableHeight(MethodsTable);
    FillReportTable(ThresholdsTable,
                    {QStringLiteral("Threshold"), QStringLiteral("Current plan"), QStringLiteral("Proposal")},
                    in.Thresholds);
    FitTableHeight(ThresholdsTable);
    const bool yearly = Period() != CareTimePeriod::BothYears;
    ThresholdsTable->setVisible(yearly);
    ThresholdsNote->setVisible(!yearly);
    DaysLabel->setText(ToQt("<b>Days marked differently</b> (" + std::to_string(in.Days.size()) + ")"));
    FillReportTable(DaysTable,
                    {QStringLiteral("Date"), QStringLiteral("Current plan"), QStringLiteral("Proposal")},
                    in.Days);
}

void TComparePlans::PreviewClick()
{
    const ComparePageInput in = PageInput();
    PreviewLayoutReport(*this, QStringLiteral("Previewing Two Plans Side by Side"),
                        [&in](int w, int h, const PageTextWidth& m) { return ComparePages(w, h, in, m); });
}

void TComparePlans::PrintClick()
{
    const ComparePageInput in = PageInput();
    const CareTimePeriod period = Period();
    const std::string client = ctx_.state.ClientName;
    PrintLayoutReport(
        ctx_, services_, printer_,
        {.JobTitle = "Two Plans " + client + " and " + proposalName_,
         .SavedWhat = "Two Plans Side by Side",
         .Pages = [&in](int w, int h, const PageTextWidth& m) { return ComparePages(w, h, in, m); },
         .ImageName = [&](int n, ImageFormat f) { return CompareImageName(client, period, n, f); }});
}

void TComparePlans::HelpClick()
{
    ctx_.ShowHelp("html/calecomp.htm");
}

void ShowCompareWith(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
{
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
    if (!CoverSameMonths(ctx.state, proposal)) {
        ctx.prompter.Show(PromptKind::Error, kNotSameMonthsMessage);
        return;
    }
    // Named by its whole file name: the client name stops at the first full stop, so "Smith.proposal.cdb"
    // would read as "Smith", the same as the current plan.
    TComparePlans compare(ctx, services, proposal, ClientNameOfPath(*file), parent);
    compare.exec();
}

} // namespace hs
