/*
 * Checks how closing the hourly report sets the calendar's error, stale and changed flags and
 * which prompts it shows. It then checks how the error log is placed on printed pages and written
 * to disk. A ScriptedPrompter answers questions from a queue and records every text shown, so each
 * case compares the whole prompt sequence.
 */
#include "reports/hourly_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// One closing scenario: the inputs come first, then the prompt texts, the flags and the number of
// error-list showings expected afterwards.
struct CloseCase
{
    const char* name;
    bool run;
    bool problems;
    bool stale;
    hs::PromptButton viewAnswer;
    std::vector<std::string> texts;
    bool errorsAfter, staleAfter, changedAfter;
    int errorsShown;
};

TEST(HourlyReportClosing, MessagesAndFlags)
{
    const std::string canceled(hs::kHourlyCanceledMessage), congrats(hs::kHourlyCongratulationMessage),
        question(hs::kHourlyViewMessagesQuestion), note(hs::kHourlyAccuracyNote);
    // Closing before a run changes nothing. Any run clears the stale flag, and FileChanged is set
    // only when the report was stale. The error flag stays set only when problems remain.
    const CloseCase cases[] = {
        {"closed before running", false, true, true, hs::BtnYes, {canceled}, true, true, false, 0},
        {"clean run of a stale report", true, false, true, hs::BtnYes, {congrats}, false, false, true, 0},
        {"clean run of a current report", true, false, false, hs::BtnYes, {congrats}, false, false, false, 0},
        {"problems, messages viewed", true, true, true, hs::BtnYes, {question, note}, true, false, true, 1},
        {"problems, messages not viewed",
         true,
         true,
         false,
         hs::BtnNo,
         {question, note},
         true,
         false,
         false,
         0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        hs::CalendarState s;
        s.BuildCalendar(2024, 0);
        s.HourlyReportErrors = true; // as a previous run left it
        s.HourlyReportStale = c.stale;
        if (c.problems)
            s.DayEntryList[3].Overnight = true; // no times: a message of the passes
        hs::HourlyDistribution d(s);
        d.RunScreen();
        hs::ScriptedPrompter prompter;
        prompter.QueueAnswer(c.viewAnswer);
        int shown = 0;
        // The callback counts each request to show the error list.
        hs::CloseHourlyReport(s, prompter, c.run, d, [&] { ++shown; });
        EXPECT_EQ(prompter.Texts(), c.texts);
        EXPECT_EQ(s.HourlyReportErrors, c.errorsAfter);
        EXPECT_EQ(s.HourlyReportStale, c.staleAfter);
        EXPECT_EQ(s.FileChanged, c.changedAfter);
        EXPECT_EQ(shown, c.errorsShown);
    }
}

TEST(HourlyReportErrorLog, PrintedLinesBreakIntoPages)
{
    // h = 10 on pages 100 high: lines from y = 40; a line at or below 70 ends the page when more follow.
    const std::vector<hs::LogLinePlace> places = hs::ErrorLogPlaces(8, 10, 100);
    // Pairs are {page, y}: later pages start at 50 instead of 40, and the eighth line begins page
    // two.
    const std::vector<hs::LogLinePlace> expected = {{0, 40}, {0, 50}, {0, 60}, {0, 70},
                                                    {1, 50}, {1, 60}, {1, 70}, {2, 50}};
    EXPECT_EQ(places, expected);
    EXPECT_EQ(hs::ErrorLogPlaces(4, 10, 100).back(), (hs::LogLinePlace{0, 70})); // no empty page at the end
    // With a measure of half the height per character, the fitted height for width 1200 is 20.
    EXPECT_EQ(hs::ErrorLogFontHeight(
                  1200, [](std::string_view t, int h) { return static_cast<int>(t.size()) * h / 2; }),
              20);
}

TEST(HourlyReportErrorLog, SavesOneLinePerEntryOrSaysItCouldNot)
{
    const auto folder = std::filesystem::temp_directory_path() / "hs_hourly_log_test";
    // Removing any earlier folder first keeps a file from a previous run from affecting the byte
    // check.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EQ(hs::ErrorLogFileName(folder, "ClientA"), folder / "ClientA_DistRpt.log");

    hs::ScriptedPrompter prompter;
    const auto file = hs::ErrorLogFileName(folder, "ClientA");
    ASSERT_TRUE(hs::SaveErrorLog(file, {"Legend", "  ", "DV Error x"}, prompter));
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // Every entry, blank ones included, ends in CR LF.
    EXPECT_EQ(bytes.str(), "Legend\r\n  \r\nDV Error x\r\n");
    EXPECT_EQ(prompter.LastText(), "Hourly Distribution Errors have been saved to file\n\r" + file.string());

    const auto missing = folder / "no such folder" / "x.log";
    // A path into a folder that does not exist makes the save return false and raise an error
    // prompt.
    EXPECT_FALSE(hs::SaveErrorLog(missing, {"Legend"}, prompter));
    EXPECT_EQ(prompter.records.back().kind, hs::PromptKind::Error);
    EXPECT_EQ(prompter.LastText(), "Unable to save error log file as\n\r" + missing.string());
    std::filesystem::remove_all(folder);
}

} // namespace
