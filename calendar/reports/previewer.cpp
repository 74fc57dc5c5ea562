/*
 * A window filling the screen's available area that shows the calendar preview, or a trial
 * calendar, as an image twice the view's height, scrolled by the scroll bar, the wheel, or the
 * pointer resting near the top or bottom screen edge. Drawing runs in two timed steps: Phase1
 * fires once 100 ms after Present and draws the frame, then Phase2's first tick draws the days and
 * its later ticks do the edge scrolling. Arm stops both timers, blanks the picture and marks it
 * for redrawing, so the next Present lays out, resizes and draws again. A click or Escape closes
 * it.
 */
#include "reports/previewer.h"

#include "reports/calendar_pages.h"
#include "reports/hourly_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

namespace hs {

namespace {
// Distance in pixels from the screen's top or bottom edge within which the pointer scrolls the
// picture.
constexpr int kEdgeBand = 100;
// Pixels scrolled on each 100 ms Phase2 tick.
constexpr int kEdgeStep = 10;
} // namespace

// The visible half of the picture; a click closes the previewer.
class PreviewPicture final : public QWidget
{
public:
    explicit PreviewPicture(TPreviewer& owner) : QWidget(&owner), owner_(owner)
    {
        // Tracking lets moves without a pressed button reach PointerAt.
        setMouseTracking(true);
        // Strong focus lets the view take Escape, which reaches TPreviewer's keyPressEvent as the
        // view leaves it unhandled.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The picture is moved up by the scroll value; at the maximum value h the lower half is
        // shown.
        if (!owner_.picture_.isNull())
            p.drawImage(QPoint(0, -owner_.ScrollPosition()), owner_.picture_);
    }
    void mousePressEvent(QMouseEvent*) override { owner_.close(); }
    // The wheel scrolls as over any scrolled view.
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(owner_.ScrollBar, event); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // A global position, because PointerAt measures against the screen's geometry.
        owner_.PointerAt(static_cast<int>(event->globalPosition().y()));
    }

private:
    TPreviewer& owner_;
};

TPreviewer::TPreviewer(AppContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), ctx_(ctx)
{
    setObjectName(QStringLiteral("Previewer"));
    // The picture has no button to close it: the caption says how.
    setWindowTitle(QString::fromLatin1(kPreviewerCaption));
    view_ = new PreviewPicture(*this);
    ScrollBar = new QScrollBar(Qt::Vertical, this);
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));
    ScrollBar->setSingleStep(20);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(ScrollBar);
    Phase1 = new QTimer(this);
    Phase1->setSingleShot(true);
    Phase1->setInterval(100);
    Phase2 = new QTimer(this);
    Phase2->setInterval(100);
    connect(Phase1, &QTimer::timeout, this, &TPreviewer::Phase1Tick);
    connect(Phase2, &QTimer::timeout, this, &TPreviewer::Phase2Tick);
    // Every scroll change repaints the view.
    connect(ScrollBar, &QScrollBar::valueChanged, view_, qOverload<>(&QWidget::update));
}

TPreviewer::~TPreviewer() = default;

int TPreviewer::ScrollPosition() const
{
    return ScrollBar->value();
}

void TPreviewer::ShowTrial(const CalendarState& trial)
{
    trial_ = trial;
    // Arm first, so Present sizes and draws again for the trial.
    Arm();
    Present();
}

void TPreviewer::ShowPreview()
{
    // Open over a trial, it now shows the calendar itself.
    if (trial_) {
        trial_.reset();
        Arm();
    }
    Present();
}

void TPreviewer::Present()
{
    // Opened from a dialog that blocks the other windows (the pattern, holiday and list dialogs), the
    // previewer could neither scroll nor close: it is then modal over that dialog until it closes.
    QWidget* blocking = QApplication::activeModalWidget();
    const Qt::WindowModality modality = blocking != nullptr && blocking != this ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != modality) {
        hide();
        setWindowModality(modality);
    }
    if (armed_) {
        armed_ = false;
        QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr)
            setGeometry(screen->availableGeometry());
        show();
        // The layout is activated so that view_ has its final size before the picture is sized
        // from it.
        layout()->activate();
        const int h = std::max(view_->height(), 1);
        // With a view 700 pixels high: the picture is 1400 high and the scroll range is 0 to 700,
        // one page at a time.
        picture_ = QImage(std::max(view_->width(), 1), 2 * h, QImage::Format_RGB32);
        picture_.fill(Qt::white);
        ScrollBar->setRange(0, h);
        ScrollBar->setPageStep(h);
        ScrollBar->setValue(0);
        daysDrawn_ = false;
        Phase2->stop();
        Phase1->start();
    }
    show();
    raise();
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

void TPreviewer::Phase1Tick()
{
    // Before the first Present the picture is null and there is nothing to draw on.
    if (picture_.isNull())
        return;
    CalendarPageInput input{Shown(), Shown().ClientName, GeneratedLine(Now())};
    {
        QPainter p(&picture_);
        DrawPreviewFrame(p, picture_.width(), picture_.height(), input);
    }
    view_->update();
    Phase2->start();
}

void TPreviewer::Phase2Tick()
{
    // The first tick after the frame is drawn draws the days; only later ticks scroll.
    if (!daysDrawn_) {
        daysDrawn_ = true;
        CalendarPageInput input{Shown(), Shown().ClientName, GeneratedLine(Now())};
        {
            QPainter p(&picture_);
            DrawPreviewDays(p, picture_.width(), picture_.height(), input);
        }
        view_->update();
        return;
    }
    if (scrollStep_ == 0) {
        Phase2->stop();
        return;
    }
    // The clamp stops scrolling at the top and at the bottom half.
    ScrollBar->setValue(std::clamp(ScrollBar->value() + scrollStep_, 0, ScrollBar->maximum()));
}

void TPreviewer::PointerAt(int screenY)
{
    const QScreen* s = screen();
    const QRect area = s != nullptr ? s->geometry() : QRect(0, 0, 0, 0);
    // On a screen from y 0 to 1079: y 50 gives -10 and y 1000 gives +10 (1079 - 1000 = 79 < 100).
    if (screenY - area.top() < kEdgeBand)
        scrollStep_ = -kEdgeStep;
    else if (area.bottom() - screenY < kEdgeBand)
        scrollStep_ = kEdgeStep;
    else
        scrollStep_ = 0;
    // Until the days are drawn the step is only recorded; Phase2 is already running and uses it
    // after drawing them.
    if (!daysDrawn_)
        return;
    if (scrollStep_ == 0)
        Phase2->stop();
    else if (!Phase2->isActive())
        Phase2->start();
}

void TPreviewer::Arm()
{
    Phase1->stop();
    Phase2->stop();
    picture_.fill(Qt::white);
    ScrollBar->setValue(0);
    scrollStep_ = 0;
    armed_ = true;
}

void TPreviewer::closeEvent(QCloseEvent* event)
{
    // Closing arms the previewer, so reopening it redraws, and drops any trial.
    Arm();
    trial_.reset();
    QWidget::closeEvent(event);
}

void TPreviewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPreviewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only repaints: the picture keeps the size it got in the last armed Present.
    view_->update();
}

} // namespace hs
