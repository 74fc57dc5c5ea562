#pragma once

// The main window's day cells and month buttons.

#include "month_page.h"

#include <QFrame>
#include <QLabel>

#include <string>

class QColor;

namespace hs {

// The design's day cell; the cells grow from it with the window.
inline constexpr int kDayCellWidth = 94;
inline constexpr int kDayCellHeight = 59;

// A widget filled with one plain colour: the cells and the month page's panels.
void SetBackground(QWidget* w, const QColor& colour);

// One of the 42 day cells: a raised panel with the day number, two reason labels, two time labels and
// the day-visit bar. A press on any of its parts reaches the main window's EditDay.
class TDayCell final : public QFrame
{
    Q_OBJECT
public:
    // Reasons and times never get smaller than this where the cell has room for it (about 8 points).
    static constexpr int kLegibleTextHeight = 11;

    TDayCell(int cellNumber, QWidget* parent);
    void Show(const DayCellView& view);
    const DayCellView& View() const { return view_; }
    int CellNumber() const { return cellNumber_; }
    // Pixel height of the reason and time text: the design's height at the default cell, growing with the
    // cell, never below the legible height where the cell has room for it.
    static int TextHeightFor(QSize cell);
    int TextHeight() const { return textHeight_; }

    QLabel* DayPanelCaption = nullptr;
    QLabel* VisitReasonLabel = nullptr;
    QLabel* VisitTimesLabel = nullptr;
    QWidget* VisitBar = nullptr;
    QLabel* OvernightTimesLabel = nullptr;
    QLabel* OvernightReasonLabel = nullptr;

signals:
    void Pressed(int cellNumber, bool rightButton, bool ctrl);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetLabel(QLabel* label, const std::string& text, bool hint);
    void Relayout();
    int cellNumber_;
    int textHeight_ = 0;
    QSize barSize_{23, 8};
    DayCellView view_;
};

// A small panel used as a button: the month buttons.
class TMonthButton final : public QLabel
{
    Q_OBJECT
public:
    TMonthButton(int number, QWidget* parent);
signals:
    void Clicked(int number);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int number_;
};

} // namespace hs
