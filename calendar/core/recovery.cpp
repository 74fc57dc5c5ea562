#include "recovery.h"

#include "client_file.h"
#include "file_commands.h"
#include "lifecycle.h"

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
// A side file is three short lines; a client file is well under 1 MB (as its reader allows).
constexpr std::uintmax_t kMaxSideBytes = 64u * 1024u;
constexpr std::uintmax_t kMaxCopyBytes = 16u * 1024u * 1024u;
constexpr unsigned kOwnerOnly = 0600;

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string EscapePath(const std::string& path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 32 || b == 127 || c == '%') {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapePath(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 32 || b == 127)
            return std::nullopt;
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string TimeText(sys_seconds time)
{
    const sys_days day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(time - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// Digits only, exactly `text.size()` of them.
std::optional<int> Digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// 2025-03-14T09:42:07Z and nothing else.
std::optional<sys_seconds> ParseTime(std::string_view text)
{
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto y = Digits(text.substr(0, 4));
    const auto mo = Digits(text.substr(5, 2));
    const auto d = Digits(text.substr(8, 2));
    const auto h = Digits(text.substr(11, 2));
    const auto mi = Digits(text.substr(14, 2));
    const auto s = Digits(text.substr(17, 2));
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
    if (!date.ok())
        return std::nullopt;
    return sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s);
}

// The whole file when it is a regular file no larger than `limit`.
bool ReadSmallFile(const fs::path& file, std::uintmax_t limit, std::string& bytes)
{
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > limit)
        return false;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f)
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    const bool ok = got == bytes.size() && !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool ReadsAsClientFile(std::string_view bytes)
{
    CalendarState scratch;
    return ParseClientFile(scratch, bytes, fs::path(kNewClientFileName));
}

bool SameAsClientFile(const RecoveryCopy& copy)
{
    if (!copy.Side || copy.Side->ClientFile.empty())
        return false;
    std::string saved;
    return ReadSmallFile(copy.Side->ClientFile, kMaxCopyBytes, saved) && saved == copy.Bytes;
}

// The temporary file of an atomic write beside one of our files: "." + name + ".tmp-" + digits.
bool IsLeftoverTemporary(std::string_view name)
{
    const std::size_t tmp = name.rfind(".tmp-");
    if (name.empty() || name.front() != '.' || tmp == std::string_view::npos || tmp + 5 >= name.size())
        return false;
    const std::string_view base = name.substr(0, tmp);
    return Digits(name.substr(tmp + 5)) && (EndsWith(base, kCopyExtension) || EndsWith(base, kSideExtension));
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
    if (fs::create_directories(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

// The side file first, so that a copy never stands without the name of its client file.
WriteResult WriteCopy(const fs::path& folder, const RecoveryFiles& files, std::string_view text,
                      const fs::path& clientFile, sys_seconds written)
{
    MakePrivateFolder(folder);
    const WriteResult side =
        WriteFileAtomically(files.Side, RecoverySideText({clientFile, written}), kOwnerOnly);
    if (!side.ok)
        return side;
    return WriteFileAtomically(files.Copy, text, kOwnerOnly);
}

std::string WhatWasChanged(const RecoveryCopy& copy)
{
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
    out += EscapePath(side.ClientFile.string());
    out += "\r\n";
    out += kWrittenKey;
    out += TimeText(side.Written);
    out += "\r\n";
    return out;
}

std::optional<RecoverySide> ParseRecoverySide(std::string_view bytes)
{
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
    const auto path = UnescapePath(lines[1].substr(kClientFileKey.size()));
    const auto written = ParseTime(lines[2].substr(kWrittenKey.size()));
    // A relative name would depend on the folder the program starts in.
    if (!path || !written || (!path->empty() && path->front() != '/'))
        return std::nullopt;
    return RecoverySide{fs::path(*path), *written};
}

RecoveryFiles RecoveryFilesOf(const fs::path& folder, std::string_view id)
{
    const std::string name(id);
    return {folder / (name + std::string(kCopyExtension)), folder / (name + std::string(kSideExtension))};
}

std::string NewRecoveryId(sys_seconds now, long long processId)
{
    std::string time = TimeText(now); // 2025-03-14T09:42:07Z
    std::erase(time, '-');
    std::erase(time, ':');
    return time + "-" + std::to_string(processId);
}

std::vector<RecoveryCopy> CollectRecoveryCopies(const fs::path& folder)
{
    std::vector<RecoveryCopy> found;
    std::error_code ec;
    // Every id with whether its copy and its side file are there.
    std::map<std::string, std::pair<bool, bool>> ids;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError || !fs::is_regular_file(status))
            continue;
        const std::string name = it->path().filename().string();
        if (IsLeftoverTemporary(name)) {
            RemoveFile(it->path());
        } else if (name.front() != '.' && EndsWith(name, kCopyExtension)) {
            ids[name.substr(0, name.size() - kCopyExtension.size())].first = true;
        } else if (name.front() != '.' && EndsWith(name, kSideExtension)) {
            ids[name.substr(0, name.size() - kSideExtension.size())].second = true;
        }
    }
    for (const auto& [id, present] : ids) {
        RecoveryCopy copy;
        copy.Id = id;
        copy.Files = RecoveryFilesOf(folder, id);
        if (!present.first) {
            // The side file is written first; without its copy it holds nothing.
            RemoveFile(copy.Files.Side);
            continue;
        }
        std::string side;
        if (present.second && ReadSmallFile(copy.Files.Side, kMaxSideBytes, side))
            copy.Side = ParseRecoverySide(side);
        const bool read = ReadSmallFile(copy.Files.Copy, kMaxCopyBytes, copy.Bytes);
        copy.Damaged = !copy.Side || !read || !ReadsAsClientFile(copy.Bytes);
        if (copy.Damaged) {
            copy.Bytes.clear();
        } else if (SameAsClientFile(copy)) {
            RemoveRecoveryCopy(copy.Files);
            continue;
        }
        found.push_back(std::move(copy));
    }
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
    const std::time_t t = system_clock::to_time_t(time);
    std::tm local{};
    if (!::localtime_r(&t, &local))
        return TimeText(time);
    char text[64];
    std::snprintf(text, sizeof text, "%s %d %s %d, %02d:%02d",
                  kWeekdays[static_cast<std::size_t>(local.tm_wday % 7)], local.tm_mday,
                  kMonths[static_cast<std::size_t>(local.tm_mon % 12)], local.tm_year + 1900, local.tm_hour,
                  local.tm_min);
    return text;
}

std::string RecoveryQuestionText(const RecoveryCopy& copy, const fs::path& folder)
{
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
    const bool side = RemoveFile(files.Side);
    return copy && side;
}

bool SetAsideRecoveryCopy(const fs::path& folder, const RecoveryFiles& files)
{
    const fs::path damaged = folder / std::string(kDamagedFolderName);
    MakePrivateFolder(damaged);
    const std::string stem = files.Copy.stem().string();
    std::error_code ec;
    for (int n = 0; n < 1000; ++n) {
        const RecoveryFiles target = RecoveryFilesOf(damaged, n == 0 ? stem : stem + "-" + std::to_string(n));
        if (fs::exists(target.Copy, ec) || fs::exists(target.Side, ec))
            continue;
        bool ok = true;
        for (const auto& [from, to] :
             {std::pair{files.Copy, target.Copy}, std::pair{files.Side, target.Side}}) {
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
    for (RecoveryCopy& copy : CollectRecoveryCopies(folder)) {
        const RecoveryAnswer answer = question.Ask(RecoveryQuestionText(copy, folder), copy.Damaged);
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
    if (!state.HasCalendar() || !state.FileChanged) {
        Remove();
        return;
    }
    if (TakeFailure()) {
        // Written again once the wait is over, whether or not the calendar changes meanwhile.
        written_.clear();
        retryAt_ = handedAt_ + kRetry;
    }
    std::string text = ClientFileText(state);
    if (text != seen_ || clientFile != seenFile_) {
        seen_ = std::move(text);
        seenFile_ = clientFile;
        changedAt_ = now;
    }
    if (hasCopy_ && seen_ == written_ && seenFile_ == writtenFile_) {
        pendingSince_.reset();
        return;
    }
    if (!pendingSince_)
        pendingSince_ = changedAt_;
    if (now < retryAt_ || (now - changedAt_ < kQuiet && now - *pendingSince_ < kLongest))
        return;
    Hand({files_, seen_, seenFile_, wallNow});
    hasCopy_ = true;
    written_ = seen_;
    writtenFile_ = seenFile_;
    handedAt_ = now;
    pendingSince_.reset();
}

WriteResult RecoveryKeeper::Write(const CalendarState& state, const fs::path& clientFile, sys_seconds wallNow)
{
    const WriteResult result = WriteCopy(folder_, files_, ClientFileText(state), clientFile, wallNow);
    hasCopy_ = true;
    return result;
}

void RecoveryKeeper::Hand(Job job)
{
    {
        const std::lock_guard lock(mutex_);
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
        lock.unlock();
        const bool ok = WriteCopy(folder_, job.files, job.text, job.clientFile, job.written).ok;
        lock.lock();
        busy_ = false;
        failed_ = failed_ || !ok;
        idle_.notify_all();
    }
}

bool RecoveryKeeper::TakeFailure()
{
    const std::lock_guard lock(mutex_);
    return std::exchange(failed_, false);
}

void RecoveryKeeper::Flush()
{
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !job_ && !busy_; });
}

void RecoveryKeeper::Remove()
{
    {
        std::unique_lock lock(mutex_);
        job_.reset();
        idle_.wait(lock, [this] { return !busy_; });
        failed_ = false;
        // Under the lock, so the writing thread cannot begin anything meanwhile.
        if (hasCopy_)
            RemoveRecoveryCopy(files_);
    }
    hasCopy_ = false;
    written_.clear();
    writtenFile_.clear();
    seen_.clear();
    seenFile_.clear();
    pendingSince_.reset();
    retryAt_ = {};
}

void RecoveryKeeper::Adopt(const RecoveryCopy& copy)
{
    Remove();
    files_ = copy.Files;
    hasCopy_ = true;
    written_ = copy.Bytes;
    writtenFile_ = copy.Side ? copy.Side->ClientFile : fs::path();
}

} // namespace hs
