// The batch commands' outputs on a varied two-year calendar, byte for byte as stored in data/varied: reading,
// the computations and the JSON may get faster, never different. The calendar holds what the reader and the
// reports treat specially: extended stays, missing, one-sided and overlapping times, remarks, "NN-" and the
// older " (No Nap)" reasons, Windows-1252 letters, quotes and backslashes, ";" inside a reason, lines of the
// older format without times, lower-case month, weekday and flag words, and every settings key.
#include "support/cli_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using hs::test::Slurp;

const fs::path kData = fs::path(HS_TEST_DATA);
const std::string kClientFile = (kData / "Varied Two Years.cdb").string();

class CliOutputBytesTest : public hs::test::CliFixture
{
protected:
    CliOutputBytesTest() : CliFixture("hs_cli_bytes") {}
};

TEST_F(CliOutputBytesTest, OutputsAreTheStoredBytes)
{
    const std::vector<std::string> allColumns = {"--weekday",   "--overnights", "--on-reason",
                                                 "--on-pickup", "--on-dropoff", "--dayvisits",
                                                 "--dv-reason", "--dv-pickup",  "--dv-dropoff"};
    const struct
    {
        std::vector<std::string> args; // the client file is put first after the command, "OUT" is the file written
        std::string stdoutFile;        // expected standard output, in data/varied; empty: `stdoutText`
        std::string stdoutText;
        std::string outFile; // expected file written at OUT, in data/varied
    } cases[] = {
        {{"totals"}, "totals.json", "", ""},
        {{"hourly"}, "hourly.json", "", ""},
        {{"resave", "OUT"}, "", "", "resaved.cdb"},
        {{"csv", "--out", "OUT", "--all-days", "--overnights", "--on-reason", "--separator", "semicolon"},
         "",
         "{\"lines\": 731}\n",
         "all_days.csv"},
    };
    std::vector<std::string> csvAll = {"csv", "--out", "OUT"};
    csvAll.insert(csvAll.end(), allColumns.begin(), allColumns.end());

    auto check = [&](std::vector<std::string> args, const std::string& stdoutFile, const std::string& stdoutText,
                     const std::string& outFile) {
        SCOPED_TRACE(args.front());
        const std::string out = Path("out.bin");
        fs::remove(out);
        args.insert(args.begin() + 1, kClientFile);
        for (std::string& a : args) {
            if (a == "OUT")
                a = out;
        }
        const hs::test::ProcessResult r = Run(HS_CLI, args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        if (!stdoutFile.empty())
            EXPECT_EQ(r.out, Slurp(kData / "varied" / stdoutFile));
        else if (!stdoutText.empty())
            EXPECT_EQ(r.out, stdoutText);
        if (!outFile.empty())
            EXPECT_EQ(Slurp(out), Slurp(kData / "varied" / outFile));
    };
    for (const auto& c : cases)
        check(c.args, c.stdoutFile, c.stdoutText, c.outFile);
    check(csvAll, "", "{\"lines\": 461}\n", "all_columns.csv");
}

// Usage errors and read errors of the commands that batch runs use most: the same words and status whichever
// way the command line is taken apart.
TEST_F(CliOutputBytesTest, UsageAndReadErrorsAreTheStoredTexts)
{
    const struct
    {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"hourly"}, 2, "", "file is required\nRun with --help for more information.\n"},
        {{"totals", "a.cdb", "b.cdb"}, 2, "", "The following argument was not expected: b.cdb\nRun with --help for more information.\n"},
        {{"csv", "x.cdb"}, 2, "", "--out is required\nRun with --help for more information.\n"},
        {{"totals", "/nonexistent/x.cdb"}, 1, "", "Error reading /nonexistent/x.cdb\nNo such file or directory\n"},
        {{"bogus", "x"}, 2, "", "Unknown command: bogus\nRun with --help for the list of commands.\n"},
        {{"totals", "--help"},
         0,
         "Prints the totals and percentages of a client file\nUsage: calendar-cli totals [OPTIONS] file\n\n"
         "Positionals:\n  file FILE.cdb REQUIRED      Client file\n\nOptions:\n"
         "  -h,--help                   Print this help message and exit\n\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : std::string()));
        const hs::test::ProcessResult r = Run(HS_CLI, c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace
