/*
 * Shared building blocks for the layout report windows: read-only tables, the period row with its
 * two option boxes, the methods and thresholds tables, the button row, a page preview dialog, and
 * printing or saving pages. Windows build their widgets with the Add functions, which parent
 * everything to the window and connect each control to the callbacks passed in. Tables are filled
 * later through FillReportTable and FillThresholdsTable. PrintLayoutReport sends the same pages
 * either to a printer or PDF through the print dialog, or to image files.
 */
#include "reports/layout_report_window.h"

#include "core/lifecycle.h"
#include "platform/text_codec.h"
#include "reports/parenting_methods.h"
#include "reports/report_printing.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace hs {

// Cells cannot be edited, rows are the font height plus 6 pixels tall, row numbers are hidden and
// the last column takes the remaining width.
QTableWidget* ReportTable(QWidget* parent, const char* name)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A table to read: Tab goes on to the next control, the arrows move through the cells.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(true);
    return table;
}

void FillReportTable(QTableWidget* table, const QStringList& headings,
                     const std::vector<std::vector<std::string>>& rows)
{
    // clear() drops both the old items and the old headings before the new column count is set.
    table->clear();
    table->setColumnCount(static_cast<int>(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::vector<std::string>& row = rows[static_cast<std::size_t>(r)];
        // Cells beyond the headings are dropped and short rows leave empty cells: with 3 headings,
        // a row of 4 strings shows only the first 3.
        for (int c = 0; c < static_cast<int>(row.size()) && c < headings.size(); ++c) {
            auto* item = new QTableWidgetItem(ToQt(row[static_cast<std::size_t>(c)]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(r, c, item);
        }
    }
    // The last column stretches over the rest of the width.
    for (int c = 0; c + 1 < table->columnCount(); ++c)
        table->resizeColumnToContents(c);
}

// The fixed height is the header plus the frame twice plus every row's height, so all rows fit
// without an inner vertical scroll bar.
void FitTableHeight(QTableWidget* table)
{
    table->resizeRowsToContents();
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r)
        height += table->rowHeight(r);
    table->setFixedHeight(height);
}

// Both Years is also returned when no button is checked.
CareTimePeriod PeriodButtons::Period() const
{
    if (FirstYearBtn->isChecked())
        return CareTimePeriod::FirstYear;
    if (SecondYearBtn->isChecked())
        return CareTimePeriod::SecondYear;
    return CareTimePeriod::BothYears;
}

// Acts only when nothing is checked, so a period the user already picked is kept.
void PeriodButtons::ChooseIfNone(CareTimePeriod period) const
{
    if (FirstYearBtn->isChecked() || SecondYearBtn->isChecked() || BothYearsBtn->isChecked())
        return;
    (period == CareTimePeriod::FirstYear    ? FirstYearBtn
     : period == CareTimePeriod::SecondYear ? SecondYearBtn
                                            : BothYearsBtn)
        ->setChecked(true);
}

PeriodRow AddPeriodRow(QWidget* window, QBoxLayout* outer, const std::function<void()>& changed)
{
    PeriodRow row;
    auto* choices = new QHBoxLayout;
    row.Periods = {new QRadioButton(QStringLiteral("First Year"), window),
                   new QRadioButton(QStringLiteral("Second Year"), window),
                   new QRadioButton(QStringLiteral("Both Years"), window)};
    for (QRadioButton* b : {row.Periods.FirstYearBtn, row.Periods.SecondYearBtn, row.Periods.BothYearsBtn}) {
        choices->addWidget(b);
        // The radios report through clicked, which fires only on user clicks, so setChecked from
        // ChooseIfNone does not call changed. The check boxes use toggled, which also fires on
        // setChecked.
        QObject::connect(b, &QRadioButton::clicked, window, changed);
    }
    choices->addStretch();
    row.AzShortBlocks = new QCheckBox(QStringLiteral("Arizona: short blocks count a quarter day"), window);
    row.AzShortBlocks->setObjectName(QStringLiteral("AzShortBlocks"));
    row.AzShortBlocks->setToolTip(QStringLiteral("A block whose remainder is under 3 hours counts 1/4 day "
                                                 "instead of nothing"));
    QObject::connect(row.AzShortBlocks, &QCheckBox::toggled, window, changed);
    choices->addWidget(row.AzShortBlocks);
    row.CountActual = new QCheckBox(QStringLiteral("Count &actual time"), window);
    row.CountActual->setObjectName(QStringLiteral("CountActual"));
    row.CountActual->setToolTip(
        QStringLiteral("Count what really happened (missed, extra and changed time as "
                       "recorded) instead of the plan"));
    QObject::connect(row.CountActual, &QCheckBox::toggled, window, changed);
    choices->addWidget(row.CountActual);
    outer->addLayout(choices);
    return row;
}

// Added in this order: methods table, heading, the note, then the thresholds table.
MethodTables AddMethodTables(QWidget* window, QBoxLayout* outer)
{
    MethodTables t;
    t.Methods = ReportTable(window, "MethodsTable");
    outer->addWidget(t.Methods);
    outer->addWidget(new QLabel(QStringLiteral("<b>Thresholds and distances</b>"), window));
    t.ThresholdsNote = NamedLabel(window, "ThresholdsNote");
    t.ThresholdsNote->setText(ToQt(kYearlyThresholdsNote));
    outer->addWidget(t.ThresholdsNote);
    t.Thresholds = ReportTable(window, "ThresholdsTable");
    outer->addWidget(t.Thresholds);
    return t;
}

void FillThresholdsTable(const MethodTables& tables, const QStringList& headings,
                         const std::vector<std::string>& years,
                         const std::vector<std::vector<std::vector<std::string>>>& groups)
{
    // With more than one group (one per year), every row gets its year as a new first cell under a
    // "Year" column and the note is shown. Given years {A, B}, row {x, y} of the second group
    // becomes {B, x, y}, and a group without a year label gets an empty cell.
    const bool both = groups.size() > 1;
    std::vector<std::vector<std::string>> rows;
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (std::vector<std::string> row : groups[g]) {
            if (both)
                row.insert(row.begin(), g < years.size() ? years[g] : std::string());
            rows.push_back(std::move(row));
        }
    QStringList columns = headings;
    if (both)
        columns.prepend(QStringLiteral("Year"));
    FillReportTable(tables.Thresholds, columns, rows);
    FitTableHeight(tables.Thresholds);
    tables.ThresholdsNote->setVisible(both);
}

ReportButtons AddReportButtons(QDialog* window, QBoxLayout* outer, const std::function<void()>& preview,
                               const std::function<void()>& print, const std::function<void()>& help)
{
    ReportButtons b{.Preview = new QPushButton(QStringLiteral("&Preview"), window),
                    .Print = new QPushButton(QStringLiteral("P&rint..."), window),
                    .Help = new QPushButton(QStringLiteral("&Help"), window),
                    .Close = new QPushButton(QStringLiteral("&Close"), window)};
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {b.Preview, b.Print, b.Help, b.Close})
        row->addWidget(button);
    outer->addLayout(row);
    QObject::connect(b.Preview, &QPushButton::clicked, window, preview);
    QObject::connect(b.Print, &QPushButton::clicked, window, print);
    QObject::connect(b.Help, &QPushButton::clicked, window, help);
    // Close accepts the dialog, while the other three buttons only call their callbacks.
    QObject::connect(b.Close, &QPushButton::clicked, window, &QDialog::accept);
    return b;
}

TPreviewPages::TPreviewPages(const QString& caption, const std::vector<QImage>& pages, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    int width = 0;
    int height = 0;
    for (const QImage& page : pages) {
        auto* label = new QLabel(content);
        label->setPixmap(QPixmap::fromImage(page));
        // A thin frame shows where one page ends and the next begins.
        label->setFrameShape(QFrame::Box);
        column->addWidget(label);
        Pages.push_back(label);
        width = std::max(width, page.width());
        height = std::max(height, page.height());
    }
    ContinueBtn = new QPushButton(QStringLiteral("OK"), content);
    ContinueBtn->setObjectName(QStringLiteral("ContinueBtn"));
    column->addSpacing(12);
    column->addWidget(ContinueBtn, 0, Qt::AlignHCenter);
    column->addSpacing(25);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    connect(ContinueBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The window is 60 pixels wider than the widest page and 100 taller than the tallest, capped
    // at 900: pages of 800 by 1100 give 860 by 900.
    resize(width + 60, std::min(height + 100, 900));
}

void PreviewLayoutReport(QWidget& window, const QString& caption, const PageLayouts& pages)
{
    // A text page needs no more than a readable width, whatever the screen.
    TPreviewPages preview(caption, LayoutPictures(pages, std::min(PreviewWidth(window), 1000)), &window);
    preview.exec();
}

void PrintLayoutReport(AppContext& ctx, HourlyReportServices& services, QPrinter& printer,
                       const LayoutPrintJob& job)
{
    // Portrait is set before the dialog so the page count given as MaxPage is computed for
    // portrait pages.
    printer.setPageOrientation(QPageLayout::Portrait);
    PrintRequest request;
    request.JobTitle = job.JobTitle;
    request.PdfName = job.PdfName;
    request.MinPage = 1;
    request.MaxPage = LayoutPageCount(printer, job.Pages);
    const PrintTarget target = services.print.ChoosePrintTarget(printer, request);
    if (target == PrintTarget::Cancelled)
        return;
    // The dialog starts from the run's choices, which may be landscape: these pages are portrait.
    printer.setPageOrientation(QPageLayout::Portrait);
    if (target == PrintTarget::ImageFiles) {
        // The earlier format choice is cleared so a previous run's format is not reused silently.
        ClearFormatChoice(ctx.state);
        if (!ChooseImageDestination(ctx, services.files, services.formats))
            return;
        const std::optional<ImageFormat> format = ChosenFormat(ctx.state);
        if (!format)
            return; // the format box was closed without a choice: nothing is written
        const PieImages saved = SaveLayoutImages(job.Pages, ctx.ClientFolder, *format, job.ImageName);
        if (saved.Failed) {
            ctx.prompter.Show(PromptKind::Error, ImageWriteError(PathText(*saved.Failed)));
            return;
        }
        std::string message =
            job.SavedWhat + " has been saved to file" + (saved.Written.size() == 1 ? "" : "s");
        for (const std::filesystem::path& file : saved.Written)
            message += "\n\r" + PathText(file);
        ctx.prompter.Show(PromptKind::Information, message);
        return;
    }
    printer.setDocName(ToQt(job.JobTitle));
    // A printer or PDF file that does not start, or fails while printing, is said so, as in the other
    // reports.
    PrintJob print(printer, ctx.prompter);
    QPainter painter;
    if (!print.Begin(painter))
        return;
    // Only the page range chosen in the dialog is painted.
    PaintLayoutDocument(painter, print.Device(), job.Pages, printer.fromPage(), printer.toPage());
    print.End(painter);
}

} // namespace hs
