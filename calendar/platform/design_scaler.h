#pragma once

#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <vector>

namespace hs {

// Lets a window laid out at the design's fixed size grow: every widget added keeps its design place,
// scaled with the container's size, and its font grows with the smaller of the two scale factors.
// Widgets never shrink below their design size; the container's minimum size is the design size.
class DesignScaler
{
public:
    // Takes the container's design size and font as they are now.
    void SetContainer(QWidget* container);
    // Records the widget's geometry (in its parent's coordinates, at design size) and, when
    // `scaleFont`, its own font.
    void Add(QWidget* widget, bool scaleFont = true);
    // Places every widget for the container's present size.
    void Apply();

    double ScaleX() const { return sx_; }
    double ScaleY() const { return sy_; }
    // The scale of fonts: the smaller factor, so text never outgrows its box.
    double FontScale() const { return sx_ < sy_ ? sx_ : sy_; }

    static QFont Scaled(const QFont& font, double scale);

private:
    struct Item
    {
        QPointer<QWidget> widget;
        QRectF rect;
        QFont font;
        bool scaleFont;
    };
    QPointer<QWidget> container_;
    QSize design_;
    QFont containerFont_;
    std::vector<Item> items_;
    double sx_ = 1.0;
    double sy_ = 1.0;
};

} // namespace hs
