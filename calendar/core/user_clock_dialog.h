#pragma once

#include "calendar_state.h"
#include "clock_logic.h"
#include "prompter.h"

#include <QDialog>
#include <QPoint>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace hs {

// The time picker: one time of day or "<None>".
class TUserClock final : public QDialog
{
    Q_OBJECT
public:
    // `state` may be null (no FileChanged to set).
    TUserClock(CalendarState* state, Prompter& prompter, QWidget* parent = nullptr);

    // The whole exchange of a caller: starting time, label, optional place; the picked text or nullopt.
    std::optional<std::string> Pick(const std::string& clockTime, const QString& label,
                                    std::optional<QPoint> topLeft = std::nullopt);

    // Set before showing; read after OK.
    void SetClockTime(const std::string& text) { ClockTime_ = text; }
    const std::string& ClockTime() const { return ClockTime_; }
    QString Hours() const { return hours_; }
    QString Minutes() const { return minutes_; }
    QString AMPM() const { return ampm_; }
    bool NoneShown() const { return value_.None; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowValue();
    void Activate(ClockField field);
    void Spin(int step);
    void SetNone();
    bool CheckField(ClockField field);
    QLineEdit* FieldEdit(ClockField field) const;

    CalendarState* state_;
    Prompter& prompter_;
    std::string ClockTime_ = std::string(kNoTime);
    ClockValue value_;
    ClockField active_ = ClockField::Hours;
    SpinSetup spin_;
    QString hours_, minutes_, ampm_;

    QLabel* ClockLabel = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* StrtTimePanel = nullptr;
    QLabel* NonePanel = nullptr;
    QLineEdit* TimeHrs = nullptr;
    QLineEdit* TimeMins = nullptr;
    QLineEdit* TimeAMPM = nullptr;
    QToolButton* spinUp_ = nullptr;
    QToolButton* spinDown_ = nullptr;
    QPushButton* okBtn_ = nullptr;
    QPushButton* noneBtn_ = nullptr;
};

} // namespace hs
