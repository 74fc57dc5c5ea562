#pragma once

// The main window's month buttons, and what the month page's panels share.

#include <QLabel>

class QColor;

namespace hs {

// The design's day cell; the cells grow from it with the window.
inline constexpr int kDayCellWidth = 94;
inline constexpr int kDayCellHeight = 59;

// A widget filled with one plain colour: the month page's panels.
void SetBackground(QWidget* w, const QColor& colour);

// A small raised panel used as a button: the month buttons. It takes the focus with Tab once it has a
// caption; Space and Enter press it; assistive technology sees a button that can be pressed.
class TMonthButton final : public QLabel
{
    Q_OBJECT
public:
    TMonthButton(int number, QWidget* parent);
    int Number() const { return number_; }
    // What a click does, for the keyboard and assistive technology.
    void Click();
signals:
    void Clicked(int number);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int number_;
};

} // namespace hs
