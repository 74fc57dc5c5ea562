// The month grid: the model of the 42 cells, the painting of a cell and of the weekday headings, and the
// mouse and keys of the grid.
#include "month_grid.h"

#include "platform/colour_ref.h"
#include "platform/text_codec.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFrame>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace hs {

namespace {

// 6 rows of 7 give 42 cells, enough for a month that starts on any weekday.
constexpr int kRows = 6;
constexpr int kColumns = 7;

int Round(double v)
{
    // lround rounds halves away from zero: 117.5 becomes 118, and 352.5 becomes 353.
    return static_cast<int>(std::lround(v));
}

// The largest font height at which 17 capital "A" in Arial stay narrower than `limit` pixels: the design's
// rule for the cell text, 91 pixels in the default cell (94 x 59).
int RuleTextHeight(int limit)
{
    // Starts at 3, so the result is never below 3 even when the smallest size is already too wide.
    // The loop stops at the first size that is too wide, so the result is at most 79.
    int height = 3;
    for (int h = 3; h < 80; ++h) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(h);
        if (QFontMetrics(f).horizontalAdvance(QString(17, QLatin1Char('A'))) >= limit)
            break;
        height = h;
    }
    return height;
}

// The widest time range a cell shows; text never grows past the size at which it still fits.
int LargestFittingHeight(int labelWidth)
{
    int height = 3;
    for (int h = 3; h < 80; ++h) {
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(h);
        // Uses '>' where RuleTextHeight uses '>=': a range exactly as wide as the label still
        // fits.
        if (QFontMetrics(f).horizontalAdvance(QStringLiteral("07:00PM - 08:00AM >")) > labelWidth)
            break;
        height = h;
    }
    return height;
}

double CellScale(QSize cell)
{
    // The smaller ratio keeps scaled shapes inside the cell both ways. For example, a 188 x 59
    // cell gives min(2.0, 1.0) = 1.0.
    return std::min(cell.width() / double(TMonthGrid::kCellWidth), cell.height() / double(TMonthGrid::kCellHeight));
}

// A raised one-pixel panel, as the style draws a QFrame of that shape.
void DrawRaisedPanel(QPainter* painter, const QRect& rect, const QPalette& palette)
{
    QStyleOptionFrame frame;
    frame.rect = rect;
    frame.palette = palette;
    frame.state = QStyle::State_Enabled | QStyle::State_Raised;
    frame.frameShape = QFrame::Panel;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    // Drawn with the application's style rather than the widget's own.
    QApplication::style()->drawControl(QStyle::CE_ShapedFrame, &frame, painter, nullptr);
}

bool IsDark(const QColor& c)
{
    // QColor lightness runs 0..255; below 110 counts as dark, which makes the crescent white.
    return c.lightness() < 110;
}

} // namespace

// --- the model ---------------------------------------------------------------------------------------------

TMonthGridModel::TMonthGridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Cells are numbered 1..42. The weekday follows the column (i % 7), so column 0 is always
    // WeekdayNames[0].
    for (int i = 0; i < kDayCells; ++i) {
        page_[static_cast<std::size_t>(i)].CellNumber = i + 1;
        page_[static_cast<std::size_t>(i)].CellWeekday = std::string(WeekdayNames[static_cast<std::size_t>(i % 7)]);
    }
}

int TMonthGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : kRows;
}

int TMonthGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QModelIndex TMonthGridModel::IndexOfCell(int cellNumber) const
{
    // Out-of-range numbers give an invalid index. Cell n sits at row (n-1)/7 and column (n-1)%7,
    // so cell 15 is row 2, column 0.
    if (cellNumber < 1 || cellNumber > kDayCells)
        return {};
    return index((cellNumber - 1) / kColumns, (cellNumber - 1) % kColumns);
}

QVariant TMonthGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The row and column map back to the zero-based slot of cell number row*7+column+1.
    const DayCellView& c = page_[static_cast<std::size_t>(index.row() * kColumns + index.column())];
    switch (role) {
    case Qt::DisplayRole:
        // Blank cells (day 0 or less) show no number.
        return c.CellDay > 0 ? QString::number(c.CellDay) : QString();
    case Qt::AccessibleTextRole:
        return ToQt(DayCellWords(c));
    case Qt::BackgroundRole:
        return FromColourRef(c.CellColour);
    case DayRole:
        return c.CellDay;
    case CellNumberRole:
        return c.CellNumber;
    case OvernightReasonRole:
        // The labels and times are returned only while the matching flag is set, so a cell without
        // that mark shows nothing even if it still holds text.
        return c.HasOvernight ? ToQt(c.OvernightLabel) : QString();
    case OvernightTimesRole:
        return c.HasOvernight ? ToQt(c.OvernightTimes) : QString();
    case VisitReasonRole:
        return c.HasDayVisit ? ToQt(c.VisitLabel) : QString();
    case VisitTimesRole:
        return c.HasDayVisit ? ToQt(c.VisitTimes) : QString();
    case VisitBarRole:
        return c.ShowVisitBar;
    case OvernightSignRole:
        // The crescent follows CountedOvernight, not HasOvernight.
        return c.CountedOvernight();
    case SignsRole: {
        QStringList glyphs;
        for (const CellSign& s : c.Signs)
            glyphs << ToQt(s.Glyph);
        return glyphs;
    }
    case VisibleRole:
        return c.Visible;
    case VisitBarColourRole:
        // One bar colour for the whole page, taken from the last SetPage.
        return FromColourRef(barColour_);
    default:
        return {};
    }
}

QVariant TMonthGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only display and spoken text are provided, for both header directions.
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    if (orientation == Qt::Horizontal && section >= 0 && section < kColumns)
        return ToQt(WeekdayNames[static_cast<std::size_t>(section)]);
    if (orientation == Qt::Vertical && section >= 0 && section < kRows)
        return QStringLiteral("Week %1").arg(section + 1);
    return {};
}

Qt::ItemFlags TMonthGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const DayCellView& c = page_[static_cast<std::size_t>(index.row() * kColumns + index.column())];
    // Blank cells get no flags, so the view treats them as disabled.
    return c.CellDay > 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TMonthGridModel::SetPage(const MonthPage& page, std::uint32_t visitBarColour)
{
    // Compared before it is stored, so the cell loop knows whether the bar colour changed.
    const bool barChanged = visitBarColour != barColour_;
    barColour_ = visitBarColour;
    for (int i = 0; i < kDayCells; ++i) {
        DayCellView& old = page_[static_cast<std::size_t>(i)];
        const DayCellView& now = page[static_cast<std::size_t>(i)];
        // An unchanged cell is skipped unless the bar colour changed and this cell shows the bar.
        // Only cells that really change are repainted.
        if (old == now && !(barChanged && now.ShowVisitBar))
            continue;
        // Taken before the cell is overwritten. CellChanged fires only when the same non-zero
        // entry stays in the cell and its content changed; a cell that now shows a different entry
        // gets only dataChanged.
        const bool sameDay = old.Entry == now.Entry;
        old = now;
        const QModelIndex at = IndexOfCell(i + 1);
        emit dataChanged(at, at);
        if (sameDay && now.Entry)
            emit CellChanged(at);
    }
}

int TMonthGridModel::CellOfDay(int day) const
{
    for (const DayCellView& c : page_) {
        // A day of 0 or less never matches, so blank cells are never returned. 0 means the day is
        // not on this page.
        if (c.CellDay == day && day > 0)
            return c.CellNumber;
    }
    return 0;
}

int TMonthGridModel::CellOfEntry(std::size_t entry) const
{
    for (const DayCellView& c : page_) {
        // The first cell in page order whose entry matches, or 0.
        if (c.Entry == entry)
            return c.CellNumber;
    }
    return 0;
}

int TMonthGridModel::FirstDayCell() const
{
    for (const DayCellView& c : page_) {
        if (c.CellDay > 0)
            return c.CellNumber;
    }
    return 0;
}

int TMonthGridModel::LastDayCell() const
{
    // Searches backwards, so it finds the month's last day.
    for (auto c = page_.rbegin(); c != page_.rend(); ++c) {
        if (c->CellDay > 0)
            return c->CellNumber;
    }
    return 0;
}

// --- the weekday headings ----------------------------------------------------------------------------------

TWeekdayHeader::TWeekdayHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // The headings do not respond to clicks or drags; their sizes come only from the grid's
    // SetScale.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setFocusPolicy(Qt::NoFocus);
}

void TWeekdayHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    // The panel's Window colour is white, so the raised frame is shaded for a white heading.
    painter->fillRect(rect, Qt::white);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    DrawRaisedPanel(painter, rect, p);
    painter->setFont(font());
    painter->setPen(p.color(QPalette::WindowText));
    // The text is inset one pixel to stay inside the frame. With no model, the heading is empty.
    painter->drawText(rect.adjusted(1, 1, -1, -1), Qt::AlignCenter,
                      model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString());
    painter->restore();
}

// --- painting a cell ---------------------------------------------------------------------------------------

int TDayCellDelegate::TextHeightFor(QSize cell)
{
    // Measuring loads the font at every size it tries: each cell size is measured once.
    static std::map<std::pair<int, int>, int> measured;
    // One cache shared by every delegate and never cleared, keyed on the exact cell width and
    // height.
    const auto key = std::pair(cell.width(), cell.height());
    if (const auto known = measured.find(key); known != measured.end())
        return known->second;
    // The design's rule applied to the cell as it is now, so the text grows with the cell; four lines
    // and the bar must fit the height, the widest time range the width.
    const int room = std::min((cell.height() - 12) / 4, LargestFittingHeight(cell.width() - 4));
    const int height = std::max(RuleTextHeight(cell.width() - 3), std::min(kLegibleTextHeight, room));
    return measured[key] = std::max(3, std::min(height, room));
}

QRect TDayCellDelegate::TextStrip(QSize cell, int strip)
{
    const int th = TextHeightFor(cell);
    const int h = cell.height();
    // Strip 0 is at the top, strip 1 under it, strip 3 at the bottom and strip 2 above that. Any
    // other index is clamped to 0..3. Each strip is th+1 tall and runs from x=2 to 2 pixels short
    // of the right edge.
    const int tops[] = {1, th + 1, h - 2 * th - 1, h - th - 2};
    return QRect(2, tops[std::clamp(strip, 0, 3)], cell.width() - 4, th + 1);
}

QRect TDayCellDelegate::VisitBarRect(QSize cell)
{
    const double scale = CellScale(cell);
    // The design's 23 x 8 bar sits at x=2, centred on the cell's middle. At scale 1 in a 59-pixel
    // cell, that is 23 x 8 at y = 29 - 4 = 25.
    return QRect(2, cell.height() / 2 - Round(4 * scale), Round(23 * scale), Round(8 * scale));
}

// The overnight sign mirrors the day-visit bar: a crescent at the right end of the middle row.
QRect TDayCellDelegate::OvernightSignRect(QSize cell)
{
    const double scale = CellScale(cell);
    // The design diameter of 10 is scaled and kept at least 5. The right edge stays 3 pixels
    // inside the cell.
    const int d = std::max(5, Round(10 * scale));
    return QRect(cell.width() - 3 - d, cell.height() / 2 - d / 2, d, d);
}

QFont TDayCellDelegate::TextFont(QSize cell)
{
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(TextHeightFor(cell));
    return small;
}

QFont TDayCellDelegate::DayNumberFont(const QFont& base, QSize cell)
{
    QFont bold = base;
    // 10 points at the design's cell, scaled: at scale 1.5, the number is 15 points bold in the
    // base font's family.
    bold.setPointSizeF(10 * CellScale(cell));
    bold.setBold(true);
    return bold;
}

QRect TDayCellDelegate::DayNumberRect(const QFont& base, QSize cell, const QString& day)
{
    const QFontMetrics fm(DayNumberFont(base, cell));
    const int w = fm.horizontalAdvance(day);
    // The same centred box that paint's AlignCenter gives the number, so the signs can be kept
    // clear of it.
    return QRect((cell.width() - w) / 2, (cell.height() - fm.height()) / 2, w, fm.height());
}

namespace {

// The middle row: between the visit's times and the overnight's times.
QRect SignBand(QSize cell)
{
    const int top = TDayCellDelegate::TextStrip(cell, 1).bottom() + 1;
    const int bottom = TDayCellDelegate::TextStrip(cell, 2).top() - 1;
    // At least 1 pixel high, even in cells so small that strips 1 and 2 meet or overlap.
    return QRect(0, top, cell.width(), std::max(1, bottom - top + 1));
}

// A true minus: the hyphen is too short to read at a sign's size.
QString ShownGlyph(const QString& glyph)
{
    return QString(glyph).replace(QLatin1Char('-'), QChar(0x2212));
}

} // namespace

QFont TDayCellDelegate::SignFont(QSize cell)
{
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    // As tall as the reasons' text at the design's cell, growing with the cell; always inside the middle row.
    f.setPixelSize(std::max(6, std::min(SignBand(cell).height() - 6, Round(11 * CellScale(cell)))));
    return f;
}

std::vector<QRect> TDayCellDelegate::SignRects(const QFont& base, QSize cell, const QString& day,
                                               const QStringList& glyphs)
{
    const QRect band = SignBand(cell);
    const QRect number = DayNumberRect(base, cell, day);
    const QFontMetrics fm(SignFont(cell));
    const int gap = std::max(2, Round(2 * CellScale(cell)));
    const int pad = std::max(2, Round(2 * CellScale(cell)));
    const int h = std::min(band.height(), fm.height() + 2);
    const int top = band.top() + (band.height() - h) / 2;
    // Boxes are laid out right to left, starting just left of the crescent.
    int right = OvernightSignRect(cell).left() - gap;
    int left = number.left() - gap;
    bool rightFull = false;
    std::vector<QRect> rects;
    for (const QString& glyph : glyphs) {
        const int w = fm.horizontalAdvance(ShownGlyph(glyph)) + 2 * pad;
        // Once a box would reach the day number, this box and every later one go to the left of
        // the number instead, moving leftwards. The flag never resets, so a later narrow glyph
        // does not return to the right side.
        rightFull = rightFull || right - w < number.right() + 1 + gap;
        if (!rightFull) {
            rects.emplace_back(right - w, top, w, h);
            right -= w + gap;
        } else {
            // Clamped to x=2, so in a crowded cell the left boxes can overlap one another.
            rects.emplace_back(std::max(2, left - w), top, w, h);
            left -= w + gap;
        }
    }
    return rects;
}

void TDayCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // A hidden cell paints nothing at all, not even its background; the grid's white base shows
    // through.
    if (!index.data(TMonthGridModel::VisibleRole).toBool())
        return;
    const QSize size = option.rect.size();
    const QColor background = index.data(Qt::BackgroundRole).value<QColor>();
    painter->save();
    // After the translate, every geometry helper works in cell coordinates from (0, 0).
    painter->translate(option.rect.topLeft());
    const QRect cell(QPoint(0, 0), size);
    painter->fillRect(cell, background);
    QPalette palette = option.palette;
    palette.setColor(QPalette::Window, background);
    // The panel is shaded from the cell's own colour.
    DrawRaisedPanel(painter, cell, palette);
    const QColor ink = option.palette.color(QPalette::WindowText);

    const QString day = index.data(Qt::DisplayRole).toString();
    if (!day.isEmpty()) {
        painter->setFont(DayNumberFont(option.font, size));
        painter->setPen(ink);
        painter->drawText(cell, Qt::AlignCenter, day);
    }

    // The order matches strips 0..3: visit reason at the top, then visit times, overnight times,
    // and overnight reason at the bottom.
    const QString texts[4] = {index.data(TMonthGridModel::VisitReasonRole).toString(),
                              index.data(TMonthGridModel::VisitTimesRole).toString(),
                              index.data(TMonthGridModel::OvernightTimesRole).toString(),
                              index.data(TMonthGridModel::OvernightReasonRole).toString()};
    if (std::any_of(std::begin(texts), std::end(texts), [](const QString& t) { return !t.isEmpty(); })) {
        // The font is set only when some text will be drawn.
        painter->setFont(TextFont(size));
        for (int i = 0; i < 4; ++i) {
            if (texts[i].isEmpty())
                continue;
            const QRect strip = TextStrip(size, i);
            painter->save();
            // The clip cuts long text at the strip's edge. The white fill keeps the text readable
            // on any cell colour.
            painter->setClipRect(strip);
            painter->fillRect(strip, Qt::white);
            painter->setPen(ink);
            painter->drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, texts[i]);
            painter->restore();
        }
    }

    if (index.data(TMonthGridModel::VisitBarRole).toBool()) {
        const QRect bar = VisitBarRect(size);
        const QColor barColour = index.data(TMonthGridModel::VisitBarColourRole).value<QColor>();
        painter->fillRect(bar, barColour);
        // A light bar keeps a dark edge, so that it reads on grey-scale paper and to a colour-blind eye.
        if (barColour != QColor(Qt::black)) {
            painter->setPen(QPen(Qt::black, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(bar.adjusted(0, 0, -1, -1));
        }
    }

    const QRect moon = OvernightSignRect(size);
    if (index.data(TMonthGridModel::OvernightSignRole).toBool()) {
        // A crescent: told from a day visit's bar without its colour.
        QPainterPath disc;
        disc.addEllipse(QRectF(moon));
        QPainterPath bite;
        // The bite is the same disc shifted right by 40% and up by 15% of its size; subtracting it
        // leaves a crescent opening to the upper right.
        bite.addEllipse(QRectF(moon).translated(moon.width() * 0.4, -moon.height() * 0.15));
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(Qt::NoPen);
        // White on dark cells and black on light ones, using the same lightness test as IsDark.
        painter->setBrush(IsDark(background) ? QColor(Qt::white) : QColor(Qt::black));
        painter->drawPath(disc.subtracted(bite));
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    const QStringList signs = index.data(TMonthGridModel::SignsRole).toStringList();
    if (!signs.isEmpty()) {
        // Black on a framed white box: read on any cell colour and on grey-scale paper.
        const std::vector<QRect> boxes = SignRects(option.font, size, day, signs);
        painter->setFont(SignFont(size));
        for (qsizetype i = 0; i < signs.size(); ++i) {
            const QRect box = boxes[static_cast<std::size_t>(i)];
            painter->fillRect(box, Qt::white);
            painter->setPen(QPen(Qt::black, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box.adjusted(0, 0, -1, -1));
            painter->drawText(box, Qt::AlignCenter, ShownGlyph(signs[i]));
        }
    }

    if (option.state.testFlag(QStyle::State_HasFocus)) {
        // A ring that reads on every cell colour: the selection colour with a white line inside.
        const int w = std::max(2, Round(2 * CellScale(size)));
        QPen ring(option.palette.color(QPalette::Active, QPalette::Highlight), w);
        ring.setJoinStyle(Qt::MiterJoin);
        painter->setPen(ring);
        painter->setBrush(Qt::NoBrush);
        // A pen is centred on its path, so insetting by half the width keeps the ring inside the
        // panel's outer pixel. The white line is drawn just inside the ring.
        painter->drawRect(QRectF(cell).adjusted(1 + w / 2.0, 1 + w / 2.0, -1 - w / 2.0, -1 - w / 2.0));
        painter->setPen(QPen(Qt::white, 1));
        painter->drawRect(cell.adjusted(1 + w, 1 + w, -2 - w, -2 - w));
    }
    painter->restore();
}

bool TDayCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    // The reasons have their whole text as a hint; elsewhere the month page's own hint shows.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return false;
    // Converted to cell coordinates, the same frame the painting used.
    const QPoint at = event->pos() - option.rect.topLeft();
    const std::pair<int, int> reasons[] = {{0, TMonthGridModel::VisitReasonRole},
                                           {3, TMonthGridModel::OvernightReasonRole}};
    // Only strips 0 and 3, the reasons, have hints; the times do not.
    for (const auto& [strip, role] : reasons) {
        const QString text = index.data(role).toString();
        const QRect r = TextStrip(option.rect.size(), strip);
        if (!text.isEmpty() && r.contains(at)) {
            // Passing the strip's rect hides the hint once the pointer leaves that strip.
            QToolTip::showText(event->globalPos(), text, view->viewport(), r.translated(option.rect.topLeft()));
            return true;
        }
    }
    // A sign says in words what its glyph means, as the cell's spoken name does.
    if (const auto* model = qobject_cast<const TMonthGridModel*>(index.model())) {
        // Cell takes the 1-based cell number.
        const DayCellView& cell = model->Cell(index.row() * kColumns + index.column() + 1);
        const std::vector<QRect> boxes =
            SignRects(option.font, option.rect.size(), index.data(Qt::DisplayRole).toString(),
                      index.data(TMonthGridModel::SignsRole).toStringList());
        // Bounded by both lists. Returning false below leaves the hint to the view.
        for (std::size_t i = 0; i < boxes.size() && i < cell.Signs.size(); ++i) {
            if (boxes[i].contains(at) && !cell.Signs[i].Words.empty()) {
                QToolTip::showText(event->globalPos(), ToQt(cell.Signs[i].Words), view->viewport(),
                                   boxes[i].translated(option.rect.topLeft()));
                return true;
            }
        }
    }
    return false;
}

// --- the grid ----------------------------------------------------------------------------------------------

TMonthGrid::TMonthGrid(QWidget* parent) : QTableView(parent), model_(new TMonthGridModel(this))
{
    setObjectName(QStringLiteral("MonthGrid"));
    setHorizontalHeader(new TWeekdayHeader(this));
    setModel(model_);
    setItemDelegate(new TDayCellDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setFrameStyle(QFrame::NoFrame);
    setShowGrid(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No selection at all: only the current cell is tracked and shown by the focus ring.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    // Tab brings the keyboard here; a click marks a day without taking the focus from the boxes, as the
    // design's cells did.
    setFocusPolicy(Qt::TabFocus);
    // A white base is what shows under hidden cells and any leftover area.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::white);
    setPalette(p);
    setAccessibleName(QStringLiteral("Days of the month"));
    connect(model_, &TMonthGridModel::CellChanged, this,
            [this](const QModelIndex& index) { AnnounceCell(index, QAccessible::NameChanged); });
    // The grid starts laid out at the design's size.
    SetScale(1.0, 1.0);
}

void TMonthGrid::SetScale(double sx, double sy)
{
    const int left = design_.left();
    const int top = design_.top();
    auto x = [&](int designX) { return Round(designX * sx); };
    auto y = [&](int designY) { return Round(designY * sy); };
    // Edges are rounded, not sizes, so the cells land where the design's cells land in the scaled page.
    for (int c = 0; c < kColumns; ++c)
        horizontalHeader()->resizeSection(c, x(left + (c + 1) * kCellWidth) - x(left + c * kCellWidth));
    const int cellsTop = top + kHeadingHeight;
    for (int r = 0; r < kRows; ++r)
        verticalHeader()->resizeSection(r, y(cellsTop + (r + 1) * kCellHeight) - y(cellsTop + r * kCellHeight));
    // The heading height is the scaled gap between the grid's top and the first row of cells.
    const int heading = y(cellsTop) - y(top);
    horizontalHeader()->setFixedHeight(heading);
    // The headings' bold text grows with the window's font, which the grid inherits.
    QFont headingFont = font();
    headingFont.setBold(true);
    horizontalHeader()->setFont(headingFont);
    // Lays out the header and viewport again for the new section sizes.
    updateGeometries();
}

void TMonthGrid::SetPage(const MonthPage& page, std::uint32_t visitBarColour)
{
    model_->SetPage(page, visitBarColour);
    // The focused day stays on the same day number when the month turns (the last day of a shorter month).
    int cell = model_->CellOfDay(currentDay_);
    if (cell == 0)
        cell = model_->LastDayCell();
    // When the cell number does not change, setCurrentIndex would announce nothing. The focus is
    // announced explicitly, so the new month's day is read out.
    if (cell != 0 && cell != CurrentCell())
        SetCurrentCell(cell);
    else if (cell != 0 && hasFocus())
        AnnounceCell(currentIndex(), QAccessible::Focus);
}

QRect TMonthGrid::CellRect(int cellNumber) const
{
    const QModelIndex index = model_->IndexOfCell(cellNumber);
    if (!index.isValid())
        return {};
    // visualRect is in viewport coordinates. Shifting by the viewport's position gives grid
    // coordinates below the headings.
    return visualRect(index).translated(viewport()->pos());
}

int TMonthGrid::CurrentCell() const
{
    const QModelIndex index = currentIndex();
    // 0 when there is no current cell.
    return index.isValid() ? index.row() * kColumns + index.column() + 1 : 0;
}

void TMonthGrid::SetCurrentCell(int cellNumber)
{
    const QModelIndex index = model_->IndexOfCell(cellNumber);
    // Invalid numbers, including 0 from a month with no days, are ignored.
    if (index.isValid())
        setCurrentIndex(index);
}

void TMonthGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The view announces the new focus to assistive technology and redraws both cells.
    QTableView::currentChanged(current, previous);
    const int day = current.data(TMonthGridModel::DayRole).toInt();
    // Blank cells do not replace the remembered day.
    if (day > 0)
        currentDay_ = day;
}

void TMonthGrid::focusInEvent(QFocusEvent* event)
{
    // Coming in with Tab lands on a day, never on a blank cell.
    if (model_->Cell(std::max(1, CurrentCell())).CellDay <= 0) {
        int cell = model_->CellOfDay(currentDay_);
        if (cell == 0)
            cell = model_->FirstDayCell();
        if (cell != 0)
            SetCurrentCell(cell);
    }
    QTableView::focusInEvent(event);
}

void TMonthGrid::AnnounceCell(const QModelIndex& index, int event)
{
    // Nothing is built or sent unless assistive technology is listening.
    if (!QAccessible::isActive() || !index.isValid())
        return;
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = grid ? grid->tableInterface() : nullptr;
    QAccessibleInterface* cell = table ? table->cellAt(index.row(), index.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent e(cell, static_cast<QAccessible::Event>(event));
    QAccessible::updateAccessibility(&e);
}

void TMonthGrid::MoveBy(int days)
{
    const int from = CurrentCell();
    // With no current day, any move lands on the month's first day.
    if (from == 0 || model_->Cell(from).CellDay <= 0) {
        SetCurrentCell(model_->FirstDayCell());
        return;
    }
    const int to = from + days;
    // A move that stays on a day in this page is made here. Otherwise the start cell and the step
    // are handed to the window to cross into the next or previous month.
    if (to >= 1 && to <= kDayCells && model_->Cell(to).CellDay > 0)
        SetCurrentCell(to);
    else
        emit StepDaysPastMonth(from, days);
}

void TMonthGrid::ActivateCurrent(bool rightButton)
{
    const int cell = CurrentCell();
    // Keyboard presses never carry the Ctrl flag; Ctrl+Space is passed as the right-button press
    // instead.
    if (cell != 0 && model_->Cell(cell).CellDay > 0)
        emit Pressed(cell, rightButton, false);
    // A dialog opened by the press gives the focus back to the day, to go on from there.
    if (isVisible() && window()->isActiveWindow() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
}

void TMonthGrid::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    // Set on every key press, so it is true only just after the menu key.
    menuKeyPressed_ = event->key() == Qt::Key_Menu;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plain)
            break;
        // Left -1, Right +1, Up -7 (same weekday, last week), Down +7.
        MoveBy(event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Up ? -7 : 7);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!plain)
            break;
        // True for Page Down, false for Page Up.
        emit StepMonth(event->key() == Qt::Key_PageDown);
        event->accept();
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plain)
            break;
        SetCurrentCell(event->key() == Qt::Key_Home ? model_->FirstDayCell() : model_->LastDayCell());
        event->accept();
        return;
    case Qt::Key_Space:
        if (!plain && mods != Qt::ControlModifier)
            break;
        // Ctrl+Space is Ctrl+click: the removal, as Enter.
        ActivateCurrent(mods == Qt::ControlModifier);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Menu:
        if (!plain)
            break;
        // Enter and the menu key act as a right-button press.
        ActivateCurrent(true);
        event->accept();
        return;
    case Qt::Key_F10:
        // Only Shift+F10 acts; F10 with no modifier or other modifiers is left to the window.
        if (mods != Qt::ShiftModifier)
            break;
        ActivateCurrent(true);
        event->accept();
        return;
    default:
        break;
    }
    // Everything else (Tab, Escape, shortcuts) is the window's.
    event->ignore();
}

void TMonthGrid::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Menu)
        menuKeyPressed_ = false;
    // The base view still handles the release of every key.
    QTableView::keyReleaseEvent(event);
}

void TMonthGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // Some platforms follow the menu key's press with a context menu request, others do not: the press
    // acted already. A right click acted as the press itself.
    if (event->reason() == QContextMenuEvent::Keyboard && !menuKeyPressed_)
        ActivateCurrent(true);
    // Cleared so that the next keyboard menu request acts again.
    menuKeyPressed_ = false;
    // Accepted, so no context menu goes on to the parent.
    event->accept();
}

void TMonthGrid::PressAt(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        // Other buttons are ignored and pass on to the parent.
        event->ignore();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // Accepted even on a blank cell or outside the cells, so the base view never handles the
    // press.
    event->accept();
    if (!index.isValid() || index.data(TMonthGridModel::DayRole).toInt() <= 0)
        return;
    const int cell = index.row() * kColumns + index.column() + 1;
    SetCurrentCell(cell);
    // The base press handler is not called, so clicking does not move the focus into the grid.
    emit Pressed(cell, event->button() == Qt::RightButton, event->modifiers().testFlag(Qt::ControlModifier));
}

void TMonthGrid::mousePressEvent(QMouseEvent* event)
{
    PressAt(event);
}

void TMonthGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click reaches here as a second press, so it emits a second Pressed.
    PressAt(event);
}

void TMonthGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Release and move are taken here without the base view, so there is no drag selection or
    // auto-scroll.
    event->accept();
}

void TMonthGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace hs
