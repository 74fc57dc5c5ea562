/*
 * Builds the 256-colour palette of the 8-bit report images, maps an image onto it pixel by pixel,
 * and turns a page image into BMP or JPEG file bytes. SavePageImage chains PageImageBytes into
 * WriteImageBytes, so nothing is written when encoding fails. An image already mapped by ToPalette
 * keeps its indexed format through the BMP path, so it is saved as an 8-bit bitmap; any other
 * image becomes 24 bits.
 */
#include "reports/report_image_files.h"

#include <QBuffer>

#include <unordered_map>

namespace hs {

QList<QRgb> ReportPalette(const QList<QRgb>& exact)
{
    QList<QRgb> palette;
    // Alpha is forced to opaque before the duplicate check, so the same colour given with two
    // alphas is kept once; the first 256 distinct colours win, so the exact colours always come
    // first.
    auto add = [&](QRgb c) {
        c |= 0xFF000000u;
        if (palette.size() < 256 && !palette.contains(c))
            palette.push_back(c);
    };
    for (QRgb c : exact)
        add(c);
    add(qRgb(0, 0, 0));
    add(qRgb(255, 255, 255));
    add(qRgb(255, 0, 0));
    // Six levels per channel in steps of 51 (0, 51, ..., 255) give 216 colours; black, white and
    // red are already cube corners, so the contains check drops them here.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                add(qRgb(r * 51, g * 51, b * 51));
    // Odd steps give greys 4, 12, 20, ... 244 (step 253 gives 1012 % 256 = 244), which fall
    // between the cube's grey levels; they are added only until the palette is full.
    for (int step = 1; palette.size() < 256 && step < 255; step += 2)
        add(qRgb(step * 4 % 256, step * 4 % 256, step * 4 % 256));
    // Whatever room remains is filled from the full grey ramp, skipping greys already present.
    for (int v = 0; palette.size() < 256 && v < 256; ++v)
        add(qRgb(v, v, v));
    return palette;
}

QImage ToPalette(const QImage& image, const QList<QRgb>& palette)
{
    // RGB32 gives one QRgb word per pixel, so each scanline can be read as a QRgb array.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    out.setDotsPerMeterX(rgb.dotsPerMeterX());
    out.setDotsPerMeterY(rgb.dotsPerMeterY());
    // Caches the chosen index per distinct colour, so the linear search over the palette runs once
    // per colour rather than once per pixel.
    std::unordered_map<QRgb, uchar> nearest;
    auto lookup = [&](QRgb c) -> uchar {
        const auto found = nearest.find(c);
        if (found != nearest.end())
            return found->second;
        int best = 0;
        // -1 means no candidate yet; the strict < keeps the lower index on a tie.
        long bestDistance = -1;
        for (int i = 0; i < palette.size(); ++i) {
            const long dr = qRed(c) - qRed(palette[i]);
            const long dg = qGreen(c) - qGreen(palette[i]);
            const long db = qBlue(c) - qBlue(palette[i]);
            // Squared RGB distance: (10,0,0) is 100 from black and 1681 from (51,0,0), so it maps
            // to black.
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        nearest.emplace(c, static_cast<uchar>(best));
        return static_cast<uchar>(best);
    };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* line = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            line[x] = lookup(in[x] & 0xFFFFFFu);
    }
    return out;
}

std::optional<std::string> PageImageBytes(const QImage& image, ImageFormat format, int quality)
{
    if (format == ImageFormat::Jpeg) {
        // RGB888 rows hold 3 bytes per pixel but may be padded, so bytesPerLine is passed as the
        // stride.
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        return EncodeJpeg(rgb.constBits(), rgb.width(), rgb.height(),
                          static_cast<std::size_t>(rgb.bytesPerLine()), quality);
    }
    const QImage bitmap =
        image.format() == QImage::Format_Indexed8 ? image : image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An encoder failure gives nullopt rather than partial bytes.
    if (!bitmap.save(&buffer, "BMP"))
        return std::nullopt;
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool SavePageImage(const QImage& image, const std::filesystem::path& file, ImageFormat format, int quality)
{
    const std::optional<std::string> bytes = PageImageBytes(image, format, quality);
    return bytes && WriteImageBytes(file, *bytes);
}

} // namespace hs
