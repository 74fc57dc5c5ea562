#include "atomic_file.h"

#include <cerrno>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hs {

namespace {

namespace fs = std::filesystem;

WriteResult Failure(int error)
{
    return {false, std::generic_category().message(error)};
}

// Follows symbolic links at the end of `path` to the file that is really written. `found` tells whether
// that file exists; `info` is its status then.
int ResolveLinks(fs::path& path, bool& found, struct stat& info)
{
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(path.c_str(), &info) != 0) {
            found = false;
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(info.st_mode)) {
            found = true;
            return 0;
        }
        std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            return errno;
        if (static_cast<std::size_t>(n) >= link.size())
            continue; // the link changed under us; look again
        link.resize(static_cast<std::size_t>(n));
        const fs::path next(link);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return ELOOP;
}

bool WriteAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new file beside `path` with a name no one else uses; -1 with errno on failure.
int CreateTemporary(const fs::path& path, unsigned mode, fs::path& temp)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // Leave room in the name for the suffix.
    const std::string base = "." + path.filename().string().substr(0, 200) + ".tmp-";
    std::random_device device;
    std::mt19937_64 random(device());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder / (base + std::to_string(random() % 1000000000u));
        // The new file's mode less the umask, as for any new file; an existing file's mode is put back below.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode & 0777));
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const fs::path& path)
{
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // the rename is durable; a file system without folder sync loses nothing else
        ::close(fd);
    }
}

} // namespace

WriteResult WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, unsigned newFileMode)
{
    fs::path path = target;
    bool found = false;
    struct stat info {};
    if (const int error = ResolveLinks(path, found, info))
        return Failure(error);
    if (found) {
        if (S_ISDIR(info.st_mode))
            return Failure(EISDIR);
        if (!S_ISREG(info.st_mode))
            return Failure(EINVAL);
        // Renaming would replace a read-only file even where opening it for writing fails (and the
        // administrator's write access ignores the bits), so the bits decide.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return Failure(EACCES);
        if (::access(path.c_str(), W_OK) != 0)
            return Failure(errno);
    }

    fs::path temp;
    const int fd = CreateTemporary(path, newFileMode, temp);
    if (fd < 0)
        return Failure(errno);
    int error = 0;
    if (found) {
        // Owner first (an administrator can give the file back to its owner, a user at most its group),
        // then the mode, which a change of owner may have cut.
        if ((info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
            ::fchown(fd, info.st_uid, info.st_gid) != 0)
            (void)!::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
        if (::fchmod(fd, info.st_mode & 07777) != 0)
            error = errno;
    }
    if (error == 0 && !WriteAll(fd, bytes))
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.c_str());
        return Failure(error);
    }
    SyncFolder(path);
    return {true, {}};
}

} // namespace hs
