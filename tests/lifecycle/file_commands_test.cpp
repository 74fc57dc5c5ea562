/*
 * Runs FileCommands' save, save-as, new, open, open-recent, lock and close-query commands against
 * a real temporary folder, with a ScriptedPrompter and ScriptedFileChooser answering in place of
 * the user. Each test starts from a changed calendar for "Smith" built in SetUp. It queues
 * prompter answers and chooser paths before calling a command, then checks the messages shown, the
 * file contents read back, the FileChanged flag, the recent-file list and the caption passed to
 * the view hook. Answers are taken in queue order, so QueueAnswer calls must follow the order of
 * the questions a command asks.
 */
#include "core/file_commands.h"

#include "core/client_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using hs::BtnCancel;
using hs::BtnNo;
using hs::BtnOk;
using hs::BtnYes;

// Expected text when a chosen name has a character outside the allowed set; the "\n\r" pairs are
// part of the message as shown, so comparisons must keep them.
const std::string kRestrict = "Error!  Please restrict your filename characters to\n\rupper and lower case letters, "
                              "numbers, spaces, underscores,\n\rdashes, and apostrophes.\n\rYour file has NOT been "
                              "saved.  Please try again.";

// Fixture owning one calendar state, its AppContext and a FileCommands built over them; every test
// gets its own folder and a fresh set of these objects.
class FileCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder name joins the process id and the test name, so tests and concurrent runs do
        // not share files; remove_all then clears anything an earlier run left under the same
        // name.
        dir_ = fs::temp_directory_path() / ("hs_filecmd_" + std::to_string(::getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Saves that need no dialog go into this folder, which is why the first SaveFile writes
        // dir_/Smith.cdb.
        ctx_.ClientFolder = dir_;
        // Fixed date: NewFile takes its start year from it, so StartYearText becomes "2026" in the
        // round-trip test.
        ctx_.Today = [] { return hs::SimpleDate{2026, 12, 14}; };
        commands_ = std::make_unique<hs::FileCommands>(ctx_, chooser_);
        // The view hooks record the caption and count no-calendar states; they are set before any
        // command runs, so the first save already reports its caption.
        commands_->view.SetCaptionName = [this](const std::string& n) { caption_ = n; };
        commands_->view.EnterNoCalendarState = [this] { ++noCalendarViews_; };
        // The calendar is built last, once the commands exist, and left changed.
        StartCalendar("Smith");
    }
    void TearDown() override
    {
        // The error_code overload keeps a folder that cannot be removed from throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void StartCalendar(const std::string& name)
    {
        // BuildCalendar takes a year and a zero-based month index; 2 is March, as the wizard test
        // pairs index 2 with "March".
        state_.ClientName = name;
        state_.BuildCalendar(2025, 2);
        // Set so New, Open and Close ask about unsaved changes.
        state_.FileChanged = true;
    }
    void Mark(std::size_t day, const std::string& reason)
    {
        // The day is an index into DayEntryList, not a date, and must lie within the list
        // BuildCalendar made.
        auto& e = state_.DayEntryList[day];
        e.Overnight = true;
        // The reason text is what tests later search for in the written file.
        e.OvernightReason = reason;
        state_.FileChanged = true;
    }
    static std::string Slurp(const fs::path& p)
    {
        // Binary mode keeps the file's line endings as written.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every prompter text shown so far, oldest first; tests compare sizes before and after a
    // command to count new questions.
    std::vector<std::string> Texts() const { return prompter_.Texts(); }

    fs::path dir_;
    hs::CalendarState state_;
    hs::ScriptedPrompter prompter_;
    hs::ScriptedTimeChooser times_;
    // Declared after state_, prompter_ and times_ because it takes references to them, and members
    // are built in declaration order.
    hs::AppContext ctx_{state_, prompter_, times_, {}, {}, {}, {}, {}};
    // requests records every dialog request; answers holds the paths handed back in order, and an
    // empty queue acts as a cancelled dialog, as the round-trip test shows.
    hs::ScriptedFileChooser chooser_;
    // Built in SetUp, after ctx_.ClientFolder and Today are set.
    std::unique_ptr<hs::FileCommands> commands_;
    std::string caption_;
    int noCalendarViews_ = 0;
};

// Save writes without asking when the target is the calendar's own file, and asks only when a
// different file would be replaced.
TEST_F(FileCommandsTest, SaveAsksOnlyBeforeWritingOverAnotherFile)
{
    // First save: no dialog and no question; the name comes from the client name and the folder
    // from ClientFolder.
    commands_->SaveFile();
    const fs::path file = dir_ / "Smith.cdb";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_TRUE(chooser_.requests.empty());
    EXPECT_FALSE(state_.FileChanged);
    EXPECT_TRUE(Texts().empty());
    // The recent list holds full paths, newest first.
    EXPECT_EQ(commands_->Recent.Entries(), std::vector<std::string>{file.string()});
    EXPECT_EQ(caption_, "Smith.cdb");

    // The file the calendar came from: written without a question, by Save and by Save As alike.
    Mark(10, "Weekend");
    commands_->SaveFile();
    EXPECT_TRUE(Texts().empty());
    EXPECT_NE(Slurp(file).find("Weekend"), std::string::npos);
    EXPECT_FALSE(state_.FileChanged);
    Mark(11, "Camp");
    // Save As is answered with the very file the calendar came from.
    chooser_.answers.push_back(file);
    commands_->SaveFileAs();
    EXPECT_TRUE(Texts().empty());
    EXPECT_NE(Slurp(file).find("Camp"), std::string::npos);
    // The save dialog asks nothing itself: the one question is the program's.
    EXPECT_FALSE(chooser_.requests.back().choice.ConfirmOverwrite);

    // Another client's file under the name in the box: asked, and kept on Cancel.
    std::ofstream(dir_ / "Brown.cdb") << "brown";
    // Changing the name points Save at Brown.cdb, a file the calendar did not come from.
    state_.ClientName = "Brown";
    Mark(12, "Holiday");
    prompter_.QueueAnswer(BtnCancel);
    commands_->SaveFile();
    EXPECT_EQ(prompter_.LastText(), "Saving " + dir_.string() + "/Brown.cdb will overwrite \n\rprevious database "
                                    "information for Brown.cdb\n\rDo you want to continue?  (Normally your answer "
                                    "is Yes)");
    EXPECT_EQ(Slurp(dir_ / "Brown.cdb"), "brown");
    // A refused save leaves the change unsaved.
    EXPECT_TRUE(state_.FileChanged);
    // Save As over it: asked once.
    chooser_.answers.push_back(dir_ / "Brown.cdb");
    prompter_.QueueAnswer(BtnCancel);
    // Text count before the call, to show exactly one new question.
    const std::size_t asked = Texts().size();
    commands_->SaveFileAs();
    EXPECT_EQ(Texts().size(), asked + 1);
    EXPECT_EQ(prompter_.LastText(), "File " + (dir_ / "Brown.cdb").string() + " already exists!\n\rWrite over it?");
    EXPECT_EQ(Slurp(dir_ / "Brown.cdb"), "brown");
    // Name restored so later saves aim at Smith again.
    state_.ClientName = "Smith";

    // After a Save As into another folder, Save writes there, titled by the new file.
    const fs::path other = dir_ / "other";
    // The target folder must exist for the write.
    fs::create_directories(other);
    chooser_.answers.push_back(other / "Jones.cdb");
    commands_->SaveFileAs();
    // Save As renames the client after the chosen file's name, without its extension.
    EXPECT_EQ(state_.ClientName, "Jones");
    EXPECT_EQ(caption_, "Jones.cdb");
    Mark(11, "Holiday");
    // Save now goes to other/Jones.cdb with no question, since that is the calendar's file.
    const std::size_t before = Texts().size();
    commands_->SaveFile();
    EXPECT_EQ(Texts().size(), before);
    EXPECT_NE(Slurp(other / "Jones.cdb").find("Holiday"), std::string::npos);
    // Newest first: Jones, then Smith; Checked 0 ticks the entry of the open file.
    EXPECT_EQ(commands_->Recent.Entries(), (std::vector<std::string>{(other / "Jones.cdb").string(), file.string()}));
    EXPECT_EQ(commands_->Recent.Checked, 0);
}

// Saves, clears with New, then reopens through recent entry 0 and checks that the days come back.
TEST_F(FileCommandsTest, SaveOpenRoundTripThroughNewAndTheRecentEntry)
{
    Mark(40, "Weekend");
    commands_->SaveFile();
    // Copy kept to compare list sizes after reading.
    const hs::DayList saved = state_.DayEntryList;
    commands_->NewFile(); // nothing unsaved: no question
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(state_.HasCalendar());
    EXPECT_EQ(state_.ClientName, "");
    // Start year text is refilled from the fixed Today set in SetUp.
    EXPECT_EQ(state_.StartYearText, "2026");
    EXPECT_EQ(caption_, "NewClient.cdb");
    // EnterNoCalendarState ran once, from New.
    EXPECT_EQ(noCalendarViews_, 1);

    // No chooser answer is queued: the dialog opens on the recent entry's folder and name, then
    // counts as cancelled.
    commands_->OpenRecentFile(0);
    ASSERT_EQ(chooser_.requests.size(), 1u);
    EXPECT_EQ(chooser_.requests[0].choice.Folder, dir_);
    EXPECT_EQ(chooser_.requests[0].choice.FileName, "Smith.cdb");
    // The scripted chooser cancelled: nothing opened, no tick.
    EXPECT_EQ(prompter_.LastText(), "Request for \"OPEN\" aborted!");
    EXPECT_FALSE(state_.HasCalendar());
    // -1 means no entry is ticked.
    EXPECT_EQ(commands_->Recent.Checked, -1);

    // Second try: the dialog returns the saved file.
    chooser_.answers.push_back(dir_ / "Smith.cdb");
    commands_->OpenRecentFile(0);
    ASSERT_TRUE(state_.HasCalendar());
    EXPECT_TRUE(state_.DayEntryList[40].Overnight);
    EXPECT_EQ(state_.DayEntryList[40].OvernightReason, "Weekend");
    EXPECT_EQ(state_.DayEntryList.size(), saved.size());
    EXPECT_EQ(state_.ClientName, "Smith");
    EXPECT_EQ(caption_, "Smith.cdb");
    EXPECT_FALSE(state_.FileChanged);
    // Reopening the same file adds no second entry.
    EXPECT_EQ(commands_->Recent.Count(), 1u);
    EXPECT_EQ(commands_->Recent.Checked, 0);
}

TEST_F(FileCommandsTest, SaveAsRefusesBadNamesAndCancelledOverwrites)
{
    // One name with an extra dot and one with a byte above 127; both are refused before anything
    // is written.
    for (const char* name : {"Doe.Jane.cdb", "caf\xe9.cdb"}) {
        chooser_.answers.push_back(dir_ / name);
        commands_->SaveFileAs();
        EXPECT_EQ(prompter_.LastText(), kRestrict) << name;
        EXPECT_FALSE(fs::exists(dir_ / name));
    }
    // A refused name leaves the client name as it was.
    EXPECT_EQ(state_.ClientName, "Smith");

    // An unrelated existing file: Save As asks, and Cancel leaves its bytes as "old".
    std::ofstream(dir_ / "Old.cdb") << "old";
    chooser_.answers.push_back(dir_ / "Old.cdb");
    prompter_.QueueAnswer(BtnCancel);
    commands_->SaveFileAs();
    EXPECT_EQ(prompter_.LastText(), "File " + (dir_ / "Old.cdb").string() + " already exists!\n\rWrite over it?");
    EXPECT_EQ(Slurp(dir_ / "Old.cdb"), "old");

    // With no calendar neither command has anything to write; SaveFile's message is the last text.
    state_.ClearCalendar();
    commands_->SaveFileAs();
    commands_->SaveFile();
    EXPECT_EQ(Texts().back(), "Nothing to save!");
}

// Once locked, Save, Save As, the save inside New and the save inside Close are each refused until
// LockFile(false).
TEST_F(FileCommandsTest, LockedFileIsNeverOverwrittenUntilUnlocked)
{
    // Smith.cdb is written first, and its bytes are kept to prove later refusals change nothing.
    commands_->SaveFile();
    const fs::path file = dir_ / "Smith.cdb";
    const std::string before = Slurp(file);
    chooser_.answers.push_back(file);
    // No answer is queued for the confirmation, yet the lock goes ahead, so the prompter's default
    // lets it through.
    commands_->LockFile(true);
    EXPECT_EQ(chooser_.requests.back().choice.Title, "Lock/Unlock a Client File");
    EXPECT_EQ(Texts().at(0), "Are you sure you want to lock \n\r" + file.string() + "?");
    EXPECT_EQ(Texts().at(1), "File " + file.string() + " has been locked.");
    EXPECT_TRUE(hs::IsLockedFile(file));

    Mark(12, "Weekend");
    commands_->SaveFile();
    // Save's message names only the file name; Save As's message below names the full path.
    EXPECT_EQ(prompter_.LastText(), "Error!  Can't save to file Smith.cdb\n\rbecause it is locked.");

    chooser_.answers.push_back(file);
    commands_->SaveFileAs();
    EXPECT_EQ(prompter_.LastText(), "Error!  Can't write to " + file.string() + "\n\rbecause the file is locked!");

    // The same file is chosen in New's save dialog.
    chooser_.answers.push_back(file);
    prompter_.QueueAnswer(BtnYes); // save changes; its own file: no overwrite question
    commands_->NewFile();
    EXPECT_EQ(prompter_.LastText(), "Error!  Can't save to file " + file.string() +
                                        "\n\rbecause the file is locked!  Unlock the file or save to a different "
                                        "filename.");
    // The failed save keeps the calendar.
    EXPECT_TRUE(state_.HasCalendar());

    // Close query: the locked file is refused and the question comes again; No ends it.
    chooser_.answers.push_back(file);
    // In order: Yes to "Save Pending Changes?", Ok to the locked message, then No when the
    // question comes back, which lets Close go ahead.
    prompter_.QueueAnswer(BtnYes);
    prompter_.QueueAnswer(BtnOk);
    prompter_.QueueAnswer(BtnNo);
    EXPECT_TRUE(commands_->CloseQuery());
    // The second-last text is the refusal; the last is the repeated question.
    EXPECT_EQ(Texts().at(Texts().size() - 2), "Cannot save to " + file.string() + "\n\rbecause it is locked!");
    EXPECT_EQ(Slurp(file), before);

    chooser_.answers.push_back(file);
    // Unlocking goes through the chooser the same way, with no answer queued for its confirmation.
    commands_->LockFile(false);
    EXPECT_EQ(prompter_.LastText(), "File " + file.string() + " has been unlocked.");
    commands_->SaveFile();
    // Now the change made on day 12 reaches the file.
    EXPECT_NE(Slurp(file).find("Weekend"), std::string::npos);
}

// Every way of not saving keeps the calendar; only a written file lets New clear it.
TEST_F(FileCommandsTest, NewAsksAboutUnsavedChanges)
{
    // No, then No again: nothing happens.
    prompter_.QueueAnswer(BtnNo);
    prompter_.QueueAnswer(BtnNo);
    commands_->NewFile();
    // Two questions, "save?" then "sure?"; No to both keeps the calendar.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Save changes to Smith?",
                                                 "Are you sure you want to close without\n\rsaving changes to Smith?"}));
    EXPECT_TRUE(state_.HasCalendar());

    // Yes, then the save dialog is cancelled: nothing happens.
    prompter_.QueueAnswer(BtnYes);
    commands_->NewFile();
    EXPECT_TRUE(state_.HasCalendar());
    // The save dialog's title is the folder path with a trailing slash, and its proposed name is
    // the client name without extension.
    EXPECT_EQ(chooser_.requests.back().choice.Title, dir_.string() + "/");
    EXPECT_EQ(chooser_.requests.back().choice.FileName, "Smith");

    // Yes, and the file cannot be written: the calendar stays.
    chooser_.answers.push_back(dir_ / "missing" / "Smith.cdb");
    prompter_.QueueAnswer(BtnYes);
    commands_->NewFile();
    EXPECT_TRUE(state_.HasCalendar());
    // The failed write keeps both the calendar and the unsaved flag.
    EXPECT_TRUE(state_.FileChanged);

    // Yes, written under the chosen name, then closed.
    chooser_.answers.push_back(dir_ / "Brown.cdb");
    // Brown.cdb does not exist yet, so no overwrite question follows the one Yes.
    prompter_.QueueAnswer(BtnYes);
    commands_->NewFile();
    EXPECT_TRUE(fs::exists(dir_ / "Brown.cdb"));
    EXPECT_FALSE(state_.HasCalendar());
    // After New the file name is back to NewClient.cdb.
    EXPECT_EQ(commands_->ClientFileName, "NewClient.cdb");
}

TEST_F(FileCommandsTest, OpenRefusalsLeaveTheCalendarAsItWas)
{
    // Saved, then changed again, so Open must ask first.
    commands_->SaveFile();
    Mark(3, "Unsaved");
    const hs::DayList before = state_.DayEntryList;

    prompter_.QueueAnswer(BtnCancel);
    commands_->OpenFile();
    EXPECT_EQ(prompter_.LastText(), "Save changes to Smith?");
    // Cancel at the first question: no open dialog is shown, and the buttons are the three-way
    // set.
    EXPECT_EQ(prompter_.records.back().buttons, unsigned(BtnYes | BtnNo | BtnCancel));
    EXPECT_TRUE(chooser_.requests.empty());

    // A recent entry whose file is gone.
    fs::rename(dir_ / "Smith.cdb", dir_ / "Moved.cdb");
    // Recent entry 0 still names Smith.cdb, which the rename made missing.
    chooser_.answers.push_back(dir_ / "Smith.cdb");
    prompter_.QueueAnswer(BtnNo); // don't save
    prompter_.QueueAnswer(BtnYes); // sure
    commands_->OpenRecentFile(0);
    // rfind at position 0 tests only for a prefix, since the message goes on after "\r\n".
    EXPECT_EQ(prompter_.LastText().rfind("Cannot open file " + (dir_ / "Smith.cdb").string() + ".\r\n", 0), 0u);
    // "Don't save" did not discard the days: a failed open leaves the list and flag as they were.
    EXPECT_EQ(state_.DayEntryList, before);
    EXPECT_TRUE(state_.FileChanged);
    // The tick stays on entry 0.
    EXPECT_EQ(commands_->Recent.Checked, 0);

    // A file that cannot be read: no half-built calendar stays on screen.
    std::ofstream(dir_ / "Broken.cdb") << "Broken\r\nnot a year\r\n";
    // A name line, then a line that is not a year: reading fails after the old calendar was given
    // up.
    chooser_.answers.push_back(dir_ / "Broken.cdb");
    prompter_.QueueAnswer(BtnNo);
    prompter_.QueueAnswer(BtnYes);
    commands_->OpenFile();
    EXPECT_EQ(prompter_.LastText(), "Error reading " + (dir_ / "Broken.cdb").string());
    // No calendar remains, and the view was switched once to its no-calendar state.
    EXPECT_FALSE(state_.HasCalendar());
    EXPECT_EQ(noCalendarViews_, 1);
}

// Opening over unsaved changes asks as Close File does: Save, Don't Save (and sure?) or Cancel.
TEST_F(FileCommandsTest, OpenOverUnsavedChangesOffersToSaveThem)
{
    commands_->SaveFile();
    fs::copy_file(dir_ / "Smith.cdb", dir_ / "Other.cdb", fs::copy_options::overwrite_existing);
    // Each case holds the prompter answers, whether Smith.cdb ends up holding the unsaved mark,
    // and whether Other.cdb replaces the calendar; for {BtnNo, BtnNo}, "Save changes to Smith?"
    // gets No and "Are you sure...?" gets No, so nothing opens and two texts are shown.
    const struct
    {
        std::vector<hs::PromptButton> answers;
        bool saved;
        bool opened;
    } cases[] = {
        {{BtnCancel}, false, false},
        {{BtnNo, BtnNo}, false, false},
        {{BtnNo, BtnYes}, false, true},
        {{BtnYes}, true, true},
    };
    for (const auto& c : cases) {
        // A previous case that opened Other leaves its name in place; Smith is reopened so every
        // case starts from the same calendar.
        if (state_.ClientName != "Smith") {
            chooser_.answers.push_back(dir_ / "Smith.cdb");
            commands_->OpenFile();
        }
        // The same day is marked each time, making the calendar changed again.
        Mark(20, "Unsaved");
        for (hs::PromptButton a : c.answers)
            prompter_.QueueAnswer(a);
        // Only the Yes case opens the save dialog, answered with the calendar's own file.
        if (c.saved)
            chooser_.answers.push_back(dir_ / "Smith.cdb"); // the save dialog, on its own file
        // Earlier texts are cleared so Texts() covers only this call's questions.
        prompter_.records.clear();
        // A file handed over by a second start asks the same.
        commands_->OpenNamedFile(dir_ / "Other.cdb", true);
        EXPECT_EQ(Texts().at(0), "Save changes to Smith?");
        EXPECT_EQ(Slurp(dir_ / "Smith.cdb").find("Unsaved") != std::string::npos, c.saved);
        // The client name comes from the opened file's name, so a copy named Other.cdb shows
        // "Other".
        EXPECT_EQ(state_.ClientName, c.opened ? "Other" : "Smith");
        // An opened file starts unchanged; a kept calendar is still changed.
        EXPECT_EQ(state_.FileChanged, !c.opened);
        // Drops a chooser answer left unused by cases that never reach the dialog.
        chooser_.answers.clear();
        // Nothing else was asked on the way (no overwrite question for the calendar's own file).
        EXPECT_EQ(Texts().size(), c.answers.size());
    }
}

TEST_F(FileCommandsTest, CloseQueryAsksUntilSavedOrRefused)
{
    // Both marks on one day, answer Yes: the program stays open and nothing is written.
    auto& e = state_.DayEntryList[7];
    // Both marks with ordinary reasons, so the notice comes first.
    e.Overnight = e.DayVisit = true;
    e.OvernightReason = "Weekend";
    e.DayVisitReason = "Lunch";
    // Yes to the notice keeps the program open.
    prompter_.QueueAnswer(BtnYes);
    EXPECT_FALSE(commands_->CloseQuery());
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rfind("Notice:  One or more days have been marked with both an\n\r", 0), 0u);

    // No to the notice; then Yes + cancelled dialog, Yes + bad name, Yes + good name.
    prompter_.records.clear();
    // nullopt cancels the first save dialog, and "a.b.cdb" has a dot the name rules refuse.
    chooser_.answers = {std::nullopt, dir_ / "a.b.cdb", dir_ / "Final.cdb"};
    // Traced: No to the notice; Yes and a cancelled dialog; Yes and a refused name; Ok to the
    // refusal; Yes and Final.cdb written.
    for (auto a : {BtnNo, BtnYes, BtnYes, BtnOk, BtnYes})
        prompter_.QueueAnswer(a);
    EXPECT_TRUE(commands_->CloseQuery());
    // Texts()[0] is the notice itself, whose start alone was checked above.
    EXPECT_EQ(Texts(), (std::vector<std::string>{Texts()[0], "Save Pending Changes?", "Save Pending Changes?",
                                                 kRestrict, "Save Pending Changes?"}));
    EXPECT_TRUE(fs::exists(dir_ / "Final.cdb"));
    EXPECT_FALSE(state_.FileChanged);
    EXPECT_EQ(caption_, "Final.cdb");

    // Unsaved changes, answer No: closes without writing.
    state_.FileChanged = true;
    prompter_.QueueAnswer(BtnNo);
    prompter_.QueueAnswer(BtnNo);
    EXPECT_TRUE(commands_->CloseQuery());
    EXPECT_TRUE(state_.FileChanged);
}

TEST_F(FileCommandsTest, OpenDialogFollowsAFolderRememberedElsewhere)
{
    const fs::path exports = dir_ / "exports";
    // The remembered folder is the parent of the given path; it need not exist for the dialog
    // request to carry it.
    hs::RememberClientFolder(ctx_, exports / "Smith.csv");
    commands_->OpenFile(); // unsaved changes: Yes by default, then the dialog is cancelled
    ASSERT_EQ(chooser_.requests.size(), 1u);
    EXPECT_EQ(chooser_.requests[0].choice.Folder, exports);
    commands_->SaveFileAs();
    // Save As starts its dialog in the same folder.
    EXPECT_EQ(chooser_.requests[1].choice.Folder, exports);
}

TEST(ClientNameOfPath, TakesTheNameBeforeTheExtension)
{
    // The extension goes whatever its case, only the last dot counts, and a name with no dot is
    // returned whole.
    EXPECT_EQ(hs::ClientNameOfPath("/x/Doe Jane.CDB"), "Doe Jane");
    EXPECT_EQ(hs::ClientNameOfPath("/x/Doe.Jane.cdb"), "Doe.Jane");
    EXPECT_EQ(hs::ClientNameOfPath("/x/Plain"), "Plain");
}

} // namespace
