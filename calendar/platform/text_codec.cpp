#include "text_codec.h"

#include "core/windows1252.h"

namespace hs {

QString ToQt(std::string_view bytes)
{
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes)
        out.append(QChar(static_cast<char16_t>(Windows1252KeptCodePoint(static_cast<unsigned char>(c)))));
    return out;
}

std::string FromQt(const QString& text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // One byte per UTF-16 unit: a character outside the BMP (two units) becomes "??".
    for (const QChar ch : text)
        out += Windows1252KeptByte(ch.unicode());
    return out;
}

} // namespace hs
