/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8. In the strict form an
 * undefined byte becomes "?". In the kept form an undefined byte maps to the C1 control of the
 * same number, in both directions. A 32-entry table covers 0x80..0x9F, and every other byte equals
 * its code point.
 */
#include "core/windows1252.h"

#include <array>

namespace hs {

namespace {

// 0x80..0x9F; 0 where the code page has no character.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

char32_t Windows1252CodePoint(unsigned char byte)
{
    // Byte 0x41 gives U+0041 directly; only 0x80..0x9F consult kHigh.
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

std::optional<unsigned char> Windows1252Byte(char32_t codePoint)
{
    // The identity ranges are tried first, and only code points outside them search the 32 table
    // entries.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<unsigned char>(codePoint);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] != 0 && kHigh[i] == codePoint)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const char32_t cp = Windows1252CodePoint(static_cast<unsigned char>(ch));
        // A NUL byte also has code point 0, so it is kept instead of becoming "?".
        AppendUtf8(out, cp != 0 || ch == '\0' ? cp : U'?');
    }
    return out;
}

char32_t Windows1252KeptCodePoint(unsigned char byte)
{
    const char32_t cp = Windows1252CodePoint(byte);
    return cp != 0 ? cp : byte;
}

char Windows1252KeptByte(char32_t codePoint)
{
    // Such a code point is returned as its own byte, which reverses Windows1252KeptCodePoint.
    if (codePoint >= 0x80 && codePoint < 0xA0 &&
        Windows1252CodePoint(static_cast<unsigned char>(codePoint)) == 0)
        return static_cast<char>(codePoint);
    return static_cast<char>(Windows1252Byte(codePoint).value_or('?'));
}

std::string Windows1252KeptToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes)
        AppendUtf8(out, Windows1252KeptCodePoint(static_cast<unsigned char>(ch)));
    return out;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // For U+00E9: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i)
{
    if (i >= text.size())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes. A stray continuation byte or a longer
    // lead gives -1, and a sequence running past the end is refused.
    const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
        return std::nullopt;
    // The mask keeps 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes. For C3 A9, cp = 3, then (3
    // << 6) | 0x29 = 0xE9, and i advances by 2.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80)
            return std::nullopt;
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

} // namespace hs
