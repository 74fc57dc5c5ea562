#pragma once

#include "platform/step_field.h"
#include "reports/hourly_report_window.h"
#include "reports/pie_pages.h"
#include "reports/quality_time.h"

#include <QDialog>
#include <QPrinter>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTableWidget;

namespace hs {

class UpDownButtons;

// "Check before Printing": both parents' quality time side by side, its two-page report (preview, print,
// images) and "Print Form".
class TPrintQuality final : public QDialog
{
    Q_OBJECT
public:
    TPrintQuality(AppContext& ctx, HourlyReportServices& services, QWidget* parent = nullptr);

    // The figures of the last check and the activities they were computed from.
    void SetFigures(const QualityTimeFigures& figures, std::vector<AwayTimeEntry> activities);
    void PreviewClick();
    void PrintClick();
    void PrintFormClick();
    // The value label of a figure, by its name ("CustQualTime", "NonCustAway", ...).
    QLabel* Value(const std::string& name) const;
    QPrinter& Printer() { return printer_; }

    QLabel* YearLabel;
    QLabel* CustodialParentNameLbl;
    QLabel* NonCustodialParentNameLbl;
    QLabel* CustFormulaNote;
    QLabel* NonCustFormulaNote;
    QPushButton* PreviewBtn;
    QPushButton* PrintBtn;
    QPushButton* PrintFormBtn;
    QPushButton* CloseBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QualityPageInput Input(bool preview) const;

    AppContext& ctx_;
    HourlyReportServices& services_;
    QualityTimeFigures figures_;
    std::vector<AwayTimeEntry> activities_;
    std::map<std::string, QLabel*> values_;
    QPrinter printer_;
};

// The two report pages one after the other at screen width.
class TPreviewQuality final : public QDialog
{
    Q_OBJECT
public:
    TPreviewQuality(const QualityPageInput& input, int width, QWidget* parent = nullptr);
    // The activities drawing page 1 left off.
    const std::vector<std::string>& LeftOffActivities() const { return leftOff_; }
    int Page() const { return page_; }
    void ContinueClick();

    QLabel* Image;
    QPushButton* ContinueBtn;
    QScrollArea* Scroller;

private:
    void DrawPage(int page);

    QualityPageInput input_;
    int width_;
    int height_;
    int page_ = 1;
    std::vector<std::string> leftOff_;
};

// "Away Times": the client's away activities, their entry and "Check Away Times".
class TComputeQuality final : public QDialog
{
    Q_OBJECT
public:
    TComputeQuality(AppContext& ctx, HourlyReportServices& services, QWidget* parent = nullptr);
    ~TComputeQuality() override;

    void AddClick();
    void ModifyClick();
    void DeleteClick();
    void CheckClick();
    void HelpClick();
    // The grid's rows.
    std::vector<AwayTimeEntry> Entries() const;
    // The grid differs from the stored list (an entry taken out by "Modify Selection" counts as missing).
    bool ListChanged() const;
    TPrintQuality& Summary() { return *summary_; }

    QTableWidget* Exclusions;
    QLineEdit* AwayActivity;
    QLineEdit* AwayHrs;
    QLineEdit* AwayMins;
    UpDownButtons* AwayHrsSpin;
    UpDownButtons* AwayMinsSpin;
    QLineEdit* AwayDays;
    QLineEdit* AwayCustDays;
    QLineEdit* AwayNonCustDays;
    UpDownButtons* AwayDaysSpin;
    UpDownButtons* AwayCustDaysSpin;
    UpDownButtons* AwayNonCustDaysSpin;
    QCheckBox* AddNapTime;
    QPushButton* AddBtn;
    QPushButton* ModifyBtn;
    QPushButton* DeleteBtn;
    QPushButton* CheckBtn;
    QPushButton* HelpBtn;
    QPushButton* CloseBtn;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The dialog's parts, each built with its handlers connected.
    QTableWidget* BuildGrid();
    QGroupBox* BuildEntryFields();
    QHBoxLayout* BuildDailyTime(QWidget* entry);
    void AddDayColumn(QGridLayout* grid, const char* caption, int column, QLineEdit*& field, const char* name,
                      UpDownButtons*& buttons, const char* buttonsName);
    QHBoxLayout* BuildButtons();
    void LoadGrid();
    void InsertRow(int row, const AwayTimeEntry& e);
    std::optional<int> SelectedRow() const;
    AwayTimeEntry FieldsEntry() const;
    void LoadFields(const AwayTimeEntry& e);
    void ResetFields();
    // The checks of "Add To List" and "Insert Change"; false with the message shown.
    bool FieldsValid();
    // The checks on leaving a field; false with the message shown and the focus back in the field.
    bool LeaveName();
    bool LeaveDayField(QLineEdit* field);
    void StepTime(bool hours, bool up);
    void StepDays(QLineEdit* field, bool up);
    void ShowNotes();
    void SizeColumns();

    AppContext& ctx_;
    HourlyReportServices& services_;
    std::unique_ptr<TPrintQuality> summary_;
    bool checking_ = false;
    // "Modify Selection" took this row out of the grid into the fields.
    std::optional<std::pair<int, AwayTimeEntry>> modifying_;
    // Last, so it is the first member gone: the daily time boxes' rules read the dialog.
    StepFieldGuard stepGuard_;
};

// The menu entry "Quality Time Report": its opening sequence, then the away times dialog, which lives for the
// whole run with its summary (the image format chosen anywhere in the run stands).
void ShowQualityTimeReport(AppContext& ctx, HourlyReportServices& services, TComputeQuality& dialog);

} // namespace hs
