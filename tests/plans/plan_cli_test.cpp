// `calendar-cli plans` and `calendar-cli plan`: output, the calendar written, and the refusals that leave
// nothing behind.
#include "support/cli_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each test runs the command-line tool as a separate process in the fixture's folder, starting
// from a copy of the sample calendar named in.cdb.
class PlanCliTest : public hs::test::CliFixture
{
protected:
    PlanCliTest() : CliFixture("hs_plan_cli") {}

    void SetUp() override
    {
        CliFixture::SetUp();
        // The sample is copied again in every test, so the plan command always reads an unchanged
        // input.
        fs::copy_file(HS_SAMPLE_CDB, Path("in.cdb"));
    }
    // Cli returns the exit code; Run fills the out and err members that the later assertions
    // inspect.
    int Cli(const std::vector<std::string>& args) { return Run(HS_CLI, args, out, err); }
    std::string Write(const std::string& name, const std::string& text)
    {
        // Writes the bytes unchanged and returns the full path, ready to pass as an argument.
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

    std::string out, err;
};

TEST_F(PlanCliTest, ListsTheBuiltInPlans)
{
    ASSERT_EQ(Cli({"plans"}), 0) << err;
    // The plan list is printed as JSON, each plan with its name, title and default parameters.
    EXPECT_NE(out.find(R"({"name": "texas-spo", "title": "Texas Standard Possession Order", "parameters": )"
                       R"({"noncustodial": "father", "birthday": null, "summer": []}})"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(R"("name": "texas-spo-expanded")"), std::string::npos) << out;
}

TEST_F(PlanCliTest, AppliesAPlanAndPrintsTheMarksWritten)
{
    ASSERT_EQ(Cli({"plan", Path("in.cdb"), "--builtin", "texas-spo", "--school", HS_PLANS_DATA "/school.json",
                   "--noncustodial", "mother", "--birthday", "2019-10-17", "--summer", "2026-06-12..2026-07-10",
                   "--out", Path("out.cdb")}),
              0)
        << err;
    // Output starts with the overnight count. The first colon follows "overnights" and the last
    // follows "day_visits", so stoi reads each number from there.
    ASSERT_EQ(out.rfind(R"({"overnights": )", 0), 0u) << out;
    const int overnights = std::stoi(out.substr(out.find(':') + 1));
    const int visits = std::stoi(out.substr(out.rfind(':') + 1));
    EXPECT_GT(overnights, 100);
    EXPECT_GT(visits, 20);

    // The file written holds exactly those marks, with the plan's reasons and times.
    ASSERT_EQ(Cli({"totals", Path("out.cdb")}), 0) << err;
    // The totals command finds the same overnight count over both years of the 730-day calendar,
    // so the file holds what the plan command reported.
    EXPECT_NE(out.find("\"both_years\": {\"Days\": 730, \"Overnights\": " + std::to_string(overnights) + ","),
              std::string::npos)
        << out;
    const std::string text = hs::test::Slurp(Path("out.cdb"));
    EXPECT_NE(text.find("13!June!SATURDAY!True!Summer!False!!<None> - <None>!;"), std::string::npos);
    EXPECT_NE(text.find("!True!Thursday!!06:00PM - 08:00PM;"), std::string::npos);
    EXPECT_EQ(text.find("Quote \"x\""), std::string::npos); // the sample's old marks are gone

    // A plan file of the user's, written by the program, works the same.
    const std::string plan = Write("mine.plan.json",
                                   R"({"format": "hearthstead-plan", "version": 1, "rules": [{"name": "Sundays",
        "layer": "regular", "kind": "weekly", "parent": "noncustodial", "weekday": "sunday", "start": "10:00",
        "end": "16:00", "school_year_only": false}]})");
    // A plan file with one weekly Sunday rule that has daytime times gives 104 day visits over the
    // two years and no overnights.
    ASSERT_EQ(Cli({"plan", Path("in.cdb"), "--plan", plan, "--out", Path("sundays.cdb")}), 0) << err;
    EXPECT_EQ(out, "{\"overnights\": 0, \"day_visits\": 104}\n");
}

TEST_F(PlanCliTest, RefusalsWriteNothing)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    };
    // Each case must exit with 1, print its reason on standard error and nothing on standard
    // output, and leave no out.cdb behind.
    const Case cases[] = {
        {{"--builtin", "texas-spo", "--school", Write("bad.json", "{\"dismissal\": ")},
         "bad.json: the school calendar is not JSON"},
        {{"--builtin", "texas-spo", "--birthday", "2026-02-30"}, "--birthday: \"2026-02-30\" is no date"},
        {{"--builtin", "texas-spo", "--summer", "2026-07-01..2026-07-32"}, "--summer: \"2026-07-01..2026-07-32\" is no period"},
        {{"--builtin", "texas-spo", "--school",
          Write("ends.json", R"({"years": [{"first_day": "2026-08-17", "last_day": "2026-05-27"}]})")},
         "ends.json: years[0].last_day: the school year ends on 2026-05-27, before it begins on 2026-08-17"},
        {{"--builtin", "texas-spo", "--school",
          Write("break.json", R"({"years": [{"first_day": "2026-08-17", "last_day": "2027-05-27",
             "christmas": {"dismissal": "2026-12-18", "resumes": "2026-12-01"}}]})")},
         "break.json: years[0].christmas.resumes: the break resumes on 2026-12-01, not after it dismisses"},
        {{"--builtin", "texas"}, "Unknown plan \"texas\""},
        {{"--plan", Path("none.plan.json")}, "cannot be read"},
    };
    for (const Case& c : cases) {
        // Every case gets the same input file and --out target around its own options, so only the
        // plan options differ.
        std::vector<std::string> args = {"plan", Path("in.cdb")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--out", Path("out.cdb")});
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Cli(args), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");
        EXPECT_FALSE(fs::exists(Path("out.cdb")));
    }
}

TEST_F(PlanCliTest, UsageErrorsExitTwo)
{
    // Missing --out, no plan, both --builtin and --plan, or an unknown --noncustodial value is a
    // usage error: the exit code is 2 and no file is written.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"plan", Path("in.cdb"), "--builtin", "texas-spo"},                                  // no --out
             {"plan", Path("in.cdb"), "--out", Path("out.cdb")},                                   // no plan
             {"plan", Path("in.cdb"), "--builtin", "texas-spo", "--plan", "x.json", "--out", Path("out.cdb")},
             {"plan", Path("in.cdb"), "--builtin", "texas-spo", "--noncustodial", "aunt", "--out", Path("out.cdb")},
         }) {
        EXPECT_EQ(Cli(args), 2) << err;
        EXPECT_FALSE(fs::exists(Path("out.cdb")));
    }
}

} // namespace
