#pragma once

#include "app_context.h"
#include "find_logic.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

namespace hs {

// "Find Text String": looks for a text in the reasons, one day per timer tick, while a small picture circles.
class TFindThings final : public QDialog
{
    Q_OBJECT
public:
    explicit TFindThings(AppContext& context, QWidget* parent = nullptr);

    // Resets the dialog and shows it modally.
    void ShowFind();
    const FindWalk& Walk() const { return walk_; }
    QPoint BrowserHome() const { return home_; }

    void reject() override; // "Exit Search" and the Escape key

private:
    void FindNowBtnClick();
    void SrchTimerTimer();
    void ShowResult();
    void HideResult();
    void FixSize();
    FindIn SearchIn() const;

    AppContext& ctx_;
    FindWalk walk_;
    QPoint home_;

    QLineEdit* FindThis = nullptr;
    QRadioButton* FindBoth = nullptr;
    QRadioButton* FindOvernights = nullptr;
    QRadioButton* FindDayVisits = nullptr;
    QCheckBox* MatchBox = nullptr;
    QWidget* resultArea_ = nullptr;
    QLabel* FoundNotFound = nullptr;
    QLabel* MonthTextual = nullptr;
    QLabel* DayText = nullptr;
    QLabel* ONReasonLbl = nullptr;
    QLabel* ONReasonText = nullptr;
    QLabel* DVReasonLbl = nullptr;
    QLabel* DVReasonText = nullptr;
    QLabel* Browser = nullptr;
    QPushButton* FindNowBtn = nullptr;
    QPushButton* ExitFindBtn = nullptr;
    QTimer* SrchTimer = nullptr;
};

} // namespace hs
