#pragma once

#include "reports/care_time.h"
#include "reports/pie_pages.h"
#include "reports/hourly_report_window.h"

#include <QDialog>
#include <QPrinter>

class QLabel;
class QPushButton;
class QRadioButton;

namespace hs {

// "Check before Printing": the parental care time summary of one period, its preview, printing and
// "Print Form".
class TPrintCareTime final : public QDialog
{
    Q_OBJECT
public:
    TPrintCareTime(AppContext& ctx, HourlyReportServices& services, QWidget* parent = nullptr);

    // Recomputes the labels for the selected period from a fresh hourly run.
    void Compute();
    void PreviewClick();
    void PrintClick();
    void PrintFormClick();
    CareTimePeriod Period() const;

    QRadioButton* FirstYearBtn;
    QRadioButton* SecondYearBtn;
    QRadioButton* BothYearsBtn;
    QLabel* YearLabel;
    QLabel* CustodialParentNameLbl;
    QLabel* NonCustodialParentNameLbl;
    QLabel* TotalOvrNiteStays;
    QLabel* TotalOvrNiteTime;
    QLabel* TotalDayVisits;
    QLabel* TotalDayVisitTime;
    QLabel* NonCustTotalTime;
    QLabel* NonCustTotCare;
    QLabel* NonCustCareTime;
    QLabel* CustSubTotalTime;
    QLabel* CustTotCare;
    QLabel* CustCareTime;
    QPushButton* PreviewBtn;
    QPushButton* PrintBtn;
    QPushButton* PrintFormBtn;
    QPushButton* CloseBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The checks before preview and print; false with the message shown.
    bool ReadyToDraw(bool printing);

    AppContext& ctx_;
    HourlyReportServices& services_;
    CareTimeFigures figures_;
    QPrinter printer_;
};

// The preview of the care time page at screen width.
class TPreviewCare final : public QDialog
{
    Q_OBJECT
public:
    TPreviewCare(const CarePageInput& input, int width, QWidget* parent = nullptr);
    QLabel* Image;
    QPushButton* ContinueBtn;
};

// The menu entry "Care Time Report": its opening sequence, then the summary. The summary lives for the whole
// run, so it keeps the chosen period, and the image format chosen anywhere in the run stands.
void ShowCareTimeReport(AppContext& ctx, HourlyReportServices& services, TPrintCareTime& summary);

} // namespace hs
