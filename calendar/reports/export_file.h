#pragma once

#include "core/prompter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hs {

// Writes an export file atomically: on failure the reason (the system's text), and an existing file at
// `target` is left as it was.
std::optional<std::string> WriteExportFile(const std::filesystem::path& target, std::string_view bytes);

// The message shown when an export could not be written: names the file, says why and that nothing changed.
std::string ExportWriteFailedText(const std::filesystem::path& target, std::string_view reason);

} // namespace hs
