#include "core/client_file.h"
#include "support/cli_process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using hs::test::Slurp;

class CliPrintTest : public hs::test::CliFixture
{
protected:
    CliPrintTest() : CliFixture("hs_cli_print") {}

    void SetUp() override
    {
        CliFixture::SetUp();
        // Ann.cdb from January 2024 (page 14 is February 2025): a stay in January, a day visit in March 2025.
        hs::CalendarState s;
        s.BuildCalendar(2024, 0);
        s.ClientName = "Ann";
        auto& stay = s.DayEntryList[4];
        stay.Overnight = true;
        stay.OvernightReason = "Weekend";
        stay.OvernightStart = "07:00PM";
        stay.OvernightEnd = "09:00AM";
        auto& visit = s.DayEntryList[366 + 31 + 28 + 2];
        visit.DayVisit = true;
        visit.DayVisitReason = "Lunch";
        hs::ScriptedPrompter prompter;
        file_ = dir_ / "Ann.cdb";
        ASSERT_TRUE(hs::WriteClientFile(s, file_, prompter));
    }
    fs::path file_;
};

TEST_F(CliPrintTest, PdfHoldsTheChosenPagesAsText)
{
    const struct
    {
        std::vector<std::string> options;
        const char* count;
    } cases[] = {
        {{"--form", "month"}, "/Count 24"},
        {{"--form", "month", "--pages", "13-14", "--landscape"}, "/Count 2"},
        {{"--form", "year"}, "/Count 2"},
        {{"--form", "overnights", "--no-header", "--no-trailer"}, "/Count 1"},
    };
    for (const auto& c : cases) {
        const fs::path pdf = dir_ / "calendar.pdf";
        std::vector<std::string> args{"print", file_.string(), "--out", pdf.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string out, err;
        ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
        EXPECT_EQ(nlohmann::json::parse(out)["files"], nlohmann::json::array({pdf.string()}));
        const std::string bytes = Slurp(pdf);
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
        EXPECT_NE(bytes.find(c.count), std::string::npos) << c.options[1];
        EXPECT_NE(bytes.find("/FontFile"), std::string::npos) << c.options[1];
    }
}

TEST_F(CliPrintTest, ImagesAreNamedPerPageAndReplaced)
{
    const struct
    {
        std::vector<std::string> options;
        std::vector<const char*> names;
        const char* magic;
    } cases[] = {
        {{"--form", "year", "--format", "bmp"}, {"Ann_1st OnePageCal.bmp", "Ann_2nd OnePageCal.bmp"}, "BM"},
        {{"--form", "month", "--pages", "14", "--format", "jpg"}, {"Ann_14_February.jpg"}, "\xFF\xD8"},
        {{"--form", "dayvisits", "--format", "png"}, {"Ann_01_DVText_0.png"}, "\x89PNG"},
    };
    for (const auto& c : cases) {
        for (const char* name : c.names)
            std::ofstream(dir_ / name) << "old";
        std::vector<std::string> args{"print", file_.string(), "--out", dir_.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string out, err;
        ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
        const nlohmann::json files = nlohmann::json::parse(out)["files"];
        ASSERT_EQ(files.size(), c.names.size()) << out;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const fs::path image = dir_ / c.names[i];
            EXPECT_EQ(files[i], image.string());
            EXPECT_EQ(Slurp(image).substr(0, std::strlen(c.magic)), c.magic) << image;
        }
    }
}

TEST_F(CliPrintTest, BadPagesAndUnwritablePlacesAreErrors)
{
    std::string out, err;
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "year", "--pages", "2-3", "--out", dir_.string()}, out, err),
              1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "month", "--pages", "x", "--out", dir_.string()}, out, err), 1);
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "week", "--out", dir_.string()}, out, err), 2);
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "year", "--format", "bmp", "--out",
                   (dir_ / "missing").string()},
                  out, err),
              1);
    EXPECT_NE(err.find("Could not create file named"), std::string::npos) << err;
}

} // namespace
