/*
 * Draws a pattern's cycle as a row of square cells, with a heading row of weekday abbreviations
 * above them. SetCycle replaces the days, then resizes and repaints the widget. SetColours turns
 * three colour references into the QColors that paintEvent fills with. Every size comes from the
 * font height, so the strip scales with the font. An empty cycle draws only a placeholder
 * sentence.
 */
#include "cycle_strip.h"

#include "platform/colour_ref.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace hs {

namespace {

constexpr std::array<const char*, 7> kWeekdayShort = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};

} // namespace

CycleStrip::CycleStrip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CycleStrip"));
    SetColours(kDefaultBackgroundColour, kDefaultOvernightColour, kDefaultDayVisitColour);
}

void CycleStrip::SetColours(std::uint32_t background, std::uint32_t overnight, std::uint32_t dayVisit)
{
    background_ = FromColourRef(background);
    overnight_ = FromColourRef(overnight);
    dayVisit_ = FromColourRef(dayVisit);
    update();
}

void CycleStrip::SetCycle(std::vector<CycleDay> cycle)
{
    cycle_ = std::move(cycle);
    updateGeometry();
    adjustSize();
    update();
}

int CycleStrip::CellSize() const
{
    // Example: a 16 px font height gives 24 px cells, and the drawn box is 2 px smaller, which
    // leaves a gap between neighbours.
    return fontMetrics().height() + 8;
}

// A little space after every seventh day, so the weeks of a long cycle can be counted at a glance.
int CycleStrip::WeekGap() const
{
    return CellSize() / 4;
}

int CycleStrip::CellLeft(std::size_t day) const
{
    // The leading 1 is a border pixel. Example with 24 px cells and a 6 px gap: day 9 starts at 1
    // + 9*24 + 1*6 = 223.
    return 1 + static_cast<int>(day) * CellSize() + static_cast<int>(day / 7) * WeekGap();
}

QSize CycleStrip::sizeHint() const
{
    // The height is the heading row (font height + 2), one cell, and a 2 px bottom margin.
    const int height = fontMetrics().height() + 2 + CellSize() + 2;
    if (cycle_.empty())
        return {CellSize() * 14, height};
    // The width reaches the right edge of the last cell, plus a 2 px margin.
    return {CellLeft(cycle_.size() - 1) + CellSize() + 2, height};
}

QSize CycleStrip::minimumSizeHint() const
{
    return sizeHint();
}

void CycleStrip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int cell = CellSize();
    const int top = fontMetrics().height() + 2;
    if (cycle_.empty()) {
        p.setPen(palette().color(QPalette::PlaceholderText));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, tr("Select a pattern to see its days."));
        return;
    }
    for (std::size_t i = 0; i < cycle_.size(); ++i) {
        const CycleDay& day = cycle_[i];
        const QRect box(CellLeft(i), top, cell - 2, cell - 2);
        // A day with a negative weekday gets no heading but still gets its cell.
        if (day.weekday >= 0) {
            QFont f = font();
            // Weekend schedules begin on a Friday: the weekend's days stand out in the heading row.
            f.setBold(day.weekday >= 4);
            p.setFont(f);
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(QRect(box.left(), 0, box.width(), top), Qt::AlignCenter,
                       QString::fromLatin1(kWeekdayShort[static_cast<std::size_t>(day.weekday)]));
        }
        // Only an overnight fills the whole box. Day visits and unmarked days start from the
        // background colour.
        p.fillRect(box, day.mark == CycleMark::Overnight ? overnight_ : background_);
        if (day.mark == CycleMark::DayVisit) {
            // The month page's day-visit bar: across the middle of the cell.
            const int barHeight = std::max(3, cell / 5);
            p.fillRect(QRect(box.left() + 2, box.center().y() - barHeight / 2, box.width() - 4, barHeight),
                       dayVisit_);
        }
        p.setPen(palette().color(QPalette::Mid));
        // The outline is shrunk by one pixel so its right and bottom edges stay inside the box.
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

} // namespace hs
