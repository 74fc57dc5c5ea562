/*
 * Reads and writes the record of actual time kept in a side file next to a client file.
 * ActualSideText writes a header line and then one tab-separated line per entry. ParseActualSide
 * reads that text back strictly, using ParseEntry on each line, and stops at the first fault with
 * a line-numbered error. ReadActualSideFile treats a missing side file as an empty record and caps
 * the size before reading. ReadActualSide stores the result in the state, or marks the side file
 * as unread. WriteActualSide later uses that mark, through ActualSideNeedsWriting, to decide
 * whether to write at all.
 */
#include "actual_file.h"

#include "calendar_state.h"
#include "lifecycle.h"
#include "side_text.h"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <vector>

namespace hs {

namespace fs = std::filesystem;

namespace {

// Each entry line has this many tab-separated fields: date, kind, cause, pickup, drop-off,
// recording time and note.
constexpr std::size_t kFields = 7;

// Splits on every tab and keeps empty fields. For example, "a\t\tb" gives three fields, and a line
// without a tab gives one.
std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        line.remove_prefix(tab + 1);
    }
}

// One record line; the error says which field is wrong.
std::optional<ActualEntry> ParseEntry(std::string_view line, std::string& error)
{
    const std::vector<std::string_view> f = SplitTabs(line);
    if (f.size() != kFields) {
        error = "a record has " + std::to_string(kFields) + " fields, this line " + std::to_string(f.size());
        return std::nullopt;
    }
    ActualEntry e;
    const auto date = ActualDateOf(f[0]);
    if (!date) {
        error = "no date";
        return std::nullopt;
    }
    e.Date = *date;
    const auto what = ActualWhatOf(f[1]);
    if (!what) {
        error = "no kind of record";
        return std::nullopt;
    }
    e.What = *what;
    // Only a missed record names who caused it. The cause field must parse for a missed record and
    // must be empty for all other kinds.
    if (IsMissed(e.What)) {
        const auto by = ActualByOf(f[2]);
        if (!by) {
            error = "a missed record without who caused it";
            return std::nullopt;
        }
        e.By = *by;
    } else if (!f[2].empty()) {
        error = "who caused it on a record that is not missed";
        return std::nullopt;
    }
    // Handles pickup, then drop-off, storing each through its pointer into the entry. An empty
    // field leaves that time empty.
    for (const auto& [text, time] : {std::pair{f[3], &e.Pickup}, std::pair{f[4], &e.Dropoff}}) {
        if (text.empty())
            continue;
        // Only the form the writer writes: a normal time read back unchanged.
        const auto normal = NormalTimeText(text);
        // Comparing with the normalized form rejects text that NormalTimeText accepts but changes,
        // such as "07:00pm". Only the form ActualSideText writes reads back.
        if (!normal || *normal != text) {
            error = "no time";
            return std::nullopt;
        }
        // This check comes after the time parsed, so a missed record with an unreadable time
        // reports "no time".
        if (IsMissed(e.What)) {
            error = "a missed record with a time";
            return std::nullopt;
        }
        *time = *normal;
    }
    const auto recorded = ParseUtcTimeText(f[5]);
    if (!recorded) {
        error = "no time of recording";
        return std::nullopt;
    }
    e.Recorded = *recorded;
    auto note = PercentUnescaped(f[6]);
    // The length is checked after unescaping, so a "%XX" sequence counts as one character.
    if (!note || note->size() > kMaxActualNote) {
        error =
            "a note that does not read or is longer than " + std::to_string(kMaxActualNote) + " characters";
        return std::nullopt;
    }
    e.Note = std::move(*note);
    return e;
}

} // namespace

fs::path ActualSideFileOf(const fs::path& clientFile)
{
    // Appends the extension to the whole file name instead of replacing the client file's
    // extension.
    fs::path side = clientFile;
    side += std::string(kActualSideExtension);
    return side;
}

std::string ActualSideText(const ActualRecord& record)
{
    // The header is written even for an empty record, so that text reads back as an empty record
    // and not as the "file is empty" error.
    std::string out(kActualSideHeader);
    out += "\r\n";
    for (const ActualEntry& e : record.Entries) {
        out += IsoText(e.Date);
        out += '\t';
        out += ActualWhatName(e.What);
        out += '\t';
        out += ActualByName(e.By);
        out += '\t';
        out += e.Pickup;
        out += '\t';
        out += e.Dropoff;
        out += '\t';
        out += UtcTimeText(e.Recorded);
        out += '\t';
        out += PercentEscaped(e.Note);
        out += "\r\n";
    }
    return out;
}

ActualParse ParseActualSide(std::string_view bytes)
{
    ActualParse result;
    // The same cap as on the file size, so that the limit holds for any bytes passed here and not
    // only for those read from disk.
    if (bytes.size() > kMaxActualSideBytes) {
        result.Error = "the file is larger than a record of actual time can be";
        return result;
    }
    ActualRecord record;
    std::size_t number = 0;
    bool header = false;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        // Lines may end in LF or in CR LF. A last line without an end still counts, and a final
        // line end adds no extra empty line.
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number;
        if (number == 1) {
            // A first line that starts like the header but differs, for example by naming another
            // version number, is taken for a later version. Any other first line is not a record
            // at all.
            if (line != kActualSideHeader) {
                result.Error = line.starts_with("HEARTHSTEAD ACTUAL TIME ")
                                   ? "line 1: a later version of the record than this program reads"
                                   : "line 1: not a record of actual time";
                return result;
            }
            header = true;
            continue;
        }
        if (line.empty())
            continue; // a blank line left by a hand edit
        std::string error;
        auto entry = ParseEntry(line, error);
        if (!entry) {
            result.Error = "line " + std::to_string(number) + ": " + error;
            return result;
        }
        // A date holds at most one overnight entry and one day-visit entry. A second entry for the
        // same slot is an error here, whereas Put alone would quietly replace the first.
        if (record.Find(entry->Date, IsOvernightRecord(entry->What))) {
            result.Error = "line " + std::to_string(number) + ": a second " +
                           (IsOvernightRecord(entry->What) ? "overnight" : "day visit") + " record for " +
                           IsoText(entry->Date);
            return result;
        }
        record.Put(std::move(*entry));
    }
    // The header flag stays false only when the bytes were empty, because any first line either is
    // the header or ends the parse.
    if (!header) {
        result.Error = "the file is empty";
        return result;
    }
    result.Record = std::move(record);
    return result;
}

ActualParse ReadActualSideFile(const fs::path& clientFile)
{
    const fs::path side = ActualSideFileOf(clientFile);
    ActualParse result;
    std::error_code ec;
    const fs::file_status status = fs::status(side, ec);
    // A missing side file is tested first and gives an empty record, not an error: nothing has
    // been recorded for that client.
    if (status.type() == fs::file_type::not_found) {
        result.Record = ActualRecord{};
        return result;
    }
    if (ec) {
        result.Error = ec.message();
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.Error = "not a file";
        return result;
    }
    const std::uintmax_t size = fs::file_size(side, ec);
    if (ec) {
        result.Error = ec.message();
        return result;
    }
    // The size is capped before the buffer is allocated, because the buffer is sized from
    // file_size.
    if (size > kMaxActualSideBytes) {
        result.Error = "the file is larger than a record of actual time can be";
        return result;
    }
    errno = 0;
    std::FILE* f = std::fopen(side.c_str(), "rb");
    if (!f) {
        // EIO is used when fopen left errno at zero, so the message always carries a system
        // reason.
        result.Error = std::error_code(errno ? errno : EIO, std::generic_category()).message();
        return result;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // An empty file skips fread. The read then counts as complete, and ParseActualSide reports
    // "the file is empty".
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
    // A file that gives fewer bytes than file_size reported, for example because it shrank in
    // between, counts as a read error.
    const bool ok = got == bytes.size() && !std::ferror(f);
    std::fclose(f);
    if (!ok) {
        result.Error = std::error_code(EIO, std::generic_category()).message();
        return result;
    }
    return ParseActualSide(bytes);
}

std::string ActualSideErrorText(const fs::path& clientFile, std::string_view error)
{
    return "The record of actual time " + PathText(ActualSideFileOf(clientFile)) + " cannot be read (" +
           std::string(error) + ").";
}

std::string ActualSideUnreadMessage(const fs::path& clientFile, std::string_view error)
{
    return ActualSideErrorText(clientFile, error) +
           "\n\rThe calendar shows all as planned. The damaged file stays as it is until actual time is "
           "recorded and saved.";
}

bool ReadActualSide(CalendarState& state, const fs::path& clientFile, Prompter& prompter)
{
    ActualParse read = ReadActualSideFile(clientFile);
    if (read.Record) {
        state.Actual = std::move(*read.Record);
        return true;
    }
    // The record is cleared so that no earlier record survives. SideFileUnread is set so that
    // WriteActualSide leaves the damaged file alone while nothing new is recorded.
    state.Actual = {};
    state.Actual.SideFileUnread = true;
    prompter.Show(PromptKind::Warning, ActualSideUnreadMessage(clientFile, read.Error));
    return false;
}

bool ActualSideNeedsWriting(const ActualRecord& record, const fs::path& clientFile)
{
    // Any entry means the file is written. An empty record whose side file did not read means
    // nothing is written. Otherwise the file is written only when a side file, or a link there,
    // already exists. This way an emptied record replaces the old file, and a client who never had
    // a side file does not get an empty one.
    if (!record.Empty())
        return true;
    if (record.SideFileUnread)
        return false;
    std::error_code ec;
    return fs::exists(fs::symlink_status(ActualSideFileOf(clientFile), ec));
}

bool WriteActualSide(const CalendarState& state, const fs::path& clientFile, Prompter& prompter)
{
    if (!ActualSideNeedsWriting(state.Actual, clientFile))
        return true;
    const fs::path side = ActualSideFileOf(clientFile);
    const WriteResult written = WriteFileAtomically(side, ActualSideText(state.Actual));
    if (written.ok)
        return true;
    // The answer to the question is not used; the caller gets false in any case.
    prompter.Ask(PromptKind::Error,
                 "Error!  Could not create file named\n\r" + PathText(side) + "\n\r" + written.reason,
                 BtnAbort);
    return false;
}

} // namespace hs
