/*
 * Runs the HS_CLI tool as a separate process to check its holidays command end to end. Each test
 * first makes a calendar file with the new command. It then runs holidays on that file and
 * inspects the exit code, plus standard output and standard error, which Run captures into out and
 * err. On success the output is one JSON array of caption, tooltip and dates objects in table
 * order, so the tests match literal text and count captions.
 */
#include "support/cli_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class HolidaysCliTest : public hs::test::CliFixture
{
protected:
    HolidaysCliTest() : CliFixture("hs_holidays_cli") {}

    int Cli(const std::vector<std::string>& args) { return Run(HS_CLI, args, out, err); }
    // Creates a calendar file inside the fixture's dir_, named from the month and year. The test
    // fails if the new command does not exit 0.
    std::string NewCalendar(const char* year, const char* month)
    {
        const std::string file = (dir_ / (std::string(month) + year + ".cdb")).string();
        EXPECT_EQ(Cli({"new", "--client", "Holiday Test", "--year", year, "--month", month, "--out", file}), 0) << err;
        return file;
    }
    static std::size_t Count(const std::string& text, const std::string& part)
    {
        std::size_t n = 0;
        // Searching again from p + 1 counts overlapping matches. For a non-empty part the loop
        // ends when find returns npos.
        for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1))
            ++n;
        return n;
    }

    std::string out, err;
};

TEST_F(HolidaysCliTest, EveryRowInTableOrderWithItsDates)
{
    const std::string file = NewCalendar("2023", "April");
    ASSERT_EQ(Cli({"holidays", file, "--country", "us", "--year", "1"}), 0) << err;
    // The US table has 24 rows, and each row appears once even when its dates list is empty.
    EXPECT_EQ(Count(out, "\"caption\""), 24u);
    // rfind with start 0 can only match at position 0. This checks that the output begins with the
    // first row, followed by the start of the second.
    EXPECT_EQ(out.rfind("[{\"caption\": \"April Fools's Day\", \"tooltip\": \"April 1st\", \"dates\": [\"2023-04-01\"]}, "
                        "{\"caption\": \"Christmas Day\"",
                        0),
              0u)
        << out;
    EXPECT_NE(out.find("{\"caption\": \"Easter Sunday\", \"tooltip\": \"Table lookup from 1999 to 2050\", \"dates\": "
                       "[\"2023-04-09\", \"2024-03-31\"]}]\n"),
              std::string::npos)
        << out;

    // The second year of the April 2023 calendar runs from April 2024 to March 2025. It holds
    // neither Good Friday 2024 (March 29) nor Good Friday 2025 (April 18).
    ASSERT_EQ(Cli({"holidays", file, "--country", "uk", "--year", "2"}), 0) << err;
    EXPECT_EQ(Count(out, "\"caption\""), 26u);
    EXPECT_NE(out.find("\"Good Friday (UK)\", \"tooltip\": \"From lookup table (Friday prior to Easter Sunday)\", "
                       "\"dates\": []"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"Queen Elizabeth II's Golden Jubilee\", \"tooltip\": \"June 3rd, Year 2002 only (Marks 50th "
                       "year of accession to the throne)\", \"dates\": []"),
              std::string::npos);

    const std::string jubilee = NewCalendar("2002", "January");
    ASSERT_EQ(Cli({"holidays", jubilee, "--year", "1", "--country", "uk"}), 0) << err;
    EXPECT_NE(out.find("\"dates\": [\"2002-06-03\"]"), std::string::npos) << out;
    ASSERT_EQ(Cli({"holidays", jubilee, "--country", "ca", "--year", "1"}), 0) << err;
    EXPECT_EQ(Count(out, "\"caption\""), 25u);
    EXPECT_NE(out.find("\"Victoria Day (Ca.)\", \"tooltip\": \"First Monday preceeding May 25th\", \"dates\": "
                       "[\"2002-05-20\"]"),
              std::string::npos)
        << out;
}

TEST_F(HolidaysCliTest, RefusesBadArgumentsAndUnreadableFiles)
{
    const std::string file = NewCalendar("2025", "January");
    // Usage errors exit 2 with a message that names the option or value at fault.
    const struct
    {
        std::vector<std::string> args;
        std::string named;
    } bad[] = {
        {{"holidays", file, "--country", "fr", "--year", "1"}, "fr not in {us,uk,ca}"},
        {{"holidays", file, "--country", "us", "--year", "3"}, "3 not in {1,2}"},
        {{"holidays", file, "--country", "us"}, "--year is required"},
        {{"holidays", file, "--land", "us", "--year", "1"}, "--land"},
    };
    for (const auto& c : bad) {
        // A usage error exits with status 2 and prints nothing on standard output.
        EXPECT_EQ(Cli(c.args), 2) << c.named;
        EXPECT_TRUE(out.empty());
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
    }
    // Country and year are taken without regard to case.
    EXPECT_EQ(Cli({"holidays", file, "--country", "US", "--year", "1"}), 0) << err;
    EXPECT_EQ(Count(out, "\"caption\""), 24u);
    const std::string missing = (dir_ / "missing.cdb").string();
    // A missing file is a run-time error with status 1, which differs from the usage status 2.
    EXPECT_EQ(Cli({"holidays", missing, "--country", "us", "--year", "1"}), 1);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("Error reading"), std::string::npos) << err;
}

} // namespace
