#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// The logic keeps text as Windows-1252 bytes, as the client file does; these convert it at the edges that
// speak Unicode (JSON, iCalendar, UTF-16 lists, file names).

// The Unicode code point of a Windows-1252 byte; 0 for the five bytes the code page leaves undefined.
char32_t Windows1252CodePoint(unsigned char byte);

// The Windows-1252 byte of a code point; nothing when the code page has no such character.
std::optional<unsigned char> Windows1252Byte(char32_t codePoint);

// Windows-1252 text as UTF-8; an undefined byte becomes "?".
std::string Windows1252ToUtf8(std::string_view bytes);

// The UTF-8 character at text[i], moving i past it; nothing (i unchanged) when no character starts there.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

} // namespace hs
