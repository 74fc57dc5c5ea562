#pragma once

#include "reports/hourly_report_window.h"
#include "reports/layout_report_window.h"
#include "reports/methods_page.h"
#include "reports/parenting_methods.h"

#include <QDialog>
#include <QPrinter>

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace hs {

// "Parenting Time by Method": the counts of one period by each counting method, the distances from the
// methods' thresholds and the blocks of time they were counted from; preview, print, PDF and images.
class TMethodsReport final : public QDialog
{
    Q_OBJECT
public:
    TMethodsReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent = nullptr);

    // Recounts the calendar and fills the tables for the selected period.
    void Compute();
    void PreviewClick();
    void PrintClick();
    void HelpClick();
    CareTimePeriod Period() const { return periods_.Period(); }
    const ParentingMethods& Methods() const { return methods_; }
    // The printer the print dialog sets up.
    QPrinter& Printer() { return printer_; }

    QRadioButton* FirstYearBtn;
    QRadioButton* SecondYearBtn;
    QRadioButton* BothYearsBtn;
    QCheckBox* AzShortBlocks;
    QCheckBox* CountActual;
    QLabel* YearLabel;
    QTableWidget* MethodsTable;
    QTableWidget* ThresholdsTable;
    QLabel* ThresholdsNote;
    QLabel* BlocksLabel;
    QTableWidget* BlocksTable;
    QLabel* AssumedNote;
    QPushButton* PreviewBtn;
    QPushButton* PrintBtn;
    QPushButton* HelpBtn;
    QPushButton* CloseBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    MethodsPageInput PageInput() const;

    AppContext& ctx_;
    HourlyReportServices& services_;
    PeriodButtons periods_;
    ParentingMethods methods_;
    QPrinter printer_;
};

// The menu entry "Parenting Time by Method": needs a calendar; a new window each time, shown modally.
void ShowMethodsReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent);

} // namespace hs
