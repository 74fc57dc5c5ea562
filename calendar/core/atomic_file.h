#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace hs {

struct WriteResult
{
    bool ok = false;
    std::string reason; // the system's reason when !ok, e.g. "No space left on device"
};

// Replaces `target` by `bytes` for every file that holds the user's data: a new file is written beside it,
// flushed to disk and renamed over it, so a failed write leaves the old contents whole. The old file's
// permissions are kept; a new file gets `newFileMode` less the umask (0600 for a file only its owner may
// read). A symbolic link is written through: the file it points to is replaced and the link stays. A
// read-only target is refused ("Permission denied"), as opening it for writing would be.
WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                unsigned newFileMode = 0666);

} // namespace hs
