#pragma once

#include "reports/compare_page.h"
#include "reports/hourly_report_window.h"
#include "reports/methods_window.h"
#include "reports/plan_comparison.h"

#include <QDialog>
#include <QPrinter>

#include <filesystem>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace hs {

// "Two Plans Side by Side": the current calendar and a proposal read from another client file (never
// written, locked or made current), counted by the same methods for one period, with the difference and
// the days they mark differently; preview, print, PDF and images.
class TComparePlans final : public QDialog
{
    Q_OBJECT
public:
    // `proposal` must cover the same months as the current calendar; `currentName` and `proposalName` name
    // the two files by their whole file names.
    TComparePlans(AppContext& ctx, HourlyReportServices& services, const CalendarState& proposal,
                  std::string currentName, std::string proposalName, QWidget* parent = nullptr);

    void Compute();
    void PreviewClick();
    void PrintClick();
    void HelpClick();
    CareTimePeriod Period() const { return periods_.Period(); }
    const PlanComparison& Comparison() const { return comparison_; }

    QRadioButton* FirstYearBtn;
    QRadioButton* SecondYearBtn;
    QRadioButton* BothYearsBtn;
    QCheckBox* AzShortBlocks;
    QCheckBox* CountActual;
    QLabel* TitleLabel;
    QLabel* YearLabel;
    QLabel* WhoseLabel;
    QLabel* AssumptionsLabel; // shown when the plans were counted with different assumed times
    QTableWidget* MethodsTable;
    QTableWidget* ThresholdsTable;
    QLabel* ThresholdsNote;
    QLabel* DaysLabel;
    QTableWidget* DaysTable;
    QLabel* AssumedNote;
    QPushButton* PreviewBtn;
    QPushButton* PrintBtn;
    QPushButton* HelpBtn;
    QPushButton* CloseBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    ComparePageInput PageInput() const;

    AppContext& ctx_;
    HourlyReportServices& services_;
    const CalendarState& proposal_;
    std::string currentName_;
    std::string proposalName_;
    PeriodButtons periods_;
    PlanComparison comparison_;
    QPrinter printer_;
};

// The menu entry "Compare With...": needs a calendar; asks for the proposal's client file, reads it (it
// must cover the same months) and shows the comparison modally. `currentFile` is the file the current
// calendar was read from or saved to (empty for one never saved: it is named by its client name).
void ShowCompareWith(AppContext& ctx, HourlyReportServices& services, QWidget* parent,
                     const std::filesystem::path& currentFile);

} // namespace hs
