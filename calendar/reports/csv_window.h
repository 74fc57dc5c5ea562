#pragma once

#include "core/app_context.h"
#include "core/file_chooser.h"
#include "csv_export.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace hs {

// "Calendar to Comma Separated Values (.csv) File Format": columns, days and separator of the export.
// Created once; the boxes keep their ticks from one showing to the next, the separator starts at comma.
class TCsvConvert final : public QDialog
{
    Q_OBJECT
public:
    TCsvConvert(AppContext& context, FileChooser& files, QWidget* parent = nullptr);

    // Shows the dialog modally (the main window made the opening checks).
    void ShowCsvConvert();
    CsvColumns Columns() const;
    // What the last "&Save .csv" did; nullopt when the dialog was cancelled.
    std::optional<CsvSaveResult> LastResult() const { return lastResult_; }

private:
    void SyncEnabling();
    void SaveClicked();

    AppContext& ctx_;
    FileChooser& files_;
    std::optional<CsvSaveResult> lastResult_;

    QCheckBox* CsvWeekDay = nullptr;
    QCheckBox* CsvOvrNites = nullptr;
    QCheckBox* CsvOvrNiteReason = nullptr;
    QCheckBox* CsvOvrNiteStrtTime = nullptr;
    QCheckBox* CsvOvrNiteEndTime = nullptr;
    QCheckBox* CsvDayVisits = nullptr;
    QCheckBox* CsvDayVisitReason = nullptr;
    QCheckBox* CsvDayVisitStrtTime = nullptr;
    QCheckBox* CsvDayVisitEndTime = nullptr;
    QCheckBox* CsvBlankDays = nullptr;
    QCheckBox* CsvClockTimes = nullptr;
    QRadioButton* RadioComma = nullptr;
    QRadioButton* RadioSemicolon = nullptr;
    QRadioButton* RadioCustom = nullptr;
    QLineEdit* RadioEdit = nullptr;
};

} // namespace hs
