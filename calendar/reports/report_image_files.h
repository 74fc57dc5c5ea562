#pragma once

#include "reports/report_images.h"

#include <QImage>
#include <QList>

#include <filesystem>
#include <optional>
#include <string>

namespace hs {

// The 256 colours of the hourly report's 8-bit images: the given colours exactly, then black, white and
// red, a 6 x 6 x 6 colour cube and a grey ramp for the edges of the text.
QList<QRgb> ReportPalette(const QList<QRgb>& exact);
// Each pixel becomes the nearest entry of the palette.
QImage ToPalette(const QImage& image, const QList<QRgb>& palette);

// File bytes of a page: a bitmap of the image's own pixel format (24 bits unless it is indexed), or a
// baseline 24-bit JPEG of the given quality.
std::optional<std::string> PageImageBytes(const QImage& image, ImageFormat format, int quality);
// Writes the bytes under `file`, replacing it atomically; false on any error.
bool SavePageImage(const QImage& image, const std::filesystem::path& file, ImageFormat format, int quality);

} // namespace hs
