/*
 * Keeps and restores copies of unsaved calendars as file triples in a recovery folder. At start,
 * CollectRecoveryCopies groups the folder's files by id, deletes leftovers, checks each triple and
 * sorts the rest newest first; OfferRecoveryCopies then asks about each, deleting, setting aside
 * or recovering it. During a session RecoveryKeeper::Tick takes the calendar text on the caller's
 * thread and hands it to one writer thread through a single-slot job under a mutex. Flush, Remove
 * and the destructor wait on the same condition variable, so a removal never overlaps a write.
 */
#include "recovery.h"

#include "actual_file.h"
#include "client_file.h"
#include "file_commands.h"
#include "lifecycle.h"
#include "side_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <map>
#include <system_error>
#include <utility>

namespace hs {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

constexpr std::string_view kSideHeader = "HEARTHSTEAD RECOVERY 1";
constexpr std::string_view kClientFileKey = "CLIENTFILE=";
constexpr std::string_view kWrittenKey = "WRITTEN=";
constexpr std::string_view kCopyExtension = ".cdb";
constexpr std::string_view kSideExtension = ".recovery";
constexpr std::string_view kActualExtension = ".actual";
// A side file is three short lines; a client file is well under 1 MB (as its reader allows).
constexpr std::uintmax_t kMaxSideBytes = 64u * 1024u;
constexpr std::uintmax_t kMaxCopyBytes = 16u * 1024u * 1024u;
constexpr unsigned kOwnerOnly = 0600;

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Digits only, exactly `text.size()` of them.
std::optional<int> Digits(std::string_view text)
{
    // Callers pass non-empty text, since an empty one yields 0; e.g. "0042" gives 42 and "4a"
    // gives nullopt.
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The whole file when it is a regular file no larger than `limit`.
bool ReadSmallFile(const fs::path& file, std::uintmax_t limit, std::string& bytes)
{
    std::error_code ec;
    // file_size reports an error for a missing file or a directory, so both are rejected; the
    // limit bounds memory before anything is read.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > limit)
        return false;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    // fread is skipped for an empty file; a short read, e.g. a file shortened between the size
    // check and the read, fails the comparison.
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    const bool ok = got == bytes.size() && !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool ReadsAsClientFile(std::string_view bytes)
{
    // The parsed state is thrown away; only whether parsing succeeds matters.
    CalendarState scratch;
    return ParseClientFile(scratch, bytes, fs::path(kNewClientFileName));
}

bool SameAsClientFile(const RecoveryCopy& copy)
{
    // A never-saved calendar has no client file to compare with, so its copy is always offered.
    if (!copy.Side || copy.Side->ClientFile.empty())
        return false;
    std::string saved;
    // The copy is redundant only when the client file's bytes match exactly and its actual-time
    // record renders to the same text; any difference keeps the copy.
    if (!ReadSmallFile(copy.Side->ClientFile, kMaxCopyBytes, saved) || saved != copy.Bytes)
        return false;
    const ActualParse actual = ReadActualSideFile(copy.Side->ClientFile);
    return actual.Record && copy.Actual && ActualSideText(*actual.Record) == ActualSideText(*copy.Actual);
}

// The temporary file of an atomic write beside one of our files: "." + name + ".tmp-" + digits.
bool IsLeftoverTemporary(std::string_view name)
{
    // rfind takes the last ".tmp-", so ".abc.cdb.tmp-123" splits into base ".abc.cdb" and digits
    // "123"; the tmp + 5 test rejects a name that ends right after the marker.
    const std::size_t tmp = name.rfind(".tmp-");
    if (name.empty() || name.front() != '.' || tmp == std::string_view::npos || tmp + 5 >= name.size())
        return false;
    const std::string_view base = name.substr(0, tmp);
    return Digits(name.substr(tmp + 5)) &&
           (EndsWith(base, kCopyExtension) || EndsWith(base, kSideExtension) ||
            EndsWith(base, kActualExtension));
}

bool RemoveFile(const fs::path& file)
{
    std::error_code ec;
    fs::remove(file, ec);
    return !ec;
}

// The recovery folder and the "damaged" folder under it are the owner's alone.
void MakePrivateFolder(const fs::path& folder)
{
    std::error_code ec;
    // Permissions are set only when this call made the folder, so an existing folder keeps its
    // mode; parents made on the way get the default mode.
    if (fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

// The record of actual time of a copy: its side file's text, empty while nothing is recorded.
std::string ActualCopyText(const CalendarState& state)
{
    return state.Actual.Empty() ? std::string() : ActualSideText(state.Actual);
}

// The side file first, so that a copy never stands without the name of its client file; then the record
// of actual time, so that the calendar never stands without it.
WriteResult WriteCopy(const fs::path& folder, const RecoveryFiles& files, std::string_view text,
                      std::string_view actualText, const fs::path& clientFile, sys_seconds written)
{
    MakePrivateFolder(folder);
    const WriteResult side =
        WriteFileAtomically(files.Side, RecoverySideText({clientFile, written}), kOwnerOnly);
    if (!side.ok)
        return side;
    // An empty record deletes any .actual file from an earlier write, so the new copy is not read
    // back with an old record; a missing file is not an error.
    if (!actualText.empty()) {
        const WriteResult actual = WriteFileAtomically(files.Actual, actualText, kOwnerOnly);
        if (!actual.ok)
            return actual;
    } else {
        std::error_code ec;
        fs::remove(files.Actual, ec);
        if (ec)
            return {false, ec.message()};
    }
    // The copy goes last, so a failure partway leaves side files without a copy, which the next
    // start deletes.
    return WriteFileAtomically(files.Copy, text, kOwnerOnly);
}

std::string WhatWasChanged(const RecoveryCopy& copy)
{
    // Callers ensure Side is set. Saved calendars are named by path, a readable unsaved copy by
    // the name stored in its bytes, and a damaged unsaved one generically, since its bytes were
    // cleared.
    if (!copy.Side->ClientFile.empty())
        return PathText(copy.Side->ClientFile);
    if (!copy.Damaged)
        return "the new calendar " + StoredClientName(copy.Bytes);
    return "a new calendar";
}

} // namespace

std::string RecoverySideText(const RecoverySide& side)
{
    std::string out(kSideHeader);
    out += "\r\n";
    out += kClientFileKey;
    // Escaping keeps a path containing a line break from adding lines that the parser would
    // reject.
    out += PercentEscaped(side.ClientFile.string());
    out += "\r\n";
    out += kWrittenKey;
    out += UtcTimeText(side.Written);
    out += "\r\n";
    return out;
}

std::optional<RecoverySide> ParseRecoverySide(std::string_view bytes)
{
    // At most three lines are kept; a fourth, even an empty one from a trailing blank line,
    // rejects the file, while a missing final line end is accepted.
    std::array<std::string_view, 3> lines;
    std::size_t count = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (count == lines.size())
            return std::nullopt; // more than the writer writes
        lines[count++] = line;
    }
    if (count != lines.size() || lines[0] != kSideHeader || !lines[1].starts_with(kClientFileKey) ||
        !lines[2].starts_with(kWrittenKey))
        return std::nullopt;
    const auto path = PercentUnescaped(lines[1].substr(kClientFileKey.size()));
    const auto written = ParseUtcTimeText(lines[2].substr(kWrittenKey.size()));
    // A relative name would depend on the folder the program starts in.
    if (!path || !written || (!path->empty() && path->front() != '/'))
        return std::nullopt;
    return RecoverySide{fs::path(*path), *written};
}

RecoveryFiles RecoveryFilesOf(const fs::path& folder, std::string_view id)
{
    const std::string name(id);
    return {folder / (name + std::string(kCopyExtension)), folder / (name + std::string(kSideExtension)),
            folder / (name + std::string(kActualExtension))};
}

std::string NewRecoveryId(sys_seconds now, long long processId)
{
    std::string time = UtcTimeText(now); // 2025-03-14T09:42:07Z
    std::erase(time, '-');
    std::erase(time, ':');
    return time + "-" + std::to_string(processId);
}

std::vector<RecoveryCopy> CollectRecoveryCopies(const fs::path& folder)
{
    std::vector<RecoveryCopy> found;
    std::error_code ec;
    // Every id with whether its copy, its side file and its record of actual time are there.
    struct Present
    {
        bool copy = false, side = false, actual = false;
    };
    std::map<std::string, Present> ids;
    // An error opening or advancing the iterator ends the scan quietly, keeping what was gathered
    // so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        // symlink_status does not follow links, so a link named like a copy is skipped rather than
        // read through.
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError || !fs::is_regular_file(status))
            continue;
        const std::string name = it->path().filename().string();
        if (IsLeftoverTemporary(name)) {
            RemoveFile(it->path());
        } else if (name.front() != '.' && EndsWith(name, kCopyExtension)) {
            // The id is the name less its extension, so "x.cdb", "x.recovery" and "x.actual" fill
            // one entry of the map.
            ids[name.substr(0, name.size() - kCopyExtension.size())].copy = true;
        } else if (name.front() != '.' && EndsWith(name, kSideExtension)) {
            ids[name.substr(0, name.size() - kSideExtension.size())].side = true;
        } else if (name.front() != '.' && EndsWith(name, kActualExtension)) {
            ids[name.substr(0, name.size() - kActualExtension.size())].actual = true;
        }
    }
    for (const auto& [id, present] : ids) {
        RecoveryCopy copy;
        copy.Id = id;
        copy.Files = RecoveryFilesOf(folder, id);
        if (!present.copy) {
            // The side files are written first; without their copy they hold nothing.
            RemoveFile(copy.Files.Side);
            RemoveFile(copy.Files.Actual);
            continue;
        }
        std::string side;
        // A missing, oversized or malformed side file leaves Side empty, which marks the copy
        // damaged below.
        if (present.side && ReadSmallFile(copy.Files.Side, kMaxSideBytes, side))
            copy.Side = ParseRecoverySide(side);
        // No .actual file means an empty record, which is valid; a file that is there but does not
        // read gives nullopt and so a damaged copy.
        copy.Actual = ActualRecord{};
        std::string actual;
        if (present.actual)
            copy.Actual = ReadSmallFile(copy.Files.Actual, kMaxActualSideBytes, actual)
                              ? ParseActualSide(actual).Record
                              : std::nullopt;
        const bool read = ReadSmallFile(copy.Files.Copy, kMaxCopyBytes, copy.Bytes);
        // A damaged copy keeps its Side when that read, so the question can still name what
        // changed, but drops Bytes and Actual.
        copy.Damaged = !copy.Side || !copy.Actual || !read || !ReadsAsClientFile(copy.Bytes);
        if (copy.Damaged) {
            copy.Bytes.clear();
            copy.Actual.reset();
        } else if (SameAsClientFile(copy)) {
            RemoveRecoveryCopy(copy.Files);
            continue;
        }
        found.push_back(std::move(copy));
    }
    // Latest written first; copies without a side file sort as the epoch and go last, and
    // stable_sort keeps equal times in id order.
    std::stable_sort(found.begin(), found.end(), [](const RecoveryCopy& a, const RecoveryCopy& b) {
        const sys_seconds ta = a.Side ? a.Side->Written : sys_seconds{};
        const sys_seconds tb = b.Side ? b.Side->Written : sys_seconds{};
        return ta > tb;
    });
    return found;
}

std::string RecoveryTimeText(sys_seconds time)
{
    static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                            "May",       "June",     "July",     "August",
                                                            "September", "October",  "November", "December"};
    // localtime_r uses the machine's time zone; if it fails the UTC text is shown instead.
    const std::time_t t = system_clock::to_time_t(time);
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return UtcTimeText(time);
    char text[64];
    // E.g. tm_wday 5, tm_mday 14, tm_mon 2, tm_year 125, 10:42 gives "Friday 14 March 2025,
    // 10:42".
    std::snprintf(text, sizeof text, "%s %d %s %d, %02d:%02d",
                  kWeekdays[static_cast<std::size_t>(local.tm_wday % 7)], local.tm_mday,
                  kMonths[static_cast<std::size_t>(local.tm_mon % 12)], local.tm_year + 1900, local.tm_hour,
                  local.tm_min);
    return text;
}

std::string RecoveryQuestionText(const RecoveryCopy& copy, const fs::path& folder)
{
    // Side is set here because a copy is undamaged only when its side file read.
    if (!copy.Damaged)
        return "Hearthstead closed before these changes to " + WhatWasChanged(copy) + " were saved (" +
               RecoveryTimeText(copy.Side->Written) + "). Recover them?";
    std::string text = "The copy of unsaved changes ";
    if (copy.Side)
        text += "to " + WhatWasChanged(copy) + " (" + RecoveryTimeText(copy.Side->Written) + ")";
    else
        text += PathText(copy.Files.Copy.filename());
    text += " is damaged and cannot be recovered.\n\rKeep it aside in " +
            PathText(folder / std::string(kDamagedFolderName)) + ", or delete it?";
    return text;
}

bool RemoveRecoveryCopy(const RecoveryFiles& files)
{
    // The copy first: a side file left alone is cleared away at the next start.
    const bool copy = RemoveFile(files.Copy);
    // Each removal is tried even after a failure; a file already gone counts as removed.
    const bool side = RemoveFile(files.Side);
    const bool actual = RemoveFile(files.Actual);
    return copy && side && actual;
}

bool SetAsideRecoveryCopy(const fs::path& folder, const RecoveryFiles& files)
{
    const fs::path damaged = folder / std::string(kDamagedFolderName);
    MakePrivateFolder(damaged);
    const std::string stem = files.Copy.stem().string();
    std::error_code ec;
    // Tries the plain stem, then stem-1 up to stem-999, taking the first name free for all three
    // files; with all 1000 taken it returns false.
    for (int n = 0; n < 1000; ++n) {
        const RecoveryFiles target = RecoveryFilesOf(damaged, n == 0 ? stem : stem + "-" + std::to_string(n));
        if (fs::exists(target.Copy, ec) || fs::exists(target.Side, ec) || fs::exists(target.Actual, ec))
            continue;
        bool ok = true;
        for (const auto& [from, to] : {std::pair{files.Copy, target.Copy}, std::pair{files.Side, target.Side},
                                       std::pair{files.Actual, target.Actual}}) {
            // A file absent from the source, such as an unwritten .actual, is skipped; each
            // present file's rename decides the result.
            if (!fs::exists(from, ec))
                continue;
            fs::rename(from, to, ec);
            ok = ok && !ec;
        }
        return ok;
    }
    return false;
}

std::optional<RecoveryCopy> OfferRecoveryCopies(const fs::path& folder, RecoveryQuestion& question,
                                                const std::function<bool(const RecoveryCopy&)>& recover)
{
    // The temporary vector lives for the whole loop, so a recovered copy can be moved out of it.
    for (RecoveryCopy& copy : CollectRecoveryCopies(folder)) {
        const RecoveryAnswer answer = question.Ask(RecoveryQuestionText(copy, folder), copy.Damaged);
        // Later, and any answer that does not fit the copy, such as Recover on a damaged copy or
        // KeepAside on a sound one, leaves the files in place; when recover declines, the loop
        // moves on.
        if (answer == RecoveryAnswer::Discard)
            RemoveRecoveryCopy(copy.Files);
        else if (answer == RecoveryAnswer::KeepAside && copy.Damaged)
            SetAsideRecoveryCopy(folder, copy.Files);
        else if (answer == RecoveryAnswer::Recover && !copy.Damaged && recover(copy))
            return std::move(copy);
    }
    return std::nullopt;
}

RecoveryKeeper::RecoveryKeeper(fs::path folder, std::string id)
    : folder_(std::move(folder)), files_(RecoveryFilesOf(folder_, id))
{}

RecoveryKeeper::~RecoveryKeeper()
{
    {
        // stop_ is set under the lock so the writer's wait cannot miss it; a queued job is still
        // written first because Run checks job_ before stopping.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    idle_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

void RecoveryKeeper::Tick(const CalendarState& state, const fs::path& clientFile, Clock::time_point now,
                          sys_seconds wallNow)
{
    // Without a calendar or unsaved changes no copy is wanted, so any copy and all tracking are
    // dropped.
    if (!state.HasCalendar() || !state.FileChanged) {
        Remove();
        return;
    }
    // A failure reported by the writer is collected once here; the wait counts from when that job
    // was handed, e.g. handed at 100 s, no new write before 130 s.
    if (TakeFailure()) {
        // Written again once the wait is over, whether or not the calendar changes meanwhile.
        written_.clear();
        retryAt_ = handedAt_ + kRetry;
    }
    // The full text is built every tick and compared with the last tick's; changedAt_ marks the
    // latest tick at which a difference appeared.
    std::string text = ClientFileText(state);
    std::string actual = ActualCopyText(state);
    if (text != seen_ || actual != seenActual_ || clientFile != seenFile_) {
        seen_ = std::move(text);
        seenActual_ = std::move(actual);
        seenFile_ = clientFile;
        changedAt_ = now;
    }
    // Nothing to write when what is seen matches the copy on disk or in hand; closing the pending
    // window makes a later change start a fresh kLongest limit.
    if (hasCopy_ && seen_ == written_ && seenActual_ == writtenActual_ && seenFile_ == writtenFile_) {
        pendingSince_.reset();
        return;
    }
    if (!pendingSince_)
        pendingSince_ = changedAt_;
    // Writes wait for kQuiet after the last change, or at most kLongest after the first unwritten
    // one; e.g. with changes every second from 0 s, the write comes at the first tick at or after
    // 10 s.
    if (now < retryAt_ || (now - changedAt_ < kQuiet && now - *pendingSince_ < kLongest))
        return;
    // Hand only queues the job while written_ is updated at once, so a failure surfaces only
    // through TakeFailure on a later tick.
    Hand({files_, seen_, seenActual_, seenFile_, wallNow});
    hasCopy_ = true;
    written_ = seen_;
    writtenActual_ = seenActual_;
    writtenFile_ = seenFile_;
    handedAt_ = now;
    pendingSince_.reset();
}

WriteResult RecoveryKeeper::Write(const CalendarState& state, const fs::path& clientFile, sys_seconds wallNow)
{
    // hasCopy_ is set even when the write fails, so a later Remove still deletes whatever was
    // written.
    const WriteResult result =
        WriteCopy(folder_, files_, ClientFileText(state), ActualCopyText(state), clientFile, wallNow);
    hasCopy_ = true;
    return result;
}

void RecoveryKeeper::Hand(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        // A job not yet taken is replaced, so only the newest text is written; the thread starts
        // with the first job and lives until the destructor.
        job_ = std::move(job);
        if (!writer_.joinable())
            writer_ = std::thread([this] { Run(); });
    }
    idle_.notify_all();
}

void RecoveryKeeper::Run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        idle_.wait(lock, [this] { return job_ || stop_; });
        if (!job_)
            return;
        const Job job = std::move(*job_);
        job_.reset();
        busy_ = true;
        // The lock is released during the disk write so Tick can queue a newer job meanwhile;
        // busy_ tells Flush and Remove that a write is under way.
        lock.unlock();
        const bool ok =
            WriteCopy(folder_, job.files, job.text, job.actualText, job.clientFile, job.written).ok;
        lock.lock();
        busy_ = false;
        // A failure stays recorded until TakeFailure collects it, even if later writes succeed.
        failed_ = failed_ || !ok;
        idle_.notify_all();
    }
}

bool RecoveryKeeper::TakeFailure()
{
    const std::lock_guard lock(mutex_);
    // Reads and clears the flag in one step, so each failure leads to one retry wait.
    return std::exchange(failed_, false);
}

void RecoveryKeeper::Flush()
{
    std::unique_lock lock(mutex_);
    // Returns at once when no thread was started, since job_ and busy_ are both clear.
    idle_.wait(lock, [this] { return !job_ && !busy_; });
}

void RecoveryKeeper::Remove()
{
    {
        std::unique_lock lock(mutex_);
        // A queued job is dropped rather than written, then a write under way is waited out before
        // the files are deleted.
        job_.reset();
        idle_.wait(lock, [this] { return !busy_; });
        failed_ = false;
        // Under the lock, so the writing thread cannot begin anything meanwhile.
        if (hasCopy_)
            RemoveRecoveryCopy(files_);
    }
    // Clearing the seen state makes the next changed tick count as a fresh change; resetting
    // retryAt_ carries no wait over.
    hasCopy_ = false;
    written_.clear();
    writtenActual_.clear();
    writtenFile_.clear();
    seen_.clear();
    seenActual_.clear();
    seenFile_.clear();
    pendingSince_.reset();
    retryAt_ = {};
}

void RecoveryKeeper::Adopt(const RecoveryCopy& copy)
{
    // Deletes this session's own copy first, then takes over the recovered copy's files and counts
    // their contents as already written, so Tick leaves them alone while the calendar yields the
    // same text.
    Remove();
    files_ = copy.Files;
    hasCopy_ = true;
    written_ = copy.Bytes;
    // An empty record becomes empty text, matching what ActualCopyText gives for a calendar with
    // no recorded time.
    writtenActual_ = copy.Actual && !copy.Actual->Empty() ? ActualSideText(*copy.Actual) : std::string();
    writtenFile_ = copy.Side ? copy.Side->ClientFile : fs::path();
}

} // namespace hs
