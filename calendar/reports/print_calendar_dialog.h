#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "reports/calendar_pages.h"
#include "reports/calendar_print.h"
#include "reports/report_images.h"
#include "reports/report_printing.h"

#include <QDateTime>
#include <QDialog>
#include <QPrinter>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace hs {

struct CalendarPrintServices
{
    PrintSetup& print;
    FileChooser& files; // the picture save dialog
    GraphicFormatChooser& formats;
    // The colour printer question: true prints the chosen colours, false the defaults.
    std::function<bool()> AskColorPrinter = [] { return true; };
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };
};

enum class PrintMode { All, Single };

// "Printing Calendar": one year per page, one month per page or the textual listings, on paper or as images.
class TPrintCalendar final : public QDialog
{
    Q_OBJECT
public:
    TPrintCalendar(AppContext& ctx, CalendarPrintServices& services, PrintMode mode, QWidget* parent = nullptr);

    void PrintBtnClick();
    void TwelvePageTimerTick();
    void EnableCloseTick();
    // The page range the print dialog opens with.
    PageRange PreparedRange() const { return range_; }

    QRadioButton* OnePage;
    QRadioButton* TwelvePage;
    QRadioButton* OvrChecked;
    QRadioButton* DailyChecked;
    QLabel* Bracket;
    QCheckBox* InclHeaders;
    QCheckBox* InclTrailer;
    QPushButton* PrintBtn;
    QPushButton* QuitBtn;
    QGroupBox* ProgressBox;
    QProgressBar* PrntProg;
    QTimer* TwelvePageTimer;
    QTimer* EnableClose;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void Activate();
    void ChoiceChanged();
    // One run of the chosen form: the print dialog, then the pages to the printer or to image files.
    void RunForm(CalendarForm form);
    // The report and period in the name of the PDF file proposed: "Calendar, One Month per Page".
    std::string PdfReportName(CalendarForm form) const;
    bool Ranged(CalendarForm form) const;
    std::optional<PrintTarget> ChooseTarget(CalendarForm form);
    PageRange ChosenRange(CalendarForm form) const;
    bool MonthPagesConfirmed(PageRange range, bool toFiles);
    void SaveImages(CalendarForm form, PageRange range);
    void PrintPages(CalendarForm form, PageRange range);
    CalendarPageInput Input(bool landscape);
    void Advance(int done, int total);
    void EndRun();

    AppContext& ctx_;
    CalendarPrintServices& services_;
    PrintMode mode_;
    PageRange range_;
    QPrinter printer_;
    bool activated_ = false;
};

// Opens the dialog modally, centred on the screen.
void ShowPrintCalendar(AppContext& ctx, CalendarPrintServices& services, PrintMode mode, QWidget* parent);

} // namespace hs
