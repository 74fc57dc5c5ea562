#pragma once

// Colours as the settings and client files keep them: a Windows COLORREF, 0x00BBGGRR. The page renderers
// and the windows convert here, so red and blue are swapped in one place only.

#include <QColor>

#include <cstdint>

namespace hs {

// The top byte of a stored colour is ignored.
QColor FromColourRef(std::uint32_t bgr);
// The colour's alpha is not stored.
std::uint32_t ToColourRef(const QColor& colour);

} // namespace hs
