#pragma once

// The main window's month grid: one table view over a model of the 42 day cells, a delegate that paints each
// cell as the design draws it, and the keys of a keyboard user. The view gives focus, keyboard movement and
// the accessible table (rows, columns, weekday headers, one named object per day).

#include "month_page.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <cstdint>
#include <vector>

namespace hs {

// The 42 cells of the shown month, 6 rows of 7 days from Sunday. Tests read what a cell shows here.
class TMonthGridModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role {
        DayRole = Qt::UserRole + 1, // int, -1 for a cell without a day
        CellNumberRole,             // 1..42
        OvernightReasonRole,        // the texts as the cell shows them
        OvernightTimesRole,
        VisitReasonRole,
        VisitTimesRole,
        VisitBarRole,        // bool: the day-visit bar of a counted day visit
        OvernightSignRole,   // bool: the overnight sign of a counted overnight
        SignsRole,           // QStringList: the glyphs of the further signs
        VisibleRole,         // bool: cells after the month's last day are not drawn
        VisitBarColourRole,  // QColor
    };

    explicit TMonthGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Takes the new page; only cells whose content changed are reported as changed.
    void SetPage(const MonthPage& page, std::uint32_t visitBarColour);
    const DayCellView& Cell(int cellNumber) const { return page_[static_cast<std::size_t>(cellNumber - 1)]; }
    QModelIndex IndexOfCell(int cellNumber) const;
    // The cell that shows `day` of the shown month, or 0.
    int CellOfDay(int day) const;
    int CellOfEntry(std::size_t entry) const;
    int FirstDayCell() const;
    int LastDayCell() const;

signals:
    // A cell's marks or texts changed (not a change of the whole month).
    void CellChanged(const QModelIndex& index);

private:
    MonthPage page_;
    std::uint32_t barColour_ = 0;
};

// The weekday headings, drawn as the design's raised white panels.
class TWeekdayHeader final : public QHeaderView
{
    Q_OBJECT
public:
    explicit TWeekdayHeader(QWidget* parent);
    // The height the grid gives it, whatever its font asks for.
    QSize sizeHint() const override { return {QHeaderView::sizeHint().width(), minimumHeight()}; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

// Paints a day cell: raised panel in the cell's colour, the day number, reasons and times on white strips,
// the day-visit bar, the overnight sign and the further signs, and the focus ring.
class TDayCellDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Reasons and times never get smaller than this where the cell has room for it (about 8 points).
    static constexpr int kLegibleTextHeight = 11;
    // Pixel height of the reason and time text: the design's height at the default cell, growing with the
    // cell, never below the legible height where the cell has room for it.
    static int TextHeightFor(QSize cell);
    // Where the cell's four text strips lie (visit reason, visit times, overnight times, overnight reason),
    // relative to the cell's top left corner.
    static QRect TextStrip(QSize cell, int strip);
    static QRect VisitBarRect(QSize cell);
    static QRect OvernightSignRect(QSize cell);
    static QFont TextFont(QSize cell);
    static QFont DayNumberFont(const QFont& base, QSize cell);
    // The day number's box, the font of the further signs and their framed boxes: right of the number up to
    // the overnight sign, the first nearest to it; what does not fit there goes left of the number. All in
    // the middle row, between the text strips.
    static QRect DayNumberRect(const QFont& base, QSize cell, const QString& day);
    static QFont SignFont(QSize cell);
    static std::vector<QRect> SignRects(const QFont& base, QSize cell, const QString& day,
                                        const QStringList& glyphs);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

// The month grid as the window holds it. The window places it at its design rectangle and tells it the
// window's scale; rows and columns then land where the design's cells land.
class TMonthGrid final : public QTableView
{
    Q_OBJECT
public:
    // The design's grid: 7 columns of 94, a heading row of 40 and 6 rows of 59 pixels.
    static constexpr int kHeadingHeight = 40;
    static constexpr int kCellWidth = 94;
    static constexpr int kCellHeight = 59;

    explicit TMonthGrid(QWidget* parent);

    TMonthGridModel* Model() const { return model_; }
    void scrollTo(const QModelIndex&, ScrollHint = EnsureVisible) override {} // the month is always in view
    // The design's rectangle of the grid in its parent and the window's present scale.
    void SetDesignRect(const QRect& rect) { design_ = rect; }
    void SetScale(double sx, double sy);
    void SetPage(const MonthPage& page, std::uint32_t visitBarColour);
    // The cell's rectangle in the grid's own coordinates.
    QRect CellRect(int cellNumber) const;
    int CurrentCell() const;
    // Makes the cell the current one (the focused day while the grid has the focus).
    void SetCurrentCell(int cellNumber);

signals:
    // A click on a day, or Space (left), Enter, the menu key and Shift+F10 (right) on the current day.
    void Pressed(int cellNumber, bool rightButton, bool ctrl);
    // An arrow key past the shown month's first or last day.
    void StepDaysPastMonth(int cellNumber, int days);
    // Page Up / Page Down.
    void StepMonth(bool forward);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void PressAt(QMouseEvent* event);
    void ActivateCurrent(bool rightButton);
    void MoveBy(int days);
    void AnnounceCell(const QModelIndex& index, int event);
    TMonthGridModel* model_;
    QRect design_;
    int currentDay_ = 1;
    bool menuKeyPressed_ = false;
};

} // namespace hs
