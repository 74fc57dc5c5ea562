/*
 * Turns the atomic writer's result into an optional failure reason and builds the matching
 * message. A caller writes first, then formats any reason it gets back for display.
 */
#include "export_file.h"

#include "core/atomic_file.h"
#include "core/lifecycle.h"

namespace hs {

std::optional<std::string> WriteExportFile(const std::filesystem::path& target, std::string_view bytes)
{
    const WriteResult result = WriteFileAtomically(target, bytes);
    if (result.ok)
        return std::nullopt;
    return result.reason;
}

std::string ExportWriteFailedText(const std::filesystem::path& target, std::string_view reason)
{
    return "Cannot create file \"" + PathText(target) + "\".\n\r" + std::string(reason) +
           "\n\rNothing was written; an existing file of that name is unchanged.";
}

} // namespace hs
