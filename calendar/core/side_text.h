#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// What the program's small side files (the recovery copy's, the record of actual time) share: a moment
// written in UTC, and text escaped so that it stays on one line.

// "2025-03-14T09:42:07Z".
std::string UtcTimeText(std::chrono::sys_seconds time);
// That form and nothing else.
std::optional<std::chrono::sys_seconds> ParseUtcTimeText(std::string_view text);

// Bytes below 32, 127, "%" and the bytes of `also` written as %XX (upper-case hex).
std::string PercentEscaped(std::string_view text, std::string_view also = {});
// The reverse; nullopt for a raw control byte or a "%" not followed by two hex digits.
std::optional<std::string> PercentUnescaped(std::string_view text);

} // namespace hs
