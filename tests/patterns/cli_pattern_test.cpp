/*
 * Drives the command-line tool's pattern, custom-pattern and schedules commands as child processes
 * and checks their JSON on standard output, their exit codes and the calendar read back from each
 * file they write. Each test gets a fresh temporary folder holding in.cdb, made with new for a
 * calendar starting January 2025 and ending December 31, 2026. Read loads a written file through
 * ReadClientFile. Tests chain commands by feeding one step's output file to the next, so applying,
 * overwriting and removing are checked against known earlier states. The refusal tables check that
 * exit 1 (the system refuses) and exit 2 (usage) both leave standard output empty and write no
 * file.
 */
#include "core/calendar_state.h"
#include "core/client_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Output
{
    int status = -1;
    std::string out;
};

// Standard error goes nowhere unless `arguments` sends it to a file.
Output RunCli(const std::string& arguments)
{
    Output result;
    // arguments follows the first redirect unquoted, so the shell splits and interprets it; a
    // later 2> in arguments replaces the /dev/null redirect, and callers quote values themselves.
    const std::string command = std::string(HS_CLI) + " 2>/dev/null " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    // fgets takes at most 4095 characters per call; pieces of a longer line are appended in order.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        result.out += buffer.data();
    const int status = pclose(pipe);
    // Only a normal exit has a meaningful WEXITSTATUS; anything else is reported as -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Slurp(const std::filesystem::path& p)
{
    // Binary mode keeps every byte, so an exact comparison sees the trailing newline and any CR.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliPattern : public ::testing::Test
{
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        // The process id and test name keep each test's files apart.
        dir = std::filesystem::temp_directory_path() /
              ("hs_cli_pattern_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Every test starts from an unmarked calendar written by the tool itself.
        ASSERT_EQ(RunCli("new --client Pat --year 2025 --month January --out " + File("in.cdb")).status, 0);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string File(const std::string& name) const { return (dir / name).string(); }

    hs::CalendarState Read(const std::string& name) const
    {
        hs::CalendarState state;
        hs::ScriptedPrompter prompter;
        // EXPECT rather than ASSERT: a failed read is recorded, but the caller goes on with
        // whatever state holds.
        EXPECT_TRUE(hs::ReadClientFile(state, dir / name, prompter));
        return state;
    }
};

TEST_F(CliPattern, AppliesOverwritesAndRemovesLikeTheDialog)
{
    const std::string range = " --from 2025-03-01 --to 2025-03-31";
    // Odd Friday–Sunday in March 2025 marks March 7–9 and 21–23, 6 days in all.
    Output o = RunCli("pattern " + File("in.cdb") + " --out " + File("a.cdb") +
                   " --kind overnight --type odd --weekdays Friday,Saturday,Sunday --pickup 05:00PM" + range);
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "{\"message\": \"Added 6 days of Odd Friday, Saturday, Sunday to Calendar.\", \"added\": 6}\n");
    hs::CalendarState a = Read("a.cdb");
    // PositionOf takes a zero-based month, so 2 is March; dereferencing assumes the date is in the
    // calendar.
    const hs::TDayEntry& fri = a.DayEntryList[*a.PositionOf(2025, 2, 7)];
    EXPECT_TRUE(fri.Overnight);
    EXPECT_EQ(fri.OvernightReason, "Odd Friday, Saturday, Sunday");
    EXPECT_EQ(fri.OvernightStart, "05:00PM");
    EXPECT_TRUE(a.HourlyReportStale);

    // The default answer No keeps marked Fridays; "all" overwrites them without counting them.
    o = RunCli("pattern " + File("a.cdb") + " --out " + File("b.cdb") +
            " --kind overnight --type all --weekdays Friday --no-nap --reason Fridays" + range);
    EXPECT_EQ(o.out, "{\"message\": \"Added 2 days of Fridays to Calendar.\", \"added\": 2}\n");
    // b.cdb has the same layout as a.cdb, so a's positions index it too.
    EXPECT_EQ(Read("b.cdb").DayEntryList[*a.PositionOf(2025, 2, 7)].OvernightReason, "Odd Friday, Saturday, Sunday");
    o = RunCli("pattern " + File("a.cdb") + " --out " + File("c.cdb") +
            " --kind overnight --type all --weekdays Friday --no-nap --reason Fridays --answer all" + range);
    EXPECT_EQ(o.out, "{\"message\": \"Added 2 days of Fridays to Calendar.\", \"added\": 2}\n");
    // With --answer all, March 7 is overwritten yet the count stays 2; the stored reason carries
    // an NN- prefix that the message leaves out.
    EXPECT_EQ(Read("c.cdb").DayEntryList[*a.PositionOf(2025, 2, 7)].OvernightReason, "NN-Fridays");

    o = RunCli("pattern " + File("c.cdb") + " --out " + File("d.cdb") +
            " --kind overnight --type all --reason fridays --remove" + range);
    EXPECT_EQ(o.out, "{\"message\": \"Removed 4 days of fridays from Calendar.\", \"removed\": 4}\n");
    EXPECT_EQ(Read("d.cdb").Counters.BothYears.Overnights, 4); // the odd weekends keep March 8, 9, 22, 23
}

TEST_F(CliPattern, MonthlyDayVisitsWithFullWeeks)
{
    // December 28, 2026 is the last Monday of the month; its full week would run to January 3, but
    // --to stops it at the 31st, giving 4 days.
    const Output o = RunCli("pattern " + File("in.cdb") + " --out " + File("m.cdb") +
                         " --kind dayvisit --type last --weekdays Monday,Tuesday,Wednesday,Thursday,Friday,Saturday,"
                         "Sunday --full-week-begins Monday --from 2026-12-01 --to 2026-12-31");
    ASSERT_EQ(o.status, 0);
    // The double space is part of the reason text as the tool builds it, and the comparison keeps
    // it.
    EXPECT_EQ(o.out, "{\"message\": \"Added 4 days of A full week beginning on Last Monday  of each month to "
                     "Calendar.\", \"added\": 4}\n");
    const hs::CalendarState m = Read("m.cdb");
    // The calendar's last entry is December 31, 2026, one of the four marked days.
    const hs::TDayEntry& last = m.DayEntryList.back();
    EXPECT_TRUE(last.DayVisit);
    EXPECT_EQ(last.DayVisitReason, "A full week beginning on Last Monday  of each month");
}

// What the dialog's reason box would cut ("!" separates the fields of the client file; the editors stop at
// 80 characters) is refused whole with the dialog's message, and nothing is written.
TEST_F(CliPattern, ReasonsTheDialogWouldCutAreRefusedWhole)
{
    const std::string days = " --kind overnight --type all --weekdays Friday --from 2025-03-07 --to 2025-03-07";
    const struct
    {
        std::string reason;
        std::string message;
    } refused[] = {
        {"Dad!s weekend", "Explanation marks are not allowed in a reason."},
        {"!", "Explanation marks are not allowed in a reason."},
        {std::string(81, 'W'), "Stop!  The maximum reason length is 80 characters,"},
    };
    // Single quotes let "!" and spaces reach the tool as one argument; the trailing 2> sends
    // standard error to err, replacing the /dev/null redirect.
    for (const auto& c : refused) {
        const Output o = RunCli("pattern " + File("in.cdb") + " --out " + File("r.cdb") + days + " --reason '" +
                                c.reason + "' 2>" + File("err"));
        EXPECT_EQ(o.status, 1) << c.reason;
        EXPECT_EQ(o.out, "") << c.reason;
        // Standard error must hold exactly the message and one newline.
        EXPECT_EQ(Slurp(dir / "err"), c.message + "\n") << c.reason;
        EXPECT_FALSE(std::filesystem::exists(dir / "r.cdb")) << c.reason;
    }

    // Exactly 80 characters is the longest accepted reason, one under the refused case.
    const std::string longest(80, 'W');
    const Output o = RunCli("pattern " + File("in.cdb") + " --out " + File("r.cdb") + days + " --reason " + longest);
    ASSERT_EQ(o.status, 0);
    const hs::CalendarState r = Read("r.cdb");
    EXPECT_EQ(r.DayEntryList[*r.PositionOf(2025, 2, 7)].OvernightReason, longest);
}

// The command line is UTF-8 and the client file Windows-1252: a reason is converted on the way in and back to
// UTF-8 in the JSON.
TEST_F(CliPattern, ReasonIsWindows1252InTheFileAndUtf8InTheJson)
{
    // The reason is written as escaped bytes so this source file's own encoding cannot change what
    // the tool receives.
    const Output o = RunCli("pattern " + File("in.cdb") + " --out " + File("w.cdb") +
                            " --kind overnight --type all --weekdays Friday --reason 'Caf\xC3\xA9 \xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D'"
                            " --from 2025-03-07 --to 2025-03-07");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out, "{\"message\": \"Added 1 days of Caf\xC3\xA9 \xE2\x80\x9C\xE2\x82\xAC\xE2\x80\x9D to Calendar.\", "
                     "\"added\": 1}\n");
    const hs::CalendarState w = Read("w.cdb");
    // The file holds the converted single-byte form, while the JSON above must echo the argument's
    // bytes unchanged.
    EXPECT_EQ(w.DayEntryList[*w.PositionOf(2025, 2, 7)].OvernightReason, "Caf\xE9 \x93\x80\x94");
}

// The system's refusals exit 1, arguments the command does not take exit 2; neither writes a file.
TEST_F(CliPattern, RefusalsAndUsageErrorsWriteNothing)
{
    // Exit 1 covers a missing weekday, a year outside the calendar and a reversed range; exit 2
    // covers an unknown type or weekday, an impossible time or month, and a missing --to.
    const struct
    {
        const char* args;
        int status;
    } cases[] = {
        {" --kind overnight --type odd --from 2025-03-01 --to 2025-03-31", 1},                   // no weekday
        {" --kind overnight --type odd --weekdays Monday --from 2025-03-01 --to 2024-03-31", 1}, // bad year
        {" --kind overnight --type odd --weekdays Monday --from 2025-04-01 --to 2025-03-31", 1}, // reversed
        {" --kind overnight --type sixth --weekdays Monday --from 2025-03-01 --to 2025-03-31", 2},
        {" --kind overnight --type odd --weekdays Moonday --from 2025-03-01 --to 2025-03-31", 2},
        {" --kind overnight --type odd --weekdays Monday --from 2025-03-01 --to 2025-03-31 --pickup 13:00PM",
         2},
        {" --kind overnight --type odd --weekdays Monday --from 2025-13-01 --to 2025-03-31", 2},
        {" --kind overnight --type odd --weekdays Monday --from 2025-03-01", 2},
    };
    for (const auto& c : cases) {
        // x.cdb is never created by a passing case, so one name serves every case.
        const Output o = RunCli("pattern " + File("in.cdb") + " --out " + File("x.cdb") + c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_FALSE(std::filesystem::exists(dir / "x.cdb")) << c.args;
    }
}

// Kind, type, weekdays and answers are taken without regard to case, as the dialog's lists are.
TEST_F(CliPattern, ChoicesIgnoreCase)
{
    const Output o = RunCli("pattern " + File("in.cdb") + " --out " + File("u.cdb") +
                            " --kind OVERNIGHT --type Odd --weekdays friday,SATURDAY --answer YES"
                            " --from 2025-03-01 --to 2025-03-31");
    ASSERT_EQ(o.status, 0);
    // Odd Friday and Saturday in March 2025 are 7, 8, 21 and 22.
    EXPECT_EQ(o.out, "{\"message\": \"Added 4 days of Odd Friday, Saturday to Calendar.\", \"added\": 4}\n");
}

TEST_F(CliPattern, CustomPatternAppliesAndRemovesByReason)
{
    {
        // Lines are "name | letters" with CRLF endings; Empty has no letters. The temporary stream
        // closes at the end of the statement, so the file is complete before the tool runs.
        std::ofstream(dir / "CustomPats.txt", std::ios::binary)
            << "Weekends | OONDDD\r\nOdd | OxoD\r\nEmpty | \r\n";
    }
    const std::string common = " --patterns " + File("CustomPats.txt") + " --from 2025-03-07 --to 2025-03-18";
    // Friday 7 .. Tuesday 18 March: O 7, 8; N 9; D 10, 11, 12; O 13, 14; N 15; D 16, 17, 18.
    Output o = RunCli("custom-pattern " + File("in.cdb") + " --out " + File("a.cdb") + " --name weekends" +
                      " --on-pickup 05:00PM --dv-dropoff 03:00PM" + common);
    ASSERT_EQ(o.status, 0);
    // weekends matches Weekends regardless of case, and the message uses the file's spelling;
    // nights 7, 8, 13, 14 make 4, and visits 10–12 and 16–18 make 6.
    EXPECT_EQ(o.out,
              "{\"message\": \"List of \\\"Weekends\\\" has been applied.\\n\\r\\n\\rThere were 4 Overnight "
              "Stays added.\\n\\rThere were 6 Day Visits Added.\", \"overnights\": 4, \"day_visits\": 6}\n");
    const hs::CalendarState a = Read("a.cdb");
    auto day = [&a](int d) -> const hs::TDayEntry& { return a.DayEntryList[*a.PositionOf(2025, 2, d)]; };
    // March 7 gets the pickup but no drop-off because March 8 is also a night.
    EXPECT_EQ(day(7).OvernightStart + "-" + day(7).OvernightEnd, "05:00PM-<None>");
    EXPECT_EQ(day(8).OvernightStart + "-" + day(8).OvernightEnd,
              "<None>-<None>"); // the file's default drop-off
    EXPECT_EQ(day(10).DayVisitReason, "Weekends");
    EXPECT_EQ(day(10).DayVisitEnd, "03:00PM");
    // N leaves its day unmarked.
    EXPECT_FALSE(day(9).Overnight || day(9).DayVisit);
    EXPECT_TRUE(a.HourlyReportStale);

    // Letters other than O and D leave their days alone; the reason may be given.
    o = RunCli("custom-pattern " + File("in.cdb") + " --out " + File("b.cdb") + " --name Odd --reason Mine" +
               common);
    ASSERT_EQ(o.status, 0);
    // OxoD over March 7–18 puts O on 7, 11 and 15 and D on 10, 14 and 18; x and the lowercase o
    // leave their days alone. Only the counts are compared.
    EXPECT_EQ(o.out.substr(o.out.find("\"overnights\"")), "\"overnights\": 3, \"day_visits\": 3}\n");
    EXPECT_EQ(Read("b.cdb").DayEntryList[*a.PositionOf(2025, 2, 10)].DayVisitReason, "Mine");

    // Remove matches the reason exactly, case and all.
    o = RunCli("custom-pattern " + File("a.cdb") + " --out " + File("c.cdb") +
               " --name Weekends --reason WEEKENDS"
               " --remove" +
               common);
    // The stored reason is Weekends, so WEEKENDS matches nothing and 0 of each are removed.
    EXPECT_EQ(o.out.substr(o.out.find("\"overnights\"")), "\"overnights\": 0, \"day_visits\": 0}\n");
    o = RunCli("custom-pattern " + File("a.cdb") + " --out " + File("c.cdb") + " --name Weekends --remove" +
               common);
    EXPECT_EQ(
        o.out,
        "{\"message\": \"List of \\\"Weekends\\\" has been removed.\\n\\r\\n\\rThere were 4 Overnight "
        "Stays removed.\\n\\rThere were 6 Day Visits removed.\", \"overnights\": 4, \"day_visits\": 6}\n");
    // All four nights applied by Weekends are gone, leaving no overnight in either year.
    EXPECT_EQ(Read("c.cdb").Counters.BothYears.Overnights, 0);
}

// The system's refusals exit 1 with its message, arguments the command does not take exit 2.
TEST_F(CliPattern, CustomPatternRefusalsAndUsageErrorsWriteNothing)
{
    {
        std::ofstream(dir / "CustomPats.txt", std::ios::binary) << "Weekends | OONDDD\r\nEmpty | \r\n";
    }
    const std::string pats = " --patterns " + File("CustomPats.txt");
    // Exit 1 covers an unknown name (applied or removed), a pattern with no letters, February 30,
    // a reversed range, a start before the calendar and a missing patterns file; exit 2 covers a
    // bad time or answer and a missing --name.
    const struct
    {
        std::string args;
        int status;
    } cases[] = {
        {pats + " --name Nobody --from 2025-03-01 --to 2025-03-31", 1},
        {pats + " --name Nobody --from 2025-03-01 --to 2025-03-31 --remove", 1},
        {pats + " --name Empty --from 2025-03-01 --to 2025-03-31", 1},
        {pats + " --name Weekends --from 2025-02-30 --to 2025-03-31", 1},
        {pats + " --name Weekends --from 2025-04-01 --to 2025-03-31", 1},
        {pats + " --name Weekends --from 2024-12-01 --to 2025-03-31", 1},
        {" --patterns " + File("none.txt") + " --name Weekends --from 2025-03-01 --to 2025-03-31", 1},
        {pats + " --name Weekends --from 2025-03-01 --to 2025-03-31 --on-pickup 6pm", 2},
        {pats + " --name Weekends --from 2025-03-01 --to 2025-03-31 --answer maybe", 2},
        {pats + " --from 2025-03-01 --to 2025-03-31", 2},
        // A common schedule: an unknown name is the dialog's refusal; a pattern from two places, from
        // none, or a --name beside a built-in is a usage error.
        {" --builtin Nobody --from 2025-03-01 --to 2025-03-31", 1},
        {pats + " --builtin 2-2-3 --from 2025-03-01 --to 2025-03-31", 2},
        {pats + " --name Weekends --builtin 2-2-3 --from 2025-03-01 --to 2025-03-31", 2},
        {" --builtin 2-2-3 --name Weekends --from 2025-03-01 --to 2025-03-31", 2},
        {" --name Weekends --from 2025-03-01 --to 2025-03-31", 2},
        {" --from 2025-03-01 --to 2025-03-31", 2},
    };
    for (const auto& c : cases) {
        // x.cdb is never created by a passing case, so one name serves every case.
        const Output o = RunCli("custom-pattern " + File("in.cdb") + " --out " + File("x.cdb") + c.args);
        EXPECT_EQ(o.status, c.status) << c.args;
        EXPECT_EQ(o.out, "") << c.args;
        EXPECT_FALSE(std::filesystem::exists(dir / "x.cdb")) << c.args;
    }
}

// The built-in schedules, in their order, with their share of nights.
TEST_F(CliPattern, SchedulesListsTheCommonSchedules)
{
    // schedules takes no client file and writes nothing.
    const Output o = RunCli("schedules");
    ASSERT_EQ(o.status, 0);
    // nights_share counts O letters over the pattern's length, ignoring D: 7 of 14 is 50.0%, 4 of
    // 14 is 28.6%, 2 of 21 is 9.5%.
    EXPECT_EQ(
        o.out,
        "[{\"name\": \"Alternating weeks\", \"letters\": \"OOOOOOONNNNNNN\", \"nights_share\": \"50.0%\"}, "
        "{\"name\": \"2-2-3\", \"letters\": \"OONNOOONNOONNN\", \"nights_share\": \"50.0%\"}, "
        "{\"name\": \"2-2-5-5\", \"letters\": \"OONNOOOOONNNNN\", \"nights_share\": \"50.0%\"}, "
        "{\"name\": \"3-4-4-3\", \"letters\": \"OOONNNNOOOONNN\", \"nights_share\": \"50.0%\"}, "
        "{\"name\": \"5-2-2-5\", \"letters\": \"OOOOONNOONNNNN\", \"nights_share\": \"50.0%\"}, "
        "{\"name\": \"Every other weekend\", \"letters\": \"OONNNNNNNNNNNN\", \"nights_share\": \"14.3%\"}, "
        "{\"name\": \"Every other weekend and a midweek overnight\", \"letters\": \"OONNNONNNNNNON\", "
        "\"nights_share\": \"28.6%\"}, "
        "{\"name\": \"Every other weekend and a midweek visit\", \"letters\": \"OONNNDNNNNNNDN\", "
        "\"nights_share\": \"14.3%\"}, "
        "{\"name\": \"Every weekend\", \"letters\": \"OONNNNN\", \"nights_share\": \"28.6%\"}, "
        "{\"name\": \"Extended weekends\", \"letters\": \"OOONNNN\", \"nights_share\": \"42.9%\"}, "
        "{\"name\": \"Every third weekend\", \"letters\": \"OONNNNNNNNNNNNNNNNNNN\", \"nights_share\": "
        "\"9.5%\"}]\n");
}

// --builtin applies a common schedule as --patterns applies the same letters from the user's file, with
// the schedule's name as the reason; no patterns file is needed, and none is written.
TEST_F(CliPattern, BuiltinAppliesAsTheUsersPatternOfTheSameLetters)
{
    {
        // The user's file holds the same letters as the Every weekend schedule.
        std::ofstream(dir / "CustomPats.txt", std::ios::binary) << "Every weekend | OONNNNN\r\n";
    }
    const std::string range = " --from 2025-03-07 --to 2025-04-30 --on-pickup 05:00PM";
    // The escaped quotes keep the name one shell word; it matches regardless of case, and the
    // message uses the schedule's own spelling.
    Output o = RunCli("custom-pattern " + File("in.cdb") + " --out " + File("b.cdb") +
                      " --builtin \"every WEEKEND\"" + range);
    ASSERT_EQ(o.status, 0);
    // From Friday, March 7 to April 30, OONNNNN marks every Friday and Saturday: 8 in March and 8
    // in April make 16.
    EXPECT_EQ(
        o.out,
        "{\"message\": \"List of \\\"Every weekend\\\" has been applied.\\n\\r\\n\\rThere were 16 Overnight "
        "Stays added.\\n\\rThere were 0 Day Visits Added.\", \"overnights\": 16, \"day_visits\": 0}\n");
    o = RunCli("custom-pattern " + File("in.cdb") + " --out " + File("u.cdb") + " --patterns " +
               File("CustomPats.txt") + " --name \"Every weekend\"" + range);
    ASSERT_EQ(o.status, 0);
    const hs::CalendarState b = Read("b.cdb");
    // Every day entry of both results must match, proving --builtin equals the user's pattern of
    // the same letters.
    EXPECT_EQ(b.DayEntryList, Read("u.cdb").DayEntryList);
    const hs::TDayEntry& friday = b.DayEntryList[*b.PositionOf(2025, 2, 7)];
    EXPECT_EQ(friday.OvernightReason, "Every weekend");
    EXPECT_EQ(friday.OvernightStart, "05:00PM");
    EXPECT_EQ(Slurp(dir / "CustomPats.txt"), "Every weekend | OONNNNN\r\n");
    // The folder holds only in.cdb, b.cdb, u.cdb and CustomPats.txt, so --builtin wrote no
    // patterns file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
              4);

    // The other options as with --patterns: a reason of one's own, and Remove by it.
    o = RunCli("custom-pattern " + File("in.cdb") + " --out " + File("r.cdb") +
               " --builtin 2-2-3 --reason Proposal --from 2025-03-03 --to 2025-03-16");
    ASSERT_EQ(o.status, 0);
    EXPECT_EQ(o.out.substr(o.out.find("\"overnights\"")), "\"overnights\": 7, \"day_visits\": 0}\n");
    EXPECT_EQ(Read("r.cdb").DayEntryList[*b.PositionOf(2025, 2, 7)].OvernightReason, "Proposal");
    o = RunCli("custom-pattern " + File("r.cdb") + " --out " + File("r2.cdb") +
               " --builtin 2-2-3 --reason Proposal --remove --from 2025-03-01 --to 2025-03-31");
    EXPECT_EQ(o.out.substr(o.out.find("\"overnights\"")), "\"overnights\": 7, \"day_visits\": 0}\n");
    EXPECT_EQ(Read("r2.cdb").Counters.BothYears.Overnights, 0);
}

} // namespace
