#pragma once

#include "core/app_context.h"
#include "reports/hourly_report_window.h"
#include "reports/report_images.h"
#include "reports/table_page_painter.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace hs {

// What the windows of the text reports (counting methods, two plans) share: their tables, the period
// buttons, the preview of the pages, and printing them to the printer, a PDF file or images.

// A read-only table for a window (named for tests).
QTableWidget* ReportTable(QWidget* parent, const char* name);
// Fills the table: the heading row and the rows of texts; the last column takes the spare width.
void FillReportTable(QTableWidget* table, const QStringList& headings,
                     const std::vector<std::vector<std::string>>& rows);
// Makes a table as tall as its rows, so that the window shows it whole.
void FitTableHeight(QTableWidget* table);

// The period radio buttons ("First Year", "Second Year", "Both Years").
struct PeriodButtons
{
    QRadioButton* FirstYearBtn = nullptr;
    QRadioButton* SecondYearBtn = nullptr;
    QRadioButton* BothYearsBtn = nullptr;
    CareTimePeriod Period() const;
    // `period` when none is chosen yet (the window's first showing).
    void ChooseIfNone(CareTimePeriod period) const;
};

// The row under the title: the period buttons, the Arizona short-block box and the box that counts the
// actual time (the record beside the plan) instead of the plan; `changed` runs at every choice.
struct PeriodRow
{
    PeriodButtons Periods;
    QCheckBox* AzShortBlocks = nullptr;
    QCheckBox* CountActual = nullptr;
};
PeriodRow AddPeriodRow(QWidget* window, QBoxLayout* outer, const std::function<void()>& changed);

// The counting methods' table, then the thresholds with their heading and the note over them (shown for
// both years, whose table holds each year's thresholds).
struct MethodTables
{
    QTableWidget* Methods = nullptr;
    QTableWidget* Thresholds = nullptr;
    QLabel* ThresholdsNote = nullptr;
};
MethodTables AddMethodTables(QWidget* window, QBoxLayout* outer);

// The buttons along the foot: Preview, Print..., Help and Close (which accepts the dialog).
struct ReportButtons
{
    QPushButton* Preview = nullptr;
    QPushButton* Print = nullptr;
    QPushButton* Help = nullptr;
    QPushButton* Close = nullptr;
};
// Fills the thresholds' table with the groups' rows (a first column names the year when there are two)
// under `headings` (threshold and the columns after it); the note shows with more than one group.
void FillThresholdsTable(const MethodTables& tables, const QStringList& headings,
                         const std::vector<std::string>& years,
                         const std::vector<std::vector<std::vector<std::string>>>& groups);

ReportButtons AddReportButtons(QDialog* window, QBoxLayout* outer, const std::function<void()>& preview,
                               const std::function<void()>& print, const std::function<void()>& help);

// The preview of a report's pages at screen width, one under the other, with an OK button below them.
class TPreviewPages final : public QDialog
{
    Q_OBJECT
public:
    TPreviewPages(const QString& caption, const std::vector<QImage>& pages, QWidget* parent = nullptr);
    std::vector<QLabel*> Pages;
    QPushButton* ContinueBtn;
};

// Shows the pages in a TPreviewPages over `window`.
void PreviewLayoutReport(QWidget& window, const QString& caption, const PageLayouts& pages);

struct LayoutPrintJob
{
    std::string JobTitle;  // the print job and the print dialog
    std::string PdfName;   // the PDF file proposed (ReportPdfName)
    std::string SavedWhat; // "Parenting Time by Method" in "... has been saved to file(s)"
    PageLayouts Pages;
    std::function<std::string(int page, ImageFormat format)> ImageName;
};
// The print dialog with a page range and "Print to File": the pages go to the printer (or Qt's PDF file),
// or are saved as images in the client folder after the picture and format dialogs.
void PrintLayoutReport(AppContext& ctx, HourlyReportServices& services, QPrinter& printer,
                       const LayoutPrintJob& job);

} // namespace hs
