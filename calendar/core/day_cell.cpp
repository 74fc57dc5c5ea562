// The day cells and month buttons of the main window: how a cell lays out and sizes its text, and how a
// press on any of its parts reaches the window.
#include "day_cell.h"

#include "platform/colour_ref.h"
#include "platform/text_codec.h"

#include <QFontMetrics>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

namespace hs {

namespace {

// The largest font height at which 17 capital "A" in Arial stay narrower than `limit` pixels: the design's
// rule for the cell text, 91 pixels in the default cell (94 x 59).
int RuleTextHeight(int limit)
{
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
        if (QFontMetrics(f).horizontalAdvance(QStringLiteral("07:00PM - 08:00AM >")) > labelWidth)
            break;
        height = h;
    }
    return height;
}

} // namespace

void SetBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

int TDayCell::TextHeightFor(QSize cell)
{
    // Measuring loads the font at every size it tries, and all 42 cells ask for the same size when the
    // window is built and at every resize: each size is measured once.
    static std::map<std::pair<int, int>, int> measured;
    const auto key = std::pair(cell.width(), cell.height());
    if (const auto known = measured.find(key); known != measured.end())
        return known->second;
    // The design's rule applied to the cell as it is now, so the text grows with the cell; four lines
    // and the bar must fit the height, the widest time range the width.
    const int room = std::min((cell.height() - 12) / 4, LargestFittingHeight(cell.width() - 4));
    const int height = std::max(RuleTextHeight(cell.width() - 3), std::min(kLegibleTextHeight, room));
    return measured[key] = std::max(3, std::min(height, room));
}

TDayCell::TDayCell(int cellNumber, QWidget* parent) : QFrame(parent), cellNumber_(cellNumber)
{
    setObjectName(QStringLiteral("DayPanel%1").arg(cellNumber, 2, 10, QLatin1Char('0')));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    SetBackground(this, Qt::white);

    DayPanelCaption = new QLabel(this);
    DayPanelCaption->setObjectName(QStringLiteral("DayNumber"));
    DayPanelCaption->setAlignment(Qt::AlignCenter);

    auto label = [&](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextFormat(Qt::PlainText);
        SetBackground(l, Qt::white);
        // An empty label is hidden: most of the page's 168 text labels are empty, and a hidden widget
        // costs nothing when the window is first shown.
        l->hide();
        return l;
    };
    VisitReasonLabel = label("VisitReasonLabel");
    VisitTimesLabel = label("VisitTimesLabel");
    OvernightTimesLabel = label("OvernightTimesLabel");
    OvernightReasonLabel = label("OvernightReasonLabel");
    VisitBar = new QWidget(this);
    VisitBar->setObjectName(QStringLiteral("VisitBar"));

    for (QWidget* w : std::initializer_list<QWidget*>{DayPanelCaption, VisitReasonLabel, VisitTimesLabel,
                                                      OvernightTimesLabel, OvernightReasonLabel, VisitBar})
        w->installEventFilter(this);
    installEventFilter(this);
    resize(kDayCellWidth, kDayCellHeight);
    Relayout();
}

void TDayCell::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    Relayout();
}

void TDayCell::Relayout()
{
    const int w = width();
    const int h = height();
    const double scale = std::min(w / double(kDayCellWidth), h / double(kDayCellHeight));

    QFont bold = font();
    bold.setPointSizeF(10 * scale);
    bold.setBold(true);
    DayPanelCaption->setFont(bold);
    DayPanelCaption->setGeometry(0, 0, w, h);

    // Measuring the text height loads the font at many sizes, which would delay the first showing of the
    // window: the empty page before a calendar exists needs no text height, so a cell is measured when it
    // first shows a reason or a time (TextHeight() is 0 until then).
    QLabel* const labels[] = {VisitReasonLabel, VisitTimesLabel, OvernightTimesLabel, OvernightReasonLabel};
    const bool hasText = std::any_of(std::begin(labels), std::end(labels),
                                     [](const QLabel* l) { return !l->text().isEmpty(); });
    if (textHeight_ > 0 || hasText) {
        textHeight_ = TextHeightFor(size());
        QFont small(QStringLiteral("Arial"));
        small.setPixelSize(textHeight_);
        const int th = textHeight_;
        const int tops[] = {1, th + 1, h - 2 * th - 1, h - th - 2};
        for (std::size_t i = 0; i < std::size(labels); ++i) {
            labels[i]->setFont(small);
            labels[i]->setGeometry(2, tops[i], labels[i]->text().isEmpty() ? 0 : w - 4, th + 1);
        }
    } else {
        for (QLabel* l : labels)
            l->setGeometry(2, 0, 0, 0);
    }
    barSize_ = QSize(static_cast<int>(std::lround(23 * scale)), static_cast<int>(std::lround(8 * scale)));
    VisitBar->setGeometry(2, h / 2 - static_cast<int>(std::lround(4 * scale)),
                          view_.ShowVisitBar ? barSize_.width() : 0,
                          view_.ShowVisitBar ? barSize_.height() : 0);
}

void TDayCell::SetLabel(QLabel* label, const std::string& text, bool hint)
{
    const QString t = ToQt(text);
    label->setText(t);
    label->setToolTip(hint ? t : QString());
    label->resize(t.isEmpty() ? 0 : width() - 4, label->height());
    label->setVisible(!t.isEmpty());
}

void TDayCell::Show(const DayCellView& view)
{
    view_ = view;
    SetBackground(this, FromColourRef(view.CellColour));
    DayPanelCaption->setText(view.CellDay > 0 ? QString::number(view.CellDay) : QString());
    SetLabel(OvernightReasonLabel, view.HasOvernight ? view.OvernightLabel : std::string(), true);
    SetLabel(OvernightTimesLabel, view.HasOvernight ? view.OvernightTimes : std::string(), false);
    SetLabel(VisitReasonLabel, view.HasDayVisit ? view.VisitLabel : std::string(), true);
    SetLabel(VisitTimesLabel, view.HasDayVisit ? view.VisitTimes : std::string(), false);
    if (textHeight_ == 0)
        Relayout();
    VisitBar->resize(view.ShowVisitBar ? barSize_ : QSize(0, 0));
    setVisible(view.Visible);
}

bool TDayCell::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton) {
            emit Pressed(cellNumber_, me->button() == Qt::RightButton,
                         me->modifiers().testFlag(Qt::ControlModifier));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

TMonthButton::TMonthButton(int number, QWidget* parent) : QLabel(parent), number_(number)
{
    setObjectName(QStringLiteral("Mon%1").arg(number, 2, 10, QLatin1Char('0')));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(3);
}

void TMonthButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit Clicked(number_);
}

} // namespace hs
