/*
 * Checks the csv, find and scan subcommands against one client file that SetUp writes with the
 * core library before each test. The calendar starts in January 2024. It holds two pairs of
 * consecutive overnights with pickup and dropoff times, plus one day visit, so every expected line
 * below traces back to those five entries. Each test runs the program and checks status and
 * standard output. Where a file is written, the test reads it back as text or through
 * ReadClientFile.
 */
#include "core/client_file.h"
#include "core/prompter.h"
#include "support/cli_process.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using hs::test::Slurp;

// csv, find and scan over a small client file of January 2024.
class CliExportTest : public hs::test::CliFixture
{
protected:
    CliExportTest() : CliFixture("hs_cli_export") {}

    void SetUp() override
    {
        CliFixture::SetUp();
        hs::CalendarState s;
        // Month 0 is January, so the calendar starts with January 2024.
        s.BuildCalendar(2024, 0);
        s.ClientName = "cases";
        // on takes a one-based month and subtracts one for PositionOf, which counts months from
        // zero. It marks the day as an overnight with its reason and its start and end times.
        auto on = [&](int m, int d, const char* r, const char* a, const char* b) {
            auto& e = s.DayEntryList[*s.PositionOf(2024, m - 1, d)];
            e.Overnight = true;
            e.OvernightReason = r;
            e.OvernightStart = a;
            e.OvernightEnd = b;
        };
        on(1, 5, "Weekend", "07:00PM", "08:00AM");
        on(1, 6, "Weekend", "08:00AM", "07:00PM");
        on(2, 9, "Long weekend", "06:00PM", "09:00AM");
        on(2, 10, "long weekend", "09:00AM", "05:00PM");
        // Month index 2 is March, so this is the day visit on 2024-03-03 that find reports last.
        auto& v = s.DayEntryList[*s.PositionOf(2024, 2, 3)];
        v.DayVisit = true;
        v.DayVisitReason = "Weekend lunch";
        hs::ScriptedPrompter p;
        ASSERT_TRUE(hs::WriteClientFile(s, Path("in.cdb"), p));
    }
    hs::test::ProcessResult Cli(const std::vector<std::string>& args) const { return Run(HS_CLI, args); }

};

TEST_F(CliExportTest, CsvWritesWhatTheDialogWrites)
{
    auto r = Cli({"csv", Path("in.cdb"), "--out", Path("all.csv"), "--all-days"});
    ASSERT_EQ(r.status, 0) << r.err;
    // --all-days writes one row for each of the 731 days in 2024 and 2025, plus one header row.
    EXPECT_EQ(r.out, "{\"lines\": 732}\n");

    r = Cli({"csv", Path("in.cdb"), "--out", Path("on.csv"), "--overnights", "--on-pickup", "--on-dropoff",
             "--separator", "semicolon"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Four overnight rows plus the header give 5.
    EXPECT_EQ(r.out, "{\"lines\": 5}\n");
    const std::string csv = Slurp(Path("on.csv"));
    // Compares only the header and first row: the substring ends two characters past the second
    // CRLF. Without --clock-times, 07:00PM is written as the bare unquoted number 1900, and the
    // named separator semicolon becomes ';'.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "\"Year\";\"Month\";\"Day\";\"Overnight Stay Pickup Time\";\"Overnight Stay Dropoff Time\"\r\n"
              "\"2024\";\"January\";\"5\";1900;800\r\n");

    r = Cli(
        {"csv", Path("in.cdb"), "--out", Path("bar.csv"), "--dayvisits", "--dv-reason", "--separator", "|"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(Path("bar.csv")), "\"Year\"|\"Month\"|\"Day\"|\"Day Visit Reason\"\r\n"
                                      "\"2024\"|\"March\"|\"3\"|\"Weekend lunch\"\r\n");

    // With --clock-times the same pickup becomes a quoted 24-hour 19:00. The comma separator is
    // used because none is named.
    r = Cli({"csv", Path("in.cdb"), "--out", Path("clock.csv"), "--overnights", "--on-pickup", "--clock-times"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string clock = Slurp(Path("clock.csv"));
    EXPECT_EQ(clock.substr(0, clock.find("\r\n", clock.find("\r\n") + 2) + 2),
              "\"Year\",\"Month\",\"Day\",\"Overnight Stay Pickup Time\"\r\n\"2024\",\"January\",\"5\",\"19:00\"\r\n");

    // A space and an empty separator are both refused with status 1 before the output file is
    // created.
    for (const char* bad : {" ", ""}) {
        r = Cli({"csv", Path("in.cdb"), "--out", Path("bad.csv"), "--separator", bad});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "Error!  The field separator cannot be a space or a null\nPlease try again.\n");
        EXPECT_FALSE(fs::exists(Path("bad.csv")));
    }
}

TEST_F(CliExportTest, FindListsEveryMatchInCalendarOrder)
{
    // Matching ignores case by default, so weekend hits Weekend, Long weekend and the day visit's
    // Weekend lunch. Results come in date order, and each one names the field it was found in.
    auto r = Cli({"find", Path("in.cdb"), "weekend"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "[{\"date\": \"2024-01-05\", \"found\": \"Found in Overnight:\", \"overnight_reason\": \"Weekend\"}, "
        "{\"date\": \"2024-01-06\", \"found\": \"Found in Overnight:\", \"overnight_reason\": \"Weekend\"}, "
        "{\"date\": \"2024-02-09\", \"found\": \"Found in Overnight:\", \"overnight_reason\": \"Long "
        "weekend\"}, "
        "{\"date\": \"2024-02-10\", \"found\": \"Found in Overnight:\", \"overnight_reason\": \"long "
        "weekend\"}, "
        "{\"date\": \"2024-03-03\", \"found\": \"Found in Day Visit:\", \"day_visit_reason\": \"Weekend "
        "lunch\"}]\n");
    // --match-case keeps only Long weekend on February 9, not the lowercase long weekend of
    // February 10.
    r = Cli({"find", Path("in.cdb"), "Long", "--match-case", "--in", "overnights"});
    EXPECT_EQ(r.out,
              "[{\"date\": \"2024-02-09\", \"found\": \"Found in Overnight:\", \"overnight_reason\": \"Long "
              "weekend\"}]\n");
    // --in overnights leaves out day visits, so lunch matches nothing and the result is an empty
    // list.
    r = Cli({"find", Path("in.cdb"), "lunch", "--in", "overnights"});
    EXPECT_EQ(r.out, "[]\n");
}

TEST_F(CliExportTest, ScanAnswersEveryQuestion)
{
    const std::string pairs = "[[\"2024-01-05\", \"2024-01-06\"], [\"2024-02-09\", \"2024-02-10\"]]";
    const struct
    {
        const char* answer;
        int converted;
        const char* pairs;
    } cases[] = {{"yes", 2, "both"}, {"all", 2, "both"}, {"no", 0, "both"}, {"cancel", 0, "first"}};
    for (const auto& c : cases) {
        const auto r = Cli({"scan", Path("in.cdb"), "--out", Path("out.cdb"), "--answer", c.answer});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string offered =
            std::string(c.pairs) == "both" ? pairs : "[[\"2024-01-05\", \"2024-01-06\"]]";
        // The message embeds a line feed followed by a carriage return, written escaped in the
        // JSON.
        EXPECT_EQ(r.out,
                  "{\"message\": \"" + std::to_string(c.converted) +
                      " Possible Extended Overnights were\\n\\rConverted to Definite Extended Overnights.\", "
                      "\"converted\": " +
                      std::to_string(c.converted) + ", \"pairs\": " + offered + "}\n")
            << c.answer;
        hs::CalendarState s;
        hs::ScriptedPrompter p;
        ASSERT_TRUE(hs::ReadClientFile(s, Path("out.cdb"), p));
        // Index 4 is January 5, the first day of the first pair. A converted overnight's end reads
        // back as <None>; otherwise it keeps the dropoff time 08:00AM.
        EXPECT_EQ(s.DayEntryList[4].OvernightEnd, c.converted ? "<None>" : "08:00AM") << c.answer;
    }
}

} // namespace
