/*
 * Checks lifecycle helpers that need no window: year text validation, client name characters, path
 * text conversion, the both-marks test, the wizard toggle and the Quillbook launch descriptions.
 * Messages are caught by a ScriptedPrompter and compared by their exact text.
 */
#include "core/lifecycle.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(StartChecks, YearTextIsAWholeNumberFrom1000To2999)
{
    // Messages keep "\n\r" between lines.
    const std::string range = "The Calendar year must be greater than 1000\n\rand less than 3000";
    const std::string illegal = "Illegal character in year.  Only the\n\rdigits 0 thru 9 are allowed.";
    struct Case
    {
        const char* text;
        std::optional<int> year;
        std::string message;
    };
    // Blanks around the year are accepted, a minus sign counts as an illegal character, and a
    // number too long for int still gets the range message.
    const std::vector<Case> cases = {
        {"1000", 1000, ""},
        {"2999", 2999, ""},
        {"999", std::nullopt, range},
        {"3000", std::nullopt, range},
        {"99999999999", std::nullopt, range},
        {"20a4", std::nullopt, illegal},
        {"-2024", std::nullopt, illegal},
        {"-5", std::nullopt, illegal},
        {" 2025 ", 2025, ""},
        {"", std::nullopt, "You must enter a year before you can start a Calendar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh prompter per case, so an empty LastText proves no message was shown.
        hs::ScriptedPrompter prompter;
        EXPECT_EQ(hs::CheckYearText(c.text, prompter), c.year);
        EXPECT_EQ(prompter.LastText(), c.message);
    }
}

TEST(StartChecks, ClientNameCharacters)
{
    EXPECT_TRUE(hs::HasOnlyClientNameChars("O'Brien_Kate-2024 x"));
    // A dot, either slash, a colon and a byte above 127 are each refused.
    for (const char* bad : {"a.b", "a/b", "a\\b", "a:b", "caf\xe9"})
        EXPECT_FALSE(hs::HasOnlyClientNameChars(bad)) << bad;
}

TEST(PathText, ShowsFileSystemNamesAsWindows1252)
{
    // UTF-8 sequences become single bytes; a character with no such byte becomes "?".
    EXPECT_EQ(hs::PathText("/a/M\xc3\xbcller \xe2\x82\xac.cdb"), "/a/M\xfcller \x80.cdb");
    EXPECT_EQ(hs::PathText("/a/\xe6\x97\xa5.cdb"), "/a/?.cdb");
    // Bytes that are not UTF-8 are taken as they are.
    EXPECT_EQ(hs::PathText("/a/M\xfcller"), "/a/M\xfcller");
}

TEST(StartChecks, BothMarksCountOnlyWhenNeitherIsARemark)
{
    hs::CalendarState s;
    s.BuildCalendar(2024, 0);
    EXPECT_FALSE(hs::HasDayWithBothMarks(s));
    auto& e = s.DayEntryList[3];
    e.Overnight = e.DayVisit = true;
    // A reason starting with "*" is a remark and does not count as a mark.
    e.OvernightReason = "*note";
    e.DayVisitReason = "Visit";
    EXPECT_FALSE(hs::HasDayWithBothMarks(s));
    e.OvernightReason = "Weekend";
    EXPECT_TRUE(hs::HasDayWithBothMarks(s));
}

TEST(WizardOption, ToggleShowsItsMessageAndCaption)
{
    hs::ScriptedPrompter p;
    std::string caption;
    // The argument is the current setting and the result the new one; the caption is written
    // through the pointer.
    EXPECT_FALSE(hs::ToggleWizardOption(true, p, &caption));
    EXPECT_EQ(caption, "Startup Wizard Off (Toggles)");
    EXPECT_EQ(p.LastText(), "You have turned the Startup Wizard off.\n\rThe Startup Wizard will be off whenever\n\r"
                            "you start the Calendar program.");
    EXPECT_TRUE(hs::ToggleWizardOption(false, p, &caption));
    EXPECT_EQ(caption, "Startup Wizard ON (Toggles)");
    EXPECT_EQ(p.records.back().kind, hs::PromptKind::Information);
}

TEST(Quillbook, StartsWithFourSeparateArgumentsOrAlone)
{
    const fs::path dir = fs::temp_directory_path() / ("hs_quill_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // No quillbook.exe in the folder yet, so there is nothing to start.
    EXPECT_FALSE(hs::QuillbookStandAlone(dir));
    std::ofstream(dir / "quillbook.exe") << "x";

    // Blanks and quotes in the name stay inside their argument: no shell ever sees them.
    const auto launch = hs::QuillbookForCalendar(dir, "2024", "March", "Doe \"Jane\"; rm", "/clients/a b");
    ASSERT_TRUE(launch);
    EXPECT_EQ(launch->Program, dir / "quillbook.exe");
    EXPECT_EQ(launch->Arguments, (std::vector<std::string>{"2024", "March", "Doe \"Jane\"; rm", "/clients/a b/"}));
    const auto alone = hs::QuillbookStandAlone(dir);
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->Arguments.empty());
    fs::remove_all(dir);
}

} // namespace
