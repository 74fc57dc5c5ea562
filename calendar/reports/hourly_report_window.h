#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "reports/hourly_distribution.h"
#include "reports/report_images.h"
#include "reports/report_printing.h"

#include <QDateTime>
#include <QDialog>
#include <QPrinter>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QScrollArea;
class QTimer;

namespace hs {

// What the report windows need from the program besides the state.
struct HourlyReportServices
{
    PrintSetup& print;
    FileChooser& files; // the picture save dialog and the log file's save dialog
    GraphicFormatChooser& formats;
    std::function<void()> ShowPreferences = [] {};
    // The colour-printer question before a pie report goes to the printer; false prints the default colours.
    std::function<bool()> AskColorPrinter = [] { return true; };
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
};

// "Hourly Distribution Report Errors and Warnings": the legend and every message, printed or saved.
class TShowErrors final : public QDialog
{
    Q_OBJECT
public:
    TShowErrors(AppContext& ctx, HourlyReportServices& services, const std::vector<std::string>& lines,
                QWidget* parent = nullptr);
    void PrintClick();

    QListWidget* ErrorListBox;
    QPushButton* CloseBtn;
    QAction* PrintAction;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void PrintToPrinter(QPrinter& printer);

    AppContext& ctx_;
    HourlyReportServices& services_;
    std::vector<std::string> lines_;
};

class HourlySurface;

// The hourly distribution report window: the assumptions, then both report pages on a scrolling page.
class TShowDistribution final : public QDialog
{
    Q_OBJECT
public:
    TShowDistribution(AppContext& ctx, HourlyReportServices& services, QWidget* parent = nullptr,
                      bool hideSleepAndNap = false);
    ~TShowDistribution() override;

    void RunBtnClick();
    void ChangeAssumptionsClick();
    void PrintReportClick();
    void HelpClick();
    // Edge scrolling: the mouse's y in the window.
    void MouseMovedTo(int y);
    void ScrollTimerTick();

    bool ReportRun() const { return run_; }
    bool PaintingSuppressed() const { return suppressed_; }
    HourlyDistribution& Distribution() { return distribution_; }
    int PageWidth() const { return pageWidth_; }
    int PageHeight() const { return pageHeight_; }
    void PaintPage(QPainter& painter, int width, int height);
    // The printer the print dialog sets up (600 pixels per inch unless the dialog changes it).
    QPrinter& Printer() { return printer_; }

    QGroupBox* AssumptionsGroupBox;
    QLineEdit* OvrStyHrs;
    QLineEdit* OvrStyMins;
    QLineEdit* SleepHrs;
    QLineEdit* SleepMins;
    QLineEdit* DVStyHrs;
    QLineEdit* DVStyMins;
    QLineEdit* NapHrs;
    QLineEdit* NapMins;
    QWidget* SleepTimePanel;
    QWidget* NapTimePanel;
    QPushButton* ChangeAssumptionsBtn;
    QPushButton* RunBtn;
    QMenu* FileMenu;
    QAction* PrintReportAction;
    QAction* CloseAction;
    QAction* HelpAction;
    QScrollArea* Scroller;
    QTimer* ScrollTimer;
    QWidget* DummyPanel;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void FillAssumptions();
    void FitPage();
    bool InUpperZone() const;
    bool InLowerZone() const;

    AppContext& ctx_;
    HourlyReportServices& services_;
    HourlyDistribution distribution_;
    HourlySurface* surface_;
    QPrinter printer_;
    bool suppressed_ = false;
    bool activated_ = false;
    bool run_ = false;
    bool closing_ = false;
    int pageWidth_ = 0;
    int pageHeight_ = 0;
    int mouseY_ = 0;
};

// The main window's "&Hourly Distribution Report": a new window each time, shown modally.
void ShowHourlyReport(AppContext& ctx, HourlyReportServices& services, QWidget* parent,
                      bool hideSleepAndNap = false);

} // namespace hs
