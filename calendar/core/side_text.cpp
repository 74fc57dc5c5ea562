/*
 * Formats and parses UTC moments in the fixed form YYYY-MM-DDTHH:MM:SSZ, and escapes and unescapes
 * text as %XX so that control bytes and chosen separators never appear raw. The parser and the
 * unescaper are strict: they give nullopt instead of a partial result.
 */
#include "side_text.h"

#include <cstdio>

namespace hs {

using namespace std::chrono;

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Digits only, exactly `text.size()` of them.
std::optional<int> Digits(std::string_view text)
{
    // An empty text gives 0. The callers pass fixed lengths of two or four, so the value cannot
    // overflow.
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::string UtcTimeText(sys_seconds time)
{
    // floor rather than a cast, so a moment before 1970 still gets a time of day from 00:00:00 to
    // 23:59:59.
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(time - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<sys_seconds> ParseUtcTimeText(std::string_view text)
{
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto y = Digits(text.substr(0, 4));
    const auto mo = Digits(text.substr(5, 2));
    const auto d = Digits(text.substr(8, 2));
    const auto h = Digits(text.substr(11, 2));
    const auto mi = Digits(text.substr(14, 2));
    const auto s = Digits(text.substr(17, 2));
    // Range checks on the clock; a leap second such as :60 is rejected.
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    // Rejects impossible dates such as 2023-02-29 or a month of 13.
    if (!date.ok())
        return std::nullopt;
    return sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s);
}

std::string PercentEscaped(std::string_view text, std::string_view also)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 128 and up pass unchanged. A newline becomes %0A and '%' becomes %25, which keeps
        // the escape reversible.
        if (b < 32 || b == 127 || c == '%' || also.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> PercentUnescaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 32 || b == 127)
            return std::nullopt;
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Needs two more characters, so a "%4" at the end of the text fails.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        // Lower-case hex is accepted as well, although PercentEscaped writes upper case; "a%41"
        // gives "aA".
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

} // namespace hs
