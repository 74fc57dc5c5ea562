#pragma once

#include "custom_patterns.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace hs {

class CycleStrip;
class RangeControls;

// "Apply a Custom Pattern": lays a custom repeat pattern over a date range and removes it again. Shown
// under the main window's bulk dialog protocol; its values live in a CustomPatternsState that outlives
// the window.
class TCustomPatterns final : public QDialog
{
    Q_OBJECT
public:
    TCustomPatterns(AppContext& ctx, CustomPatternsState& dialog, QWidget* parent = nullptr);
    ~TCustomPatterns() override;
    TCustomPatterns(const TCustomPatterns&) = delete;
    TCustomPatterns& operator=(const TCustomPatterns&) = delete;

    void reject() override; // close box and Escape
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadControls();
    void LoadTimes();
    void PatternListClick();
    void ShowChosenPattern();
    void ShowCycle();
    void AliasChange(const QString& text);
    void PickTime(CustomTimeField field);
    void ApplyStandardBtnClick();
    void PreviewBtnClick();
    void RemoveCustPatBtnClick();
    void AfterOperation(const CustomPatternResult& result);
    void UndoBtnClick();
    void BitBtn1Click();
    void CancelBtnClick();

    AppContext& ctx_;
    CustomPatternsState& dialog_;
    RangeControls* range_ = nullptr;
    QListWidget* PatternList = nullptr;
    QLabel* PatternNameLabel = nullptr;
    QLabel* PatternLabel = nullptr;
    CycleStrip* strip_ = nullptr;
    QLabel* legend_ = nullptr;
    QScrollArea* stripArea_ = nullptr;
    QLineEdit* ONStrtTime = nullptr;
    QLineEdit* ONEndTime = nullptr;
    QLineEdit* DVStrtTime = nullptr;
    QLineEdit* DVEndTime = nullptr;
    QLineEdit* Alias = nullptr;
    QPushButton* ApplyStandardBtn = nullptr;
    QPushButton* RemoveCustPatBtn = nullptr;
    QPushButton* PreviewBtn = nullptr;
    QPushButton* UndoBtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* CancelBtn = nullptr;
    bool loading_ = false;
};

} // namespace hs
