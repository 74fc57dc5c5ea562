/*
 * Converts between a COLORREF-style 0x00BBGGRR integer and QColor, with red in the low byte and
 * blue in the third.
 */
#include "colour_ref.h"

namespace hs {

QColor FromColourRef(std::uint32_t bgr)
{
    // For 0x00FF8000 this gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t ToColourRef(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

} // namespace hs
