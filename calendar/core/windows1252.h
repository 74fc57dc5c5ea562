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

// Where text must come back byte for byte (Qt's strings, file names, the template-list window) an undefined
// byte stays the C1 control of the same number, and that control converts back to it.
char32_t Windows1252KeptCodePoint(unsigned char byte);
// The byte of a code point for such text; a character the code page lacks becomes "?".
char Windows1252KeptByte(char32_t codePoint);
// Windows-1252 text as UTF-8 with each undefined byte kept as its C1 control.
std::string Windows1252KeptToUtf8(std::string_view bytes);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);

// The UTF-8 character at text[i], moving i past it; nothing (i unchanged) when no character starts there.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);

} // namespace hs
