/*
 * Runs the command-line program as a child process to check how actual time is kept beside a
 * client file. `record` stores one difference from the plan per call in a side file whose path
 * ActualSideFileOf derives from the client file. `actual` reads that file back against the plan
 * and prints the counts and the date-sorted differences as JSON or CSV. Every test builds the same
 * Smith calendar and checks the exit status, both output streams and the side file's bytes.
 * Refused records leave the side file as it was, a missing side file reads as all as planned, and
 * `methods`, `compare` and `report` count actual time only with --actual.
 */
#include "core/actual_file.h"
#include "core/client_file.h"
#include "support/cli_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using hs::test::Slurp;
using Json = nlohmann::json;

// Fixture whose ClientFile writes Smith.cdb into the fixture's directory dir_ and whose RunJson
// runs the program and parses what it prints.
class CliActualTest : public hs::test::CliFixture
{
protected:
    CliActualTest() : CliFixture("hs_cli_actual") {}

    // Smith.cdb of 2026 and 2027: overnights on 2 to 4 January 2026 (pickup 07:00PM) and on 1 January 2027,
    // a day visit on 5 January 2026 and a remark overnight on 10 January 2026.
    fs::path ClientFile()
    {
        hs::CalendarState s;
        // Index 0 is 1 January 2026, and the calendar runs two years, to 31 December 2027, as the
        // out-of-calendar refusal below states.
        s.BuildCalendar(2026, 0);
        s.ClientName = "Smith";
        // Indices 1 to 3 are 2 to 4 January 2026, and 365 is 1 January 2027 because 2026 has 365
        // days; these four are the planned overnights the counts start from.
        for (const std::size_t day : {1u, 2u, 3u, 365u}) {
            s.DayEntryList[day].Overnight = true;
            s.DayEntryList[day].OvernightReason = "Weekend";
            s.DayEntryList[day].OvernightStart = "07:00PM";
        }
        // The reason beginning with "*" makes this a remark, which is not counted as planned, so
        // the plan holds four overnights, not five.
        s.DayEntryList[9].Overnight = true;
        s.DayEntryList[9].OvernightReason = "*Maybe";
        s.DayEntryList[4].DayVisit = true;
        s.DayEntryList[4].DayVisitReason = "Lunch";
        hs::ScriptedPrompter prompter;
        const fs::path file = dir_ / "Smith.cdb";
        // EXPECT_TRUE records a failed write but lets the test go on; the path is returned either
        // way.
        EXPECT_TRUE(hs::WriteClientFile(s, file, prompter));
        return file;
    }
    // A non-zero status yields an empty Json, so a failed run fails the comparisons that follow
    // rather than parsing whatever the failed run printed.
    Json RunJson(const std::vector<std::string>& args)
    {
        const hs::test::ProcessResult r = Run(HS_CLI, args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.status == 0 ? Json::parse(r.out) : Json();
    }
};

TEST_F(CliActualTest, RecordThenActualPrintsTheFiguresAndEveryDifference)
{
    const std::string file = ClientFile().string();
    // The note's quotes come back unchanged in the differences below, so `record` keeps the text
    // as given.
    EXPECT_EQ(RunJson({"record", file, "--date", "2026-01-03", "--what", "missed-overnight", "--by",
                       "custodial", "--note", "Door shut, \"no answer\""}),
              Json::parse(R"({"recorded": "missed-overnight", "date": "2026-01-03"})"));
    RunJson({"record", file, "--date", "2026-01-05", "--what", "changed-visit", "--dropoff", "04:00PM"});
    RunJson({"record", file, "--date", "2026-01-03", "--what", "extra-visit", "--pickup", "01:00PM"});
    RunJson({"record", file, "--date", "2027-01-01", "--what", "missed-overnight", "--by", "noncustodial"});
    RunJson({"record", file, "--date", "2026-01-10", "--what", "extra-overnight", "--note", "Café"});

    // Four planned overnights less two missed plus one extra give 3; the changed visit still
    // counts, so the extra visit makes 2. The exercised share fits planned overnights less missed
    // ones over planned: (4 - 2) / 4 is 50.0%. Differences are sorted by date, not by recording
    // order, with null for fields that do not apply and "" for an absent note.
    EXPECT_EQ(RunJson({"actual", file}), Json::parse(R"({"period": "both",
        "planned": {"overnights": 4, "day_visits": 1},
        "actual": {"overnights": 3, "day_visits": 2},
        "missed": {"custodial": {"overnights": 1, "day_visits": 0},
                   "noncustodial": {"overnights": 1, "day_visits": 0},
                   "agreed": {"overnights": 0, "day_visits": 0}},
        "extra": {"overnights": 1, "day_visits": 1},
        "changed": {"overnights": 0, "day_visits": 1},
        "exercised": "50.0%",
        "differences": [
          {"date": "2026-01-03", "what": "missed-overnight", "by": "custodial", "pickup": null, "dropoff": null,
           "note": "Door shut, \"no answer\""},
          {"date": "2026-01-03", "what": "extra-visit", "by": null, "pickup": "01:00PM", "dropoff": null,
           "note": ""},
          {"date": "2026-01-05", "what": "changed-visit", "by": null, "pickup": null, "dropoff": "04:00PM",
           "note": ""},
          {"date": "2026-01-10", "what": "extra-overnight", "by": null, "pickup": null, "dropoff": null,
           "note": "Café"},
          {"date": "2027-01-01", "what": "missed-overnight", "by": "noncustodial", "pickup": null,
           "dropoff": null, "note": ""}]})"));

    // The second period holds only 1 January 2027: one planned overnight, missed, gives 0.0% and a
    // single difference.
    const Json second = RunJson({"actual", file, "--period", "second"});
    EXPECT_EQ(second["period"], "second");
    EXPECT_EQ(second["planned"]["overnights"], 1);
    EXPECT_EQ(second["exercised"], "0.0%");
    EXPECT_EQ(second["differences"].size(), 1u);
    // The first period has three planned overnights and one missed: (3 - 1) / 3 is 66.7%.
    EXPECT_EQ(RunJson({"actual", file, "--period", "first"})["exercised"], "66.7%");

    // as-planned removes the day's records.
    EXPECT_EQ(RunJson({"record", file, "--date", "2026-01-03", "--what", "as-planned"}),
              Json::parse(R"({"recorded": "as-planned", "date": "2026-01-03"})"));
    // Both records of 3 January are gone, leaving three of the five differences.
    EXPECT_EQ(RunJson({"actual", file})["differences"].size(), 3u);

    // The differences as CSV.
    RunJson({"actual", file, "--csv", Path("diff.csv"), "--separator", "semicolon"});
    const std::string csv = Slurp(Path("diff.csv"));
    // The header is the text up to the first CRLF, with each field quoted and joined by the chosen
    // semicolon.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "\"Date\";\"Day of Week\";\"What\";\"Who Caused It\";\"Pickup Time\";"
              "\"Dropoff Time\";\"Note\";\"Recorded\"");
    // A changed visit is spelled out in words and leaves who caused it, pickup and note empty; the
    // Recorded column after the note is not pinned.
    EXPECT_NE(csv.find("\"2026-01-05\";\"Monday\";\"Changed day visit\";\"\";\"\";\"04:00PM\";\"\";"),
              std::string::npos);
}

TEST_F(CliActualTest, RefusalsExitOneWithTheMessageAndLeaveTheSideFileAlone)
{
    const std::string file = ClientFile().string();
    // Recording a first difference creates the side file, giving bytes to compare after each
    // refusal.
    const fs::path side = hs::ActualSideFileOf(file);
    RunJson({"record", file, "--date", "2026-01-02", "--what", "missed-overnight", "--by", "agreed"});
    const std::string before = Slurp(side);
    // Each case holds the arguments after the file and the exact message; 2 January is refused as
    // extra because an overnight is planned on it, and 201 characters is one over the note limit.
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--date", "2026-01-06", "--what", "missed-overnight", "--by", "custodial"},
         "No overnight is planned on Tuesday, January 6, 2026: there is nothing to record as missed."},
        {{"--date", "2026-01-10", "--what", "changed-overnight", "--pickup", "08:00PM"},
         "No overnight is planned on Saturday, January 10, 2026 (a remark, a reason beginning with \"*\", is "
         "not planned time): there is nothing to record as changed."},
        {{"--date", "2026-01-02", "--what", "extra-overnight"},
         "An overnight is planned on Friday, January 2, 2026: record it as missed or changed, not as extra."},
        {{"--date", "2028-01-01", "--what", "extra-visit"},
         "2028-01-01 is outside the calendar, which runs from 2026-01-01 to 2027-12-31."},
        {{"--date", "2026-01-03", "--what", "missed-overnight"},
         "Say who caused the missed overnight: custodial (time withheld), noncustodial (time not used) or "
         "agreed."},
        {{"--date", "2026-01-06", "--what", "extra-visit", "--pickup", "25:00PM"},
         "\"25:00PM\" is no time: times are written hh:mmAM or hh:mmPM, such as 07:00PM."},
        {{"--date", "2026-02-30", "--what", "extra-visit"}, "2026-02-30 is no date."},
        {{"--date", "2026-01-06", "--what", "extra-visit", "--note", std::string(201, 'x')},
         "A note holds at most 200 characters; this one has 201."},
    };
    // Every refusal exits 1, prints nothing on standard output and the message plus a newline on
    // standard error, and leaves the side file byte for byte as it was.
    for (const Case& c : cases) {
        // Names the case in any failure of this iteration.
        SCOPED_TRACE(c.message);
        std::vector<std::string> args = {"record", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const hs::test::ProcessResult r = Run(HS_CLI, args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message + "\n");
        EXPECT_EQ(Slurp(side), before);
    }
}

TEST_F(CliActualTest, AMissingSideFileIsAllAsPlannedAndADamagedOneIsRefused)
{
    const std::string file = ClientFile().string();
    // Without a side file the actual counts equal the planned ones and nothing differs.
    const Json plain = RunJson({"actual", file});
    EXPECT_EQ(plain["planned"], plain["actual"]);
    EXPECT_EQ(plain["exercised"], "100.0%");
    EXPECT_TRUE(plain["differences"].empty());
    // Reading for `actual` does not create the side file.
    EXPECT_FALSE(fs::exists(hs::ActualSideFileOf(file)));

    const std::string damaged =
        "HEARTHSTEAD ACTUAL TIME 1\r\n2026-01-02\tmissed-overnight\tnobody\t\t\tx\t\r\n";
    // Written in binary so the CRLF line ends reach the file unchanged.
    std::ofstream(hs::ActualSideFileOf(file), std::ios::binary) << damaged;
    // Reading, recording and methods --actual all refuse the damaged file with the same message,
    // naming the path and the line.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"actual", file},
          std::vector<std::string>{"record", file, "--date", "2026-01-06", "--what", "extra-visit"},
          std::vector<std::string>{"methods", file, "--actual"}}) {
        const hs::test::ProcessResult r = Run(HS_CLI, args);
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_EQ(r.err, "The record of actual time " + hs::ActualSideFileOf(file).string() +
                             " cannot be read (line 2: a missed record without who caused it).\n");
    }
    // No command rewrites or removes the damaged file.
    EXPECT_EQ(Slurp(hs::ActualSideFileOf(file)), damaged);
    // Without --actual the counting commands read the plan alone.
    EXPECT_EQ(Run(HS_CLI, {"methods", file}).status, 0);
}

TEST_F(CliActualTest, MethodsAndCompareCountTheActualTimeOnRequestAndTheReportIsDrawn)
{
    const std::string file = ClientFile().string();
    // 2 January is planned, so it can be missed; 20 and 21 January have no plan, so they are
    // extras.
    RunJson({"record", file, "--date", "2026-01-02", "--what", "missed-overnight", "--by", "custodial"});
    RunJson({"record", file, "--date", "2026-01-20", "--what", "extra-overnight"});
    RunJson({"record", file, "--date", "2026-01-21", "--what", "extra-overnight"});
    // From the plan alone the first year has three overnights, 2 to 4 January, since 1 January
    // 2027 is in the second year and the remark is not counted; with --actual it is 3 - 1 + 2 = 4.
    EXPECT_EQ(RunJson({"methods", file})["first_year"]["overnights"], 3);
    EXPECT_EQ(RunJson({"methods", file, "--actual"})["first_year"]["overnights"], 4);
    // The plan against what happened to it: a copy of the client file has no record, so it is the plan.
    fs::copy_file(file, Path("Plan.cdb"));
    const Json compared = RunJson({"compare", Path("Plan.cdb"), file, "--actual"});
    // The difference is the second file's count less the first's, 4 - 3; the days are the three
    // dates whose marks differ, 2, 20 and 21 January.
    EXPECT_EQ(compared["difference"]["first_year"]["overnights"], 1);
    EXPECT_EQ(compared["days"].size(), 3u);

    // An --out path naming a file gives one PDF.
    const hs::test::ProcessResult pdf = Run(HS_CLI, {"report", "actual", file, "--out", Path("actual.pdf")});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_EQ(Slurp(Path("actual.pdf")).substr(0, 5), "%PDF-");
    // Image output goes into this directory, one file per page named after the client, the report,
    // the year and the page.
    fs::create_directories(Path("images"));
    const hs::test::ProcessResult images = Run(
        HS_CLI, {"report", "actual", file, "--out", Path("images"), "--format", "bmp", "--period", "first"});
    ASSERT_EQ(images.status, 0) << images.err;
    EXPECT_TRUE(fs::exists(Path("images/Smith_ActualYr1_1.bmp")));
    const hs::test::ProcessResult methods =
        Run(HS_CLI, {"report", "methods", file, "--out", Path("methods.pdf"), "--actual"});
    EXPECT_EQ(methods.status, 0) << methods.err;
}

} // namespace
