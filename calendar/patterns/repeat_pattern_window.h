#pragma once

#include "repeat_pattern_editor.h"

#include "core/app_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hs {

// The editor of custom repeat patterns ("Create/Modify a Custom Repeat Pattern"); needs no calendar.
// Works on the patterns file of the client folder in force when it is shown.
class TMakeRepeatPattern final : public QDialog
{
    Q_OBJECT
public:
    TMakeRepeatPattern(AppContext& ctx, QWidget* parent = nullptr);
    ~TMakeRepeatPattern() override;
    TMakeRepeatPattern(const TMakeRepeatPattern&) = delete;
    TMakeRepeatPattern& operator=(const TMakeRepeatPattern&) = delete;

    const RepeatPatternEditor& Editor() const { return editor_; }

    void reject() override; // close box and Escape
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadControls();
    void TakeEdits();   // the edits' texts into the editor
    void ShowLetters(); // the letters and the carets under them
    void LoadList();
    void Focus(EditorFocus focus);
    int SelectedRow() const;
    void PatternNameChange(const QString& text);
    void AcceptBtnClick();
    void CopyScheduleBtnClick();
    void BitBtn3Click();
    void BitBtn5Click();
    void SaveAndCloseClick();
    void BitBtn4Click();

    AppContext& ctx_;
    RepeatPatternEditor editor_;
    QLineEdit* PatternName = nullptr;
    QLineEdit* UserPattrn = nullptr;
    QLabel* ErrorLbl = nullptr;
    QPushButton* AcceptBtn = nullptr;
    QComboBox* CommonScheduleBox = nullptr;
    QPushButton* CopyScheduleBtn = nullptr;
    QListWidget* PatsList = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* SaveAndClose = nullptr;
    QPushButton* BitBtn4 = nullptr;
    bool loading_ = false;
};

// Shows the editor modally over `parent`.
void ShowRepeatPatternEditor(AppContext& ctx, QWidget* parent);

} // namespace hs
