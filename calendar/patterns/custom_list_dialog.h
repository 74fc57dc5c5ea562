#pragma once

#include "custom_list.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QToolButton;

namespace hs {

// "Add/Remove a Custom List": applies and removes selected lines of a template list. The file is chosen
// each time the dialog opens; without an accepted file the dialog closes again.
class TACustomList final : public QDialog
{
    Q_OBJECT
public:
    TACustomList(AppContext& ctx, CustomListDialogState& dialog, FileChooser& files,
                 QWidget* parent = nullptr);
    ~TACustomList() override;
    TACustomList(const TACustomList&) = delete;
    TACustomList& operator=(const TACustomList&) = delete;

    void reject() override; // close box and Escape
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFile();
    void ChkCloseTimer();
    void LoadControls();
    std::vector<std::size_t> Selected() const;
    void PickTime(CustomListTime which);
    void PlacePicker(QWidget* picker);
    void ApplyCustomBtnClick();
    void PreviewBtnClick();
    void RemoveCustomBtnClick();
    void UndoBtnClick();
    void BitBtn1Click();
    void CancelBtnClick();

    AppContext& ctx_;
    CustomListDialogState& dialog_;
    FileChooser& files_;
    QLineEdit* CustomReason = nullptr;
    QLabel* CreationLbl = nullptr;
    QListWidget* CustomDates = nullptr;
    std::array<QLineEdit*, 4> timeEdits_{}; // in CustomListTime order
    std::array<QToolButton*, 4> timeButtons_{};
    QPushButton* ApplyCustomBtn = nullptr;
    QPushButton* RemoveCustomBtn = nullptr;
    QPushButton* PreviewBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* CancelBtn = nullptr;
    QTimer* ChkClose = nullptr;
    QPointer<QWidget> pickerGroup_; // while a time is picked: the group the picker opens over
};

// Registers the dialog with the main window's bulk dialog registry; it chooses its file through `files`.
void RegisterCustomListDialog(FileChooser& files);

} // namespace hs
