/*
 * Tests WriteFileAtomically in a fresh folder under the system temp directory. Each test checks
 * the bytes that land, the mode of the real file, and whether a symlink target is written through
 * rather than replaced. It also checks the folder's full sorted list of names afterwards, so a
 * leftover temporary file or a removed file shows up. Failures are checked by the system reason
 * text returned, and the old file's bytes and mode must survive a refused or interrupted write.
 */
#include "core/atomic_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps concurrent test runs apart; the folder is cleared first in case an
        // earlier run with the same id left it behind.
        dir_ = fs::temp_directory_path() / ("hs_atomic_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A fixed umask of 022 makes the mode of newly created files predictable: group and others
        // get read but not write, which is kRwR below.
        oldMask_ = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(oldMask_);
        fs::remove_all(dir_);
    }

    static std::string Slurp(const fs::path& p)
    {
        // Binary mode keeps the "\r\n" in written text unchanged, so byte comparisons see exactly
        // what was stored.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Spit(const fs::path& p, const std::string& text, fs::perms perms)
    {
        std::ofstream(p, std::ios::binary) << text;
        // Permissions are set after writing because the stream creates the file with the
        // umask-filtered default mode.
        fs::permissions(p, perms);
    }
    static fs::perms Mode(const fs::path& p) { return fs::status(p).permissions(); }
    // Every name in the folder: what a write leaves behind.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        // Sorted so the comparison with expected name lists does not depend on directory iteration
        // order.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    mode_t oldMask_ = 0;
};

constexpr fs::perms kRw = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kRwR = kRw | fs::perms::group_read | fs::perms::others_read;
// No owner write bit, so writing into this file is refused with "Permission denied".
constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read;

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsItsModeAndLinks)
{
    struct Case
    {
        const char* name;
        std::function<void(const fs::path& dir)> prepare;
        const char* target;   // what is written
        const char* realFile; // where the bytes must land
        fs::perms mode;       // the real file's mode afterwards
        // The complete sorted list of entries expected in the folder after the write.
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"new file gets the usual mode", [](const fs::path&) {}, "new.cdb", "new.cdb", kRwR, {"new.cdb"}},
        {"private file stays private", [](const fs::path& d) { Spit(d / "a.ini", "old", kRw); }, "a.ini", "a.ini",
         kRw, {"a.ini"}},
        {"relative link is written through",
         [](const fs::path& d) {
             fs::create_directories(d / "real");
             Spit(d / "real" / "a.cdb", "old", kRw);
             fs::create_symlink("real/a.cdb", d / "link.cdb");
         },
         "link.cdb", "real/a.cdb", kRw, {"link.cdb", "real"}},
        {"chain of links, the last one absolute",
         [](const fs::path& d) {
             Spit(d / "a.cdb", "old", kRwR);
             fs::create_symlink(d / "a.cdb", d / "b.cdb");
             fs::create_symlink("b.cdb", d / "c.cdb");
         },
         "c.cdb", "a.cdb", kRwR, {"a.cdb", "b.cdb", "c.cdb"}},
        {"dangling link creates its file", [](const fs::path& d) { fs::create_symlink("made.cdb", d / "l.cdb"); },
         "l.cdb", "made.cdb", kRwR, {"l.cdb", "made.cdb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder so files and links from the previous case cannot
        // appear in Names().
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.prepare(dir_);
        // The carriage return in the content shows that no line-end translation happens on the way
        // to disk.
        const auto result = hs::WriteFileAtomically(dir_ / c.target, "new\r\nbytes");
        ASSERT_TRUE(result.ok) << result.reason;
        EXPECT_EQ(Slurp(dir_ / c.realFile), "new\r\nbytes");
        EXPECT_FALSE(fs::is_symlink(dir_ / c.realFile));
        EXPECT_EQ(Mode(dir_ / c.realFile), c.mode);
        // The target stays a symlink exactly when it differs from the real file, i.e. the link was
        // written through, not replaced by a regular file.
        EXPECT_EQ(fs::is_symlink(dir_ / c.target), std::string(c.target) != c.realFile);
        EXPECT_EQ(Names(), c.names); // no temporary file left
    }
}

// A file only its owner may read is private from its first byte on; an existing file keeps its own mode.
TEST_F(AtomicFileTest, ANewFileTakesTheModeAskedForAndAnOldOneKeepsItsOwn)
{
    // The third argument is the mode for a file that does not exist yet; 0600 equals kRw.
    ASSERT_TRUE(hs::WriteFileAtomically(dir_ / "private.cdb", "new", 0600).ok);
    EXPECT_EQ(Mode(dir_ / "private.cdb"), kRw);
    Spit(dir_ / "shared.cdb", "old", kRwR);
    // The existing file already has kRwR, which must win over the 0600 asked for.
    ASSERT_TRUE(hs::WriteFileAtomically(dir_ / "shared.cdb", "new", 0600).ok);
    EXPECT_EQ(Mode(dir_ / "shared.cdb"), kRwR);
    EXPECT_EQ(Slurp(dir_ / "shared.cdb"), "new");
}

TEST_F(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    // Setup for each refused write: a read-only file, a link to it, a folder with a file's name, a
    // missing parent folder and two links pointing at each other.
    Spit(dir_ / "locked.ini", "old", kReadOnly);
    fs::create_symlink("locked.ini", dir_ / "to-locked.ini");
    fs::create_directories(dir_ / "folder.cdb");
    fs::create_symlink("loop2", dir_ / "loop1");
    fs::create_symlink("loop1", dir_ / "loop2");
    const struct
    {
        const char* target;
        const char* reason;
    } cases[] = {
        {"locked.ini", "Permission denied"},
        {"to-locked.ini", "Permission denied"},
        {"folder.cdb", "Is a directory"},
        {"missing/x.cdb", "No such file or directory"},
        {"loop1", "Too many levels of symbolic links"},
    };
    // Taken after setup, so the final comparison proves failed writes neither leave temporary
    // files nor remove anything.
    const auto before = Names();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto result = hs::WriteFileAtomically(dir_ / c.target, "new");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, c.reason);
    }
    EXPECT_EQ(Slurp(dir_ / "locked.ini"), "old");
    EXPECT_EQ(Mode(dir_ / "locked.ini"), kReadOnly);
    EXPECT_EQ(Names(), before);
}

TEST_F(AtomicFileTest, ADeviceErrorMidWriteKeepsTheOldFile)
{
    // The file size limit makes write() fail part-way, as a full disk does.
    Spit(dir_ / "a.cdb", "old contents", kRw);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 4096 bytes against 100000 to write: the write fails part-way with "File too large". SIGXFSZ
    // is ignored first because its default action ends the process.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = hs::WriteFileAtomically(dir_ / "a.cdb", std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "File too large");
    EXPECT_EQ(Slurp(dir_ / "a.cdb"), "old contents");
    // Only the original name remains, so the partly written temporary file was removed.
    EXPECT_EQ(Names(), std::vector<std::string>{"a.cdb"});
}

} // namespace
