/*
 * Tests the custom patterns file and the repeat pattern editor. Covered are splitting the file
 * into lines and each line into name and letters at " | ", and writing with CRLF endings. The file
 * is found without regard to case in the client folder, and read and write errors name the file
 * and the system's reason. The checks on typed names and accepted patterns are tested too. The
 * editor is opened, edited with Accept, Modify or Delete, then closed with Save/Close, Cancel or
 * the close box. Files are written with Spit and read back raw with Slurp, so line endings and
 * leftovers on disk are checked byte for byte.
 */
#include "patterns/custom_pats.h"
#include "patterns/repeat_pattern_editor.h"

#include "core/day_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace hs;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

// Reads in binary mode so "\r\n" comes back as written.
std::string Slurp(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary write; the temporary stream closes at the end of the statement, so the bytes are on disk
// before the next line reads them.
void Spit(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs `read` while `file` cannot be read: its permissions taken away and, for root, who reads anything,
// as the user nobody.
template <typename F> void WhileUnreadable(const fs::path& file, F&& read)
{
    // Permissions go first, which alone makes the file unreadable for a user other than root.
    fs::permissions(file, fs::perms::none);
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only the effective user changes, so root can be regained afterwards.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    read();
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    // Owner read and write are given back so later reads and TearDown's removal work.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

// A fresh client folder per test.
class PatternFolder : public ::testing::Test
{
protected:
    fs::path dir;
    ScriptedPrompter prompter;

    void SetUp() override
    {
        // The test name is part of the folder name, so tests in one process get separate folders;
        // removing first clears leftovers of an earlier run with the same process id.
        dir = fs::temp_directory_path() / ("hs_custompats_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The default file name; a differently cased existing file is found by FindCustomPats instead.
    fs::path File() const { return dir / "CustomPats.txt"; }
};

} // namespace

// Lines end at CR or LF and empty lines are dropped; a line is split at its first " | " only.
TEST(CustomPatsFormat, LinesSplitAtTheFirstBlankBarBlank)
{
    struct Case
    {
        std::string bytes;
        Lines lines;
    } cases[] = {
        {"Weekends | OONDDD\r\n2-2-3 | OONNOOO\r\n", {"Weekends | OONDDD", "2-2-3 | OONNOOO"}},
        {"A | O\nB | D", {"A | O", "B | D"}},             // LF only, no line end at the end
        {"A | O\r\n\r\n\nB | D\r\n", {"A | O", "B | D"}}, // empty lines carry no pattern
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCustomPats(c.bytes), c.lines) << c.bytes;

    struct Split
    {
        std::string line, name, letters;
    } splits[] = {
        {"Weekends | OONDDD", "Weekends", "OONDDD"},
        {"Mom|Dad | OD", "Mom|Dad", "OD"}, // "|" without blanks belongs to the name
        {"Empty | ", "Empty", ""},
        {"A | B | OO", "A", "B | OO"},
        {"no separator", "no separator", ""},
    };
    // In "A | B | OO" the first separator wins, so the rest, bar included, goes to the letters.
    for (const Split& s : splits) {
        const RepeatPattern p = SplitPatternLine(s.line);
        EXPECT_EQ(p.name, s.name) << s.line;
        EXPECT_EQ(p.letters, s.letters) << s.line;
        // Only lines that hold a separator are expected to come back unchanged from
        // PatternLineText.
        if (s.line.find(" | ") != std::string::npos) {
            EXPECT_EQ(PatternLineText(p.name, p.letters), s.line);
        }
    }
}

TEST_F(PatternFolder, WrittenWithCrLfAndReadBackUnchanged)
{
    // A bar without blanks in a name, an empty letters part and bytes outside ASCII are all kept
    // byte for byte.
    const Lines lines = {"Weekends | OONDDD", "Mom|Dad | OD", "Empty | ", "\xe9t\xe9 | NNO"};
    ASSERT_TRUE(WriteCustomPats(dir, lines, prompter));
    EXPECT_EQ(Slurp(File()), "Weekends | OONDDD\r\nMom|Dad | OD\r\nEmpty | \r\n\xe9t\xe9 | NNO\r\n");
    EXPECT_EQ(ReadCustomPats(File(), prompter), lines);
    // Writing an empty list leaves an empty file.
    ASSERT_TRUE(WriteCustomPats(dir, {}, prompter));
    EXPECT_EQ(Slurp(File()), "");
    // Successful reads and writes show no box.
    EXPECT_TRUE(prompter.records.empty());
}

// The fixtures (also the fuzz target's seeds) read as the user wrote them and survive our writer.
TEST(CustomPatsFixtures, ReadAndRoundTrip)
{
    ScriptedPrompter prompter;
    // The file read as given; each line is returned without its line end.
    const auto patterns = ReadCustomPats(fs::path(HS_TEST_DATA) / "CustomPats.txt", prompter);
    ASSERT_TRUE(patterns);
    EXPECT_EQ(*patterns, (Lines{"Weekends | OONDDD", "2-2-3 | OONNOOO", "2-2-5-5 | OONNOOOOONNNNN"}));
    const auto odd = ReadCustomPats(fs::path(HS_TEST_DATA) / "blank-lines.txt", prompter);
    ASSERT_TRUE(odd);
    // The second line keeps a CR that is not followed by LF, and its letters part keeps the second
    // bar, as the next check shows.
    EXPECT_EQ(*odd, (Lines{"Alternate \xe9t\xe9 | OOONNNNNNNNNNN", "X |  | O\r"}));
    EXPECT_EQ(SplitPatternLine(odd->back()).letters, " | O\r");
    // Writing each fixture's lines and parsing the text again must give the same lines.
    for (const char* name : {"CustomPats.txt", "blank-lines.txt", "lf-only.txt"}) {
        const Lines lines = *ReadCustomPats(fs::path(HS_TEST_DATA) / name, prompter);
        EXPECT_EQ(ParseCustomPats(CustomPatsText(lines)), lines) << name;
    }
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(PatternFolder, FileNameMatchedWithoutCaseAndKeptWhenWritten)
{
    // With no file yet, nothing is found and a write would go to the default name.
    EXPECT_FALSE(FindCustomPats(dir));
    EXPECT_EQ(CustomPatsTarget(dir), File());
    // A file named in another case is found, written in place, and no default-named file is
    // created.
    Spit(dir / "custompats.TXT", "Old | O\r\n");
    ASSERT_EQ(FindCustomPats(dir), dir / "custompats.TXT");
    ASSERT_TRUE(WriteCustomPats(dir, {"New | D"}, prompter));
    EXPECT_EQ(Slurp(dir / "custompats.TXT"), "New | D\r\n");
    EXPECT_FALSE(fs::exists(File()));
    // Pattern names are matched whole and without case: "NEW" finds "New" but "Ne" finds nothing.
    EXPECT_EQ(FindRepeatPattern(*ReadCustomPats(dir / "custompats.TXT", prompter), "NEW")->letters, "D");
    EXPECT_FALSE(FindRepeatPattern({"New | D"}, "Ne"));
}

TEST_F(PatternFolder, ReadAndWriteFailuresNameTheFile)
{
    const fs::path missing = dir / "gone";
    // The folder does not exist; the message names the full path and gives the system's reason.
    EXPECT_FALSE(WriteCustomPats(missing, {"A | O"}, prompter));
    EXPECT_EQ(prompter.LastText(), "Error!  Could not create file named\n\r" +
                                       (missing / "CustomPats.txt").string() +
                                       "\n\rNo such file or directory");
    // A read-only file is refused and keeps its contents.
    Spit(File(), "Old | O\r\n");
    // A read-only file refuses the write and keeps its old bytes.
    fs::permissions(File(), fs::perms::owner_read);
    EXPECT_FALSE(WriteCustomPats(dir, {"New | D"}, prompter));
    EXPECT_EQ(prompter.LastText(),
              "Error!  Could not create file named\n\r" + File().string() + "\n\rPermission denied");
    EXPECT_EQ(Slurp(File()), "Old | O\r\n");
    fs::remove(File());
    // A folder in the file's place cannot be read and is not taken as the patterns file.
    fs::create_directory(File()); // a folder where the file should be
    EXPECT_FALSE(ReadCustomPats(File(), prompter));
    EXPECT_EQ(prompter.LastText(),
              "Error!  Could not read file named\n\r" + File().string() + "\n\rIs a directory");
    EXPECT_FALSE(FindCustomPats(dir));
}

// A patterns file that is there but cannot be read: the error names the file and the system's reason, and
// the editor does not open on an empty list that Save/Close would write over every pattern.
TEST_F(PatternFolder, UnreadableFileIsNotWrittenOver)
{
    Spit(File(), "A | OO\r\nB | DD\r\n");
    RepeatPatternEditor editor;
    bool opened = true;
    // The editor is opened while the file cannot be read; the file and the user are restored
    // before the checks.
    WhileUnreadable(File(), [&] { opened = OpenRepeatPatternEditor(editor, dir, prompter); });
    EXPECT_FALSE(opened);
    EXPECT_EQ(prompter.Texts(),
              Lines{"Error!  Could not read file named\n\r" + File().string() + "\n\rPermission denied"});
    // Nothing was written: the file keeps both patterns.
    EXPECT_EQ(Slurp(File()), "A | OO\r\nB | DD\r\n");
}

TEST(PatternNameTyping, LengthWarningAsteriskAndExclamationMark)
{
    struct Case
    {
        std::string typed, kept;
        Lines messages;
    } cases[] = {
        {std::string(80, 'a'), std::string(80, 'a'), {"Stop!  The maximum name length is 80 characters,"}},
        {std::string(79, 'a'), std::string(79, 'a'), {}},
        {"*Weekends", "Weekends", {"Error!  Illegal to start a name with an asterick."}},
        // However many are typed or pasted: a name that is a reason may never make a remark.
        {"**Weekends", "Weekends", {"Error!  Illegal to start a name with an asterick."}},
        {"*", "", {"Error!  Illegal to start a name with an asterick."}},
        {"", "", {}},
        {"Week!ends", "Week", {"Explanation marks are not allowed in a name."}},
        {"*a!b",
         "a",
         {"Error!  Illegal to start a name with an asterick.",
          "Explanation marks are not allowed in a name."}},
    };
    // An 80-character name warns but is kept, 79 is silent; every leading asterisk is stripped
    // with one message, and "!" cuts the name there, e.g. "Week!ends" keeps "Week".
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        // The return value is the text the name field keeps after the checks.
        EXPECT_EQ(CheckPatternNameText(c.typed, prompter), c.kept) << c.typed;
        EXPECT_EQ(prompter.Texts(), c.messages) << c.typed;
    }
}

TEST(RepeatPatternAccept, ChecksLettersNameSeparatorAndExistingNames)
{
    const std::string illegal = "Illegal character found in repeat pattern.\n\rLegal characters are the "
                                "characters O, D, and N.\n\rPlease "
                                "correct and try again.";
    const std::string noName = "Please enter a name for your repeat pattern.";
    // Letters are upper-cased on success; a bad letter puts "^" under its position in ErrorLbl; a
    // missing name wins the focus over bad letters; " | " in a name, or a name ending in " |", is
    // refused; a name that is the end of an existing name, case aside, is refused once per
    // matching line.
    struct Case
    {
        std::string name, letters;
        Lines list;
        Lines messages;
        std::string added; // empty: nothing added
        std::string shownLetters, errorLbl;
        // The field the editor sends the user to; None when the pattern was added.
        EditorFocus focus;
    } cases[] = {
        {"Weekends", "oonDdd", {}, {}, "Weekends | OONDDD", "OONDDD", "      ", EditorFocus::None},
        {"W", "OxO", {}, {illegal}, "", "OxO", " ^ ", EditorFocus::UserPattrn},
        {"", "OXN", {}, {illegal, noName}, "", "OXN", " ^ ", EditorFocus::PatternName},
        {"", "OO", {}, {noName}, "", "OO", "  ", EditorFocus::PatternName},
        {"Mom | Dad",
         "OO",
         {},
         {"Please remove the \"|\" character from your\n\rpattern name and try again."},
         "",
         "OO",
         "  ",
         EditorFocus::PatternName},
        {"Mom|Dad", "OD", {}, {}, "Mom|Dad | OD", "OD", "  ", EditorFocus::None},
        // A name ending in " |" would run into the separator and lose its bar to the letters.
        {"Weekend |",
         "OOD",
         {},
         {"Please remove the \"|\" character from your\n\rpattern name and try again."},
         "",
         "OOD",
         "   ",
         EditorFocus::PatternName},
        {"|", "O", {}, {}, "| | O", "O", " ", EditorFocus::None},
        {"Empty", "", {}, {}, "Empty | ", "", "", EditorFocus::None},
        // A name that ends an existing one counts as existing; each matching line gives its own box.
        {"weekend",
         "O",
         {"Big Weekend | OO", "WEEKEND | D", "Weekends | N"},
         {"A pattern named weekend already \n\rexists.  Please change the name and try again.",
          "A pattern named weekend already \n\rexists.  Please change the name and try again."},
         "",
         "O",
         " ",
         EditorFocus::PatternName},
        {"Big", "O", {"Big Weekend | OO"}, {}, "Big | O", "O", " ", EditorFocus::None},
    };
    for (const Case& c : cases) {
        ScriptedPrompter prompter;
        RepeatPatternEditor editor;
        editor.PatsList = c.list;
        editor.PatternName = c.name;
        editor.UserPattrn = c.letters;
        EXPECT_EQ(AcceptRepeatPattern(editor, prompter), c.focus) << c.name;
        EXPECT_EQ(prompter.Texts(), c.messages) << c.name;
        // On success the new line is appended after the existing ones.
        Lines expected = c.list;
        if (!c.added.empty())
            expected.push_back(c.added);
        EXPECT_EQ(editor.PatsList, expected) << c.name;
        // ListChanged and NothingPending are opposites in every case here: true and false once a
        // line is added.
        EXPECT_EQ(editor.ListChanged, !c.added.empty()) << c.name;
        EXPECT_EQ(editor.NothingPending, c.added.empty()) << c.name;
        EXPECT_EQ(editor.UserPattrn, c.shownLetters) << c.name;
        EXPECT_EQ(editor.ErrorLbl, c.errorLbl) << c.name;
        EXPECT_EQ(editor.PatternName, c.name); // the edits keep their text
        if (!c.added.empty()) {
            // The added line goes through writing and parsing and must give back the typed name
            // and the upper-cased letters.
            const RepeatPattern stored =
                SplitPatternLine(ParseCustomPats(CustomPatsText(editor.PatsList)).back());
            EXPECT_EQ(stored.name, c.name);
            EXPECT_EQ(stored.letters, c.shownLetters);
        }
    }
}

TEST_F(PatternFolder, ModifyTakesThePatternIntoTheEdits)
{
    Spit(File(), "A | OO\r\nB | DD\r\n");
    RepeatPatternEditor editor;
    ASSERT_TRUE(OpenRepeatPatternEditor(editor, dir, prompter));
    ASSERT_EQ(editor.PatsList, (Lines{"A | OO", "B | DD"}));

    // No to the Modify question leaves the list as it was; the second Modify, with no answer
    // queued, takes the pattern out.
    prompter.QueueAnswer(BtnNo);
    EXPECT_EQ(ModifyRepeatPattern(editor, 0, prompter), EditorFocus::None);
    EXPECT_EQ(editor.PatsList.size(), 2u);
    // After a Modify, focus goes to the letters field.
    EXPECT_EQ(ModifyRepeatPattern(editor, 0, prompter), EditorFocus::UserPattrn);
    EXPECT_EQ(prompter.LastText(), "Modify pattern A | OO?");
    EXPECT_EQ(editor.PatternName, "A");
    EXPECT_EQ(editor.UserPattrn, "OO");
    EXPECT_EQ(editor.PatsList, Lines{"B | DD"});
    EXPECT_TRUE(editor.NothingPending); // the close box would not ask: nothing was written yet

    // The close box writes nothing: the file keeps the pattern.
    EXPECT_TRUE(EditorCloseQuery(editor, prompter));
    EXPECT_EQ(Slurp(File()), "A | OO\r\nB | DD\r\n");
}

// A pattern taken out by Modify and not accepted again does not vanish: Save/Close asks whether the pattern
// in the edits goes back into the list (Yes), or the pattern as it was (No), or the editor stays (Cancel).
TEST_F(PatternFolder, ModifyThenSaveCloseAsksForThePatternInTheEdits)
{
    const std::string question =
        "Pattern B | DD was taken out by Modify\n\rand has not been added back.\n\r\n\r"
        "Yes adds the pattern in the fields to the list,\n\rNo puts the pattern back as "
        "it was.";
    // Pattern B is taken out and its letters edited: Yes appends the edited pattern after C, No
    // puts B back in its place, Cancel writes nothing, and bad letters are refused with the
    // letters field focused.
    struct Case
    {
        const char* what;
        std::string letters; // typed into the edits after Modify
        PromptButton answer;
        bool closes;
        std::string file; // afterwards
        EditorFocus focus;
    } cases[] = {
        {"Yes: the edited pattern at the end", "ddo", BtnYes, true, "A | OO\r\nC | N\r\nB | DDO\r\n",
         EditorFocus::None},
        {"No: the pattern as it was, in its place", "ddo", BtnNo, true, "A | OO\r\nB | DD\r\nC | N\r\n",
         EditorFocus::None},
        {"Cancel: the editor stays", "ddo", BtnCancel, false, "A | OO\r\nB | DD\r\nC | N\r\n",
         EditorFocus::None},
        {"Yes with bad letters: refused, the editor stays", "DX", BtnYes, false,
         "A | OO\r\nB | DD\r\nC | N\r\n", EditorFocus::UserPattrn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Spit(File(), "A | OO\r\nB | DD\r\nC | N\r\n");
        prompter = ScriptedPrompter();
        RepeatPatternEditor editor;
        ASSERT_TRUE(OpenRepeatPatternEditor(editor, dir, prompter));
        ModifyRepeatPattern(editor, 1, prompter);
        editor.UserPattrn = c.letters;
        prompter.QueueAnswer(c.answer);
        EditorFocus focus = EditorFocus::None;
        EXPECT_EQ(SaveAndCloseEditor(editor, dir, prompter, &focus), c.closes);
        // The first record is the Modify question; the second is the Save/Close question.
        EXPECT_EQ(prompter.records.at(1).text, question);
        // The question offers exactly Yes, No and Cancel.
        EXPECT_EQ(prompter.records.at(1).buttons, unsigned(BtnYes | BtnNo | BtnCancel));
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(Slurp(File()), c.file);
    }

    // Delete while a pattern is out writes it still in its place; a second Modify puts the first back.
    Spit(File(), "A | OO\r\nB | DD\r\nC | N\r\n");
    prompter = ScriptedPrompter();
    RepeatPatternEditor editor;
    ASSERT_TRUE(OpenRepeatPatternEditor(editor, dir, prompter));
    ModifyRepeatPattern(editor, 1, prompter);
    // Deleting A while B is out writes B still in its place, yet the list now shows only C.
    DeleteRepeatPattern(editor, 0, dir, prompter);
    EXPECT_EQ(Slurp(File()), "B | DD\r\nC | N\r\n");
    EXPECT_EQ(editor.PatsList, Lines{"C | N"});
    // A second Modify takes out C and puts B back into the list.
    ModifyRepeatPattern(editor, 0, prompter);
    EXPECT_EQ(editor.PatternName, "C");
    EXPECT_EQ(editor.PatsList, Lines{"B | DD"});
    // No puts C back as it was, so the file ends as the earlier Delete left it.
    prompter.QueueAnswer(BtnNo);
    EXPECT_TRUE(SaveAndCloseEditor(editor, dir, prompter));
    EXPECT_EQ(Slurp(File()), "B | DD\r\nC | N\r\n");

    // Modify of the only pattern: the list is never emptied by Save/Close.
    Spit(File(), "B | DD\r\n");
    // The same editor is opened anew over a file holding only B.
    ASSERT_TRUE(OpenRepeatPatternEditor(editor, dir, prompter));
    ModifyRepeatPattern(editor, 0, prompter);
    prompter.QueueAnswer(BtnNo);
    // No puts B back, so the one-pattern file is not emptied.
    ASSERT_TRUE(SaveAndCloseEditor(editor, dir, prompter));
    EXPECT_EQ(Slurp(File()), "B | DD\r\n");
}

TEST_F(PatternFolder, DeleteWritesAtOnceAndTheLastDeleteEmptiesTheFile)
{
    Spit(File(), "A | OO\r\n");
    RepeatPatternEditor editor;
    OpenRepeatPatternEditor(editor, dir, prompter);
    editor.PatternName = "New";
    editor.UserPattrn = "d";
    // The accepted pattern is upper-cased into the list but not yet written.
    AcceptRepeatPattern(editor, prompter);

    // No to the delete question keeps both patterns.
    prompter.QueueAnswer(BtnNo);
    DeleteRepeatPattern(editor, 0, dir, prompter);
    EXPECT_EQ(editor.PatsList.size(), 2u);
    EXPECT_EQ(prompter.LastText(), "Are you sure you want to delete custom pattern\n\rA | OO?");

    DeleteRepeatPattern(editor, 0, dir, prompter); // also writes the pattern accepted before
    EXPECT_EQ(prompter.LastText(), "Custom pattern A | OO deleted.");
    EXPECT_EQ(Slurp(File()), "New | D\r\n");
    // The last Delete writes an empty file; afterwards nothing is unwritten, and NothingPending is
    // still false.
    DeleteRepeatPattern(editor, 0, dir, prompter);
    EXPECT_EQ(Slurp(File()), "");
    EXPECT_FALSE(editor.ListChanged);
    EXPECT_FALSE(editor.NothingPending);

    // Nothing selected: nothing happens.
    const std::size_t before = prompter.records.size();
    // Index -1 is no selection; Modify on the now empty list does nothing; neither shows a box.
    DeleteRepeatPattern(editor, -1, dir, prompter);
    EXPECT_EQ(ModifyRepeatPattern(editor, 0, prompter), EditorFocus::None);
    EXPECT_EQ(prompter.records.size(), before);
}

TEST_F(PatternFolder, FailedWriteKeepsTheEditorOpenWithItsList)
{
    const fs::path gone = dir / "gone";
    RepeatPatternEditor editor;
    OpenRepeatPatternEditor(editor, gone, prompter); // no file: empty list, no message
    EXPECT_TRUE(prompter.records.empty());
    editor.PatternName = "A";
    editor.UserPattrn = "O";
    AcceptRepeatPattern(editor, prompter);
    // The write fails because the folder is missing; the editor stays open with its list and its
    // unwritten change.
    EXPECT_FALSE(SaveAndCloseEditor(editor, gone, prompter));
    EXPECT_EQ(prompter.LastText(), "Error!  Could not create file named\n\r" +
                                       (gone / "CustomPats.txt").string() + "\n\rNo such file or directory");
    EXPECT_EQ(editor.PatsList, Lines{"A | O"});
    EXPECT_TRUE(editor.ListChanged);

    // A failed Delete leaves the change to Save/Close, which writes it once the folder is there.
    editor.PatsList.push_back("B | D");
    // Delete changes the list even when its write fails, leaving the change for Save/Close.
    DeleteRepeatPattern(editor, 0, gone, prompter);
    EXPECT_TRUE(editor.ListChanged);
    fs::create_directory(gone);
    // Once the folder exists, Save/Close writes the list left by the Delete.
    EXPECT_TRUE(SaveAndCloseEditor(editor, gone, prompter));
    EXPECT_EQ(Slurp(gone / "CustomPats.txt"), "B | D\r\n");
}

TEST(RepeatPatternEditorClosing, CancelAndCloseBoxAskOnlyWhenSomethingIsPending)
{
    ScriptedPrompter prompter;
    RepeatPatternEditor editor;
    // A new editor has nothing pending, so Cancel and the close box both close without asking.
    EXPECT_TRUE(CancelEditor(editor, prompter));
    EXPECT_TRUE(EditorCloseQuery(editor, prompter));
    EXPECT_TRUE(prompter.records.empty());

    // The first pattern accepted into an empty list makes both ask.
    editor.PatternName = "A";
    editor.UserPattrn = "O";
    AcceptRepeatPattern(editor, prompter);
    // No to the close question keeps the editor open and points the user to Save/Close.
    prompter.QueueAnswer(BtnNo);
    EXPECT_FALSE(EditorCloseQuery(editor, prompter));
    EXPECT_EQ(prompter.Texts(),
              (Lines{"Closing now will cause all changes to be lost!\n\rClose anyway?",
                     "Please use the \"Save/Close\" button\n\rto save your changes and close."}));
    prompter.QueueAnswer(BtnNo);
    EXPECT_FALSE(CancelEditor(editor, prompter));
    EXPECT_EQ(prompter.LastText(), "Canceling now will lose all changes.\n\rContinue anyhow?");
    // Yes lets Cancel and the close box close despite the pending change.
    prompter.QueueAnswer(BtnYes);
    EXPECT_TRUE(CancelEditor(editor, prompter));
    prompter.QueueAnswer(BtnYes);
    EXPECT_TRUE(EditorCloseQuery(editor, prompter));
}
