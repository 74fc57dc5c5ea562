/*
 * Checks the command-line program's `compare` command and `report compare` on two plans built by
 * the fixture's Plan helper. The JSON holds each plan's period tables as `methods` prints them,
 * the second plan's figures less the first's, and the dates whose marks differ. Calendars covering
 * other months are refused with status 1, a single file is a usage error with status 2, and
 * comparing leaves the files unchanged.
 */
#include "core/client_file.h"
#include "support/cli_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

using hs::test::Slurp;

class CliCompareTest : public hs::test::CliFixture
{
protected:
    CliCompareTest() : CliFixture("hs_cli_compare") {}

    // A weekend from `firstNight` (day 3 is Thursday 4 January 2024) to Sunday 05:00PM, and a visit.
    fs::path Plan(const std::string& name, int firstNight, int visitDay, int year = 2024)
    {
        hs::CalendarState s;
        s.BuildCalendar(year, 0);
        // Marks overnights from firstNight through index 5, Saturday 6 January 2024, so the last
        // night ends Sunday at 05:00PM; firstNight 4 gives two nights and 3 gives three.
        for (int day = firstNight; day <= 5; ++day) {
            auto& e = s.DayEntryList[static_cast<std::size_t>(day)];
            e.Overnight = true;
            e.OvernightReason = "Weekend";
        }
        s.DayEntryList[static_cast<std::size_t>(firstNight)].OvernightStart = "07:00PM";
        s.DayEntryList[5].OvernightEnd = "05:00PM";
        // The visit runs 09:00AM to 05:00PM, 8 hours.
        auto& v = s.DayEntryList[static_cast<std::size_t>(visitDay)];
        v.DayVisit = true;
        v.DayVisitReason = "Lunch";
        v.DayVisitStart = "09:00AM";
        v.DayVisitEnd = "05:00PM";
        hs::ScriptedPrompter prompter;
        const fs::path file = dir_ / (name + ".cdb");
        EXPECT_TRUE(hs::WriteClientFile(s, file, prompter));
        return file;
    }
};

TEST_F(CliCompareTest, CompareGivesBothPlansTheDifferenceAndTheDays)
{
    // A: Friday 07:00PM to Sunday 05:00PM (46 hours) and a visit on 10 January 2024.
    // B: Thursday 07:00PM to Sunday 05:00PM (70 hours) and a visit on 4 February 2025.
    const fs::path a = Plan("Current", 4, 9);
    // Index 400 is 4 February 2025, since 2024 fills indices 0 to 365.
    const fs::path b = Plan("Proposal", 3, 400);
    // Kept to show that compare writes nothing to the second file.
    const std::string before = Slurp(b);
    std::string out, err;
    ASSERT_EQ(Run(HS_CLI, {"compare", a.string(), b.string()}, out, err), 0) << err;
    const nlohmann::json j = nlohmann::json::parse(out);

    // The period tables are those of `methods`, without blocks.
    std::string methodsOut;
    ASSERT_EQ(Run(HS_CLI, {"methods", b.string()}, methodsOut, err), 0) << err;
    nlohmann::json methods = nlohmann::json::parse(methodsOut);
    methods.erase("blocks");
    EXPECT_EQ(j["b"], methods);
    // The first plan's first year has the two nights of 5 and 6 January.
    EXPECT_EQ(j["a"]["first_year"]["overnights"], 2);
    // 1.5 Virginia days: 89 more pass 90 days (90.5 is the first count more than 90).
    EXPECT_EQ(j["a"]["first_year"]["thresholds"][6], nlohmann::json::parse(R"({"method": "virginia",
        "threshold": 90, "kind": "more_than", "met": false, "distance": 89, "direction": "more"})"));

    // 46 + 8 hours against 70 in the first year; 0 against 8 in the second.
    EXPECT_EQ(j["difference"]["first_year"], nlohmann::json::parse(R"({
        "days": 0, "overnights": 1, "arizona": 0.5, "tennessee": 1, "virginia": 1,
        "uk_nights": 1, "hours_share_points": 0.2})"));
    // In the first year B's 70 hours less A's 54 are 16 of 8784, 0.18 points, shown as 0.2; the
    // second year holds only B's 8-hour visit, half an Arizona day, and the two halves make 1 over
    // both years.
    EXPECT_EQ(j["difference"]["second_year"]["arizona"], 0.5);
    EXPECT_EQ(j["difference"]["both_years"]["arizona"], 1);
    // Only dates whose marks differ are listed, in date order: 5 and 6 January are marked in both
    // and left out.
    EXPECT_EQ(j["days"], nlohmann::json::parse(R"([
        {"date": "2024-01-04", "a": {"overnight": false, "day_visit": false},
                               "b": {"overnight": true, "day_visit": false}},
        {"date": "2024-01-10", "a": {"overnight": false, "day_visit": true},
                               "b": {"overnight": false, "day_visit": false}},
        {"date": "2025-02-04", "a": {"overnight": false, "day_visit": false},
                               "b": {"overnight": false, "day_visit": true}}])"));
    EXPECT_EQ(Slurp(b), before);

    // Other months: the message on standard error, status 1, nothing on standard output.
    const fs::path other = Plan("Other", 4, 9, 2025);
    EXPECT_EQ(Run(HS_CLI, {"compare", a.string(), other.string()}, out, err), 1);
    EXPECT_EQ(err, "The two calendars do not cover the same months.\n");
    EXPECT_TRUE(out.empty());
    // A single file is a usage error, status 2.
    EXPECT_EQ(Run(HS_CLI, {"compare", a.string()}, out, err), 2);
}

TEST_F(CliCompareTest, ReportCompareWritesThePages)
{
    const fs::path a = Plan("Current", 4, 9);
    const fs::path b = Plan("Proposal", 3, 400);
    std::string out, err;
    ASSERT_EQ(Run(HS_CLI,
                  {"report", "compare", a.string(), b.string(), "--out", dir_.string(), "--period", "first",
                   "--format", "bmp"},
                  out, err),
              0)
        << err;
    // Image files take the first plan's name, Current, with the year and the page.
    EXPECT_EQ(nlohmann::json::parse(out)["files"],
              nlohmann::json::array({(dir_ / "Current_CompareYr1_1.bmp").string()}));
    const fs::path pdf = dir_ / "compare.pdf";
    ASSERT_EQ(Run(HS_CLI,
                  {"report", "compare", a.string(), b.string(), "--out", pdf.string(), "--period", "second"}, out,
                  err),
              0)
        << err;
    // rfind at position 0 tests that the file begins with %PDF.
    EXPECT_EQ(Slurp(pdf).rfind("%PDF", 0), 0u);
    const fs::path other = Plan("Other", 4, 9, 2025);
    EXPECT_EQ(Run(HS_CLI, {"report", "compare", a.string(), other.string(), "--out", pdf.string()}, out, err),
              1);
    EXPECT_NE(err.find("The two calendars do not cover the same months."), std::string::npos);
}

} // namespace
