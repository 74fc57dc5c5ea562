#include "core/client_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct CliRun
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CliTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("hs_cli_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Arguments are our own fixed texts, quoted for the shell.
    CliRun Cli(const std::vector<std::string>& args)
    {
        std::string command = "'" HS_CLI "'";
        for (const auto& a : args)
            command += " '" + a + "'";
        command += " >'" + (dir_ / "out").string() + "' 2>'" + (dir_ / "err").string() + "'";
        CliRun r;
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Slurp(dir_ / "out");
        r.err = Slurp(dir_ / "err");
        return r;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

TEST_F(CliTest, NewWritesAStartedCalendarThatTotalsAndResaveRead)
{
    const CliRun made = Cli({"new", "--client", "Jane Doe", "--year", "2023", "--month", "March", "--out",
                          Path("Jane Doe.cdb")});
    ASSERT_EQ(made.status, 0) << made.err;

    // What Start followed by Save writes: the start-up defaults around the new calendar.
    hs::CalendarState expected;
    expected.ClientName = "Jane Doe";
    expected.BuildCalendar(2023, 2);
    EXPECT_EQ(Slurp(Path("Jane Doe.cdb")), hs::ClientFileText(expected));

    const CliRun totals = Cli({"totals", Path("Jane Doe.cdb")});
    ASSERT_EQ(totals.status, 0) << totals.err;
    EXPECT_NE(totals.out.find("\"first_year\": {\"Days\": 366, \"Overnights\": 0, \"DayVisits\": 0, "
                              "\"CustodialOvernights\": 366, \"CustodialDays\": 366, \"OvernightsText\": \"0\", "
                              "\"CustodialOvernightsText\": \"366\", \"OvernightsPercent\": \"00.0%\", "
                              "\"CustodialOvernightsPercent\": \"100.0%\", \"DayVisitsText\": \"0\", "
                              "\"CustodialDaysText\": \"366\", \"DayVisitsPercent\": \"00.0%\", "
                              "\"CustodialDaysPercent\": \"100.0%\"}"),
              std::string::npos)
        << totals.out;
    EXPECT_NE(totals.out.find("\"both_years\": {\"Days\": 731,"), std::string::npos);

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
        {{"totals", "/no/such/file.cdb"}, "Error reading /no/such/file.cdb"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

} // namespace
