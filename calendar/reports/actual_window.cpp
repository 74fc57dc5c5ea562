/*
 * Runs the "Planned and Actual" dialog. Compute recounts ActualFigures for the chosen period from
 * the shared calendar state. It fills the labels and tables from the same ActualPageInput that the
 * printed pages use, so the window and the pages agree. The period buttons call Compute whenever
 * the choice changes, and showEvent picks both years when nothing is chosen before the first
 * count. Preview and print rebuild the page input at click time with a fresh generated time and
 * pass ActualPages to the shared layout-report helpers. CSV export writes the differences from the
 * last Compute, and ShowActualReport refuses to open without a calendar and runs the dialog
 * modally.
 */
#include "reports/actual_window.h"

#include "platform/text_codec.h"
#include "reports/hourly_page.h"
#include "reports/report_images.h"
#include "reports/report_printing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hs {

namespace {

// Headings in the six-cell order of ActualRows; Compute reorders them to match WindowRows.
const QStringList kRecordHeadings = {QStringLiteral("Date"),      QStringLiteral("What"),
                                     QStringLiteral("Caused by"), QStringLiteral("Times"),
                                     QStringLiteral("Note"),      QStringLiteral("Recorded")};

// The window's columns keep the note last, where it has the spare width.
std::vector<std::vector<std::string>> WindowRows(const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::vector<std::string>> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.push_back({r[0], r[1], r[2], r[3], r[5], r[4]});
    return out;
}

} // namespace

// Widgets are added to the vertical layout top to bottom; the buttons' row is added last, which
// the CSV button's placement below depends on.
TActualReport::TActualReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
    : QDialog(parent), ctx_(ctx), services_(services), printer_(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("ActualReport"));
    setWindowTitle(QStringLiteral("Planned and Actual"));
    auto* outer = new QVBoxLayout(this);
    AddSummaryHeading(outer, this, QStringLiteral("Planned and Actual"));
    YearLabel = NamedLabel(this, "YearLabel");
    YearLabel->setAlignment(Qt::AlignCenter);
    outer->addWidget(YearLabel);

    // Any change of period recounts and refills the whole window through Compute.
    const PeriodRow periodRow = AddPeriodRow(this, outer, [this] { Compute(); });
    periods_ = periodRow.Periods;
    FirstYearBtn = periods_.FirstYearBtn;
    SecondYearBtn = periods_.SecondYearBtn;
    BothYearsBtn = periods_.BothYearsBtn;
    // This report counts both: the plan and what happened.
    periodRow.AzShortBlocks->hide();
    periodRow.CountActual->hide();

    SummaryTable = ReportTable(this, "SummaryTable");
    outer->addWidget(SummaryTable);
    ExercisedLabel = NamedLabel(this, "ExercisedLabel");
    ExercisedLabel->setWordWrap(true);
    outer->addWidget(ExercisedLabel);
    DifferencesLabel = NamedLabel(this, "DifferencesLabel");
    outer->addWidget(DifferencesLabel);
    DifferencesTable = ReportTable(this, "DifferencesTable");
    DifferencesTable->setMinimumHeight(180);
    // The stretch factors 2 and 1 give the differences table twice the spare height that the
    // not-fitting table gets.
    outer->addWidget(DifferencesTable, 2);
    NotFittingLabel = NamedLabel(this, "NotFittingLabel");
    NotFittingLabel->setWordWrap(true);
    outer->addWidget(NotFittingLabel);
    NotFittingTable = ReportTable(this, "NotFittingTable");
    outer->addWidget(NotFittingTable, 1);
    auto* kinds = new QLabel(ToQt(kActualKindsNote), this);
    kinds->setWordWrap(true);
    outer->addWidget(kinds);

    const ReportButtons buttons = AddReportButtons(
        this, outer, [this] { PreviewClick(); }, [this] { PrintClick(); }, [this] { HelpClick(); });
    PreviewBtn = buttons.Preview;
    PrintBtn = buttons.Print;
    HelpBtn = buttons.Help;
    CloseBtn = buttons.Close;
    // The CSV button is not one of the shared report buttons. It is created here and inserted at
    // index 2 of the last layout item; if that item is not a horizontal layout, the button goes
    // into no layout.
    ExportCsvBtn = new QPushButton(QStringLiteral("&Export CSV..."), this);
    ExportCsvBtn->setObjectName(QStringLiteral("ExportCsvBtn"));
    ExportCsvBtn->setToolTip(QStringLiteral("Save the period's differences from the plan as a CSV file"));
    connect(ExportCsvBtn, &QPushButton::clicked, this, [this] { ExportCsvClick(); });
    // Beside Print..., in the buttons' row.
    if (auto* row = qobject_cast<QHBoxLayout*>(outer->itemAt(outer->count() - 1)->layout()))
        row->insertWidget(2, ExportCsvBtn);
    resize(1000, 820);
}

void TActualReport::showEvent(QShowEvent* event)
{
    // Both years are chosen only when no period button is checked, so a choice made before showing
    // is kept.
    periods_.ChooseIfNone(CareTimePeriod::BothYears);
    Compute();
    QDialog::showEvent(event);
}

// The generated line is stamped with services_.Now() on each call, so preview and print carry the
// time of the click.
ActualPageInput TActualReport::PageInput() const
{
    return ActualPageInputOf(ctx_.state, figures_, GeneratedLine(services_.Now()));
}

void TActualReport::Compute()
{
    // figures_ is kept so that Figures() and the CSV export use this count.
    figures_ = ComputeActualFigures(ctx_.state, Period());
    const ActualPageInput in = PageInput();
    YearLabel->setText(ToQt(in.YearLine));
    FillReportTable(SummaryTable, {QString(), QStringLiteral("Overnights"), QStringLiteral("Day visits")},
                    in.Summary);
    FitTableHeight(SummaryTable);
    ExercisedLabel->setText(ToQt(in.Exercised));
    DifferencesLabel->setText(
        ToQt("<b>Differences from the plan</b> (" + std::to_string(in.Differences.size()) + ")"));
    // The same headings serve both record tables, in the order WindowRows gives the cells.
    const QStringList headings = {kRecordHeadings[0], kRecordHeadings[1], kRecordHeadings[2],
                                  kRecordHeadings[3], kRecordHeadings[5], kRecordHeadings[4]};
    FillReportTable(DifferencesTable, headings, WindowRows(in.Differences));
    const bool notFitting = !in.NotFitting.empty();
    // The not-fitting label and table are hidden when empty, though both are still filled so they
    // are current when shown.
    NotFittingLabel->setVisible(notFitting);
    NotFittingTable->setVisible(notFitting);
    NotFittingLabel->setText(ToQt("<b>Records that no longer fit the plan</b> (" +
                                  std::to_string(in.NotFitting.size()) +
                                  "): " + std::string(kNotFittingNote)));
    FillReportTable(NotFittingTable, headings, WindowRows(in.NotFitting));
    // With no differences there is nothing to export.
    ExportCsvBtn->setEnabled(!in.Differences.empty());
}

void TActualReport::PreviewClick()
{
    // The page lambda captures the local input by reference, so it is valid only while
    // PreviewLayoutReport runs.
    const ActualPageInput in = PageInput();
    PreviewLayoutReport(*this, QStringLiteral("Previewing Planned and Actual"),
                        [&in](int w, int h, const PageTextWidth& m) { return ActualPages(w, h, in, m); });
}

void TActualReport::PrintClick()
{
    const ActualPageInput in = PageInput();
    const CareTimePeriod period = Period();
    // The client and period are locals captured by reference in the image-name lambda, which must
    // not outlive this call.
    const std::string client = ctx_.state.ClientName;
    PrintLayoutReport(
        ctx_, services_, printer_,
        {.JobTitle = "Planned and Actual " + client,
         .PdfName = ReportPdfName(client, "Planned and Actual", PeriodName(period)),
         .SavedWhat = "Planned and Actual",
         .Pages = [&in](int w, int h, const PageTextWidth& m) { return ActualPages(w, h, in, m); },
         .ImageName = [&](int n, ImageFormat f) { return ActualImageName(client, period, n, f); }});
}

void TActualReport::ExportCsvClick()
{
    // Writes the differences from the last Compute; nothing is recounted here.
    SaveActualDifferencesCsv(ctx_, services_.files, figures_.Differences);
}

void TActualReport::HelpClick()
{
    ctx_.ShowHelp("html/caleactl.htm");
}

void ShowActualReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent)
{
    // Without a calendar only an error prompt is shown and no dialog is created.
    if (!ctx.state.HasCalendar()) {
        ctx.prompter.Show(PromptKind::Error, kNoCalendarForActualMessage);
        return;
    }
    // The dialog lives on the stack; exec blocks until it closes and it is destroyed on return.
    TActualReport report(ctx, services, parent);
    report.exec();
}

} // namespace hs
