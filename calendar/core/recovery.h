#pragma once

#include "atomic_file.h"
#include "calendar_state.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hs {

// Copies of unsaved changes. While the open calendar has changes that are not saved, a copy of it in the
// client file format is kept in the recovery folder, so that a program that dies loses at most a few
// seconds of work; the next start offers the copies back.
//
// Each copy is two or three files named by the session that wrote them: <id>.cdb, the calendar,
// <id>.recovery, the side file naming the client file and when the copy was written, and <id>.actual, the
// record of actual time in its side file's format, while anything is recorded.

inline constexpr std::string_view kRecoveryCaption = "Recover Unsaved Changes";
inline constexpr std::string_view kDamagedFolderName = "damaged";

// What the side file says.
struct RecoverySide
{
    std::filesystem::path ClientFile; // empty: the calendar was never saved
    std::chrono::sys_seconds Written{};
    bool operator==(const RecoverySide&) const = default;
};

// The side file's text: a first line naming the format, "CLIENTFILE=" + the path (bytes below 32, 127
// and "%" written as %XX) and "WRITTEN=" + the time in UTC (2025-03-14T09:42:07Z), CR LF line ends.
std::string RecoverySideText(const RecoverySide& side);
// Nullopt for anything our writer does not write.
std::optional<RecoverySide> ParseRecoverySide(std::string_view bytes);

struct RecoveryFiles
{
    std::filesystem::path Copy;
    std::filesystem::path Side;
    std::filesystem::path Actual;
};
RecoveryFiles RecoveryFilesOf(const std::filesystem::path& folder, std::string_view id);
// A name no other session uses: the time the session started and its process number.
std::string NewRecoveryId(std::chrono::sys_seconds now, long long processId);

// A copy left behind by a program that ended with unsaved changes.
struct RecoveryCopy
{
    std::string Id;
    RecoveryFiles Files;
    std::optional<RecoverySide> Side; // nullopt when it is missing or does not read
    std::string Bytes;                // the calendar, when it reads as a client file
    std::optional<ActualRecord> Actual; // its record of actual time (empty without one), when it reads
    bool Damaged = false;             // the copy or its side file does not read
};

// The copies in `folder` to offer, the latest work first. What holds nothing to recover is removed on the
// way: a side file without its copy, a copy whose client file holds the same calendar, and the temporary file
// of a write that was cut short.
std::vector<RecoveryCopy> CollectRecoveryCopies(const std::filesystem::path& folder);

// Local time as the question shows it, e.g. "Friday 14 March 2025, 10:42".
std::string RecoveryTimeText(std::chrono::sys_seconds time);
// The question about one copy: whether to recover it or, when it is damaged, whether to keep it aside.
std::string RecoveryQuestionText(const RecoveryCopy& copy, const std::filesystem::path& folder);

enum class RecoveryAnswer
{
    Recover,   // Yes: open the recovered calendar
    Discard,   // No, or Delete for a damaged copy
    Later,     // keep it and ask at the next start
    KeepAside, // a damaged copy goes into the "damaged" folder
};

// The question window; tests answer it.
class RecoveryQuestion
{
public:
    virtual ~RecoveryQuestion() = default;
    virtual RecoveryAnswer Ask(std::string_view text, bool damaged) = 0;
};

// Removes both files of a copy; false when one of them stays.
bool RemoveRecoveryCopy(const RecoveryFiles& files);
// Moves both files into the "damaged" folder under names not taken there yet.
bool SetAsideRecoveryCopy(const std::filesystem::path& folder, const RecoveryFiles& files);

// Offers the copies of `folder` one after another. The first one answered Yes goes to `recover`; when it
// takes the calendar, offering stops there and the copies not asked about stay for the next start (a
// second Yes would replace the calendar just recovered). Returns the copy recovered.
std::optional<RecoveryCopy> OfferRecoveryCopies(const std::filesystem::path& folder,
                                                RecoveryQuestion& question,
                                                const std::function<bool(const RecoveryCopy&)>& recover);

// Keeps the copy of the open calendar: written about two seconds after the last change while changes
// are unsaved, removed when there are none. Driven by Tick, often (every half second); the times are
// handed in so that tests control them. The text is taken on the caller's thread; the writing, which
// waits for the disk, is done by a thread of its own, so the window never waits for it.
class RecoveryKeeper
{
public:
    using Clock = std::chrono::steady_clock;
    // Quiet time after the last change before the copy is written.
    static constexpr Clock::duration kQuiet = std::chrono::seconds(2);
    // Changes that never pause are written no later than this after the first.
    static constexpr Clock::duration kLongest = std::chrono::seconds(10);
    // After a failed write (a full disk, a folder that cannot be made) the next try waits this long.
    static constexpr Clock::duration kRetry = std::chrono::seconds(30);

    RecoveryKeeper(std::filesystem::path folder, std::string id);
    // Finishes the write in hand.
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // `clientFile` is the file the calendar was last read from or written to (empty: none).
    void Tick(const CalendarState& state, const std::filesystem::path& clientFile, Clock::time_point now,
              std::chrono::sys_seconds wallNow);
    // Writes the copy now, on this thread: the side file, then the calendar, each atomically and readable
    // by the owner only.
    WriteResult Write(const CalendarState& state, const std::filesystem::path& clientFile,
                      std::chrono::sys_seconds wallNow);
    // Waits until the copy handed to the writing thread is on disk.
    void Flush();
    // No copy is needed any more (saved, or closed without saving by choice): a write in hand is finished
    // first, so that nothing comes back after the removal.
    void Remove();
    // The calendar recovered from `copy` keeps that copy as its own.
    void Adopt(const RecoveryCopy& copy);

    bool HasCopy() const { return hasCopy_; }
    const RecoveryFiles& Files() const { return files_; }

private:
    struct Job
    {
        RecoveryFiles files;
        std::string text;
        std::string actualText;
        std::filesystem::path clientFile;
        std::chrono::sys_seconds written;
    };
    void Hand(Job job);
    bool TakeFailure();
    void Run();

    std::filesystem::path folder_;
    RecoveryFiles files_;
    bool hasCopy_ = false;
    std::string written_; // the calendar text of the copy handed over last
    std::string writtenActual_;
    std::filesystem::path writtenFile_;
    std::string seen_; // the calendar text at the last tick
    std::string seenActual_;
    std::filesystem::path seenFile_;
    Clock::time_point changedAt_{};
    std::optional<Clock::time_point> pendingSince_;
    Clock::time_point handedAt_{};
    Clock::time_point retryAt_{};

    // Shared with the writing thread.
    std::mutex mutex_;
    std::condition_variable idle_;
    std::optional<Job> job_; // the newest copy not yet taken up; an older one is replaced by it
    bool busy_ = false;
    bool failed_ = false;
    bool stop_ = false;
    std::thread writer_; // started with the first copy
};

} // namespace hs
