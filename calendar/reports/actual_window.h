#pragma once

#include "reports/actual_figures.h"
#include "reports/actual_page.h"
#include "reports/hourly_report_window.h"
#include "reports/layout_report_window.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace hs {

// "Planned and Actual": for the first year, the second or both, the planned and actual nights and day visits,
// the share of planned overnights that happened, missed time by who caused it, extra and changed time, and
// every difference with its note; preview, print, PDF, images and the differences as CSV.
class TActualReport final : public QDialog
{
    Q_OBJECT
public:
    TActualReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent = nullptr);

    // Counts the period and fills the tables.
    void Compute();
    void PreviewClick();
    void PrintClick();
    void ExportCsvClick();
    void HelpClick();
    CareTimePeriod Period() const { return periods_.Period(); }
    const ActualFigures& Figures() const { return figures_; }
    QPrinter& Printer() { return printer_; }

    QRadioButton* FirstYearBtn;
    QRadioButton* SecondYearBtn;
    QRadioButton* BothYearsBtn;
    QLabel* YearLabel;
    QTableWidget* SummaryTable;
    QLabel* ExercisedLabel;
    QLabel* DifferencesLabel;
    QTableWidget* DifferencesTable;
    QLabel* NotFittingLabel;
    QTableWidget* NotFittingTable;
    QPushButton* PreviewBtn;
    QPushButton* PrintBtn;
    QPushButton* ExportCsvBtn;
    QPushButton* HelpBtn;
    QPushButton* CloseBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ActualPageInput PageInput() const;

    AppContext& ctx_;
    HourlyReportServices& services_;
    PeriodButtons periods_;
    ActualFigures figures_;
    QPrinter printer_;
};

// The File menu's "Planned and Actual": needs a calendar; a new window each time, shown modally.
void ShowActualReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent);

} // namespace hs
