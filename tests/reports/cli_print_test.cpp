/*
 * Runs the command-line program as a child process on a client file made in SetUp, and checks its
 * exit code, its standard output and the files it writes. CliFixture supplies `dir_` and `Run`,
 * and SetUp writes Ann.cdb with one overnight and one day visit before each test. Successful runs
 * print JSON whose "files" lists what was written, and the tests also read the PDF or image bytes.
 * ScopedEnv changes the environment the child inherits and restores it when the scope ends.
 * PageBoxes pulls every page size out of a PDF. The tests expect 2 for an unknown form or paper
 * and 1 for other failures.
 */
#include "core/client_file.h"
#include "support/cli_process.h"
#include "support/generated_locales.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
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
        // Month 0 is January, so the calendar runs from 1 January 2024 through December 2025, with
        // index 0 for 1 January 2024.
        s.BuildCalendar(2024, 0);
        s.ClientName = "Ann";
        // Index 4 is 5 January 2024.
        auto& stay = s.DayEntryList[4];
        stay.Overnight = true;
        stay.OvernightReason = "Weekend";
        stay.OvernightStart = "07:00PM";
        stay.OvernightEnd = "09:00AM";
        // 2024 has 366 days, so 366 + 31 + 28 + 2 = 427 lands on 3 March 2025.
        auto& visit = s.DayEntryList[366 + 31 + 28 + 2];
        visit.DayVisit = true;
        visit.DayVisitReason = "Lunch";
        hs::ScriptedPrompter prompter;
        file_ = dir_ / "Ann.cdb";
        // An ASSERT failure in SetUp stops the test before any run uses a missing file.
        ASSERT_TRUE(hs::WriteClientFile(s, file_, prompter));
    }
    fs::path file_;
};

TEST_F(CliPrintTest, PdfHoldsTheChosenPagesAsText)
{
    // Each case gives the extra options and the page count expected in the PDF page tree: 24
    // months over two years, 2 pages for the range 13-14, 2 for the year form and 1 for the
    // overnights list.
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
        // On failure the child's standard error is shown.
        ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
        EXPECT_EQ(nlohmann::json::parse(out)["files"], nlohmann::json::array({pdf.string()}));
        const std::string bytes = Slurp(pdf);
        EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
        // A raw byte search for "/Count N" checks the page count without a PDF parser, and the
        // second element of the options (the form name) labels a failure.
        EXPECT_NE(bytes.find(c.count), std::string::npos) << c.options[1];
        // An embedded font stream shows the pages hold text rather than pictures of it.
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
        // Each expected file is created beforehand with "old" in it, so the signature check proves
        // the run replaced it rather than skipping it or picking another name.
        for (const char* name : c.names)
            std::ofstream(dir_ / name) << "old";
        std::vector<std::string> args{"print", file_.string(), "--out", dir_.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        std::string out, err;
        ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
        const nlohmann::json files = nlohmann::json::parse(out)["files"];
        // The JSON must list exactly one path per expected name, in page order.
        ASSERT_EQ(files.size(), c.names.size()) << out;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const fs::path image = dir_ / c.names[i];
            EXPECT_EQ(files[i], image.string());
            // Only as many leading bytes as the format's signature are compared; strlen works here
            // because none of the signatures holds a zero byte.
            EXPECT_EQ(Slurp(image).substr(0, std::strlen(c.magic)), c.magic) << image;
        }
    }
}

TEST_F(CliPrintTest, BadPagesAndUnwritablePlacesAreErrors)
{
    std::string out, err;
    // The year form has only 2 pages, so the range 2-3 reaches past the end and the run fails
    // before printing any JSON.
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "year", "--pages", "2-3", "--out", dir_.string()}, out, err),
              1);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "month", "--pages", "x", "--out", dir_.string()}, out, err), 1);
    // An unknown form gives 2, not the 1 returned for bad values of known options.
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "week", "--out", dir_.string()}, out, err), 2);
    // Writing images into a folder that does not exist fails, and the message names the file.
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "year", "--format", "bmp", "--out",
                   (dir_ / "missing").string()},
                  out, err),
              1);
    EXPECT_NE(err.find("Could not create file named"), std::string::npos) << err;
}

// Sets or clears environment variables for the programs a test runs, and puts them back afterwards.
class ScopedEnv
{
public:
    // Each pair is a name and a value, where a null value unsets the variable.
    ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value, or nullopt when the variable was unset, is saved before the change so
            // the destructor can put it back.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        }
    }
    ~ScopedEnv()
    {
        // Each variable is restored in the order it was given, and one that was unset before is
        // unset again.
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The page boxes of a PDF written by Qt, one per page: "612 792" and so on.
std::vector<std::string> PageBoxes(const fs::path& pdf)
{
    const std::string bytes = Slurp(pdf);
    // Matches page boxes written with whole numbers or with a zero fraction, so "/MediaBox [0 0
    // 612.0 792.0]" gives "612 792".
    static const std::regex box(R"(/MediaBox \[0 0 (\d+)(?:\.0+)? (\d+)(?:\.0+)?\])");
    std::vector<std::string> boxes;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), box); it != std::sregex_iterator(); ++it)
        boxes.push_back((*it)[1].str() + " " + (*it)[2].str());
    return boxes;
}

// Every page of every PDF of a run is on one paper: --paper, else the locale's where no printer is set up;
// landscape turns the same sheet.
TEST_F(CliPrintTest, EveryPdfPageIsOnOnePaper)
{
    // Sizes are in PDF points: 612 x 792 is US letter, 595 x 842 is A4 and 612 x 1008 is legal. A
    // locale that is not installed gets the same size as "C".
    const struct
    {
        const char* locale;
        std::vector<std::string> paper;
        const char* portrait;
        const char* landscape;
    } cases[] = {
        {"en_US.UTF-8", {}, "612 792", "792 612"},
        {"fr_CA.UTF-8", {}, "612 792", "792 612"},
        {"es_MX.UTF-8", {}, "612 792", "792 612"},
        {"de_DE.UTF-8", {}, "595 842", "842 595"},
        {"C", {}, "595 842", "842 595"},
        {"xx_YY.UTF-8", {}, "595 842", "842 595"}, // not installed
        {"de_DE.UTF-8", {"--paper", "letter"}, "612 792", "792 612"},
        {"en_US.UTF-8", {"--paper", "LEGAL"}, "612 1008", "1008 612"},
    };
    // No print server: the locale's data decides, as on a machine without a printer.
    const std::string noServer = (dir_ / "no-cups").string();
    const fs::path locales = dir_ / "locales";
    fs::create_directories(locales);
    // The listed locales are compiled into the test folder, and LOCPATH below points the C library
    // at them.
    ASSERT_TRUE(hs::test::GenerateLocales(locales, {"en_US", "fr_CA", "es_MX", "de_DE"}));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.paper.empty() ? "" : " " + c.paper[1]));
        // LC_ALL is unset because it would override LC_PAPER. LANG=C leaves every other category
        // at the C locale, so only the paper setting changes between cases.
        ScopedEnv env{{"LC_ALL", nullptr},
                      {"LANG", "C"},
                      {"LC_PAPER", c.locale},
                      {"LOCPATH", locales.c_str()},
                      {"CUPS_SERVER", noServer.c_str()}};
        // Each run is one printing command with its page count and the page box every page must
        // have. Only the landscape run uses the turned sheet.
        const struct
        {
            std::vector<std::string> args;
            std::size_t pages;
            const char* box;
        } runs[] = {
            {{"print", file_.string(), "--form", "month"}, 24, c.portrait},
            {{"print", file_.string(), "--form", "year", "--landscape"}, 2, c.landscape},
            {{"print", file_.string(), "--form", "overnights"}, 1, c.portrait},
            {{"report", "hourly", file_.string()}, 2, c.portrait},
            {{"report", "care", file_.string()}, 1, c.portrait},
            {{"report", "methods", file_.string()}, 2, c.portrait}, // both years: each year's thresholds run on
            {{"report", "compare", file_.string(), file_.string()}, 2, c.portrait},
        };
        for (const auto& run : runs) {
            const fs::path pdf = dir_ / "run.pdf";
            std::vector<std::string> args = run.args;
            args.insert(args.end(), {"--out", pdf.string()});
            // The --paper option, when the case has one, goes after --out.
            args.insert(args.end(), c.paper.begin(), c.paper.end());
            std::string out, err;
            ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
            // A single comparison checks both the number of pages and that each page has the same
            // box.
            EXPECT_EQ(PageBoxes(pdf), std::vector<std::string>(run.pages, run.box)) << args[0] << " " << args[1];
        }
    }
    std::string out, err;
    // An unknown paper name is refused with exit code 2.
    EXPECT_EQ(Run(HS_CLI, {"print", file_.string(), "--form", "year", "--out", (dir_ / "x.pdf").string(), "--paper",
                           "tabloid"},
                  out, err),
              2);
}

// Standard error carries only our own messages: Qt's warnings (here the missing runtime folder of a cron
// job) appear only with --verbose.
TEST_F(CliPrintTest, QtMessagesStayOffStandardErrorUnlessVerbose)
{
    // With XDG_RUNTIME_DIR unset, Qt warns about it. That gives a known message that must be
    // hidden by default and shown with --verbose.
    ScopedEnv env{{"XDG_RUNTIME_DIR", nullptr}};
    const std::vector<std::string> runs[] = {
        {"print", file_.string(), "--form", "year", "--out", (dir_ / "y.pdf").string()},
        {"report", "hourly", file_.string(), "--out", (dir_ / "h.pdf").string()},
        {"report", "care", file_.string(), "--format", "png", "--out", dir_.string()},
        {"report", "compare", file_.string(), file_.string(), "--out", (dir_ / "c.pdf").string()},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        std::string out, err;
        ASSERT_EQ(Run(HS_CLI, args, out, err), 0) << err;
        // Standard error must be exactly empty, not just free of the warning.
        EXPECT_EQ(err, "");
        // Standard output must still be whole JSON, so nothing from Qt is mixed into it.
        EXPECT_NO_THROW(nlohmann::json::parse(out)) << out;
        std::vector<std::string> verbose = args;
        verbose.push_back("--verbose");
        ASSERT_EQ(Run(HS_CLI, verbose, out, err), 0) << err;
        EXPECT_NE(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
        EXPECT_NO_THROW(nlohmann::json::parse(out)) << out;
    }
    // Our own messages still come through.
    std::string out, err;
    // A client file that does not exist makes the run fail with 1, with its message on standard
    // error and nothing on standard output.
    EXPECT_EQ(Run(HS_CLI, {"print", (dir_ / "missing.cdb").string(), "--form", "year", "--out", dir_.string()},
                  out, err),
              1);
    EXPECT_FALSE(err.empty());
    EXPECT_TRUE(out.empty());
}

} // namespace
