#pragma once

#include "core/calendar_state.h"
#include "core/prompter.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace hs {

class TUserClock;

// Time picking through the real picker window, created once and reused.
class QtTimeChooser final : public TimeChooser
{
public:
    QtTimeChooser(CalendarState& state, Prompter& prompter, QWidget* parent = nullptr);
    ~QtTimeChooser() override;
    void SetParent(QWidget* parent) { parent_ = parent; }
    // Where the next picker opens (top left, screen coordinates); used once.
    void SetNextPosition(QPoint topLeft) { nextPosition_ = topLeft; }
    // The next picker's window title; used once, then the picker has its own title back.
    void SetNextTitle(const QString& title) { nextTitle_ = title; }

    std::optional<std::string> PickTime(std::string_view current, std::string_view label) override;

private:
    CalendarState& state_;
    Prompter& prompter_;
    QPointer<QWidget> parent_;
    QPointer<TUserClock> clock_;
    std::optional<QPoint> nextPosition_;
    QString nextTitle_;
};

} // namespace hs
