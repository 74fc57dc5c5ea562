/*
 * Tests the client calendar file format. ClientFileText renders a CalendarState as CRLF text, and
 * ParseClientFile reads such text back given the file's path. ReadClientFile and WriteClientFile
 * work on disk and report problems through a ScriptedPrompter, whose records the tests inspect.
 * Most cases start from Marked, one fully customised two-year state, and either write and read it
 * back or edit its text into unusual or damaged input. Each test gets its own folder named by
 * process id and test name.
 */
#include "core/client_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <functional>
#include <random>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using hs::CalendarState;

class ClientFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Including the test name gives every test its own folder, so files from one test never
        // meet another's.
        dir_ = fs::temp_directory_path() /
               ("hs_client_file_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        std::error_code ec;
        // Error-code overloads keep cleanup from throwing; owner permissions are added back so the
        // folder's contents can be removed.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path File(const std::string& name) const { return dir_ / name; }

    static std::string Slurp(const fs::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The first line where two file texts differ, empty when they are the same.
    static std::string FirstDifference(const std::string& a, const std::string& b)
    {
        std::istringstream x(a), y(b);
        std::string l, r;
        for (int n = 1;; ++n) {
            const bool more = static_cast<bool>(std::getline(x, l));
            if (more != static_cast<bool>(std::getline(y, r)))
                return "line " + std::to_string(n) + ": one text ends";
            if (!more)
                return "";
            if (l != r)
                return "line " + std::to_string(n) + ": " + l + " | " + r;
        }
    }
    static void Spit(const fs::path& p, const std::string& text)
    {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }

    // A two-year calendar with marks of every kind and every client setting changed.
    static CalendarState Marked()
    {
        CalendarState s;
        s.ClientName = "Jane Doe";
        // The calendar runs from January 2024 for two years, 731 days; index 5 is 6 January (a
        // Saturday) and index 6 is 7 January, as the expected day lines show.
        s.BuildCalendar(2024, 0);
        auto& a = s.DayEntryList[5];
        a.Overnight = true;
        a.OvernightReason = "Weekend";
        a.OvernightStart = "07:00PM";
        a.OvernightEnd = "08:00AM";
        auto& b = s.DayEntryList[6];
        b.Overnight = true;
        b.OvernightReason = "NN-Even a=b reason";
        // An overnight marked with "<None>" for both times, which must be written and read back as
        // text.
        b.OvernightStart = "<None>";
        b.OvernightEnd = "<None>";
        b.DayVisit = true;
        // The semicolon inside the reason matters because each day line also ends in ';'.
        b.DayVisitReason = "*Remark; with semicolon";
        b.DayVisitStart = "10:00AM";
        b.DayVisitEnd = "02:00PM";
        // Index 400 lies in the second year, so marks there exercise its lines too.
        auto& c = s.DayEntryList[400];
        c.DayVisit = true;
        c.DayVisitReason = " ";
        c.DayVisitStart = "12:00PM";
        // A one-sided time: the start is given and the end is "<None>".
        c.DayVisitEnd = "<None>";
        s.Prefs.BACKGRNDCOL = 0x00FF00;
        // 0x123456 is written in decimal as OVERNITECOL=1193046, which the writer test looks for.
        s.Prefs.OVERNITECOL = 0x123456;
        s.Prefs.DAYVISITCOL = 0x0000FF;
        s.OverNiteStrtTime = "06:00PM";
        s.DayVisitEndTime = "05:00PM";
        // Read back as 20 * 60 + 30 = 1230 minutes; NAPTIME 01:15 gives 75.
        s.Prefs.OVERNITEHOURS = "20:30";
        s.Prefs.NAPTIME = "01:15";
        s.Prefs.AUTHOR = "A. Mediator";
        s.Prefs.TITLE = "Mediator";
        s.Prefs.CUSTODIALNAME = "Mom";
        s.Prefs.NONCUSTODIALNAME = "Dad";
        // Two, matching the two overnights marked at indexes 5 and 6.
        s.QTOTOVRNITES = 2;
        s.QTOTDAYVISITMINS = 240;
        // The '=' inside an exclusion must survive as part of the value.
        s.Exclusions = {"Soccer", "School=Mon"};
        return s;
    }

    fs::path dir_;
};

TEST_F(ClientFileTest, WritesTheDocumentedLines)
{
    CalendarState s = Marked();
    const std::string text = hs::ClientFileText(s);
    // The file starts with the client name and the start year, each ending in CRLF: 10 + 6 = 16
    // characters.
    EXPECT_EQ(text.substr(0, 16), "Jane Doe\r\n2024\r\n");
    // An unmarked day: day of month, month, weekday, then flag, reason and times fields separated
    // by '!', empty where unset, ending in ';'.
    EXPECT_NE(text.find("\r\n5!January!FRIDAY!False!!False!!!;\r\n"), std::string::npos);
    // Times are written as "start - end"; the unmarked day visit leaves its time field empty.
    EXPECT_NE(text.find("\r\n6!January!SATURDAY!True!Weekend!False!!07:00PM - 08:00AM!;\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n7!January!SUNDAY!True!NN-Even a=b reason!True!*Remark; with semicolon!"
                        "<None> - <None>!10:00AM - 02:00PM;\r\n"),
              std::string::npos);
    // The colour lines are followed by four time lines; the two not set in Marked are written as
    // "<None>".
    EXPECT_NE(text.find("OVERNITECOL=1193046\r\n06:00PM\r\n<None>\r\n<None>\r\n05:00PM\r\nOVERNITEHOURS=20:30\r\n"),
              std::string::npos);
    // HOURLYERRORS is written between NAPTIME and the totals; the read tests show it marks the
    // hourly report stale and in error.
    EXPECT_NE(text.find("NAPTIME=01:15\r\nHOURLYERRORS\r\nQTOTOVRNITES=2\r\n"), std::string::npos);
    EXPECT_NE(text.find("CUSTODIALNAME=Mom\r\nNONCUSTODIALNAME=Dad\r\nEXCLUSION=Soccer\r\nEXCLUSION=School=Mon\r\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");

    // Empty author and title and no exclusions must drop their key lines entirely rather than
    // write empty values.
    s.Prefs.AUTHOR.clear();
    s.Prefs.TITLE.clear();
    s.Exclusions.clear();
    const std::string plain = hs::ClientFileText(s);
    EXPECT_EQ(plain.find("AUTHOR="), std::string::npos);
    EXPECT_EQ(plain.find("TITLE="), std::string::npos);
    EXPECT_EQ(plain.find("EXCLUSION="), std::string::npos);
}

TEST_F(ClientFileTest, RoundTripKeepsEverything)
{
    CalendarState written = Marked();
    hs::ScriptedPrompter prompter;
    const fs::path file = File("Jane.Doe.cdb");
    // Written under a name with two full stops, so the name read back shows where the reader cuts
    // it.
    ASSERT_TRUE(hs::WriteClientFile(written, file, prompter));

    CalendarState read;
    ASSERT_TRUE(hs::ReadClientFile(read, file, prompter));
    // A good write and read must raise no prompt at all.
    EXPECT_TRUE(prompter.records.empty());
    ASSERT_EQ(read.DayEntryList.size(), written.DayEntryList.size());
    EXPECT_EQ(read.SecondYearStart, written.SecondYearStart);
    for (std::size_t i = 0; i < read.DayEntryList.size(); ++i) {
        hs::TDayEntry expected = written.DayEntryList[i];
        // The times of an unmarked kind come back empty.
        if (!expected.Overnight)
            expected.OvernightStart = expected.OvernightEnd = "";
        if (!expected.DayVisit)
            expected.DayVisitStart = expected.DayVisitEnd = "";
        ASSERT_EQ(read.DayEntryList[i], expected) << i;
    }
    EXPECT_EQ(read.ClientName, "Jane"); // the file's own name, up to its first full stop
    EXPECT_EQ(read.StartYearText, "2024");
    EXPECT_EQ(read.StartMonthIndex, 0);
    EXPECT_EQ(read.Prefs.BACKGRNDCOL, 0x00FF00u);
    EXPECT_EQ(read.Prefs.OVERNITECOL, 0x123456u);
    EXPECT_EQ(read.Prefs.DAYVISITCOL, 0x0000FFu);
    EXPECT_EQ(read.OverNiteStrtTime, "06:00PM");
    EXPECT_EQ(read.DayVisitEndTime, "05:00PM");
    EXPECT_EQ(read.Prefs.OVERNITEHOURS, "20:30");
    EXPECT_EQ(read.Prefs.OvernightMinutes, 1230);
    EXPECT_EQ(read.Prefs.NapMinutes, 75);
    EXPECT_EQ(read.Prefs.AUTHOR, "A. Mediator");
    EXPECT_EQ(read.Prefs.TITLE, "Mediator");
    EXPECT_EQ(read.Prefs.CUSTODIALNAME, "Mom");
    EXPECT_EQ(read.Prefs.NONCUSTODIALNAME, "Dad");
    EXPECT_EQ(read.QTOTOVRNITES, 2);
    EXPECT_EQ(read.QTOTDAYVISITMINS, 240);
    EXPECT_EQ(read.Exclusions, written.Exclusions);
    EXPECT_TRUE(read.HourlyReportStale); // "HOURLYERRORS" is always written
    EXPECT_TRUE(read.HourlyReportErrors);
    // Counted on reading from the two marked overnight days, not taken from the stored total.
    EXPECT_EQ(read.Counters.BothYears.Overnights, 2);

    // Reason boxes: the sorted lists with a blank added, the box showing the entry at position 1.
    EXPECT_EQ(read.OverniteReasons.Items(), (std::vector<std::string>{" ", "NN-Even a=b reason", "Weekend"}));
    EXPECT_EQ(read.OverniteReasonText, "Weekend");
    EXPECT_EQ(read.DayVisitReasons.Items(), (std::vector<std::string>{" ", "*Remark; with semicolon"}));
    EXPECT_EQ(read.DayVisitReasonText, "");

    // Written again, the file is the same but for the client name line.
    const fs::path again = File("Jane.cdb");
    ASSERT_TRUE(hs::WriteClientFile(read, again, prompter));
    std::string original = Slurp(file);
    // The name read back comes from the path, so only the first line differs; replacing it makes
    // the two files comparable byte for byte.
    original.replace(0, std::string("Jane Doe").size(), "Jane");
    EXPECT_EQ(Slurp(again), original);
}

TEST_F(ClientFileTest, ReadsAnOlderOneYearFile)
{
    CalendarState s;
    hs::ScriptedPrompter prompter;
    ASSERT_TRUE(hs::ReadClientFile(s, fs::path(HS_TEST_DATA) / "one_year_2003.cdb", prompter));
    ASSERT_EQ(s.DayEntryList.size(), 731u); // 2004 is a leap year
    // 2003 has 365 days, so the second year starts at index 365, 1 January 2004.
    EXPECT_EQ(s.SecondYearStart, 365u);
    EXPECT_EQ(s.ClientName, "one_year_2003");
    EXPECT_EQ(s.LastYearText, "2004");
    const auto& sat = s.DayEntryList[3];
    EXPECT_EQ(sat.OvernightReason, "NN-Weekend");
    EXPECT_EQ(sat.OvernightStart, "<None>"); // older lines carry no times
    // A remark (leading '*') keeps its old " (No Nap)" suffix unchanged.
    EXPECT_EQ(s.DayEntryList[4].DayVisitReason, "*Call (No Nap)");
    EXPECT_EQ(s.Prefs.DAYVISITCOL, 255u);
    EXPECT_EQ(s.OverNiteStrtTime, "07:00PM");
    // No preference or parent lines: the defaults.
    EXPECT_EQ(s.Prefs.OVERNITEHOURS, "24:00");
    EXPECT_EQ(s.Prefs.CUSTODIALNAME, "Custodial");
    EXPECT_EQ(s.Prefs.NONCUSTODIALNAME, "Non-Custodial");
    EXPECT_TRUE(s.Prefs.AUTHOR.empty());
    // The added second year is unmarked and correct.
    EXPECT_EQ(s.DayEntryList[365].Weekday, "THURSDAY"); // 1 January 2004
    EXPECT_EQ(s.Counters.SecondYear.Overnights, 0);
    // The two overnights come from the older file's first year; the added second year has none.
    EXPECT_EQ(s.Counters.FirstYear.Overnights, 2);
}

TEST_F(ClientFileTest, AStoredFileIsWrittenBackByteForByte)
{
    const fs::path stored = fs::path(HS_TEST_DATA) / "two_years_2024.cdb";
    CalendarState s;
    // ParseClientFile takes the text and path directly, with no prompter and no disk read.
    ASSERT_TRUE(hs::ParseClientFile(s, Slurp(stored), stored));
    EXPECT_EQ(s.DayEntryList[5].OvernightReason, "*Stayed over, see notes");
    EXPECT_EQ(s.Prefs.NONCUSTODIALNAME, "Father");
    EXPECT_EQ(FirstDifference(hs::ClientFileText(s), Slurp(stored)), "");
}

TEST_F(ClientFileTest, ReaderRules)
{
    CalendarState base = Marked();
    const std::string text = hs::ClientFileText(base);
    // The offset of the first colour key; head below is everything before it: name, year and all
    // day lines.
    const std::size_t keys = text.find("BACKGRNDCOL=");

    struct Case
    {
        const char* name;
        std::string text;
        std::function<void(const CalendarState&)> check;
    };
    // Every CRLF turned into LF; the same state must come out.
    std::string lf = text;
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;)
        lf.replace(p, 2, "\n");
    const std::string head = text.substr(0, keys);
    const Case cases[] = {
        {"LF line ends", lf, [](const CalendarState& s) { EXPECT_EQ(s.Prefs.TITLE, "Mediator"); }},
        {"junk before the colours is skipped up to BACKGRNDCOL",
         head + "\r\nsome junk\r\nmore junk BACKGRNDCOL=255\r\nDAYVISITCOL=1\r\nOVERNITECOL=2\r\n"
                "a\r\nb\r\nc\r\nd\r\nHOURLY\r\n",
         [](const CalendarState& s) {
             EXPECT_EQ(s.Prefs.BACKGRNDCOL, 255u);
             EXPECT_EQ(s.Prefs.OVERNITECOL, 2u);
             EXPECT_EQ(s.DayVisitEndTime, "d");
             EXPECT_FALSE(s.HourlyReportStale);
             EXPECT_FALSE(s.HourlyReportErrors);
         }},
        {"parent names only at the first character",
         head + "BACKGRNDCOL=1\r\nDAYVISITCOL=1\r\nOVERNITECOL=1\r\na\r\nb\r\nc\r\nd\r\n"
                "NONCUSTODIALNAME=Father\r\nXCUSTODIALNAME=Nobody\r\nCUSTODIALNAME=Mother\r\n"
                "EXCLUSION=Nap=long\r\n",
         [](const CalendarState& s) {
             EXPECT_EQ(s.Prefs.NONCUSTODIALNAME, "Father");
             EXPECT_EQ(s.Prefs.CUSTODIALNAME, "Mother");
             EXPECT_EQ(s.Exclusions, std::vector<std::string>{"Nap=long"});
             EXPECT_TRUE(s.HourlyReportStale); // no HOURLY line
         }},
        {"long values are cut",
         head + "BACKGRNDCOL=1\r\nDAYVISITCOL=1\r\nOVERNITECOL=1\r\na\r\nb\r\nc\r\nd\r\nAUTHOR=" +
             std::string(60, 'a') + "\r\nCUSTODIALNAME=" + std::string(70, 'c') + "\r\n",
         [](const CalendarState& s) {
             // Author is cut to 40 characters and the custodial name to 50.
             EXPECT_EQ(s.Prefs.AUTHOR, std::string(40, 'a'));
             EXPECT_EQ(s.Prefs.CUSTODIALNAME, std::string(50, 'c'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarState s;
        // Full stops in folder names and backslashes must not reach the name, which comes out as
        // "Client".
        ASSERT_TRUE(hs::ParseClientFile(s, c.text, "/x.y/C:\\Files\\Client.v2.cdb"));
        EXPECT_EQ(s.ClientName, "Client");
        EXPECT_EQ(s.DayEntryList.size(), 731u);
        EXPECT_EQ(s.DayEntryList[5].OvernightReason, "Weekend");
        EXPECT_EQ(s.DayEntryList[6].OvernightReason, "NN-Even a=b reason");
        EXPECT_EQ(s.DayEntryList[6].DayVisitReason, "*Remark; with semicolon");
        c.check(s);
    }
}

TEST_F(ClientFileTest, WhatTheUserTypedReadsBackAsWritten)
{
    const std::string longReason(97, 'r');
    const struct
    {
        const char* name;
        std::function<void(CalendarState&)> edit;
    } cases[] = {
        {"author holding another key", [](CalendarState& s) { s.Prefs.AUTHOR = "NAPTIME=01:00"; }},
        {"title holding a total key", [](CalendarState& s) { s.Prefs.TITLE = "QTOTDAYVISITS=x"; }},
        {"author holding the report marker", [](CalendarState& s) { s.Prefs.AUTHOR = "HOURLY check"; }},
        {"author holding an exclusion", [](CalendarState& s) { s.Prefs.AUTHOR = "xEXCLUSION=y"; }},
        {"parent names holding keys",
         [](CalendarState& s) {
             s.Prefs.CUSTODIALNAME = "Ann TITLE=Judge";
             s.Prefs.NONCUSTODIALNAME = "Bob AUTHOR=x SLEEPTIME=01:00";
         }},
        {"exclusion holding a key", [](CalendarState& s) { s.Exclusions = {"Swim AUTHOR=x,01:00,10,5,5,True"}; }},
        {"day line over 255 characters",
         [&](CalendarState& s) {
             auto& e = s.DayEntryList[20];
             e.Overnight = e.DayVisit = true;
             // Both reasons are 100 characters, which with the date, flags and times takes the day
             // line past 255 characters.
             e.OvernightReason = "NN-" + longReason;
             e.DayVisitReason = "*" + longReason + "xx";
             e.OvernightStart = e.DayVisitStart = "11:45PM";
             e.OvernightEnd = e.DayVisitEnd = "12:15AM";
         }},
        {"reason of the current form ending in the old suffix",
         [](CalendarState& s) { s.DayEntryList[30].OvernightReason = "NN-abc (No Nap)"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarState s = Marked();
        s.ClientName = "Client";
        c.edit(s);
        const std::string text = hs::ClientFileText(s);
        CalendarState read;
        if (!hs::ParseClientFile(read, text, "Client.cdb")) {
            ADD_FAILURE() << "not read";
            continue;
        }
        // Writing the read state again and comparing texts shows any field lost, moved or altered
        // as its first differing line.
        EXPECT_EQ(FirstDifference(hs::ClientFileText(read), text), "");
        // The file always says the hourly report must be made again.
        EXPECT_TRUE(read.HourlyReportStale);
        EXPECT_TRUE(read.HourlyReportErrors);
    }
}

TEST_F(ClientFileTest, OldNoNapSuffixIsConvertedOnce)
{
    CalendarState s = Marked();
    std::string text = hs::ClientFileText(s);
    // The overnight flag and reason of the day at index 5; each case puts its own reason text
    // there.
    const std::string from = "!True!Weekend!";
    const struct
    {
        const char* inFile;
        const char* read;
    } cases[] = {
        {"Weekend (No Nap)", "NN-Weekend"},
        {"abc (No Nap) (No Nap)", "NN-abc (No Nap)"},
        {"NN-abc (No Nap)", "NN-abc (No Nap)"},
        {"*Call (No Nap)", "*Call (No Nap)"},
        {" (No Nap)", "NN-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inFile);
        std::string t = text;
        t.replace(t.find(from), from.size(), std::string("!True!") + c.inFile + "!");
        CalendarState first;
        ASSERT_TRUE(hs::ParseClientFile(first, t, "f.cdb"));
        EXPECT_EQ(first.DayEntryList[5].OvernightReason, c.read);
        // Saved and read again, it stays.
        CalendarState second;
        // Reading the saved text again must give the same reason, so the conversion does not
        // repeat on each load.
        ASSERT_TRUE(hs::ParseClientFile(second, hs::ClientFileText(first), "f.cdb"));
        EXPECT_EQ(second.DayEntryList[5].OvernightReason, c.read);
    }
}

TEST_F(ClientFileTest, BadFilesAreReadErrorsAndLeaveNoCalendar)
{
    const std::string good = hs::ClientFileText(Marked());
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        // Only the first occurrence is replaced; withoutLine removes a whole line together with
        // its CRLF.
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    auto withoutLine = [&](const std::string& line) { return replaced(line + "\r\n", ""); };
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"year not a number", replaced("\r\n2024\r\n", "\r\n20x4\r\n")},
        {"year out of range", replaced("\r\n2024\r\n", "\r\n99999999999\r\n")},
        // A sign is refused, as the Start button refuses it.
        {"signed year", [] {
             CalendarState s;
             s.ClientName = "Jane Doe";
             s.BuildCalendar(2012, 0);
             std::string t = hs::ClientFileText(s);
             return t.replace(t.find("\r\n2012\r\n"), 8, "\r\n+2012\r\n");
         }()},
        {"day not a number", replaced("\r\n9!January", "\r\n9x!January")},
        {"first month unknown", replaced("\r\n1!January", "\r\n1!Janvier")},
        {"wrong weekday", replaced("\r\n9!January!TUESDAY", "\r\n9!January!MONDAY")},
        {"missing day", withoutLine("29!February!THURSDAY!False!!False!!!;")},
        {"stray line among the days", replaced("\r\n1!July", "\r\nstray\r\n1!July")},
        {"only part of the second year", good.substr(0, good.find("\r\n1!July!TUESDAY!")) +
                                             good.substr(good.find("\r\nBACKGRNDCOL"))},
        {"colour not a number", replaced("DAYVISITCOL=255", "DAYVISITCOL=red")},
        {"total not a number", replaced("QTOTOVRNITES=2", "QTOTOVRNITES=two")},
        {"missing OVERNITECOL", withoutLine("OVERNITECOL=1193046")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = File("bad.cdb");
        Spit(file, c.text);
        CalendarState s = Marked();
        // Marked with an author set, to show that a failed read clears the author but leaves the
        // colours as they were.
        s.Prefs.AUTHOR = "kept?";
        hs::ScriptedPrompter prompter;
        EXPECT_FALSE(hs::ReadClientFile(s, file, prompter));
        EXPECT_FALSE(s.HasCalendar());
        EXPECT_TRUE(s.Prefs.AUTHOR.empty());
        EXPECT_EQ(s.Prefs.BACKGRNDCOL, 0x00FF00u); // colours keep their values
        // Exactly one error prompt, with only a Cancel button.
        ASSERT_EQ(prompter.records.size(), 1u);
        EXPECT_EQ(prompter.records[0].text, "Error reading " + file.string());
        EXPECT_EQ(prompter.records[0].kind, hs::PromptKind::Error);
        EXPECT_EQ(prompter.records[0].buttons, hs::BtnCancel);
    }

    CalendarState s;
    hs::ScriptedPrompter prompter;
    EXPECT_FALSE(hs::ReadClientFile(s, File("missing.cdb"), prompter));
    // A missing file is told apart from a damaged one by the system's reason.
    EXPECT_EQ(prompter.LastText(), "Error reading " + File("missing.cdb").string() + "\n\rNo such file or directory");
}

TEST_F(ClientFileTest, AnyBytesGiveACalendarOrAnError)
{
    const std::string good = hs::ClientFileText(Marked());
    // A fixed seed makes every round reproducible when a case fails.
    std::mt19937 random(12345);
    for (int round = 0; round < 600; ++round) {
        std::string t = good;
        // One to eight edits per round, each overwriting a byte, erasing up to 39 characters,
        // inserting up to two copies of one character from the set, or truncating.
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = random() % t.size();
            switch (random() % 4) {
            case 0: t[at] = static_cast<char>(random() % 256); break;
            case 1: t.erase(at, random() % 40); break;
            case 2: t.insert(at, std::string(random() % 3, "!=\n;BACKGRNDCOL"[random() % 15])); break;
            default: t = t.substr(0, at); break;
            }
            // Keeps the text non-empty, since the next edit takes random() % t.size().
            if (t.empty())
                t = "x";
        }
        CalendarState s;
        if (hs::ParseClientFile(s, t, "f.cdb")) {
            // Whatever was accepted is a whole calendar.
            ASSERT_GE(s.DayEntryList.size(), 730u);
            ASSERT_LE(s.DayEntryList.size(), 731u);
            ASSERT_GT(s.SecondYearStart, 364u);
        } else {
            ASSERT_FALSE(s.HasCalendar());
        }
    }
}

TEST_F(ClientFileTest, FailedWriteKeepsTheOldFile)
{
    CalendarState s = Marked();
    hs::ScriptedPrompter prompter;
    const fs::path missingFolder = File("no/such/folder/x.cdb");
    // Set before the failed write to show the failure leaves the unsaved mark in place.
    s.FileChanged = true;
    EXPECT_FALSE(hs::WriteClientFile(s, missingFolder, prompter));
    // The system's reason follows on a line of its own.
    EXPECT_EQ(prompter.LastText(),
              "Error!  Could not create file named\n\r" + missingFolder.string() + "\n\rNo such file or directory");
    EXPECT_EQ(prompter.records.back().buttons, hs::BtnAbort);
    EXPECT_TRUE(s.FileChanged);

    // A locked (read-only) file is left as it was.
    const fs::path locked = File("locked.cdb");
    Spit(locked, "old contents");
    // Read-only for everyone, so the write is refused and the old contents must survive.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(hs::WriteClientFile(s, locked, prompter));
    EXPECT_EQ(Slurp(locked), "old contents");
    EXPECT_EQ(prompter.LastText(),
              "Error!  Could not create file named\n\r" + locked.string() + "\n\rPermission denied");

    // A successful write leaves no temporary files behind.
    ASSERT_TRUE(hs::WriteClientFile(s, File("ok.cdb"), prompter));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
        files += entry.is_regular_file();
    // Two regular files, locked.cdb and ok.cdb: no temporary file remains after the failures or
    // the successful write.
    EXPECT_EQ(files, 2);
}

} // namespace
