/*
 * Tests the calendar CSV export. CalendarCsv turns a calendar, a set of CsvColumns flags and a
 * separator into bytes and a line count. CsvTimeValue and CsvClockTime turn stored times into
 * numbers or hh:mm text, and CsvSeparator checks the separator choice. SaveCalendarCsv joins these
 * into the save path: separator check, save dialog, remembered folder and name, and a write that
 * leaves the old file alone on failure. CsvFixture builds a two-year calendar from January 2024,
 * with helpers to mark days. CsvSave adds a scripted prompter, a file chooser and a temporary
 * folder for each test.
 */
#include "core/app_context.h"
#include "core/file_chooser.h"
#include "reports/csv_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using hs::CsvColumns;

// Splits output into lines and requires each one to end in CR LF. A trailing piece without CR LF
// fails the test and is dropped, and empty output gives no lines.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos)
            break;
        lines.push_back(bytes.substr(at, end - at));
        // Skips the two bytes of the terminator.
        at = end + 2;
    }
    return lines;
}

// A January 2024 calendar with a few marked days.
struct CsvFixture : ::testing::Test
{
    hs::CalendarState s;
    void SetUp() override { s.BuildCalendar(2024, 0); }
    hs::TDayEntry& Day(int year, int month, int day)
    {
        // PositionOf takes a zero-based month, so 1 January is (2024, 0, 1). Dereferencing assumes
        // the date lies inside the calendar.
        return s.DayEntryList[*s.PositionOf(year, month - 1, day)];
    }
    void Overnight(hs::TDayEntry& d, const char* reason, const char* start, const char* end)
    {
        d.Overnight = true;
        d.OvernightReason = reason;
        d.OvernightStart = start;
        d.OvernightEnd = end;
    }
    void Visit(hs::TDayEntry& d, const char* reason, const char* start, const char* end)
    {
        d.DayVisit = true;
        d.DayVisitReason = reason;
        d.DayVisitStart = start;
        d.DayVisitEnd = end;
    }
    // Every flag but the last is on, and the expected lines for this set show times as numbers.
    static CsvColumns Everything() { return {true, true, true, true, true, true, true, true, true, false}; }
};

TEST_F(CsvFixture, AllDaysWritesEveryDayWithItsCalendarYear)
{
    CsvColumns c;
    c.AllDays = true;
    const hs::CsvOutput out = hs::CalendarCsv(s, c, ',');
    const auto lines = Lines(out.Bytes);
    // 732 lines: a header, 366 days of 2024 and 365 of 2025.
    ASSERT_EQ(lines.size(), 732u);
    EXPECT_EQ(out.Lines, 732);
    EXPECT_EQ(lines[0], "\"Year\",\"Month\",\"Day\"");
    EXPECT_EQ(lines[1], "\"2024\",\"January\",\"1\"");
    EXPECT_EQ(lines[366], "\"2024\",\"December\",\"31\"");
    EXPECT_EQ(lines[367], "\"2025\",\"January\",\"1\"");
    EXPECT_EQ(lines[731], "\"2025\",\"December\",\"31\"");
}

TEST_F(CsvFixture, CalendarStartingMidYearTakesEachDaysOwnYear)
{
    s.BuildCalendar(2024, 6); // July 2024 .. June 2026
    CsvColumns c;
    c.AllDays = true;
    const auto lines = Lines(hs::CalendarCsv(s, c, ',').Bytes);
    EXPECT_EQ(lines[1], "\"2024\",\"July\",\"1\"");
    EXPECT_EQ(lines[185], "\"2025\",\"January\",\"1\"");
    EXPECT_EQ(lines[366], "\"2025\",\"July\",\"1\"");
    EXPECT_EQ(lines.back(), "\"2026\",\"June\",\"30\"");
}

TEST_F(CsvFixture, MasterSwitchesChooseTheDaysAndColumns)
{
    Overnight(Day(2024, 1, 5), "Weekend", "07:00PM", "<None>");
    Visit(Day(2024, 1, 9), "Dinner", "05:00PM", "08:00PM");
    Overnight(Day(2024, 2, 2), "*remark", "<None>", "<None>"); // a remark is written like a mark
    Day(2024, 3, 1).OvernightReason = "not marked";            // a reason without the flag is no mark

    const struct
    {
        const char* name;
        CsvColumns columns;
        std::vector<std::string> lines;
    } cases[] = {
        {"overnights only, no columns",
         {false, true},
         {"\"Year\",\"Month\",\"Day\"", "\"2024\",\"January\",\"5\"", "\"2024\",\"February\",\"2\""}},
        {"day visits only, with weekday",
         {true, false, false, false, false, true},
         {"\"Year\",\"Month\",\"Day\",\"Day of Week\"", "\"2024\",\"January\",\"9\",\"TUESDAY\""}},
        {"columns without their master are not written",
         {false, false, true, true, true, false, true, true, true, false},
         {"\"Year\",\"Month\",\"Day\""}},
        {"everything",
         Everything(),
         {"\"Year\",\"Month\",\"Day\",\"Day of Week\",\"Overnight Stay Reason\",\"Overnight Stay Pickup "
          "Time\","
          "\"Overnight Stay Dropoff Time\",\"Day Visit Reason\",\"Day Visit Pickup Time\",\"Day Visit "
          "Dropoff "
          "Time\"",
          "\"2024\",\"January\",\"5\",\"FRIDAY\",\"Weekend\",1900,0,\"\",-1,-1",
          "\"2024\",\"January\",\"9\",\"TUESDAY\",\"\",-1,-1,\"Dinner\",1700,2000",
          "\"2024\",\"February\",\"2\",\"FRIDAY\",\"*remark\",0,0,\"\",-1,-1"}},
    };
    // Comparing whole line lists also checks that unmarked days and the reason-only day in March
    // are left out.
    for (const auto& c : cases)
        EXPECT_EQ(Lines(hs::CalendarCsv(s, c.columns, ',').Bytes), c.lines) << c.name;
}

TEST_F(CsvFixture, SemicolonSeparatesEveryField)
{
    // The reason holds both a comma and the separator's neighbour, and is still written without
    // escaping.
    Overnight(Day(2024, 1, 5), "NN-Weekend, long", "07:00PM", "08:00AM");
    const auto lines = Lines(hs::CalendarCsv(s, Everything(), ';').Bytes);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "\"Year\";\"Month\";\"Day\";\"Day of Week\";\"Overnight Stay Reason\";\"Overnight Stay "
              "Pickup Time\";\"Overnight Stay Dropoff Time\";\"Day Visit Reason\";\"Day Visit Pickup "
              "Time\";\"Day Visit Dropoff Time\"");
    // The reason keeps its comma and prefix as typed.
    EXPECT_EQ(lines[1], "\"2024\";\"January\";\"5\";\"FRIDAY\";\"NN-Weekend, long\";1900;800;\"\";-1;-1");
}

// Every reason goes out whole, up to the 100 characters a client file holds.
TEST_F(CsvFixture, ReasonsAreWrittenWholeAndUnescaped)
{
    const std::string longest = "Week about with Dad: pick-up at school, drop-off at Mom's door; summer swap agreed in "
                                "mediation 1234";
    // The string is exactly 100 characters long, the most a client file holds.
    ASSERT_EQ(longest.size(), 100u);
    Overnight(Day(2024, 1, 5), longest.c_str(), "<None>", "<None>");
    Visit(Day(2024, 1, 5), "Say \"hi\"; bring \xE9t\xE9 toys", "<None>", "<None>");
    CsvColumns c;
    c.Overnights = c.OvernightReason = c.DayVisits = c.DayVisitReason = true;
    // The reasons come out the same whether or not times are written as clock text.
    for (const bool clockTimes : {false, true}) {
        c.ClockTimes = clockTimes;
        const auto lines = Lines(hs::CalendarCsv(s, c, ';').Bytes);
        ASSERT_EQ(lines.size(), 2u);
        // Windows-1252 bytes go out as they are.
        EXPECT_EQ(lines[1], "\"2024\";\"January\";\"5\";\"" + longest + "\";\"Say \"hi\"; bring \xE9t\xE9 toys\"");
    }
}

TEST(CsvTimeValue, TwentyFourHourNumbers)
{
    const struct
    {
        const char* time;
        bool carries;
        int value;
    } cases[] = {
        {"07:30PM", true, 1930}, {"06:00AM", true, 600},  {"12:00PM", true, 1200}, {"12:00AM", true, 0},
        {"12:15AM", true, 15},   {"12:45PM", true, 1245}, {"11:59PM", true, 2359}, {"<None>", true, 0},
        {"07:30PM", false, -1},  {"<None>", false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::CsvTimeValue(c.time, c.carries), c.value) << c.time << " " << c.carries;
}

// "Times as hh:mm": midnight and no time differ; the other fields and the day selection stay as they were.
TEST_F(CsvFixture, ClockTimesTellMidnightFromNoTime)
{
    // Midnight and "<None>" both become 0 as numbers, and only the clock-text form tells them
    // apart.
    Overnight(Day(2024, 1, 5), "Weekend", "12:00AM", "<None>");
    Visit(Day(2024, 1, 9), "Dinner", "05:00PM", "11:59PM");
    CsvColumns c = Everything();
    const auto numbers = Lines(hs::CalendarCsv(s, c, ',').Bytes);
    c.ClockTimes = true;
    const auto clock = Lines(hs::CalendarCsv(s, c, ',').Bytes);
    ASSERT_EQ(clock.size(), 3u);
    EXPECT_EQ(clock[0], numbers[0]);
    // Numeric output for the same day, kept as a reference for the clock-text lines.
    EXPECT_EQ(numbers[1], "\"2024\",\"January\",\"5\",\"FRIDAY\",\"Weekend\",0,0,\"\",-1,-1");
    EXPECT_EQ(clock[1], "\"2024\",\"January\",\"5\",\"FRIDAY\",\"Weekend\",\"00:00\",\"\",\"\",\"\",\"\"");
    // In clock mode a time that is missing or not carried is written as an empty quoted field, not
    // as -1.
    EXPECT_EQ(clock[2], "\"2024\",\"January\",\"9\",\"TUESDAY\",\"\",\"\",\"\",\"Dinner\",\"17:00\",\"23:59\"");
}

TEST(CsvClockTime, TwentyFourHourTexts)
{
    const struct
    {
        const char* time;
        bool carries;
        const char* text;
    } cases[] = {
        {"07:30PM", true, "19:30"}, {"06:00AM", true, "06:00"}, {"12:00PM", true, "12:00"},
        {"12:00AM", true, "00:00"}, {"12:15AM", true, "00:15"}, {"11:59PM", true, "23:59"},
        {"<None>", true, ""},       {"07:30PM", false, ""},     {"<None>", false, ""},
        {"", true, ""}, // an empty field from a day line with one time is no time, not midnight
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::CsvClockTime(c.time, c.carries), c.text) << c.time << " " << c.carries;
}

TEST(CsvSeparator, ChoicesAndRefusedCustomBoxes)
{
    using C = hs::CsvSeparatorChoice;
    // Comma and semicolon ignore the custom box. A custom separator is its single character, and
    // an empty box or a space gives nullopt.
    EXPECT_EQ(hs::CsvSeparator(C::Comma, "x"), ',');
    EXPECT_EQ(hs::CsvSeparator(C::Semicolon, ""), ';');
    EXPECT_EQ(hs::CsvSeparator(C::Custom, "|"), '|');
    EXPECT_EQ(hs::CsvSeparator(C::Custom, "\t"), '\t');
    EXPECT_EQ(hs::CsvSeparator(C::Custom, ""), std::nullopt);
    EXPECT_EQ(hs::CsvSeparator(C::Custom, " "), std::nullopt);
}

// The save path: separator check, save dialog, folder, atomic write.
class CsvSave : public CsvFixture
{
protected:
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    hs::ScriptedFileChooser files;
    hs::AppContext ctx{s, prompter, times, [] {}, [](std::string_view) {}, &hs::SystemToday, {}, {}};
    std::filesystem::path dir;

    void SetUp() override
    {
        CsvFixture::SetUp();
        // The folder name joins the random seed and the test name, so tests do not share a folder.
        // Any folder left from an earlier run is removed first.
        dir = std::filesystem::temp_directory_path() /
              ("hs_csv_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "out");
        ctx.ClientFolder = dir;
        s.ClientName = "Smith";
    }
    void TearDown() override
    {
        // The error_code overload keeps TearDown from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    static std::string Read(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(CsvSave, WritesTheChosenFileAndRemembersItsFolder)
{
    Overnight(Day(2024, 1, 5), "Weekend", "07:00PM", "08:00AM");
    const auto target = dir / "out" / "Smith.csv";
    files.answers.push_back(target);
    CsvColumns c;
    c.Overnights = true;
    // Only overnight days are written, with no extra columns, so the one marked day gives a single
    // data line.
    EXPECT_EQ(hs::SaveCalendarCsv(ctx, files, c, hs::CsvSeparatorChoice::Comma, ""),
              hs::CsvSaveResult::Written);
    ASSERT_EQ(files.requests.size(), 1u);
    const hs::FileChoice& choice = files.requests[0].choice;
    EXPECT_TRUE(files.requests[0].save);
    EXPECT_EQ(choice.Title, "Create a Calendar .csv file");
    EXPECT_EQ(choice.Folder, dir);
    EXPECT_EQ(choice.FileName, "Smith");
    EXPECT_EQ(choice.DefaultExtension, "csv");
    EXPECT_TRUE(choice.ConfirmOverwrite);
    // The folder of the chosen file becomes the client folder for later dialogs.
    EXPECT_EQ(ctx.ClientFolder, dir / "out");
    EXPECT_EQ(Read(target), "\"Year\",\"Month\",\"Day\"\r\n\"2024\",\"January\",\"5\"\r\n");
    EXPECT_TRUE(prompter.records.empty());
}

// The next save proposes the name last chosen in this run, in the (new) client folder, while the same client
// is open; another client gets its own name.
TEST_F(CsvSave, ProposesTheNameLastUsedForTheSameClient)
{
    // Three answers are queued. The first two saves use the first two, and the third is left for
    // the Jones save.
    files.answers = {dir / "out" / "Smith hearing.csv", dir / "out" / "x.csv", dir / "out" / "y.csv"};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(hs::SaveCalendarCsv(ctx, files, {}, hs::CsvSeparatorChoice::Comma, ""), hs::CsvSaveResult::Written);
    ASSERT_EQ(files.requests.size(), 2u);
    // The second dialog proposes the first chosen name, extension included, in the folder it was
    // saved to.
    EXPECT_EQ(files.requests[1].choice.FileName, "Smith hearing.csv");
    EXPECT_EQ(files.requests[1].choice.Folder, dir / "out");
    ctx.state.ClientName = "Jones";
    EXPECT_EQ(hs::SaveCalendarCsv(ctx, files, {}, hs::CsvSeparatorChoice::Comma, ""), hs::CsvSaveResult::Written);
    EXPECT_EQ(files.requests[2].choice.FileName, "Jones");
}

TEST_F(CsvSave, BadCustomSeparatorAsksForNoFile)
{
    for (const char* custom : {"", " "}) {
        prompter.records.clear();
        // An empty or space separator is refused with an error before any dialog, so no file is
        // requested.
        EXPECT_EQ(hs::SaveCalendarCsv(ctx, files, {}, hs::CsvSeparatorChoice::Custom, custom),
                  hs::CsvSaveResult::BadSeparator);
        EXPECT_EQ(prompter.LastText(),
                  "Error!  The field separator cannot be a space or a null\n\rPlease try again.");
        EXPECT_EQ(prompter.records.back().kind, hs::PromptKind::Error);
    }
    EXPECT_TRUE(files.requests.empty());
}

TEST_F(CsvSave, CancelledDialogWritesNothing)
{
    // With no queued answer the dialog is taken as cancelled, and the client folder and the
    // prompter are untouched.
    EXPECT_EQ(hs::SaveCalendarCsv(ctx, files, {}, hs::CsvSeparatorChoice::Comma, ""),
              hs::CsvSaveResult::Cancelled);
    EXPECT_EQ(ctx.ClientFolder, dir);
    EXPECT_TRUE(prompter.records.empty());
}

TEST_F(CsvSave, FailedWriteKeepsTheOldFileAndSaysWhy)
{
    const auto locked = dir / "out" / "Locked.csv";
    std::ofstream(locked, std::ios::binary) << "old contents";
    // The owner can only read the file, so writing over it fails with "Permission denied".
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    const struct
    {
        std::filesystem::path target;
        const char* reason;
    } cases[] = {
        {dir / "no" / "such" / "folder" / "x.csv", "No such file or directory"},
        {locked, "Permission denied"},
    };
    for (const auto& c : cases) {
        prompter.records.clear();
        files.answers.push_back(c.target);
        EXPECT_EQ(hs::SaveCalendarCsv(ctx, files, {}, hs::CsvSeparatorChoice::Comma, ""),
                  hs::CsvSaveResult::WriteFailed);
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].kind, hs::PromptKind::Error);
        // The error message joins the path, the system's reason and the promise that nothing was
        // changed.
        EXPECT_EQ(prompter.LastText(),
                  "Cannot create file \"" + c.target.string() + "\".\n\r" + c.reason +
                      "\n\rNothing was written; an existing file of that name is unchanged.");
    }
    // The read-only file keeps its contents after the failed save.
    EXPECT_EQ(Read(locked), "old contents");
    std::vector<std::filesystem::path> left;
    for (const auto& e : std::filesystem::directory_iterator(dir / "out"))
        left.push_back(e.path().filename());
    // Only the read-only file is left in the folder, so neither failure left a partly written file
    // behind.
    EXPECT_EQ(left, std::vector<std::filesystem::path>{"Locked.csv"}) << "no temporary file is left behind";
}

} // namespace
