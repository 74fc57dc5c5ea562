/*
 * Builds and runs the "Parenting Time by Method" dialog. The constructor lays out the heading, the
 * period row, the methods and thresholds tables, the block list and the notes, and keeps each
 * widget's pointer in a public member. Every period or check-box choice calls Compute, which
 * recounts the calendar into methods_ and refills the widgets from PageInput. Preview and Print
 * build their pages from a fresh PageInput through MethodsPages, so they reflect the choices at
 * the moment of the click. ShowMethodsReport refuses when there is no calendar; otherwise it shows
 * a new dialog modally.
 */
#include "reports/methods_window.h"

#include "platform/text_codec.h"
#include "reports/hourly_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hs {

TMethodsReport::TMethodsReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), printer_(QPrinter::HighResolution)
{
    setWindowTitle(QStringLiteral("Parenting Time by Method"));
    auto* outer = new QVBoxLayout(this);
    AddSummaryHeading(outer, this, QStringLiteral("Parenting Time by Method"));
    YearLabel = NamedLabel(this, "YearLabel");
    YearLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(YearLabel);

    // Every choice in the row recounts, so the tables always follow the buttons and boxes.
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

    BlocksLabel = NamedLabel(this, "BlocksLabel");
    outer->addWidget(BlocksLabel);
    BlocksTable = ReportTable(this, "BlocksTable");
    // The blocks table is the one that stretches (factor 1), keeping at least 160 pixels; the
    // methods table is fitted to its rows in Compute instead.
    BlocksTable->setMinimumHeight(160);
    outer->addWidget(BlocksTable, 1);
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
    resize(980, 860);
}

void TMethodsReport::showEvent(QShowEvent* event)
{
    // The first year, where the thresholds are measured.
    periods_.ChooseIfNone(CareTimePeriod::FirstYear);
    // ChooseIfNone must come first because Compute reads Period(). A choice made at an earlier
    // showing is kept, and every showing recounts.
    Compute();
    QDialog::showEvent(event);
}

void TMethodsReport::Compute()
{
    CalendarState& s = ctx_.state;
    // When the box is checked, the actual record replaces the plan. methods_ must be set before
    // PageInput runs, because PageInput reads it.
    methods_ =
        ComputeParentingMethods(CountActual->isChecked() ? ActualStateOf(s) : s, AzShortBlocks->isChecked());
    const MethodsPageInput in = PageInput();
    YearLabel->setText(ToQt(in.YearLine));

    std::vector<std::vector<std::string>> rows;
    for (const MethodRow& r : in.Rows)
        rows.push_back({r.Name, r.Count, r.HowCounted});
    FillReportTable(MethodsTable,
                    {QStringLiteral("Method"), QStringLiteral("Count"), QStringLiteral("How it counts")},
                    rows);
    FitTableHeight(MethodsTable);

    // The year names match the both-years groups in order, first year then second.
    std::vector<std::vector<std::vector<std::string>>> groups;
    for (const ThresholdGroup& group : in.Thresholds)
        groups.push_back(ThresholdRows(group.List));
    FillThresholdsTable({MethodsTable, ThresholdsTable, ThresholdsNote},
                        {QStringLiteral("Threshold"), QStringLiteral("Met"), QStringLiteral("Distance"),
                         QStringLiteral("In words")},
                        {"First year", "Second year"}, groups);

    // The label uses rich text for its bold part, and its count is the period's block count.
    BlocksLabel->setText(ToQt("<b>Blocks of time with " + in.NonCustodialName + "</b> (" +
                              std::to_string(in.Blocks.size()) + ", those marked * used an assumed time)"));
    rows.clear();
    // Numbers the rows and marks them with * the same way as the printed block list.
    for (std::size_t i = 0; i < in.Blocks.size(); ++i) {
        const BlockRow& b = in.Blocks[i];
        rows.push_back({std::to_string(i + 1) + (b.Assumed ? "*" : ""), b.From, b.To, b.Length, b.Arizona,
                        b.Tennessee, b.Virginia});
    }
    FillReportTable(BlocksTable,
                    {QStringLiteral("No."), QStringLiteral("From"), QStringLiteral("To"),
                     QStringLiteral("Length"), QStringLiteral("Arizona"), QStringLiteral("Tennessee"),
                     QStringLiteral("Virginia")},
                    rows);
    AssumedNote->setText(ToQt(in.AssumedNote));
}

MethodsPageInput TMethodsReport::PageInput() const
{
    // The Generated line takes services_.Now() at each call, so a preview and a later print can
    // carry different times.
    MethodsPageInput in = MethodsPageInputOf(ctx_.state, methods_, Period(), GeneratedLine(services_.Now()));
    // Appending the note to the year line makes it reach both the window's label and the printed
    // opening.
    if (CountActual->isChecked())
        in.YearLine += kActualCountedNote;
    return in;
}

void TMethodsReport::PreviewClick()
{
    const MethodsPageInput in = PageInput();
    // The lambda holds `in` by reference, and `in` lives only until this method returns.
    PreviewLayoutReport(*this, QStringLiteral("Previewing Parenting Time by Method"),
                        [&in](int w, int h, const PageTextWidth& m) { return MethodsPages(w, h, in, m); });
}

void TMethodsReport::PrintClick()
{
    const MethodsPageInput in = PageInput();
    const CareTimePeriod period = Period();
    const std::string client = ctx_.state.ClientName;
    // The page and image-name lambdas hold `in`, `client` and `period` by reference, and these
    // live only until PrintClick returns.
    PrintLayoutReport(
        ctx_, services_, printer_,
        {.JobTitle = "Parenting Time by Method " + client,
         .PdfName = ReportPdfName(client, "Parenting Time by Method", PeriodName(period)),
         .SavedWhat = "Parenting Time by Method",
         .Pages = [&in](int w, int h, const PageTextWidth& m) { return MethodsPages(w, h, in, m); },
         .ImageName = [&](int n, ImageFormat f) { return MethodsImageName(client, period, n, f); }});
}

void TMethodsReport::HelpClick()
{
    ctx_.ShowHelp("html/calemthd.htm");
}

void ShowMethodsReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
{
    // Without a calendar, only the error shows and no window is made.
    if (!ctx.state.HasCalendar()) {
        ctx.prompter.Show(PromptKind::Error, kNoCalendarForMethodsMessage);
        return;
    }
    // The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed on
    // return, so each call starts from a new window.
    TMethodsReport report(ctx, services, parent);
    report.exec();
}

} // namespace hs
