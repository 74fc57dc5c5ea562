/*
 * Runs the command-line program as a child process and checks its exit status, standard output and
 * standard error for each subcommand. The expected text for new and resave comes from the core
 * library: a CalendarState is built in memory and passed to ClientFileText. Exit status 0 means
 * success. Status 1 is a runtime error, with the program's message on standard error and nothing
 * on standard output, and status 2 is a usage error. The drawing commands are checked against two
 * programs: a shell script placed beside a copy of the executable, and the real drawing program.
 */
#include "core/client_file.h"
#include "support/cli_process.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using CliRun = hs::test::ProcessResult;

using hs::test::Slurp;

class CliTest : public hs::test::CliFixture
{
protected:
    CliTest() : CliFixture("hs_cli") {}

    // Runs HS_CLI by default. The drawing tests pass a copied executable or HS_DRAW instead, so
    // the same status, out and err checks apply to either program.
    CliRun Cli(const std::vector<std::string>& args, const std::string& program = HS_CLI) const
    {
        return Run(program, args);
    }

};

TEST_F(CliTest, NewWritesAStartedCalendarThatTotalsAndResaveRead)
{
    const CliRun made = Cli({"new", "--client", "Jane Doe", "--year", "2023", "--month", "March", "--out",
                          Path("Jane Doe.cdb")});
    ASSERT_EQ(made.status, 0) << made.err;

    // What Start followed by Save writes: the start-up defaults around the new calendar.
    hs::CalendarState expected;
    expected.ClientName = "Jane Doe";
    // Month indexes count from zero here, so 2 is the March given on the command line.
    expected.BuildCalendar(2023, 2);
    EXPECT_EQ(Slurp(Path("Jane Doe.cdb")), hs::ClientFileText(expected));

    const CliRun totals = Cli({"totals", Path("Jane Doe.cdb")});
    ASSERT_EQ(totals.status, 0) << totals.err;
    // March 2023 through February 2024 holds 366 days because February 2024 has a 29th. With no
    // overnights or day visits, every day counts as custodial. That gives 366 and 100.0% on the
    // custodial side, and 0 and 00.0% on the other.
    EXPECT_NE(totals.out.find("\"first_year\": {\"Days\": 366, \"Overnights\": 0, \"DayVisits\": 0, "
                              "\"CustodialOvernights\": 366, \"CustodialDays\": 366, \"OvernightsText\": \"0\", "
                              "\"CustodialOvernightsText\": \"366\", \"OvernightsPercent\": \"00.0%\", "
                              "\"CustodialOvernightsPercent\": \"100.0%\", \"DayVisitsText\": \"0\", "
                              "\"CustodialDaysText\": \"366\", \"DayVisitsPercent\": \"00.0%\", "
                              "\"CustodialDaysPercent\": \"100.0%\"}"),
              std::string::npos)
        << totals.out;
    // 731 is 366 for the first year plus 365 for March 2024 through February 2025.
    EXPECT_NE(totals.out.find("\"both_years\": {\"Days\": 731,"), std::string::npos);

    // resave reads the file and writes it again. The copy must equal the text built in memory, so
    // reading then writing changes nothing.
    const CliRun resaved = Cli({"resave", Path("Jane Doe.cdb"), Path("copy.cdb")});
    ASSERT_EQ(resaved.status, 0) << resaved.err;
    expected.ClientName = "Jane Doe"; // the name of the file read
    EXPECT_EQ(Slurp(Path("copy.cdb")), hs::ClientFileText(expected));
}

TEST_F(CliTest, ErrorsAreTheProgramsMessages)
{
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"new", "--client", "A", "--year", "999", "--month", "May", "--out", "x.cdb"},
         "The Calendar year must be greater than 1000\nand less than 3000"},
        {{"new", "--client", "A", "--year", "20x4", "--month", "May", "--out", "x.cdb"},
         "Illegal character in year.  Only the\ndigits 0 thru 9 are allowed."},
        {{"new", "--client", "A", "--year", "2024", "--month", "Smarch", "--out", "x.cdb"},
         "Please select a valid start month."},
        {{"new", "--client", "A", "--year", "2024", "--month", "May", "--out", "/no/such/dir/x.cdb"},
         "Error!  Could not create file named\n/no/such/dir/x.cdb"},
        {{"totals", "/no/such/file.cdb"}, "Error reading /no/such/file.cdb\nNo such file or directory"},
        {{"totals", "/"}, "Error reading /\nIs a directory"},
    };
    // Runtime failures end with status 1. In the last two cases the system's reason follows the
    // path: one for a missing file, one for a directory.
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(CliTest, HelpVersionAndUsageErrors)
{
    const CliRun help = Cli({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* line :
         {"  new ", "  totals ", "  resave ", "  pattern ", "  holidays ", "  report ", "  print "})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;

    const CliRun patternHelp = Cli({"pattern", "--help"});
    EXPECT_EQ(patternHelp.status, 0);
    EXPECT_NE(patternHelp.out.find("{odd,even,all,first,second,third,fourth,fifth,last}"), std::string::npos)
        << patternHelp.out;

    const CliRun version = Cli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "calendar-cli 1.0\n");

    const struct
    {
        std::vector<std::string> args;
        std::string named;
    } usage[] = {
        {{}, "A subcommand is required"},
        {{"frobnicate"}, "Unknown command: frobnicate"},
        {{"totals"}, "file is required"},
        {{"totals", "a.cdb", "b.cdb"}, "b.cdb"},
        {{"totals", "--frob", "a.cdb"}, "--frob"},
        {{"new", "--client", "A", "--year", "2024", "--out", "x.cdb"}, "--month is required"},
    };
    // Usage errors exit with 2 rather than 1. Each case expects the offending argument or the
    // missing option to be named, such as the extra b.cdb or the unknown --frob.
    for (const auto& c : usage) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 2) << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

// report and print run the drawing program from calendar-cli's own folder, with the arguments as given (no
// shell between), and its exit status becomes calendar-cli's.
TEST_F(CliTest, DrawingCommandsRunTheSiblingBesideTheExecutable)
{
    // The copy puts calendar-cli in the test folder, so the sibling it looks for in its own folder
    // is the script written next.
    fs::copy_file(HS_CLI, Path("calendar-cli"));
    fs::permissions(Path("calendar-cli"), fs::perms::owner_all);
    {
        std::ofstream sibling(Path("calendar-cli-draw"));
        // The script prints each argument in brackets, which shows how the arguments were split.
        // It exits 7 so the test can see the status pass through.
        sibling << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\nexit 7\n";
    }
    fs::permissions(Path("calendar-cli-draw"), fs::perms::owner_all);

    // The subcommand name comes first, and a space inside an argument, a lone --, --help and shell
    // syntax all arrive unchanged. The absence of pwned shows that no shell expanded the last
    // argument.
    const CliRun report = Cli({"report", "a b", "--", "--help", "$(touch pwned);x"}, Path("calendar-cli"));
    EXPECT_EQ(report.status, 7);
    EXPECT_EQ(report.out, "[report][a b][--][--help][$(touch pwned);x]");
    EXPECT_FALSE(fs::exists(Path("pwned")));
    const CliRun print = Cli({"print"}, Path("calendar-cli"));
    EXPECT_EQ(print.out, "[print]");

    fs::remove(Path("calendar-cli-draw"));
    // Without the sibling the command fails with status 1 and names the program it could not
    // start.
    const CliRun missing = Cli({"print", "x"}, Path("calendar-cli"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("calendar-cli-draw"), std::string::npos) << missing.err;
}

// The real sibling answers: what calendar-cli report prints is what calendar-cli-draw report prints.
TEST_F(CliTest, DrawingCommandsReachTheDrawingProgram)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"report", "--help"}, std::vector<std::string>{"print", "--help"},
          std::vector<std::string>{"report", "--no-such-option"}}) {
        // The same arguments go once through calendar-cli and once straight to HS_DRAW. Status and
        // both streams must match, including for an option the drawing program rejects.
        const CliRun viaCli = Cli(args);
        const CliRun direct = Cli(args, HS_DRAW);
        EXPECT_EQ(viaCli.status, direct.status) << args[0] << " " << args[1];
        EXPECT_EQ(viaCli.out, direct.out);
        EXPECT_EQ(viaCli.err, direct.err);
    }
    const CliRun help = Cli({"report", "--help"});
    EXPECT_NE(help.out.find("calendar-cli-draw"), std::string::npos) << help.out;
    // The drawing program reports an unknown command with usage status 2, just as calendar-cli
    // does.
    const CliRun unknown = Cli({"frobnicate"}, HS_DRAW);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("Unknown command: frobnicate"), std::string::npos) << unknown.err;
}

// A file that is there is never silently replaced: --force replaces it, a locked file never.
TEST_F(CliTest, NewRefusesAnExistingFileUnlessForced)
{
    const std::vector<std::string> make = {"new", "--client", "Jane", "--year", "2023", "--month", "March", "--out",
                                           Path("Jane.cdb")};
    // Any existing content blocks the write, not only a calendar file.
    std::ofstream(Path("Jane.cdb")) << "other client's calendar";
    CliRun r = Cli(make);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("Error!  File " + Path("Jane.cdb") + " already exists!\nIt has not been replaced."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Slurp(Path("Jane.cdb")), "other client's calendar");

    std::vector<std::string> forced = make;
    forced.push_back("--force");
    r = Cli(forced);
    ASSERT_EQ(r.status, 0) << r.err;
    hs::CalendarState expected;
    expected.ClientName = "Jane";
    expected.BuildCalendar(2023, 2);
    EXPECT_EQ(Slurp(Path("Jane.cdb")), hs::ClientFileText(expected));

    // With only read permission left, the forced write fails. The file still holds the calendar
    // from the previous run, so the failed attempt leaves it untouched.
    fs::permissions(Path("Jane.cdb"), fs::perms::owner_read);
    r = Cli(forced);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Error!  Can't write to " + Path("Jane.cdb") + "\nbecause the file is locked!"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Slurp(Path("Jane.cdb")), hs::ClientFileText(expected));
}

} // namespace
