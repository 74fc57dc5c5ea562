/*
 * Checks the command-line program's `methods` command and `report methods`, which draws its
 * tables. `methods` counts each period's time under several counting methods, lists each threshold
 * with whether it is met and how far off it is, and joins the marked time into blocks. The
 * fixture's ClientFile writes four linked overnights, a remark overnight, a timed visit and a
 * visit without times into ClientA.cdb. The tests pin the JSON of all three periods, the effect of
 * --az-short-blocks, the page files and the status codes for a missing file and bad arguments.
 */
#include "core/client_file.h"
#include "support/cli_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using hs::test::Slurp;

class CliMethodsTest : public hs::test::CliFixture
{
protected:
    CliMethodsTest() : CliFixture("hs_cli_methods") {}

    // ClientA.cdb from January 2024: Thursday 4 January 09:00PM to Monday 8 January 08:00AM, a two-hour visit
    // on Wednesday the 10th, a remark overnight, and a visit without times on 4 February 2025.
    fs::path ClientFile()
    {
        hs::CalendarState s;
        s.BuildCalendar(2024, 0);
        s.ClientName = "ClientA";
        // Sets one overnight with its reason and times; the middle nights carry "<None>" at both
        // ends, and the nights at indices 3 to 6 come out as one block from Thursday 09:00PM to
        // Monday 08:00AM.
        auto night = [&](int day, const char* pickup, const char* dropoff, const char* reason = "Weekend") {
            auto& e = s.DayEntryList[static_cast<std::size_t>(day)];
            e.Overnight = true;
            e.OvernightReason = reason;
            e.OvernightStart = pickup;
            e.OvernightEnd = dropoff;
        };
        night(3, "09:00PM", "<None>");
        night(4, "<None>", "<None>");
        night(5, "<None>", "<None>");
        night(6, "<None>", "08:00AM");
        // The "*" reason makes index 20 a remark, left out of the counts and the blocks.
        night(20, "07:00PM", "08:00AM", "*Maybe");
        auto& visit = s.DayEntryList[9];
        visit.DayVisit = true;
        visit.DayVisitReason = "Lunch";
        visit.DayVisitStart = "10:00AM";
        visit.DayVisitEnd = "12:00PM";
        // Index 400 is 4 February 2025; with no times it becomes the assumed block 06:00 to 18:00.
        s.DayEntryList[400].DayVisit = true;
        s.DayEntryList[400].DayVisitReason = "Zoo";
        hs::ScriptedPrompter prompter;
        const fs::path file = dir_ / "ClientA.cdb";
        EXPECT_TRUE(hs::WriteClientFile(s, file, prompter));
        return file;
    }
};

TEST_F(CliMethodsTest, MethodsPrintsEachPeriodItsThresholdsAndTheBlocks)
{
    const fs::path file = ClientFile();
    std::string out, err;
    ASSERT_EQ(Run(HS_CLI, {"methods", file.string()}, out, err), 0) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    // 5100 minutes of 366 days; 40% of them is 210816 minutes, 205716 short are 3428.6 hours.
    EXPECT_EQ(j["first_year"], nlohmann::json::parse(R"({
        "days": 366, "overnights": 4, "hours_share": "1.0%", "arizona": 3.5, "tennessee": 3,
        "virginia": 3.5, "uk_nights": 4, "thresholds": [
            {"method": "uk_nights", "threshold": 52, "kind": "at_least", "met": false, "distance": 48,
             "direction": "more"},
            {"method": "uk_nights", "threshold": 104, "kind": "at_least", "met": false, "distance": 100,
             "direction": "more"},
            {"method": "uk_nights", "threshold": 156, "kind": "at_least", "met": false, "distance": 152,
             "direction": "more"},
            {"method": "uk_nights", "threshold": 175, "kind": "at_least", "met": false, "distance": 171,
             "direction": "more"},
            {"method": "canada_nights", "threshold": 146, "kind": "at_least", "met": false, "distance": 142,
             "direction": "more"},
            {"method": "hours_share", "threshold": "40%", "kind": "at_least", "met": false,
             "distance": 3428.6, "direction": "more"},
            {"method": "virginia", "threshold": 90, "kind": "more_than", "met": false, "distance": 87,
             "direction": "more"},
            {"method": "tennessee", "threshold": 68, "kind": "at_most", "met": true, "distance": 66,
             "direction": "more"},
            {"method": "tennessee", "threshold": 92, "kind": "at_least", "met": false, "distance": 89,
             "direction": "more"}]})"));
    // The assumed visit: 12 hours around noon are a whole Arizona day, not a Tennessee one.
    const nlohmann::json& second = j["second_year"];
    // 720 assumed minutes of 525600 in 2025 are 0.14%, shown as 0.1%; 5100 of 527040 in 2024 gave
    // 1.0%.
    EXPECT_EQ(second["hours_share"], "0.1%");
    EXPECT_EQ(second["arizona"], 1);
    EXPECT_EQ(second["tennessee"], 0);
    // 40% of 8760 hours is 3504, and 12 are already there, leaving 3492.
    EXPECT_EQ(second["thresholds"][5]["distance"], 3492);
    // Both years add the Arizona days, 3.5 + 1, and this table carries no thresholds.
    EXPECT_EQ(j["both_years"], nlohmann::json::parse(R"({
        "days": 731, "overnights": 4, "hours_share": "0.6%", "arizona": 4.5, "tennessee": 3,
        "virginia": 3.5, "uk_nights": 4})"));
    // Blocks come in time order; 21:00 Thursday to 08:00 Monday is 83 hours, 4980 minutes, and
    // only the untimed visit is marked assumed.
    EXPECT_EQ(j["blocks"], nlohmann::json::parse(R"([
        {"start": "2024-01-04T21:00", "end": "2024-01-08T08:00", "minutes": 4980, "assumed": false},
        {"start": "2024-01-10T10:00", "end": "2024-01-10T12:00", "minutes": 120, "assumed": false},
        {"start": "2025-02-04T06:00", "end": "2025-02-04T18:00", "minutes": 720, "assumed": true}])"));

    // Short blocks: the two-hour visit counts a quarter day.
    ASSERT_EQ(Run(HS_CLI, {"methods", file.string(), "--az-short-blocks"}, out, err), 0) << err;
    EXPECT_EQ(nlohmann::json::parse(out)["first_year"]["arizona"], 3.75);

    // A missing file is status 1 with a message; no file at all is status 2.
    EXPECT_EQ(Run(HS_CLI, {"methods", (dir_ / "missing.cdb").string()}, out, err), 1);
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(Run(HS_CLI, {"methods"}, out, err), 2);
}

TEST_F(CliMethodsTest, ReportMethodsWritesThePagesUnderTheirNames)
{
    const fs::path file = ClientFile();
    std::string out, err;
    const struct
    {
        std::vector<std::string> args;
        const char* name;
    } cases[] = {
        {{"--period", "first", "--format", "bmp"}, "ClientA_MethodsYr1_1.bmp"},
        {{"--period", "second", "--format", "jpg"}, "ClientA_MethodsYr2_1.jpg"},
        {{"--format", "png", "--az-short-blocks"}, "ClientA_MethodsYrs1&2_1.png"},
    };
    // Each case runs report methods with the file and --out dir_, then its options; the first file
    // listed must exist.
    for (const auto& c : cases) {
        std::vector<std::string> args{"report", "methods", file.string(), "--out", dir_.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
        // Both years' pages hold both years' thresholds: they run on to a second page.
        EXPECT_EQ(nlohmann::json::parse(out)["files"][0], (dir_ / c.name).string());
        EXPECT_TRUE(fs::exists(dir_ / c.name));
    }
    // Byte 28 of a BMP header holds the bits per pixel: 24 here.
    EXPECT_EQ(static_cast<unsigned char>(Slurp(dir_ / "ClientA_MethodsYr1_1.bmp")[28]), 24);

    const fs::path pdf = dir_ / "methods.pdf";
    ASSERT_EQ(Run(HS_CLI, {"report", "methods", file.string(), "--out", pdf.string(), "--period", "first"},
                  out, err),
              0)
        << err;
    // The first period alone fits on one page.
    EXPECT_NE(Slurp(pdf).find("/Count 1"), std::string::npos);
    // An unknown period is a usage error, status 2.
    EXPECT_EQ(Run(HS_CLI, {"report", "methods", file.string(), "--out", pdf.string(), "--period", "third"},
                  out, err),
              2);
}

} // namespace
