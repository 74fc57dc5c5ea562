#pragma once

#include "custom_patterns.h"

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace hs {

// The chosen pattern's cycle drawn as a strip of days, each under its weekday, in the calendar's own colours:
// an overnight filled as on the month page, a day visit with the month page's bar, neither left blank. It
// shows what Apply lays down from the "Start On" day.
class CycleStrip final : public QWidget
{
    Q_OBJECT
public:
    explicit CycleStrip(QWidget* parent = nullptr);

    void SetColours(std::uint32_t background, std::uint32_t overnight, std::uint32_t dayVisit);
    void SetCycle(std::vector<CycleDay> cycle);
    const std::vector<CycleDay>& Cycle() const { return cycle_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int CellSize() const;
    int WeekGap() const;
    int CellLeft(std::size_t day) const;

    std::vector<CycleDay> cycle_;
    QColor background_, overnight_, dayVisit_;
};

} // namespace hs
