/*
 * Tests the list-building logic without a window, through plain models. It covers command-line
 * parsing, the start-window checks, date ranges and global mode, reason-text rules, adding and
 * removing days, converting older reason files, opening lists with other ranges, proposing save
 * names and the save, cancel and close questions. The scripted prompter and file dialogs hand out
 * queued answers and record each request, so a test states what the user answers and then checks
 * the model, the recorded prompts and the files written. QuillFixture gives each test its own
 * temporary folder and a list window already set up for March 2003.
 */
#include "quill_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace hs;
using namespace hs::quill;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p)
{
    // Binary mode keeps the \r\n line ends, so the comparison checks the exact bytes written.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct QuillFixture : ::testing::Test
{
    ScriptedPrompter prompter;
    ScriptedFileDialogs files;
    ListWindowModel model;
    fs::path dir;

    void SetUp() override
    {
        // Adding the process id and test name keeps parallel runs and separate tests from sharing
        // a folder. remove_all first clears anything a crashed earlier run left behind.
        dir = fs::temp_directory_path() / ("quill_test_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "clients");
        // Every test starts from this range: March 1, 2003 to February 28, 2005, client ClientA.
        ActivateListWindow(model, 2003, 3, "ClientA", dir / "clients");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Types a reason, picks year and month and adds the given days.
    ListFocus Add(const std::string& reason, const std::string& year, const std::string& month,
                  std::initializer_list<int> days, AddKind kind)
    {
        // Goes through ReasonChanged so the reason text rules apply before the add.
        ReasonChanged(model, reason, prompter);
        model.yearText = year;
        model.monthText = month;
        model.addKind = kind;
        std::vector<std::size_t> rows;
        for (int d : days)
            rows.push_back(static_cast<std::size_t>(d - 1));
        return AddToList(model, rows, prompter);
    }

    fs::path Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        // Returns the path so a test can pass it straight to the file dialog answers or the
        // loader.
        return dir / name;
    }
};

} // namespace

TEST(QuillCommandLine, ArgumentsQuotesAndClientFileName)
{
    struct Case
    {
        std::vector<std::string> args;
        const char *year, *month, *name, *folder;
    };
    const Case cases[] = {
        {{"2003", "March", "Client A", "/home/u/Client Files/"},
         "2003",
         "March",
         "Client A",
         "/home/u/Client Files/"},
        {{"2003", "March", "SMITH.CDB", "/f/"}, "2003", "March", "SMITH", "/f/"},
        {{"2003", "March", "J.R. SMITH.CDB", "/f/"}, "2003", "March", "J.R. SMITH", "/f/"},
        {{"2003", "March", "smith.cdb", "/f/"}, "2003", "March", "smith.cdb", "/f/"},
        // One unsplit command line: quotes group, a backslash before the closing quote belongs to the folder.
        {{"2004 January \"Ann Lee.CDB\" \"C:\\Clients\\Lee\\\""},
         "2004",
         "January",
         "Ann Lee",
         "C:\\Clients\\Lee\\"},
        {{"\"2004\"", "\"May\"", "\"Bo\"", "\"/x/\""}, "2004", "May", "Bo", "/x/"},
        {{"2004", "May"}, "2004", "May", "", ""},
    };
    for (const Case& c : cases) {
        const StartArguments a = ParseArguments(c.args);
        ASSERT_TRUE(a.byCalendar());
        EXPECT_EQ(*a.year, c.year);
        EXPECT_EQ(*a.month, c.month);
        EXPECT_EQ(a.calendarName, c.name);
        EXPECT_EQ(a.clientFolder.value_or(fs::path()).string(), c.folder);
    }
    EXPECT_FALSE(ParseArguments({}).byCalendar());
    // Runs of blanks separate arguments, an empty pair of quotes gives an empty argument, and in
    // d\"e the quote is dropped while the backslash stays.
    EXPECT_EQ(SplitCommandLine("a  \"b c\" \"\" d\\\"e"), (std::vector<std::string>{"a", "b c", "", "d\\e"}));
}

TEST(QuillStartWindow, FromTheCalendarOrAlone)
{
    ScriptedPrompter prompter;
    const StartWindowModel byCalendar =
        MakeStartWindow(ParseArguments({"2003", "March", "ClientA", "/c/"}), 2026, "/d");
    // For a current year of 2026 the choices run from 2016 to 2036, ten years either side.
    EXPECT_EQ(byCalendar.yearItems.front(), "2016");
    EXPECT_EQ(byCalendar.yearItems.back(), "2036");
    EXPECT_EQ(byCalendar.yearText, "2003");
    EXPECT_EQ(byCalendar.clientFolder, fs::path("/c/"));
    GreetStart(byCalendar, prompter);
    EXPECT_EQ(prompter.LastText(),
              "Building a  calendar template of reasons for\n\rthe yearly period beginning on "
              "March 1st of 2003.\n\rPlease click the \"OK\" button to continue");

    // Started alone, the window falls back to the current year, January and the default folder,
    // and greets with a Confirmation.
    StartWindowModel alone = MakeStartWindow(ParseArguments({}), 2026, "/d");
    EXPECT_EQ(alone.yearText, "2026");
    EXPECT_EQ(alone.monthText, "January");
    EXPECT_EQ(alone.clientFolder, fs::path("/d"));
    GreetStart(alone, prompter);
    EXPECT_EQ(prompter.records.back().kind, Kind::Confirmation);

    struct Case
    {
        const char *year, *month;
        StartFocus focus;
    };
    // 1000 and 2999 are the bounds; the month matches without regard to case, but Marchh does not.
    const Case cases[] = {{"1000", "january", StartFocus::None}, {"2999", "December", StartFocus::None},
                          {"999", "March", StartFocus::Year},    {"3000", "March", StartFocus::Year},
                          {"20x3", "March", StartFocus::Year},   {"2003", "Marchh", StartFocus::Month}};
    for (const Case& c : cases) {
        alone.yearText = c.year;
        alone.monthText = c.month;
        StartFocus focus;
        EXPECT_EQ(CheckStart(alone, prompter, focus).has_value(), c.focus == StartFocus::None) << c.year;
        EXPECT_EQ(focus, c.focus);
    }
    // The last case is the bad month, so its message is the last prompt recorded.
    EXPECT_EQ(prompter.LastText(), "Invalid month entered.  Please correct and try again.");
}

TEST_F(QuillFixture, RangeLabelsCaptionsAndLists)
{
    struct Case
    {
        int year, month;
        const char* label;
    };
    const Case cases[] = {
        {2003, 3, "(Selected Date Range is from March 1, 2003  to  February 28, 2005)"},
        {2004, 3, "(Selected Date Range is from March 1, 2004  to  February 28, 2006)"},
        {2002, 3, "(Selected Date Range is from March 1, 2002  to  February 29, 2004)"},
        {2010, 1, "(Selected Date Range is from January 1, 2010  to  December 31, 2011)"},
    };
    for (const Case& c : cases) {
        ActivateListWindow(model, c.year, c.month, "A", dir);
        EXPECT_EQ(model.dateRangeLabel, c.label);
        EXPECT_EQ(model.caption, tcl::CalendarHeader(tcl::RangeFor(c.year, c.month)));
        EXPECT_FALSE(model.global);
        EXPECT_EQ(model.yearText, std::to_string(c.year));
        EXPECT_EQ(model.monthItems.front(), tcl::kMonthNames[static_cast<std::size_t>(c.month - 1)]);
        EXPECT_EQ(model.monthItems.size(), 12u);
        // A January start covers two calendar years; any other month spans three.
        EXPECT_EQ(model.yearItems.size(), c.month == 1 ? 2u : 3u);
    }
    EXPECT_EQ(model.monthItems.back(), "December");
    ActivateListWindow(model, 2003, 3, "A", dir);
    // The months run from the start month, so for March the eleventh entry, index 10, is January.
    EXPECT_EQ(model.monthItems[10], "January");
    EXPECT_EQ(model.dayItems.size(), 31u);
    EXPECT_EQ(model.dayItems.front(), "01");
    EXPECT_EQ(model.addKind, AddKind::Both);
}

TEST_F(QuillFixture, GlobalModeTakesAnyYearFrom1000To2999)
{
    // A year of 1000 with January selects global mode.
    ActivateListWindow(model, 1000, 1, "A", dir);
    EXPECT_TRUE(model.global);
    EXPECT_EQ(model.caption, "Creating a Global Template Custom List");
    EXPECT_EQ(model.yearItems.front(), "1000");
    // Global year choices start at 1000, jump to 1980 and run up to 2999.
    EXPECT_EQ(model.yearItems[1], "1980");
    EXPECT_EQ(model.yearItems.back(), "2999");
    struct Case
    {
        const char* year;
        bool ok;
    };
    for (const Case& c : {Case{"999", false}, Case{"3000", false}, Case{"1000", true}, Case{"2999", true},
                          Case{"1500", true}, Case{"15x0", false}}) {
        model.yearText = c.year;
        EXPECT_EQ(LeaveYear(model, prompter), c.ok) << c.year;
    }
    EXPECT_EQ(prompter.LastText(), "Error!  Invalid year entered.\n\rPlease try again.");
    EXPECT_EQ(Add("Feast", "2999", "December", {31}, AddKind::Overnight), ListFocus::None);
    EXPECT_EQ(model.list, std::vector<std::string>{"ON December 31, 2999 Feast"});
    // Outside global mode only the list's own years count.
    ActivateListWindow(model, 2003, 3, "A", dir);
    // 2006 lies outside the 2003 to 2005 range of a March 2003 list.
    model.yearText = "2006";
    EXPECT_FALSE(LeaveYear(model, prompter));
    model.monthText = "february";
    model.yearText = "2004";
    // Leaving the month fixes its case and rebuilds the day list for the year shown: 29 days for
    // February 2004.
    EXPECT_TRUE(LeaveMonth(model, prompter));
    EXPECT_EQ(model.monthText, "February");
    EXPECT_EQ(model.dayItems.size(), 29u);
}

TEST_F(QuillFixture, ReasonTextRules)
{
    struct Case
    {
        std::string typed, kept, message;
    };
    const Case cases[] = {
        {"Summer Camp", "Summer Camp", ""},
        {"*Camp", "Camp", "Error!  Illegal to start a name with an asterick."},
        {"***Camp", "Camp", "Error!  Illegal to start a name with an asterick."},
        {"Camp!Two", "Camp", "Explanation marks are not allowed in a name."},
        {std::string(80, 'a'), std::string(80, 'a'), "Stop!  The maximum name length is 80 characters,"},
    };
    for (const Case& c : cases) {
        prompter.records.clear();
        EXPECT_EQ(ReasonChanged(model, c.typed, prompter), c.kept);
        EXPECT_EQ(model.reason, c.kept);
        EXPECT_EQ(prompter.LastText(), c.message);
    }
    // An empty reason blocks entering dates until a reason is typed.
    ReasonChanged(model, "", prompter);
    EXPECT_FALSE(MayEnterDateFields(model, prompter));
    EXPECT_EQ(prompter.LastText(), "Error!  You must enter a name for a reason.\n\rPlease try again.");
}

TEST_F(QuillFixture, AddingReplacesTheDaysKindsAndKeepsTheOrder)
{
    ASSERT_EQ(Add("Camp", "2003", "March", {5}, AddKind::Overnight), ListFocus::None);
    // The same day and kind with a new reason replaces the old line rather than adding a second
    // one.
    ASSERT_EQ(Add("Trip", "2003", "March", {5}, AddKind::Overnight), ListFocus::None);
    EXPECT_EQ(model.list, std::vector<std::string>{"ON March 05, 2003 Trip"});
    // Both adds an ON line and a DV line. Camp replaces Trip in the ON line, and the DV line is
    // new.
    ASSERT_EQ(Add("Camp", "2003", "March", {5}, AddKind::Both), ListFocus::None);
    EXPECT_EQ(model.list, (std::vector<std::string>{"ON March 05, 2003 Camp", "DV March 05, 2003 Camp"}));
    ASSERT_EQ(Add("Zoo", "2003", "March", {5}, AddKind::DayVisit), ListFocus::None);
    ASSERT_EQ(Add("Break", "2004", "January", {2, 1}, AddKind::Both), ListFocus::None);
    ASSERT_EQ(Add("Fair", "2003", "April", {30}, AddKind::Overnight), ListFocus::None);
    // A reason that reads like another day's date replaces nothing of that day.
    ASSERT_EQ(Add("Makeup for March 05, 2003", "2003", "March", {6}, AddKind::Overnight), ListFocus::None);
    // ON lines come first and DV lines after, each in date order, whatever the order the adds were
    // made in.
    EXPECT_EQ(model.list,
              (std::vector<std::string>{
                  "ON March 05, 2003 Camp", "ON March 06, 2003 Makeup for March 05, 2003",
                  "ON April 30, 2003 Fair", "ON January 01, 2004 Break", "ON January 02, 2004 Break",
                  "DV March 05, 2003 Zoo", "DV January 01, 2004 Break", "DV January 02, 2004 Break"}));
    EXPECT_TRUE(model.ListChanged);
    EXPECT_FALSE(model.NothingPending);
    EXPECT_TRUE(model.SaveAsEnabled);
}

TEST_F(QuillFixture, AddingRefusesMissingAndOutOfRangeDays)
{
    EXPECT_EQ(Add("Camp", "2003", "March", {}, AddKind::Both), ListFocus::Days);
    EXPECT_EQ(prompter.LastText(), "Error! You must select one or more days before\n\ryou can add a reason "
                                   "to the list.\n\rPlease try again.");
    // January 2003 lies before a list that starts in March 2003; March 2005 after it.
    prompter.records.clear();
    // Each out-of-range day gets its own message, in the order of the days.
    EXPECT_EQ(Add("Camp", "2003", "January", {30, 31}, AddKind::Both), ListFocus::Days);
    EXPECT_EQ(prompter.Texts(),
              (std::vector<std::string>{"Error!  Day January 30, 2003\n\ris out of the date range of this "
                                        "custom list.\n\r\n\rPlease correct "
                                        "and try again.",
                                        "Error!  Day January 31, 2003\n\ris out of the date range of this "
                                        "custom list.\n\r\n\rPlease correct "
                                        "and try again."}));
    // March 1, 2005 is one day past the range's end, while February 28, 2005 is its last day.
    EXPECT_EQ(Add("Camp", "2005", "March", {1}, AddKind::Both), ListFocus::Days);
    EXPECT_EQ(Add("Camp", "2005", "February", {28}, AddKind::Both), ListFocus::None);
    EXPECT_EQ(Add("", "2005", "February", {27}, AddKind::Both), ListFocus::Reason);
    // Only the February 28, 2005 adds succeeded: one ON line and one DV line.
    EXPECT_EQ(model.list.size(), 2u);
}

TEST_F(QuillFixture, RemovingSelectedLines)
{
    Add("Camp", "2003", "March", {5, 6}, AddKind::Both);
    // Cleared so the next step can show that removing nothing does not mark the list changed.
    model.ListChanged = false;
    RemoveSelected(model, {});
    EXPECT_FALSE(model.ListChanged);
    // The list is ON 5, ON 6, DV 5, DV 6, so rows 0 and 3 remove ON 5 and DV 6.
    RemoveSelected(model, {0, 3});
    EXPECT_EQ(model.list, (std::vector<std::string>{"ON March 06, 2003 Camp", "DV March 05, 2003 Camp"}));
    EXPECT_TRUE(model.ListChanged);
    RemoveSelected(model, {0, 1});
    // With the list empty, Save As is disabled.
    EXPECT_FALSE(model.SaveAsEnabled);
}

TEST_F(QuillFixture, ConvertsAnOlderReasonFile)
{
    // The reason comes from the file name after the numeric prefix and underscore. Lines with an
    // unknown month, no day or no text are skipped, and month names match without regard to case.
    const fs::path rsn = Write("12_SpringBreak.rsn", "March 5 first day\r\nApril  12 \r\njanuary 3 x\r\n"
                                                     "Bogus 4 x\r\nMay x\r\n\r\nFebruary 29 leap\r\n");
    files.answers.push_back(rsn);
    ASSERT_TRUE(OpenListFile(model, prompter, files));
    EXPECT_EQ(files.requests[0].second.Title, "Open a Template Custom List File");
    EXPECT_EQ(files.requests[0].second.Folder, dir / "clients");
    EXPECT_EQ(
        model.caption,
        "Creating Custom List for calendars beginning on March 1, 2003 and ending on February 28, 2005");
    // Months from March on take the start year 2003; January and February take 2004. Converted
    // lines use an unpadded day followed by two spaces before the year.
    EXPECT_EQ(model.list, (std::vector<std::string>{
                              "ON March 5,  2003 SpringBreak", "ON April 12,  2003 SpringBreak",
                              "ON January 3,  2004 SpringBreak", "ON February 29,  2004 SpringBreak"}));
    EXPECT_TRUE(prompter.records.empty()); // the converted header matches the window's range
    // The calendar reads the converted lines.
    const auto item = tcl::ReadItem(model.list[2]);
    EXPECT_EQ(tcl::DateOf(*item)->year, 2004);
    EXPECT_EQ(item->reason, "SpringBreak");

    // A name with no usable reason after the prefix falls back to this default reason.
    EXPECT_EQ(ReasonOfFileName("/a/b/ 12_\\__.rsn"), "Old Style Reason");
    EXPECT_EQ(ReasonOfFileName("C:\\old\\2003_Camp Week.rsn"), "Camp Week");
}

// The years of a converted reason file count from the list's start year, whichever year "Sel Year" shows;
// only a global list, which has no start year of its own, takes the year shown.
TEST_F(QuillFixture, ConvertedYearsCountFromTheStartYear)
{
    struct Case
    {
        int startYear, startMonth;
        std::string shownYear;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {2003, 3, "2003", {"ON March 5,  2003 Camp", "ON January 3,  2004 Camp"}},
        {2003, 3, "2004", {"ON March 5,  2003 Camp", "ON January 3,  2004 Camp"}},
        {2003, 3, "2005", {"ON March 5,  2003 Camp", "ON January 3,  2004 Camp"}},
        {2003, 1, "2004", {"ON January 3,  2003 Camp", "ON March 5,  2003 Camp"}},
        {1000, 1, "1990", {"ON January 3,  1990 Camp", "ON March 5,  1990 Camp"}},
    };
    // The file lists March before January, but with a January start the result is in date order.
    const fs::path rsn = Write("Camp.rsn", "March 5 \r\nJanuary 3 \r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startYear) + "/" + std::to_string(c.startMonth) + " showing " +
                     c.shownYear);
        ActivateListWindow(model, c.startYear, c.startMonth, "ClientA", dir / "clients");
        prompter = ScriptedPrompter();
        model.yearText = c.shownYear;
        ASSERT_TRUE(LoadListFile(model, rsn, prompter));
        EXPECT_EQ(model.list, c.list);
        // A global list has no range of its own, so its caption and warnings are not checked.
        if (c.startYear != 1000) {
            EXPECT_EQ(model.caption, tcl::ConvertedHeader(tcl::RangeFor(c.startYear, c.startMonth)));
            EXPECT_TRUE(prompter.records.empty()); // the header matches the window's range
        }
    }
}

TEST_F(QuillFixture, OpensATclFileAndWarnsAboutAnotherRange)
{
    Add("Camp", "2003", "March", {5}, AddKind::Both);
    const fs::path other = Write("2004MarchB.tcl", tcl::CalendarHeader(tcl::RangeFor(2004, 3)) +
                                                       "\r\nON March 05, 2004 a\r\nON March 05, 2005 b\r\n");
    // Declining the question keeps the list.
    prompter.answers = {No};
    EXPECT_FALSE(OpenListFile(model, prompter, files));
    EXPECT_EQ(model.list.size(), 2u);
    EXPECT_TRUE(files.requests.empty());

    files.answers.push_back(other);
    ASSERT_TRUE(OpenListFile(model, prompter, files));
    EXPECT_EQ(model.caption, tcl::CalendarHeader(tcl::RangeFor(2004, 3)));
    EXPECT_EQ(model.list, (std::vector<std::string>{"ON March 05, 2004 a", "ON March 05, 2005 b"}));
    EXPECT_EQ(
        prompter.LastText(),
        "Severe Warning!  The date range specified by this .tcl file\n\rdoes not match the date range of the "
        "calendar.  Continuing\n\rto work with this file may cause unpredictable results.\n\r\n\rThis .tcl "
        "file begins on March of 2004\n\rThe calendar begins on March of 2003");
    // The opened file's name and folder become the save name and folder.
    EXPECT_EQ(model.saveName, "2004MarchB.tcl");
    EXPECT_EQ(model.saveFolder, dir / "clients");

    // Items of another year stay when a day is added.
    Add("New", "2004", "March", {6}, AddKind::Overnight);
    // The new March 06, 2004 line goes between the file's two lines, in date order.
    EXPECT_EQ(model.list, (std::vector<std::string>{"ON March 05, 2004 a", "ON March 06, 2004 New",
                                                    "ON March 05, 2005 b"}));

    // A global list turns global mode on.
    files.answers.push_back(
        Write("1000JanuaryG.tcl", "Creating a Global Template Custom List\r\nON May 01, 2500 x\r\n"));
    prompter.answers = {Yes};
    ASSERT_TRUE(OpenListFile(model, prompter, files));
    EXPECT_TRUE(model.global);
    EXPECT_EQ(model.monthItems.front(), "January");
    EXPECT_EQ(model.yearItems.back(), "2999");

    // An unreadable file leaves the list as it was.
    files.answers.push_back(Write("empty.tcl", ""));
    prompter.answers = {Yes};
    EXPECT_FALSE(OpenListFile(model, prompter, files));
    EXPECT_EQ(model.list, std::vector<std::string>{"ON May 01, 2500 x"});
    EXPECT_EQ(prompter.records.back().kind, Kind::Error);
}

// `quillbook FILE.tcl`: one argument ending in .tcl names a list; any other command line keeps its meaning.
TEST(QuillCommandLine, ATemplateListNamedAlone)
{
    // The check is on the extension alone and ignores its case. A bare .tcl, two arguments or a
    // calendar command line give no list.
    EXPECT_EQ(ListFileArgument({"/home/u/My Lists/2025MarchSmith.tcl"}),
              fs::path("/home/u/My Lists/2025MarchSmith.tcl"));
    EXPECT_EQ(ListFileArgument({"Old.TCL"}), fs::path("Old.TCL"));
    for (const std::vector<std::string>& other : std::vector<std::vector<std::string>>{
             {}, {".tcl"}, {"2003"}, {"Smith.cdb"}, {"2003", "March", "A.tcl", "/f/"}, {"a.tcl", "b.tcl"}})
        EXPECT_EQ(ListFileArgument(other), std::nullopt) << other.size();
}

// The list's header gives the range the list window opens with; a header naming none leaves it to the
// start window, and an unreadable file gets Open's error.
TEST_F(QuillFixture, AListNamedAtStartBringsItsRange)
{
    const struct
    {
        const char* name;
        std::string bytes;
        std::optional<StartChoice> start;
    } cases[] = {
        {"2004MarchB.tcl", tcl::CalendarHeader(tcl::RangeFor(2004, 3)) + "\r\nON March 05, 2004 a\r\n",
         StartChoice{2004, 3}},
        {"G.tcl", "Creating a Global Template Custom List\r\nON May 01, 2500 x\r\n", StartChoice{1000, 1}},
        {"Odd.tcl", "My own list\r\nON May 01, 2025 x\r\n", std::nullopt},
        {"Bad.tcl", "Creating Custom List for calendars beginning on Smarch 1, 2025\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto opened = PrepareListFile(Write(c.name, c.bytes), prompter);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->file, dir / c.name);
        ASSERT_EQ(opened->start.has_value(), c.start.has_value());
        if (c.start) {
            EXPECT_EQ(opened->start->year, c.start->year);
            EXPECT_EQ(opened->start->month, c.start->month);
        }
    }
    EXPECT_TRUE(prompter.records.empty());
    // An empty file and a missing one both fail with the same error, beginning with the
    // cannot-open text.
    for (const fs::path& bad : {Write("empty.tcl", ""), dir / "missing.tcl"}) {
        EXPECT_EQ(PrepareListFile(bad, prompter), std::nullopt);
        ASSERT_FALSE(prompter.records.empty());
        EXPECT_EQ(prompter.records.back().kind, Kind::Error);
        EXPECT_TRUE(prompter.LastText().starts_with("Error!  Cannot open the file\n\r")) << prompter.LastText();
    }
}

TEST_F(QuillFixture, SaveProposesYearAndMonthAndWritesWhereTheDialogPoints)
{
    // Year and month go in front. A name starting with the year gets the month before it, a name
    // already holding the year and month in any case is kept, and one starting with the month gets
    // the year.
    EXPECT_EQ(ProposedName("ClientA", "March", "2003"), "2003MarchClientA");
    EXPECT_EQ(ProposedName("2003ClientA", "March", "2003"), "March2003ClientA");
    EXPECT_EQ(ProposedName("2003marchClientA", "March", "2003"), "2003marchClientA");
    EXPECT_EQ(ProposedName("March_ClientA", "March", "2003"), "2003March_ClientA");

    Add("Camp", "2003", "March", {5}, AddKind::Overnight);
    fs::create_directories(dir / "elsewhere");
    // The first answer, ClientA.tcl, has no year or month and is refused. The second dialog opens
    // in the folder last chosen.
    files.answers = {dir / "elsewhere" / "ClientA.tcl", dir / "elsewhere" / "2003MarchClientA.tcl"};
    prompter.answers = {Yes};
    EXPECT_TRUE(SaveClose(model, prompter, files));
    ASSERT_EQ(files.requests.size(), 2u);
    // The first proposal is already one the check accepts; a name typed without year and month is refused.
    EXPECT_EQ(files.requests[0].second.FileName, "2003MarchClientA.tcl");
    EXPECT_EQ(files.requests[0].second.Folder, dir / "clients");
    EXPECT_EQ(files.requests[1].second.FileName, "2003MarchClientA.tcl");
    EXPECT_EQ(files.requests[1].second.Folder, dir / "elsewhere");
    EXPECT_TRUE(files.requests[1].second.ConfirmOverwrite);
    EXPECT_EQ(
        prompter.Texts()[1].rfind("Please include the year and the beginning month within your file name.\n\r"
                                  "\n\rFor example:  2003MarchClientA.tcl\n\r",
                                  0),
        0u);
    // The file holds the caption, then each list line, each followed by \r\n.
    EXPECT_EQ(Slurp(dir / "elsewhere" / "2003MarchClientA.tcl"),
              model.caption + "\r\nON March 05, 2003 Camp\r\n");
    EXPECT_EQ(prompter.LastText(),
              "File successfully saved as " + (dir / "elsewhere" / "2003MarchClientA.tcl").string());
    EXPECT_FALSE(model.ListChanged);
    EXPECT_TRUE(model.NothingPending);
    // The file goes only to the folder the dialog pointed to, not the default clients folder.
    EXPECT_FALSE(fs::exists(dir / "clients" / "2003MarchClientA.tcl"));
}

// A save dialog whose user takes the name it proposes.
class TakesTheProposal final : public FileDialogs
{
public:
    std::optional<fs::path> Open(const FileRequest&) override { return std::nullopt; }
    std::optional<fs::path> Save(const FileRequest& request) override
    {
        ++asked;
        // Returns exactly the proposed folder and name, so a refusal here would mean a proposal
        // failed its own check.
        return request.Folder / request.FileName;
    }
    int asked = 0;
};

TEST_F(QuillFixture, EveryProposedNameIsAccepted)
{
    Add("Camp", "2003", "March", {5}, AddKind::Overnight);
    // Whatever the last save name, one dialog and one success prompt are expected, with no refusal
    // message in between.
    for (const char* last : {"ClientA", "", "Camp.tcl", "2003MarchClientA.tcl", "march.TCL", "2003.tcl", "Camp.tcl.bak"}) {
        SCOPED_TRACE(last);
        model.saveName = last;
        model.saveFolder = dir / "clients";
        prompter.records.clear();
        TakesTheProposal dialog;
        EXPECT_EQ(SaveListAs(model, prompter, dialog), SaveOutcome::Saved);
        EXPECT_EQ(dialog.asked, 1);
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_TRUE(prompter.LastText().starts_with("File successfully saved as ")) << prompter.LastText();
    }
}

TEST_F(QuillFixture, SaveCloseAndCancelQuestions)
{
    // An empty list closes after its warning.
    EXPECT_TRUE(SaveClose(model, prompter, files));
    EXPECT_EQ(prompter.LastText(), "Custom Reasons not saved because no\n\rdays have been defined!");
    EXPECT_TRUE(CancelList(model, prompter));
    EXPECT_TRUE(CloseQuery(model, prompter));

    Add("Camp", "2003", "March", {5}, AddKind::Overnight);
    struct Case
    {
        std::vector<Button> answers;
        bool closes;
    };
    // Save? Yes, then the dialog is cancelled: stay.  Save? No, sure? Yes: close.  Save? No, sure? No: stay.
    for (const Case& c : {Case{{Yes}, false}, Case{{No, Yes}, true}, Case{{No, No}, false}}) {
        prompter.answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(SaveClose(model, prompter, files), c.closes);
    }
    prompter.answers = {Cancel};
    EXPECT_FALSE(CancelList(model, prompter));
    EXPECT_EQ(prompter.LastText(), "Are you sure you want to close?\n\rIf you do all changes will be lost!");
    prompter.answers = {No};
    EXPECT_FALSE(CloseQuery(model, prompter));
    EXPECT_EQ(prompter.LastText(), "Please use the \"Save/Close\" button\n\rto save your changes and close.");

    // A write that fails keeps the window open with the list.
    files.answers = {dir / "missing" / "2003MarchClientA.tcl"};
    prompter.answers = {Yes};
    EXPECT_FALSE(SaveClose(model, prompter, files));
    EXPECT_EQ(prompter.records.back().text.rfind("Error!  Cannot save file! Please try again.", 0), 0u);
    EXPECT_EQ(prompter.records.back().buttons, static_cast<unsigned>(Cancel));
    EXPECT_TRUE(model.ListChanged);
    EXPECT_EQ(model.list.size(), 1u);
}
