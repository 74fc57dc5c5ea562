#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace hs {

// The one boundary between the logic's Windows-1252 bytes and Qt's text.
QString ToQt(std::string_view bytes);
// A character Windows-1252 lacks becomes "?".
std::string FromQt(const QString& text);

} // namespace hs
