/*
 * Runs the command-line tool's custom-list command as a child process against a client file made
 * fresh in a per-test temporary folder, then checks its JSON on standard output, its exit status
 * and the days of the file it writes. SetUp makes in.cdb with the tool's new command and writes a
 * CRLF list file: a header giving a 2025–2026 range, five items, one line that is not an item, and
 * one visit dated outside the calendar. Day reads a written file back through ReadClientFile to
 * inspect one date.
 */
#include "core/calendar_state.h"
#include "core/client_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A status of -1 is left when popen fails or the child did not exit normally.
struct Output
{
    int status = -1;
    std::string out;
};

// Arguments are quoted for the shell one by one.
Output RunCli(const std::vector<std::string>& args)
{
    std::string command = HS_CLI;
    for (const std::string& a : args) {
        command += " '";
        // Each single quote in an argument ends the quoted run, adds an escaped quote and starts a
        // new run, so it's becomes 'it'\''s' and reaches the tool unchanged.
        for (char c : a)
            command += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += "'";
    }
    // Standard error is discarded; only standard output is captured.
    command += " 2>/dev/null";
    Output result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    // fgets reads at most 4095 characters per call, so a longer line arrives in pieces; appending
    // them in order rebuilds it.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        result.out += buffer.data();
    const int status = pclose(pipe);
    // WEXITSTATUS is only meaningful for a normal exit, so a child ended by a signal is reported
    // as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class CliCustomList : public ::testing::Test
{
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        // The process id and test name keep parallel runs and separate tests out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("hs_cli_custom_list_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        ASSERT_EQ(RunCli({"new", "--client", "Pat", "--year", "2025", "--month", "January", "--out",
                          File("in.cdb")})
                      .status,
                  0);
        // --select numbers only the five items, so 1–5 are valid, the "not an item" line is
        // skipped, and item 5 (May 2031) lies outside the range the header states.
        std::ofstream(dir / "2025JanuaryPat.tcl", std::ios::binary)
            << "Creating Custom List for 2 year Calendars beginning on January 1, 2025 and ending on "
               "December 31, "
               "2026\r\nON March 07, 2025 Camp\r\nON March 08, 2025 Camp\r\nON March 09, 2025 Camp\r\n"
               "not an item\r\nDV March 09, 2025 Zoo\r\nDV May 01, 2031 Far\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string File(const std::string& name) const { return (dir / name).string(); }

    // m is 1-based while PositionOf takes a zero-based month, hence m - 1; a date outside the
    // calendar falls back to entry 0 instead of failing.
    hs::TDayEntry Day(const std::string& file, int y, int m, int d) const
    {
        hs::CalendarState state;
        hs::ScriptedPrompter prompter;
        EXPECT_TRUE(hs::ReadClientFile(state, dir / file, prompter));
        return state.DayEntryList[state.PositionOf(y, m - 1, d).value_or(0)];
    }
};

} // namespace

TEST_F(CliCustomList, AppliesAndRemovesSelectedItemsAsTheDialogDoes)
{
    // Selecting all applies four items: 3 ON nights and 1 visit, while item 5 only produces the
    // warning.
    const Output applied = RunCli({"custom-list", File("in.cdb"), "--list", File("2025JanuaryPat.tcl"),
                                   "--select", "all", "--out", File("out.cdb"), "--on-pickup", "06:00PM",
                                   "--on-dropoff", "08:00AM", "--dv-pickup", "10:00AM"});
    ASSERT_EQ(applied.status, 0);
    EXPECT_EQ(applied.out,
              "{\"warnings\": [\"Warning, Far dated May 01, 2031 is\\n\\rout of the calendar range "
              "and cannot be applied.\"], \"message\": \"Selected custom items have been "
              "applied.\\n\\r\\n\\rThere were 3 Overnight Stays applied.\\n\\rThere were 1 Day Visits "
              "applied.\"}\n");
    // March 7 starts a run of consecutive nights, so it gets the pickup but no drop-off; the
    // drop-off lands on March 9, the run's last night.
    const hs::TDayEntry friday = Day("out.cdb", 2025, 3, 7);
    EXPECT_EQ(friday.OvernightStart, "06:00PM");
    EXPECT_EQ(friday.OvernightEnd, "<None>");
    EXPECT_EQ(Day("out.cdb", 2025, 3, 9).OvernightEnd, "08:00AM");
    EXPECT_EQ(Day("out.cdb", 2025, 3, 9).DayVisitStart, "10:00AM");

    // Items 2 and 4 are the March 8 night and the March 9 visit, so March 7 keeps its night.
    const Output removed = RunCli({"custom-list", File("out.cdb"), "--list", File("2025JanuaryPat.tcl"),
                                   "--select", "2,4", "--out", File("removed.cdb"), "--remove"});
    ASSERT_EQ(removed.status, 0);
    EXPECT_NE(removed.out.find("There were 1 Overnight Stays removed.\\n\\rThere were 1 Day Visits removed."),
              std::string::npos);
    EXPECT_TRUE(Day("removed.cdb", 2025, 3, 7).Overnight);
    EXPECT_FALSE(Day("removed.cdb", 2025, 3, 8).Overnight);
    EXPECT_FALSE(Day("removed.cdb", 2025, 3, 9).DayVisit);
}

TEST_F(CliCustomList, FileWarningsAreAnsweredYesAndBadInputIsRefused)
{
    // The copy's name lacks the year and month prefix, which draws the severe template warning;
    // --answer all answers it so item 1 is still applied.
    std::filesystem::copy_file(dir / "2025JanuaryPat.tcl", dir / "Pat.tcl");
    const Output out = RunCli({"custom-list", File("in.cdb"), "--list", File("Pat.tcl"), "--select", "1",
                               "--out", File("out.cdb"), "--answer", "all"});
    ASSERT_EQ(out.status, 0);
    // rfind with position 0 only tests whether the output starts with this prefix.
    EXPECT_EQ(out.out.rfind("{\"warnings\": [\"SEVERE WARNING!  The date range of this template file", 0),
              0u);
    EXPECT_TRUE(Day("out.cdb", 2025, 3, 7).Overnight);

    // Usage errors exit 2 before anything is read; what the system refuses exits 1 with its message.
    struct Case
    {
        std::vector<std::string> args;
        int status;
    };
    // 0 and 6 fall outside items 1–5 and a missing list file cannot be read, so the tool refuses
    // with 1; a malformed selection, answer or time is a usage error with 2.
    const std::vector<Case> cases = {
        {{"--select", "0"}, 1},
        {{"--select", "6"}, 1},
        {{"--select", "1", "--list-name", "missing.tcl"}, 1},
        {{"--select", "1,x"}, 2},
        {{"--select", "1,,2"}, 2},
        {{"--select", "1", "--answer", "maybe"}, 2},
        {{"--select", "1", "--on-pickup", "25:00PM"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"custom-list", File("in.cdb"), "--out", File("bad.cdb")};
        std::string list = "2025JanuaryPat.tcl";
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            // --list-name is the test's own marker: it swaps the list file's name and ++i skips
            // the value, so neither reaches the tool.
            if (c.args[i] == "--list-name")
                list = c.args[++i];
            else
                args.push_back(c.args[i]);
        }
        args.insert(args.end(), {"--list", File(list)});
        EXPECT_EQ(RunCli(args).status, c.status) << c.args.back();
        // No refusal or usage error may leave an output file.
        EXPECT_FALSE(std::filesystem::exists(dir / "bad.cdb"));
    }
}
