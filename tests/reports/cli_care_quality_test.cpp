/*
 * Runs the command-line program's `care` and `quality` commands and their `report` forms on a
 * small 2024 calendar, checking the printed JSON figures, the image and PDF files and the
 * refusals. The fixture's ClientFile writes one timed overnight, one visit without times and one
 * away activity into ClientA.cdb. The default activity does not fit the period and sets off the
 * quality errors, while the "Club" one lets the reports be drawn. Each call rewrites the same
 * ClientA.cdb, so the latest call decides what the file holds.
 */
#include "core/client_file.h"
#include "support/cli_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using hs::test::Slurp;

class CliCareQualityTest : public hs::test::CliFixture
{
protected:
    CliCareQualityTest() : CliFixture("hs_cli_care") {}

    // ClientA.cdb from January 2024 (a leap year): a stay on Friday 5 January from 07:00PM to 09:00AM, a day
    // visit without times on the 2nd, and one away activity.
    fs::path ClientFile(const char* activity = "School,06:30,180,120,60,True")
    {
        hs::CalendarState s;
        s.BuildCalendar(2024, 0);
        s.ClientName = "ClientA";
        // Index 4 of a calendar begun January 2024 is Friday 5 January; 07:00PM to 09:00AM is a
        // 14-hour stay.
        auto& fri = s.DayEntryList[4];
        fri.Overnight = true;
        fri.OvernightReason = "Weekend";
        fri.OvernightStart = "07:00PM";
        fri.OvernightEnd = "09:00AM";
        // Without times the visit is counted at an assumed 12 hours, so the non-custodial side has
        // 14 + 12 = 26 hours.
        s.DayEntryList[1].DayVisit = true;
        s.DayEntryList[1].DayVisitReason = "Lunch";
        // The activity string replaces any earlier one and is passed as given.
        s.Exclusions = {activity};
        hs::ScriptedPrompter prompter;
        const fs::path file = dir_ / "ClientA.cdb";
        EXPECT_TRUE(hs::WriteClientFile(s, file, prompter));
        return file;
    }

};

TEST_F(CliCareQualityTest, CarePrintsTheSummaryOfEachPeriod)
{
    const fs::path file = ClientFile();
    std::string out, err;
    ASSERT_EQ(Run(HS_CLI, {"care", file.string()}, out, err), 0) << err;
    // Both years hold 731 days, 731 * 24 = 17544 hours; the custodial side gets 17544 - 26 =
    // 17518, and 26 of 17544 is 0.15%, printed as 00.1%. Strings are compared exactly, doubled
    // spaces included.
    EXPECT_EQ(nlohmann::json::parse(out), nlohmann::json::parse(R"({
        "YearLabel": "For Calendar Year Beginning January 2024 through December 2025",
        "CustodialParentNameLbl": "Custodial", "NonCustodialParentNameLbl": "Non-Custodial",
        "TotalOvrNiteStays": "1", "TotalOvrNiteTime": "14 Hrs 0 Mins",
        "TotalDayVisits": "1", "TotalDayVisitTime": "12 Hrs  0 Mins",
        "NonCustTotalTime": "26 Hrs  0 Mins", "NonCustTotCare": "26 Hrs 0 Mins", "NonCustCareTime": "00.1%",
        "CustSubTotalTime": "17518 Hrs 0 Mins", "CustTotCare": "17518 Hrs 0 Mins", "CustCareTime": "99.9%",
        "total_care_hours": 17544})"));

    // "Second" with a capital is accepted; the second year is 2025 alone, 365 * 24 hours, with no
    // stay.
    ASSERT_EQ(Run(HS_CLI, {"care", file.string(), "--period", "Second"}, out, err), 0) << err;
    const nlohmann::json second = nlohmann::json::parse(out);
    EXPECT_EQ(second["YearLabel"], "For Calendar Year Beginning January 2025 through December 2025");
    EXPECT_EQ(second["TotalOvrNiteStays"], "0");
    EXPECT_EQ(second["CustCareTime"], "100.0%");
    EXPECT_EQ(second["total_care_hours"], 365 * 24);

    // An unknown period is a usage error, status 2, not the 1 of a refused calendar.
    EXPECT_EQ(Run(HS_CLI, {"care", file.string(), "--period", "third"}, out, err), 2);
}

TEST_F(CliCareQualityTest, QualityPrintsNotesErrorsAndFigures)
{
    std::string out, err;
    ASSERT_EQ(Run(HS_CLI, {"quality", ClientFile().string()}, out, err), 0) << err;
    const nlohmann::json j = nlohmann::json::parse(out);
    ASSERT_EQ(j["notes"].size(), 1u);
    EXPECT_NE(j["notes"][0].get<std::string>().find("within the second year"), std::string::npos);
    // Sixty non-custodial school days against two non-custodial days in the period.
    EXPECT_EQ(j["errors"], nlohmann::json::parse(R"([
        "Error - Activity School non-custodial days exceeds \n\rTotal Non-Custodial Days.  This error must be corrected.",
        "Error - The total number of non-custodial activity days exceeds \n\rthe Total of Non-Custodial Days.  This error must be corrected."])"));
    // Quality figures here run over the first year, 366 * 24 = 8784 hours: the custodial 8758 is
    // 8784 - 26.
    const auto& f = j["figures"];
    EXPECT_EQ(f.size(), 17u);
    EXPECT_EQ(f["TotalOvrNiteStays"], "1");
    // Of the 14-hour stay 8 count as sleep, and 26 - 8 = 18 hours are quality time.
    EXPECT_EQ(f["TotalOvrNiteSleep"], "8 Hrs 0 Mins");
    EXPECT_EQ(f["NonCustTotalTime"], "26 Hrs  0 Mins");
    EXPECT_EQ(f["SubTotalQualityTime"], "18 Hrs 0 Mins");
    EXPECT_EQ(f["NonCustAway"], "390 Hrs 0 Mins");
    // More away time than quality time reads with a sign.
    EXPECT_EQ(f["NonCustTotQual"], "-372 Hrs 0 Mins");
    // -372 of 8784 hours is -4.2%, printed with its sign and two digits before the point.
    EXPECT_EQ(f["NonCustQualTime"], "-04.2%");
    EXPECT_EQ(f["CustSubTotalTime"], "8758 Hrs 0 Mins");
}

TEST_F(CliCareQualityTest, ReportsWriteTheirPagesUnderTheirNames)
{
    // This activity fits the period, so no error stops the reports.
    const fs::path file = ClientFile("Club,01:00,2,1,1,False");
    std::string out, err;
    const struct
    {
        std::vector<std::string> args;
        std::vector<const char*> names;
    } cases[] = {
        {{"care", "--period", "first", "--format", "bmp"}, {"ClientA_CareTimeYr1.bmp"}},
        {{"care", "--format", "jpg"}, {"ClientA_CareTimeYrs1&2.jpg"}},
        {{"quality", "--format", "bmp"}, {"ClientA_QualTime_1.bmp", "ClientA_QualTime_2.bmp"}},
        {{"quality", "--format", "png"}, {"ClientA_QualTime_1.png", "ClientA_QualTime_2.png"}},
    };
    // Each case builds report, kind, file, --out dir_ and then its own options; the JSON lists the
    // files in page order.
    for (const auto& c : cases) {
        std::vector<std::string> args{"report", c.args[0], file.string(), "--out", dir_.string()};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
        const nlohmann::json j = nlohmann::json::parse(out);
        ASSERT_EQ(j["files"].size(), c.names.size()) << out;
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(j["files"][i], (dir_ / c.names[i]).string());
    }
    // Care and quality bitmaps have 24 bits per pixel.
    EXPECT_EQ(static_cast<unsigned char>(Slurp(dir_ / "ClientA_CareTimeYr1.bmp")[28]), 24);

    // A path ending in .pdf gives one file whose page tree counts both quality pages.
    const fs::path pdf = dir_ / "quality.pdf";
    ASSERT_EQ(Run(HS_CLI, {"report", "quality", file.string(), "--out", pdf.string()}, out, err), 0) << err;
    EXPECT_NE(Slurp(pdf).find("/Count 2"), std::string::npos);

    // Away times that do not fit the period keep the report from being drawn; an empty period likewise.
    EXPECT_EQ(Run(HS_CLI, {"report", "quality", ClientFile().string(), "--out", pdf.string()}, out, err), 1);
    // The ClientFile() call above rewrote ClientA.cdb with the default activity, so `file` now
    // holds it as well.
    EXPECT_NE(err.find("non-custodial days exceeds"), std::string::npos) << err;
    EXPECT_EQ(
        Run(HS_CLI, {"report", "care", file.string(), "--period", "second", "--out", pdf.string()}, out, err),
        1);
    // Only the closing words of the refusal are pinned.
    EXPECT_NE(err.find("print a care time report."), std::string::npos) << err;
}

// The fonts a PDF file embeds ("/BaseFont /ABCDEF+LiberationSans-Bold").
std::vector<std::string> PdfFonts(const std::string& pdf)
{
    // Collects each name after "/BaseFont /" in order, duplicates kept, up to the first space,
    // slash, CR, LF or '>'; a name with none after it runs to the end, as find_first_of then gives
    // npos.
    std::vector<std::string> fonts;
    const std::string key = "/BaseFont /";
    // Searching again from at + 1 moves past the key just found.
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
        fonts.push_back(
            pdf.substr(at + key.size(), pdf.find_first_of(" /\r\n>", at + key.size()) - at - key.size()));
    return fonts;
}

// Every care and quality page is written in bold Arial.
TEST_F(CliCareQualityTest, PagesAreBold)
{
    const fs::path file = ClientFile("Club,01:00,2,1,1,False");
    std::string out, err;
    for (const char* report : {"care", "quality"}) {
        const fs::path pdf = dir_ / (std::string(report) + ".pdf");
        ASSERT_EQ(Run(HS_CLI, {"report", report, file.string(), "--out", pdf.string()}, out, err), 0) << err;
        const std::vector<std::string> fonts = PdfFonts(Slurp(pdf));
        // An empty list fails here, so the Bold check below cannot pass with no fonts.
        ASSERT_FALSE(fonts.empty()) << report;
        for (const std::string& font : fonts)
            EXPECT_NE(font.find("Bold"), std::string::npos) << report << ": " << font;
    }
}

TEST_F(CliCareQualityTest, CalendarWithoutMarksIsRefused)
{
    // Nothing is marked on this calendar.
    hs::CalendarState s;
    s.BuildCalendar(2024, 0);
    s.ClientName = "Empty";
    hs::ScriptedPrompter prompter;
    const fs::path file = dir_ / "Empty.cdb";
    ASSERT_TRUE(hs::WriteClientFile(s, file, prompter));
    std::string out, err;
    for (const char* command : {"care", "quality"}) {
        // Both commands refuse it with status 1 and the same message.
        EXPECT_EQ(Run(HS_CLI, {command, file.string()}, out, err), 1);
        EXPECT_NE(err.find("You must mark at least one overnight stay"), std::string::npos) << err;
    }
}

} // namespace
