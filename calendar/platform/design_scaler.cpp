/*
 * Scales a layout drawn at a fixed design size up with its container. SetContainer records the
 * design size and font, Add records each widget's design geometry and font, and Apply, run after
 * the container resizes, recomputes both factors, then places and resizes the font of every
 * recorded widget. Widgets are held by QPointer, so one destroyed after Add is skipped.
 */
#include "design_scaler.h"

#include <cmath>

namespace hs {

void DesignScaler::SetContainer(QWidget* container)
{
    container_ = container;
    design_ = container->size();
    containerFont_ = container->font();
    container->setMinimumSize(design_);
}

void DesignScaler::Add(QWidget* widget, bool scaleFont)
{
    items_.push_back({widget, QRectF(widget->geometry()), widget->font(), scaleFont});
}

QFont DesignScaler::Scaled(const QFont& font, double scale)
{
    QFont f = font;
    // Pixel-sized fonts are rounded to whole pixels; point-sized fonts keep the fraction.
    if (font.pixelSize() > 0)
        f.setPixelSize(static_cast<int>(std::lround(font.pixelSize() * scale)));
    else
        f.setPointSizeF(font.pointSizeF() * scale);
    return f;
}

void DesignScaler::Apply()
{
    if (!container_ || design_.isEmpty())
        return;
    // Each factor is clamped at 1, so a container narrower than the design (400 wide for an 800
    // design, a ratio of 0.5) still lays out at design size.
    sx_ = std::max(1.0, container_->width() / static_cast<double>(design_.width()));
    sy_ = std::max(1.0, container_->height() / static_cast<double>(design_.height()));
    container_->setFont(Scaled(containerFont_, FontScale()));
    for (const Item& item : items_) {
        if (!item.widget)
            continue;
        // Edges are rounded, not sizes, so neighbours that touch at design size still touch.
        const int left = static_cast<int>(std::lround(item.rect.left() * sx_));
        const int top = static_cast<int>(std::lround(item.rect.top() * sy_));
        const int right = static_cast<int>(std::lround((item.rect.left() + item.rect.width()) * sx_));
        const int bottom = static_cast<int>(std::lround((item.rect.top() + item.rect.height()) * sy_));
        item.widget->setGeometry(left, top, right - left, bottom - top);
        if (item.scaleFont) {
            // Only the size follows the scale; bold and colour stay as the window set them last.
            QFont f = item.widget->font();
            const QFont sized = Scaled(item.font, FontScale());
            if (sized.pixelSize() > 0)
                f.setPixelSize(sized.pixelSize());
            else
                f.setPointSizeF(sized.pointSizeF());
            item.widget->setFont(f);
        }
    }
}

} // namespace hs
