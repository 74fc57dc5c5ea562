/*
 * Checks the command-line program's `hourly` command, which prints the hourly distribution as
 * JSON, and `report hourly`, which draws it as a two-page PDF or two images. The fixture's
 * ClientFile writes one timed stay and one visit without times into ClientA.cdb. The last test
 * builds a calendar with overlapping stays and a visit lacking its dropoff. The tests pin the
 * weekday counts and minutes, the drawn passes, the error list and the error count the report
 * prints for each format.
 */
#include "core/client_file.h"
#include "support/cli_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using hs::test::Slurp;

class CliHourlyTest : public hs::test::CliFixture
{
protected:
    CliHourlyTest() : CliFixture("hs_cli_hourly") {}

    // ClientA.cdb from January 2024: a stay on Friday 5 January, a day visit without times on the 2nd.
    fs::path ClientFile()
    {
        hs::CalendarState s;
        s.BuildCalendar(2024, 0);
        s.ClientName = "ClientA";
        // Friday 5 January 07:00PM to 09:00AM is 300 minutes before midnight and 540 after.
        auto& fri = s.DayEntryList[4];
        fri.Overnight = true;
        fri.OvernightReason = "Weekend";
        fri.OvernightStart = "07:00PM";
        fri.OvernightEnd = "09:00AM";
        // Without times the visit gets the assumed 12 hours, 720 minutes, and is flagged.
        s.DayEntryList[1].DayVisit = true;
        s.DayEntryList[1].DayVisitReason = "Lunch";
        hs::ScriptedPrompter prompter;
        const fs::path file = dir_ / "ClientA.cdb";
        EXPECT_TRUE(hs::WriteClientFile(s, file, prompter));
        return file;
    }

};

TEST_F(CliHourlyTest, HourlyPrintsTheScreenRunAsJson)
{
    std::string out, err;
    ASSERT_EQ(Run(HS_CLI, {"hourly", ClientFile().string()}, out, err), 0) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    // The list opens with "Legend" and ends with the assumed-time message for the visit.
    ASSERT_EQ(j["errors"].size(), 8u);
    EXPECT_EQ(j["errors"][0], "Legend");
    EXPECT_EQ(j["errors"][7], "DV Error - TUESDAY January 2 2024, missing the pickup or dropoff time.  Using "
                              "assumed time of  12 Hrs. 00 Mins. ");
    // Weekday entries run from Sunday at 0, so Friday is 5 and Tuesday 2; each pair is a count and
    // minutes, and the stay counts once, on Friday, with its Saturday minutes beside a count of 0.
    EXPECT_EQ(j["first_year"]["overnights"][5], nlohmann::json::parse("[1, 300]"));
    EXPECT_EQ(j["first_year"]["overnights"][6], nlohmann::json::parse("[0, 540]"));
    EXPECT_EQ(j["first_year"]["day_visits"][2], nlohmann::json::parse("[1, 720]"));
    // The second year lists all seven weekdays though nothing falls in them.
    EXPECT_EQ(j["second_year"]["overnights"].size(), 7u);
    // 840 = 300 + 540 minutes of stay, and 720 of visit.
    EXPECT_EQ(j["totals"], nlohmann::json::parse(R"({"QTOTOVRNITES": 1, "QTOTOVRNITEMINS": 840,
                                                    "QTOTDAYVISITS": 1, "QTOTDAYVISITMINS": 720})"));
    // Slots are 15 minutes: 300 minutes fill 20, 540 fill 36 and the 720 assumed ones 48; only the
    // assumed visit is flagged.
    EXPECT_EQ(j["passes"][0], nlohmann::json::parse(R"([
        {"column": 4, "shape": "top", "start": 0, "slots": 20, "flagged": false},
        {"column": 5, "shape": "bottom", "start": 0, "slots": 36, "flagged": false}])"));
    EXPECT_EQ(j["passes"][1], nlohmann::json::parse(R"([
        {"column": 1, "shape": "float", "start": 0, "slots": 48, "flagged": true}])"));
    // The third pass draws nothing here.
    EXPECT_TRUE(j["passes"][2].empty());
    EXPECT_EQ(j["assumed"], nlohmann::json::parse(R"({"overnight": false, "day_visit": true})"));
}

TEST_F(CliHourlyTest, ReportHourlyWritesOnePdfOrTwoImages)
{
    const fs::path file = ClientFile();
    std::string out, err;
    const fs::path pdf = dir_ / "report.pdf";
    ASSERT_EQ(Run(HS_CLI, {"report", "hourly", file.string(), "--out", pdf.string()}, out, err), 0) << err;
    const std::string bytes = Slurp(pdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
    EXPECT_NE(bytes.find("/FontFile"), std::string::npos); // the text is text, with its font embedded

    // Each image format is checked by its file signature: "BM" for BMP, FF D8 for JPEG, 89 "PNG"
    // for PNG.
    const struct
    {
        const char* format;
        const char* magic;
    } images[] = {{"bmp", "BM"}, {"jpg", "\xFF\xD8"}, {"png", "\x89PNG"}};
    for (const auto& k : images) {
        ASSERT_EQ(Run(HS_CLI,
                      {"report", "hourly", file.string(), "--out", dir_.string(), "--format", k.format}, out,
                      err),
                  0)
            << err;
        const nlohmann::json j = nlohmann::json::parse(out);
        ASSERT_EQ(j["files"].size(), 2u);
        for (int page = 1; page <= 2; ++page) {
            // Page images are named ClientA_0<page>_DistRpt.<format>.
            const fs::path image = dir_ / ("ClientA_0" + std::to_string(page) + "_DistRpt." + k.format);
            EXPECT_EQ(j["files"][page - 1], image.string());
            EXPECT_EQ(Slurp(image).substr(0, std::strlen(k.magic)), k.magic) << image;
        }
    }
    // The hourly report's bitmaps have 8 bits per pixel.
    EXPECT_EQ(static_cast<unsigned char>(Slurp(dir_ / "ClientA_01_DistRpt.bmp")[28]), 8);

    // A directory that does not exist is not created, so writing the first page fails with status
    // 1.
    EXPECT_EQ(
        Run(HS_CLI,
            {"report", "hourly", file.string(), "--out", (dir_ / "missing").string(), "--format", "jpg"}, out,
            err),
        1);
    EXPECT_NE(err.find("Could not create file named"), std::string::npos) << err;
}

// "errors" counts the messages the report window would list: those of the overlap and day-visit checks as
// well as those of the passes, whatever the output.
TEST_F(CliHourlyTest, ReportHourlyCountsEveryProblemTheWindowFinds)
{
    hs::CalendarState s;
    s.BuildCalendar(2024, 0);
    s.ClientName = "ClientB";
    // Two stays whose times overlap (an overlap error, no pass message).
    for (int day : {4, 5}) {
        auto& e = s.DayEntryList[static_cast<std::size_t>(day)];
        e.Overnight = true;
        e.OvernightReason = "Weekend";
        // Friday's stay ends 09:00AM Saturday while Saturday's begins 06:00AM, three hours inside
        // it.
        e.OvernightStart = day == 4 ? "07:00PM" : "06:00AM";
        e.OvernightEnd = day == 4 ? "09:00AM" : "09:00AM";
    }
    // A second-year visit with a pickup only: the time check and the pass each report it.
    auto& visit = s.DayEntryList[s.SecondYearStart + 10];
    visit.DayVisit = true;
    visit.DayVisitReason = "Lunch";
    visit.DayVisitStart = "11:00AM";
    hs::ScriptedPrompter prompter;
    const fs::path problems = dir_ / "ClientB.cdb";
    ASSERT_TRUE(hs::WriteClientFile(s, problems, prompter));

    std::string out, err;
    ASSERT_EQ(Run(HS_CLI, {"hourly", problems.string()}, out, err), 0) << err;
    // The window's list: legend, overlap, time check, the closing blank line, the pass's message.
    ASSERT_EQ(nlohmann::json::parse(out)["errors"].size(), 7u + 3u + 1u);

    const struct
    {
        fs::path file;
        const char* format;
        int errors;
    } cases[] = {
        {ClientFile(), "pdf", 1}, {ClientFile(), "bmp", 1}, {problems, "pdf", 3}, {problems, "jpg", 3}};
    // The count depends on the calendar alone: 1 for ClientA and 3 for ClientB in each format.
    for (const auto& k : cases) {
        // PDF output names a file; image output names the directory.
        const std::string target =
            std::string(k.format) == "pdf" ? (dir_ / "report.pdf").string() : dir_.string();
        ASSERT_EQ(Run(HS_CLI, {"report", "hourly", k.file.string(), "--out", target, "--format", k.format},
                      out, err),
                  0)
            << err;
        EXPECT_EQ(nlohmann::json::parse(out)["errors"], k.errors) << k.file << " " << k.format;
    }
}

TEST_F(CliHourlyTest, UnreadableFileIsAnError)
{
    std::string out, err;
    const std::string missing = (dir_ / "Missing.cdb").string();
    // A file that cannot be read ends with status 1 and nothing on standard output.
    EXPECT_EQ(Run(HS_CLI, {"hourly", missing}, out, err), 1);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("Error reading"), std::string::npos) << err;
}

} // namespace
