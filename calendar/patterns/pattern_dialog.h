#pragma once

#include "mark_engine.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace hs {

class RangeControls;

// The frame the four pattern dialogs share: range combos, weekday list, full-week group, times, no-nap
// box, reason and the buttons. The dialog's values live in a PatternDialogState that outlives the window,
// so a later showing finds the previous range, times, reason and weekdays.
class TPatternDialog : public QDialog
{
    Q_OBJECT
public:
    ~TPatternDialog() override;
    PatternDialogState& DialogState() { return dialog_; }

    void reject() override; // close box and Escape
    void done(int result) override;

protected:
    TPatternDialog(AppContext& ctx, PatternDialogState& dialog, const QString& caption, QWidget* parent);

    // Puts the pattern's own buttons into the "Select Day of Month" group, left of the weekday list.
    void SetPatternChoice(QWidget* choice);
    // Writes the default reason into the reason edit after a pattern button changed the choice.
    void ChoiceChanged();
    virtual void LoadPatternChoice() = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& ctx_;
    PatternDialogState& dialog_;

private:
    void LoadControls();
    void LoadFrameControls();
    void WeekDaySelectionChanged();
    void WeekBeginClicked(int weekday);
    void PickTime(bool pickup);
    void ApplyBtnClick();
    void RemoveBtnClick();
    void PreviewBtnClick();
    void UndoBtnClick();
    void CloseBtnClick();
    void CancelBtnClick();
    void AfterOperation(const PatternResult& result);

    QGridLayout* choiceLayout_ = nullptr;
    RangeControls* range_ = nullptr; // FirstMonth .. LastYear
    QListWidget* WeekDay = nullptr;
    QGroupBox* SelectFullWeekBeginDay = nullptr;
    std::array<QRadioButton*, 7> weekBegins_{};
    QLineEdit* StrtTime = nullptr;
    QLineEdit* EndTime = nullptr;
    QToolButton* StrtTimeBtn = nullptr;
    QToolButton* EndTimeBtn = nullptr;
    QCheckBox* NoNapBox = nullptr;
    QLineEdit* Alias = nullptr;
    QPushButton* ApplyBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool loading_ = false;
    QString pickerTitle_; // while a time is picked: the picker window's title
    QPointer<QWidget> titledPicker_;
    QString pickerOwnTitle_;
};

} // namespace hs
