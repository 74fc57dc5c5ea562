/*
 * Declares the frame shared by the three holiday dialogs and the three country dialogs built on
 * it. Each country dialog passes only its context, overnight flag and parent, and its constructor
 * supplies the rest of the protected base constructor's arguments. The base owns a
 * HolidayDialogModel and a list of RowControls, and hands both out through Model and RowWidgets.
 * Qt events and button handlers reach the private slots through the overrides declared here.
 */
#pragma once

#include "holiday_dialog_model.h"

#include <QColor>
#include <QDialog>

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace hs {

// The frame the three holiday dialogs share: year tabs, the row grid, Apply/Preview, Save/Close, Cancel.
class HolidayDialog : public QDialog
{
    Q_OBJECT
public:
    // The four widgets of one holiday row; pointers stay null until set, and Qt's parent widgets
    // own them, not this struct.
    struct RowControls
    {
        QCheckBox* Check = nullptr;
        QLineEdit* Strt = nullptr;
        QLineEdit* End = nullptr;
        QCheckBox* NoNap = nullptr;
    };

    // Returns the model by reference, so callers change the dialog's own state; it lives only as
    // long as the dialog.
    HolidayDialogModel& Model() { return model_; }
    const std::vector<RowControls>& RowWidgets() const { return rows_; }

    void reject() override; // Cancel button and Escape
    void done(int result) override;

protected:
    // Protected, so only the three country dialogs below can construct the frame.
    HolidayDialog(AppContext& ctx, Country country, bool overnight, const QColor& yearColour,
                  const QString& applyName, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildRows(QWidget* host);
    void SyncRows();
    void PaintRow(std::size_t row);
    void TabChanged(int index);
    void ApplyClicked();
    void CheckTimesOnFocus();
    void SaveCloseClicked();
    void PickTime(std::size_t row, bool pickup);

    AppContext& ctx_;
    HolidayDialogModel model_;
    std::vector<RowControls> rows_;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QGroupBox* HolidayBox = nullptr;
    QLabel* SelectedYear = nullptr;
    QPushButton* applyBtn_ = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool syncing_ = false;
};

// United States holidays.
class TSRHolidays final : public HolidayDialog
{
    Q_OBJECT
public:
    TSRHolidays(AppContext& ctx, bool overnight, QWidget* parent = nullptr);
};

// United Kingdom holidays.
class TUnitedKingdom final : public HolidayDialog
{
    Q_OBJECT
public:
    TUnitedKingdom(AppContext& ctx, bool overnight, QWidget* parent = nullptr);
};

// Canadian holidays.
class TCanadianHolidays final : public HolidayDialog
{
    Q_OBJECT
public:
    TCanadianHolidays(AppContext& ctx, bool overnight, QWidget* parent = nullptr);
};

// The object names of a row's controls: check box, pickup box, drop-off box, No-Nap box.
struct HolidayControlNames
{
    QString Check, Strt, End, NoNap;
};
// Gives the four object names for a row from its caption, so rows can be found by name.
HolidayControlNames HolidayControlNamesFor(std::string_view caption);

} // namespace hs
