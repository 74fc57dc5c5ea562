#pragma once

#include "core/app_context.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollBar;
class QTimer;

namespace hs {

class PreviewPicture;

inline constexpr const char* kPreviewerCaption = "Previewer  -  click on the calendar or press Escape to close";

// "Previewer": the whole two-year calendar on a picture twice the screen's height, half of it shown at a
// time; drawn in two timer phases, scrolled by the bar, the wheel or the mouse near the screen's top or
// bottom edge, closed by a click or Escape. Shown without blocking the other windows; one window for the run.
class TPreviewer final : public QWidget
{
    Q_OBJECT
public:
    explicit TPreviewer(AppContext& ctx, QWidget* parent = nullptr);
    ~TPreviewer() override;

    // Shows the window (or brings it forward); every first showing after a close redraws everything.
    void ShowPreview();
    // Shows `trial` instead of the calendar until the window closes (always drawn afresh).
    void ShowTrial(const CalendarState& trial);
    void Phase1Tick();
    void Phase2Tick();
    // Edge scrolling from the pointer's y on the screen.
    void PointerAt(int screenY);

    const QImage& APreview() const { return picture_; }
    int ScrollPosition() const;

    QScrollBar* ScrollBar;
    QTimer* Phase1;
    QTimer* Phase2;
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PreviewPicture;
    void Arm();
    void Present();
    CalendarState& Shown() { return trial_ ? *trial_ : ctx_.state; }

    AppContext& ctx_;
    PreviewPicture* view_;
    QImage picture_;
    std::optional<CalendarState> trial_;
    bool armed_ = true;
    bool daysDrawn_ = false;
    int scrollStep_ = 0; // -10 up, +10 down, 0 still
};

} // namespace hs
