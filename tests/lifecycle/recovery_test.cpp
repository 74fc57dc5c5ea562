/*
 * Tests the crash-recovery layer. RecoveryKeeper turns Tick calls into a delayed copy of the
 * unsaved calendar plus a side file naming its client file and write time. CollectRecoveryCopies
 * sorts what a recovery folder holds into good and damaged copies. RecoveryQuestionText and
 * OfferRecoveryCopies turn each copy into a question and act on the answer.
 * FileCommands::OpenRecovered loads a copy back. Each test runs in its own temporary folder,
 * created in SetUp and removed in TearDown, with a calendar that is already marked changed.
 */
#include "core/recovery.h"

#include "core/client_file.h"
#include "core/file_commands.h"

#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using hs::RecoveryAnswer;
using hs::RecoveryKeeper;

// Friday 14 March 2025, 09:42:07 UTC.
constexpr sys_seconds kWritten = sys_days(year(2025) / March / 14) + hours(9) + minutes(42) + seconds(7);

std::string Slurp(const fs::path& p)
{
    // Reads in binary mode so the CRLF line endings of the side file and copy compare byte for
    // byte.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Put(const fs::path& p, std::string_view bytes)
{
    // Creates the parent folders first, so a test can drop a file anywhere, including at the path
    // where the recovery folder itself should go.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

fs::perms Perms(const fs::path& p)
{
    // Masking with perms::all leaves only the nine rwx bits, so set-uid, set-gid and sticky bits
    // never affect the comparisons.
    return fs::status(p).permissions() & fs::perms::all;
}

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    // The error_code overload makes a missing folder give an empty list instead of throwing.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    // Sorted so that expected lists do not depend on the order of directory entries.
    std::sort(names.begin(), names.end());
    return names;
}

// Answers from a queue and records every question.
class ScriptedQuestion final : public hs::RecoveryQuestion
{
public:
    std::deque<RecoveryAnswer> answers;
    std::vector<std::pair<std::string, bool>> asked;
    // Once the scripted queue runs out, every further question is answered Later, which leaves the
    // remaining copies where they are.
    RecoveryAnswer Ask(std::string_view text, bool damaged) override
    {
        asked.emplace_back(std::string(text), damaged);
        const RecoveryAnswer a = answers.empty() ? RecoveryAnswer::Later : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return a;
    }
};

class RecoveryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The question shows local time; the tests read it in UTC.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        // Uses the process id and test name so that concurrent runs and different tests never
        // share a folder; any leftover from an earlier run is removed first.
        dir_ = fs::temp_directory_path() / ("hs_recovery_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "clients");
        // This folder is not created here; the keeper creates it, and the permission checks depend
        // on that.
        folder_ = dir_ / "state" / "Hearthstead" / "recovery";
        state_.ClientName = "Smith";
        state_.BuildCalendar(2025, 2);
        // Unsaved work is what makes the keeper write a copy at all.
        state_.FileChanged = true;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Sets an overnight entry on one day and flags the calendar as changed, giving the keeper a
    // new change to notice.
    void Mark(std::size_t day, const std::string& reason)
    {
        auto& e = state_.DayEntryList[day];
        e.Overnight = true;
        e.OvernightReason = reason;
        e.OvernightStart = "07:00PM";
        e.OvernightEnd = "08:00AM";
        state_.FileChanged = true;
    }
    // A copy as a session leaves it, belonging to `clientFile` (empty: a calendar never saved).
    hs::RecoveryFiles LeaveCopy(const std::string& id, const fs::path& clientFile,
                                sys_seconds written = kWritten)
    {
        // Calls Write directly, so the copy exists at once without any Tick timing; a failed write
        // is reported, but the paths are returned all the same.
        RecoveryKeeper keeper(folder_, id);
        EXPECT_TRUE(keeper.Write(state_, clientFile, written).ok);
        return keeper.Files();
    }

    fs::path dir_;
    fs::path folder_;
    hs::CalendarState state_;
    // Keeper clock start point; tests pass offsets from it to Tick. The wall time stamped into the
    // side file is passed separately as sys_seconds.
    RecoveryKeeper::Clock::time_point t0_{hours(100)};
};

TEST_F(RecoveryTest, SideFileReadsBackWhatItWrites)
{
    // Covers the empty path of a never-saved calendar, spaces, percent signs and quotes, control
    // characters, the earliest and a far-future time, and UTF-8 bytes.
    const std::vector<hs::RecoverySide> cases = {
        {"/home/mediator/ClientFiles/Smith.cdb", kWritten},
        {"", kWritten},
        {"/home/a b/100%/Doe's \"file\".cdb", sys_days(year(1970) / 1 / 1)},
        {"/tmp/line\nbreak\r\tand\x7f.cdb",
         sys_days(year(2999) / 12 / 31) + hours(23) + minutes(59) + seconds(59)},
        {"/home/Zo\xC3\xAB/M\xC3\xBCller.cdb", kWritten},
    };
    for (const auto& side : cases) {
        const std::string text = hs::RecoverySideText(side);
        // Raw tabs and DEL must not reach the text, so control characters in the path have to be
        // written escaped.
        EXPECT_EQ(text.find_first_of("\t\x7f"), std::string::npos) << text;
        EXPECT_EQ(hs::ParseRecoverySide(text), side) << text;
    }
    EXPECT_EQ(hs::RecoverySideText(cases[0]),
              "HEARTHSTEAD RECOVERY 1\r\nCLIENTFILE=/home/mediator/ClientFiles/Smith.cdb\r\n"
              "WRITTEN=2025-03-14T09:42:07Z\r\n");
    // Line feeds alone read as well.
    EXPECT_TRUE(hs::ParseRecoverySide("HEARTHSTEAD RECOVERY 1\nCLIENTFILE=\nWRITTEN=2025-03-14T09:42:07Z\n"));
}

TEST_F(RecoveryTest, SideFileRefusesWhatTheWriterNeverWrites)
{
    // Prefixes stop short of size-2; the prefix of that length already holds the whole time and
    // lacks only the final CRLF.
    const std::string good = hs::RecoverySideText({"/home/x/Smith.cdb", kWritten});
    // Cut anywhere before the time is whole, it does not read.
    for (std::size_t n = 0; n < good.size() - 2; ++n)
        EXPECT_FALSE(hs::ParseRecoverySide(good.substr(0, n))) << n;
    const std::string head = "HEARTHSTEAD RECOVERY 1\r\n";
    const std::string time = "WRITTEN=2025-03-14T09:42:07Z\r\n";
    // Each case breaks one rule: wrong version, relative path, cut or non-hex percent escape, raw
    // control byte, lines out of order, month 13, 30 February, hour 24, no T or Z, signed year,
    // and an extra line.
    const std::vector<std::string> refused = {
        "HEARTHSTEAD RECOVERY 2\r\nCLIENTFILE=\r\n" + time,
        head + "CLIENTFILE=relative/Smith.cdb\r\n" + time,
        head + "CLIENTFILE=/x/%4\r\n" + time,
        head + "CLIENTFILE=/x/%G1\r\n" + time,
        head + "CLIENTFILE=/x/\x01.cdb\r\n" + time,
        head + time + "CLIENTFILE=\r\n",
        head + "CLIENTFILE=\r\nWRITTEN=2025-13-14T09:42:07Z\r\n",
        head + "CLIENTFILE=\r\nWRITTEN=2025-02-30T09:42:07Z\r\n",
        head + "CLIENTFILE=\r\nWRITTEN=2025-03-14T24:00:00Z\r\n",
        head + "CLIENTFILE=\r\nWRITTEN=2025-03-14 09:42:07\r\n",
        head + "CLIENTFILE=\r\nWRITTEN=+025-03-14T09:42:07Z\r\n",
        head + "CLIENTFILE=\r\n" + time + "EXTRA=1\r\n",
    };
    for (const std::string& text : refused)
        EXPECT_FALSE(hs::ParseRecoverySide(text)) << text;
}

// The copy waits for two quiet seconds after the last change, then holds the calendar as Save would
// write it, readable by its owner only; the side file names the client file.
TEST_F(RecoveryTest, KeeperWritesTwoSecondsAfterTheLastChange)
{
    const fs::path client = dir_ / "clients" / "Smith.cdb";
    RecoveryKeeper keeper(folder_, "session");
    // Flush after every Tick ensures that each check sees any write the tick started.
    auto tick = [&](RecoveryKeeper::Clock::duration after, sys_seconds wall = kWritten) {
        keeper.Tick(state_, client, t0_ + after, wall);
        keeper.Flush();
    };
    Mark(10, "Weekend");
    tick(0ms);
    // Trace: the change at 0 ms is followed by a fresh change at 1500 ms, so at 3000 ms only 1.5 s
    // of quiet has passed and nothing is written. At 3500 ms the two seconds are complete and the
    // copy appears.
    tick(1500ms);
    Mark(11, "Weekend");
    tick(1500ms);
    tick(3000ms);
    EXPECT_FALSE(fs::exists(keeper.Files().Copy));
    tick(3500ms);
    ASSERT_TRUE(fs::exists(keeper.Files().Copy));
    EXPECT_EQ(Slurp(keeper.Files().Copy), hs::ClientFileText(state_));
    EXPECT_EQ(hs::ParseRecoverySide(Slurp(keeper.Files().Side)), (hs::RecoverySide{client, kWritten}));
    EXPECT_EQ(Perms(keeper.Files().Copy), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Perms(keeper.Files().Side), fs::perms::owner_read | fs::perms::owner_write);
    // The keeper creates the folder with 0700 and the copy and side file with 0600.
    EXPECT_EQ(Perms(folder_), fs::perms::owner_all);
    // Only the two final names remain; no temporary file is left behind.
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"session.cdb", "session.recovery"}));

    // Nothing new: nothing written again.
    fs::remove(keeper.Files().Copy);
    tick(20s);
    EXPECT_FALSE(fs::exists(keeper.Files().Copy));
    // The next change is written in its turn.
    Mark(12, "Holiday");
    tick(21s, kWritten + 21s);
    tick(23s, kWritten + 23s);
    EXPECT_EQ(Slurp(keeper.Files().Copy), hs::ClientFileText(state_));
    // The side file records the wall time passed to the tick that wrote it, here the one at 23 s.
    EXPECT_EQ(hs::ParseRecoverySide(Slurp(keeper.Files().Side))->Written, kWritten + 23s);
}

TEST_F(RecoveryTest, KeeperWritesChangesThatNeverPauseWithinTenSeconds)
{
    RecoveryKeeper keeper(folder_, "session");
    // Changes at 0, 0.5, … 9.5 s never leave two quiet seconds, so no copy is written during the
    // loop.
    for (int i = 0; i < 20; ++i) {
        Mark(static_cast<std::size_t>(i), "Busy");
        keeper.Tick(state_, {}, t0_ + milliseconds(500 * i), kWritten);
        keeper.Flush();
        EXPECT_FALSE(fs::exists(keeper.Files().Copy)) << i;
    }
    Mark(30, "Busy");
    // Although a change was made just now, the tick at 10 s writes, because ten seconds have
    // passed since the first unsaved change.
    keeper.Tick(state_, {}, t0_ + 10s, kWritten);
    keeper.Flush();
    EXPECT_EQ(Slurp(keeper.Files().Copy), hs::ClientFileText(state_));
}

// Saved or closed, the copy goes; also when it was still being written (it must not come back after).
TEST_F(RecoveryTest, KeeperRemovesTheCopyWhenNothingIsUnsaved)
{
    enum class End
    {
        Saved,
        Closed,
        // Two ticks two seconds apart start a write, but there is no Flush, so the write may still
        // be running when the calendar stops being unsaved.
        SavedWhileWriting
    };
    for (const End end : {End::Saved, End::Closed, End::SavedWhileWriting}) {
        // Rebuilt on each pass because the Closed case clears the calendar.
        state_.BuildCalendar(2025, 2);
        RecoveryKeeper keeper(folder_, "session");
        Mark(10, "Weekend");
        keeper.Tick(state_, {}, t0_, kWritten);
        keeper.Tick(state_, {}, t0_ + 2s, kWritten);
        if (end != End::SavedWhileWriting) {
            keeper.Flush();
            ASSERT_TRUE(fs::exists(keeper.Files().Copy));
        }
        if (end == End::Closed)
            state_.ClearCalendar();
        else
            state_.FileChanged = false;
        keeper.Tick(state_, {}, t0_ + 3s, kWritten);
        // The keeper forgets its copy at once; after Flush the folder must be empty, so a write
        // that was still running cannot bring the files back.
        EXPECT_FALSE(keeper.HasCopy());
        keeper.Flush();
        EXPECT_TRUE(Names(folder_).empty()) << static_cast<int>(end);
    }
}

// A copy that cannot be written (here the folder is taken by a file) is tried again, not on every tick.
TEST_F(RecoveryTest, KeeperTriesAFailedWriteAgainLater)
{
    // A plain file sitting at the folder path makes every write fail.
    Put(folder_, "not a folder");
    RecoveryKeeper keeper(folder_, "session");
    Mark(10, "Weekend");
    keeper.Tick(state_, {}, t0_, kWritten);
    keeper.Tick(state_, {}, t0_ + 2s, kWritten);
    keeper.Flush();
    EXPECT_FALSE(keeper.Write(state_, {}, kWritten).ok);
    fs::remove(folder_);
    // The blocker is gone, but at 30 s it is not yet time to retry; the tick at 32 s retries and
    // succeeds.
    keeper.Tick(state_, {}, t0_ + 30s, kWritten);
    keeper.Flush();
    EXPECT_FALSE(fs::exists(keeper.Files().Copy));
    keeper.Tick(state_, {}, t0_ + 32s, kWritten);
    keeper.Flush();
    EXPECT_TRUE(fs::exists(keeper.Files().Copy));
}

// What the folder holds decides what is offered: a good copy as good, anything that does not read as
// damaged; leftovers that hold nothing to recover go without a question.
TEST_F(RecoveryTest, CopiesAreSortedIntoGoodDamagedAndNothingToRecover)
{
    const fs::path saved = dir_ / "clients" / "Saved.cdb";
    Mark(10, "Weekend");
    // Stamped five seconds later than the rest, so this copy counts as the latest work.
    LeaveCopy("good", dir_ / "clients" / "Smith.cdb", kWritten + seconds(5));
    LeaveCopy("new", {}, kWritten);
    const auto truncated = LeaveCopy("truncated", {});
    const std::string whole = Slurp(truncated.Copy);
    Put(truncated.Copy, whole.substr(0, whole.size() / 2));
    const auto badSide = LeaveCopy("badside", {});
    // The side file is cut off in the middle of its time, so it no longer parses.
    Put(badSide.Side, "HEARTHSTEAD RECOVERY 1\r\nCLIENTFILE=\r\nWRITTEN=2025-03-1");
    const auto noSide = LeaveCopy("noside", {});
    fs::remove(noSide.Side);
    const auto sideOnly = LeaveCopy("sideonly", {});
    fs::remove(sideOnly.Copy);
    // Once the client file holds the same bytes as this copy, there is nothing to recover, and the
    // copy is removed without a question.
    const auto same = LeaveCopy("same", saved);
    Put(saved, hs::ClientFileText(state_));
    // A temporary file left by an unfinished write is cleaned up, while unrelated files and the
    // damaged folder are left alone.
    Put(folder_ / ".good.cdb.tmp-12345", "half a write");
    Put(folder_ / "notes.txt", "not ours");
    fs::create_directories(folder_ / "damaged");

    const auto copies = hs::CollectRecoveryCopies(folder_);
    std::vector<std::pair<std::string, bool>> found;
    for (const auto& c : copies)
        found.emplace_back(c.Id, c.Damaged);
    // The latest work first; a copy without a readable side file has no time and comes last.
    EXPECT_EQ(
        found,
        (std::vector<std::pair<std::string, bool>>{
            {"good", false}, {"new", false}, {"truncated", true}, {"badside", true}, {"noside", true}}));
    // The newest copy carries its bytes and its parsed side file, so callers need not read the
    // files again.
    EXPECT_EQ(copies.front().Bytes, hs::ClientFileText(state_));
    EXPECT_EQ(copies.front().Side->ClientFile, dir_ / "clients" / "Smith.cdb");
    EXPECT_EQ(Names(folder_),
              (std::vector<std::string>{"badside.cdb", "badside.recovery", "damaged", "good.cdb",
                                        "good.recovery", "new.cdb", "new.recovery", "noside.cdb", "notes.txt",
                                        "truncated.cdb", "truncated.recovery"}));
    EXPECT_TRUE(fs::exists(saved));
    // A recovery folder that does not exist yields no copies.
    EXPECT_TRUE(hs::CollectRecoveryCopies(dir_ / "missing").empty());
}

TEST_F(RecoveryTest, QuestionNamesTheFileAndTheTime)
{
    Mark(10, "Weekend");
    LeaveCopy("a", "/home/m/ClientFiles/Smith.cdb");
    LeaveCopy("b", {});
    const auto damaged = LeaveCopy("c", "/home/m/ClientFiles/Doe.cdb");
    // The content no longer reads as a calendar, so this copy is damaged even though its side file
    // is fine.
    Put(damaged.Copy, "Doe\r\n");
    const auto unknown = LeaveCopy("d", {});
    fs::remove(unknown.Side);
    const auto copies = hs::CollectRecoveryCopies(folder_);
    ASSERT_EQ(copies.size(), 4u);
    std::vector<std::string> texts;
    for (const auto& c : copies)
        texts.push_back(hs::RecoveryQuestionText(c, "/state/recovery"));
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Hearthstead closed before these changes to /home/m/ClientFiles/Smith.cdb were saved "
                  "(Friday 14 March 2025, 09:42). Recover them?",
                  "Hearthstead closed before these changes to the new calendar Smith were saved (Friday 14 "
                  "March 2025, 09:42). Recover them?",
                  "The copy of unsaved changes to /home/m/ClientFiles/Doe.cdb (Friday 14 March 2025, 09:42) "
                  "is damaged and cannot be recovered.\n\rKeep it aside in /state/recovery/damaged, or "
                  "delete it?",
                  "The copy of unsaved changes d.cdb is damaged and cannot be recovered.\n\rKeep it aside "
                  "in /state/recovery/damaged, or delete it?"}));
}

// Yes recovers and stops the offering there; No and Delete remove; Later keeps; Keep Aside moves the
// damaged copy into the "damaged" folder without replacing one set aside before.
TEST_F(RecoveryTest, AnswersDecideWhatBecomesOfEachCopy)
{
    Mark(10, "Weekend");
    // Stamps that fall by one second each fix the offering order as 1 to 6.
    LeaveCopy("1-no", {}, kWritten + seconds(6));
    LeaveCopy("2-later", {}, kWritten + seconds(5));
    const auto aside = LeaveCopy("3-aside", {}, kWritten + seconds(4));
    Put(aside.Copy, "cut");
    const auto gone = LeaveCopy("4-delete", {}, kWritten + seconds(3));
    Put(gone.Copy, "cut");
    LeaveCopy("5-yes", {}, kWritten + seconds(2));
    LeaveCopy("6-not-asked", {}, kWritten + seconds(1));
    // A file already in the damaged folder forces the moved copy to take the name 3-aside-1.
    Put(folder_ / "damaged" / "3-aside.cdb", "set aside before");

    ScriptedQuestion question;
    question.answers = {RecoveryAnswer::Discard, RecoveryAnswer::Later, RecoveryAnswer::KeepAside,
                        RecoveryAnswer::Discard, RecoveryAnswer::Recover};
    std::vector<std::string> recovered;
    // Trace of answers: 1 is discarded, 2 is kept for later, damaged 3 is set aside, damaged 4 is
    // deleted, and 5 is recovered through this callback. Because the callback returns true, the
    // offering stops and 6 is never asked.
    const auto copy = hs::OfferRecoveryCopies(folder_, question, [&](const hs::RecoveryCopy& c) {
        recovered.push_back(c.Id);
        return true;
    });
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Id, "5-yes");
    EXPECT_EQ(recovered, std::vector<std::string>{"5-yes"});
    ASSERT_EQ(question.asked.size(), 5u);
    EXPECT_EQ(question.asked[2].second, true);
    EXPECT_EQ(question.asked[4].second, false);
    // The recovered copy stays in the folder after the offering returns.
    EXPECT_EQ(Names(folder_),
              (std::vector<std::string>{"2-later.cdb", "2-later.recovery", "5-yes.cdb", "5-yes.recovery",
                                        "6-not-asked.cdb", "6-not-asked.recovery", "damaged"}));
    EXPECT_EQ(Names(folder_ / "damaged"),
              (std::vector<std::string>{"3-aside-1.cdb", "3-aside-1.recovery", "3-aside.cdb"}));
    EXPECT_EQ(Slurp(folder_ / "damaged" / "3-aside-1.cdb"), "cut");

    // A damaged copy is never recovered, whatever the answer.
    const auto cut = LeaveCopy("7-cut", {}, kWritten);
    Put(cut.Copy, "cut");
    // Remaining copies in time order are 2-later, 5-yes, 6-not-asked and then 7-cut. The three
    // Later answers pass over the good ones, and Recover lands on the damaged 7-cut, which yields
    // nothing and leaves it on disk.
    question.answers = {RecoveryAnswer::Later, RecoveryAnswer::Later, RecoveryAnswer::Later,
                        RecoveryAnswer::Recover};
    EXPECT_FALSE(hs::OfferRecoveryCopies(folder_, question, [&](const hs::RecoveryCopy&) { return true; }));
    EXPECT_TRUE(fs::exists(cut.Copy));
}

// The recovered calendar is changed and shown as its client file, so Save writes that file; a calendar
// never saved keeps its client name and is saved into the client folder.
TEST_F(RecoveryTest, RecoveredCalendarIsChangedAndSavesToItsClientFile)
{
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    hs::ScriptedFileChooser chooser;
    const fs::path client = dir_ / "clients" / "Smith.cdb";
    hs::ScriptedPrompter quiet;
    // The client file exists before the change on day 40, so the copy differs from what is saved.
    ASSERT_TRUE(hs::WriteClientFile(state_, client, quiet));
    Mark(40, "Weekend");
    const std::string copy = hs::ClientFileText(state_);

    for (const bool saved : {true, false}) {
        hs::CalendarState s;
        // ClientFolder points elsewhere, so a never-saved calendar can only end up there through
        // Save's default choice.
        hs::AppContext ctx{.state = s,
                           .prompter = prompter,
                           .times = times,
                           .ProgramFolder = {},
                           .ClientFolder = dir_ / "elsewhere"};
        fs::create_directories(ctx.ClientFolder);
        hs::FileCommands files(ctx, chooser);
        std::string caption;
        files.view.SetCaptionName = [&](const std::string& n) { caption = n; };
        // An empty path stands for a calendar that was never saved.
        ASSERT_TRUE(files.OpenRecovered(copy, saved ? client : fs::path()));
        EXPECT_TRUE(s.FileChanged);
        EXPECT_EQ(s.DayEntryList[40].OvernightReason, "Weekend");
        EXPECT_EQ(s.ClientName, "Smith");
        EXPECT_EQ(caption, "Smith.cdb"); // a calendar never saved: the file Save will write
        EXPECT_EQ(files.ClientFile, saved ? client : fs::path());
        files.SaveFile();
        // With no client file, Save writes ClientFolder/<client name>.cdb and then adopts it as
        // the client file.
        const fs::path target = saved ? client : dir_ / "elsewhere" / "Smith.cdb";
        EXPECT_EQ(Slurp(target), copy);
        EXPECT_FALSE(s.FileChanged);
        EXPECT_EQ(files.ClientFile, target);
    }

    hs::CalendarState s;
    hs::AppContext ctx{
        .state = s, .prompter = prompter, .times = times, .ProgramFolder = {}, .ClientFolder = {}};
    hs::FileCommands files(ctx, chooser);
    // A copy cut to a third fails to open and leaves no calendar loaded.
    EXPECT_FALSE(files.OpenRecovered(copy.substr(0, copy.size() / 3), client));
    EXPECT_FALSE(s.HasCalendar());
}

} // namespace
