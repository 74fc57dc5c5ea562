/*
 * Tests how Calendar.ini and NewCalendar.ini text is read, written and replaced on disk.
 * ParseSettings turns text into a client folder, a wizard flag and a recent-files list with one
 * ticked entry, and SettingsText writes those back so they parse the same. RecentFiles keeps at
 * most five entries, newest first. The disk test works in a folder named by process id, and the
 * defaults test checks that both titles are needed.
 */
#include "core/settings_file.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using hs::ParseSettings;
using hs::RecentFiles;
using hs::SettingsText;

TEST(SettingsFile, ReadsEveryRuleOfTheFile)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::optional<std::string> clientDir;
        bool wizard;
        std::vector<std::string> recent;
        // Index into the expected entries of the line that began with CHKMARK, or -1 when none
        // did.
        int checked;
    };
    // Wizard is true unless a WIZARD line sets it. In "reading stops after five files", /6 and
    // WIZARD=FALSE are never reached, so the wizard stays true.
    const std::vector<Case> cases = {
        {"wizard line alone", "WIZARD=FALSE\r\n", std::nullopt, false, {}, -1},
        {"empty file ticks the wizard", "", std::nullopt, true, {}, -1},
        {"full file with CR LF", "CLIENTDIR=/data/clients/\r\nWIZARD=TRUE\r\n/a/One.cdb\r\nCHKMARK/b/Two.cdb\r\n",
         "/data/clients/", true, {"/a/One.cdb", "/b/Two.cdb"}, 1},
        {"LF only, wizard compared upper-cased", "CLIENTDIR=/c/\nwizard=FALSE\n/a/x.cdb\n", "/c/", false,
         {"/a/x.cdb"}, -1},
        {"first line without CLIENTDIR is an ordinary line", "/a/first.cdb\nWIZARD=FALSE\n", std::nullopt, false,
         {"/a/first.cdb"}, -1},
        {"value after the first equals sign", "CLIENTDIR=/x=y/\n", "/x=y/", true, {}, -1},
        {"reading stops after five files", "CLIENTDIR=/c/\n/1\n/2\n/3\n/4\n/5\n/6\nWIZARD=FALSE\n", "/c/", true,
         {"/1", "/2", "/3", "/4", "/5"}, -1},
        {"blank lines name no file", "CLIENTDIR=/c/\n\n/1\n", "/c/", true, {"/1"}, -1},
        {"markers only at the start of a line",
         "CLIENTDIR=/c/\n/d/CHKMARKS/a.cdb\n/e/Wizard=FALSE/b.cdb\nCHKMARK/f/c.cdb\n", "/c/", true,
         {"/d/CHKMARKS/a.cdb", "/e/Wizard=FALSE/b.cdb", "/f/c.cdb"}, 2},
        {"a text that would read back as a marker names no file",
         "CLIENTDIR=/c/\n/a\nCHKMARKwizard=x\nCHKMARKCHKMARK/b\nCHKMARK\n", "/c/", true, {"/a"}, -1},
        {"the last tick counts", "CLIENTDIR=/c/\nCHKMARK/a\nCHKMARK/b\n", "/c/", true, {"/a", "/b"}, 1},
    };
    for (const Case& c : cases) {
        // Names the failing case in any expectation message from this pass.
        SCOPED_TRACE(c.name);
        const auto s = ParseSettings(c.text);
        EXPECT_EQ(s.ClientDir, c.clientDir);
        EXPECT_EQ(s.Wizard, c.wizard);
        EXPECT_EQ(s.Recent.Entries(), c.recent);
        EXPECT_EQ(s.Recent.Checked, c.checked);
    }
}

TEST(SettingsFile, WritesWhatItReadsBack)
{
    RecentFiles recent;
    recent.Update("/a/One.cdb");
    recent.Update("/b/Two.cdb");
    recent.Update("/CHKMARKS/WIZARD=TRUE/Three.cdb");
    recent.Checked = 2;
    // Entries come out newest first, so Checked=2 ticks /a/One.cdb. The CHKMARKS and WIZARD=TRUE
    // inside Three's path stay a plain path, because markers count only at the start of a line.
    const std::string text = SettingsText("/clients/", false, recent);
    EXPECT_EQ(text, "CLIENTDIR=/clients/\r\nWIZARD=FALSE\r\n/CHKMARKS/WIZARD=TRUE/Three.cdb\r\n/b/Two.cdb\r\n"
                    "CHKMARK/a/One.cdb\r\n");
    const auto back = ParseSettings(text);
    EXPECT_EQ(back.ClientDir, "/clients/");
    EXPECT_FALSE(back.Wizard);
    EXPECT_EQ(back.Recent.Paths, recent.Paths);
    EXPECT_EQ(back.Recent.Checked, 2);

    // With no recent files, only the two setting lines are written.
    EXPECT_EQ(SettingsText("/c/", true, RecentFiles{}), "CLIENTDIR=/c/\r\nWIZARD=TRUE\r\n");
}

TEST(RecentFilesList, KeepsOneTickedEntryPerFileAndDropsTheOldest)
{
    RecentFiles r;
    r.Update("/f/A.cdb");
    r.Update("/f/B.cdb");
    // Saving, opening and saving A again: still one entry, now ticked, order unchanged.
    r.Update("/F/a.CDB");
    EXPECT_EQ(r.Entries(), (std::vector<std::string>{"/f/B.cdb", "/f/A.cdb"}));
    EXPECT_EQ(r.Checked, 1);
    // After C, D, E and F the list holds five and A, the oldest, is dropped. F, updated last and
    // listed first, is ticked, so Checked becomes 0.
    for (const char* p : {"/f/C.cdb", "/f/D.cdb", "/f/E.cdb", "/f/F.cdb"})
        r.Update(p);
    EXPECT_EQ(r.Entries(),
              (std::vector<std::string>{"/f/F.cdb", "/f/E.cdb", "/f/D.cdb", "/f/C.cdb", "/f/B.cdb"}));
    EXPECT_EQ(r.Checked, 0);
}

TEST(SettingsFile, ReplacesTheFileAndKeepsTheOldOneWhenWritingFails)
{
    // The process id keeps concurrent runs apart, and remove_all clears what an earlier run left.
    const fs::path dir = fs::temp_directory_path() / ("hs_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path ini = dir / "Calendar.ini";
    ASSERT_TRUE(hs::WriteSettingsFile(ini, "CLIENTDIR=/old/\r\n"));
    ASSERT_TRUE(hs::WriteSettingsFile(ini, "CLIENTDIR=/new/\r\nWIZARD=FALSE\r\n"));
    auto read = hs::ReadSettingsFile(ini);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ClientDir, "/new/");
    EXPECT_FALSE(read->Wizard);
    // Nothing but the settings file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // A missing parent folder makes the write fail and the read give nothing.
    EXPECT_FALSE(hs::WriteSettingsFile(dir / "missing" / "Calendar.ini", "x"));
    EXPECT_FALSE(hs::ReadSettingsFile(dir / "missing" / "Calendar.ini"));

    // A private file stays private; a read-only one is not replaced.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    // The private mode set just before must survive the replacement.
    ASSERT_TRUE(hs::WriteSettingsFile(ini, "WIZARD=TRUE\r\n"));
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(ini, fs::perms::owner_read);
    // With a read-only file the write fails and the old text, WIZARD=TRUE, still reads back.
    EXPECT_FALSE(hs::WriteSettingsFile(ini, "WIZARD=FALSE\r\n"));
    EXPECT_TRUE(hs::ReadSettingsFile(ini)->Wizard);

    // A settings file kept elsewhere through a link stays linked.
    fs::permissions(ini, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path link = dir / "Linked.ini";
    fs::create_symlink(ini, link);
    // Writing through the link changes the file it points to, and the link stays a link.
    ASSERT_TRUE(hs::WriteSettingsFile(link, "WIZARD=FALSE\r\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(hs::ReadSettingsFile(ini)->Wizard);
    fs::remove_all(dir);
}

// NewCalendar.ini: what new calendars start with, read back as written; a file without both titles (or no
// file) gives nothing, and a missing time is no time.
TEST(NewCalendarDefaults, ReadsWhatItWritesAndNeedsBothTitles)
{
    // Fields in DefaultsText order: both titles, overnight pickup and drop-off, then day-visit
    // pickup and drop-off.
    const hs::NewCalendarDefaults d{"Mom", "Dad", "06:00PM", "08:30AM", "<None>", "05:00PM"};
    EXPECT_EQ(hs::DefaultsText(d), "CUSTODIALNAME=Mom\r\nNONCUSTODIALNAME=Dad\r\nOVERNIGHTPICKUP=06:00PM\r\n"
                                   "OVERNIGHTDROPOFF=08:30AM\r\nDAYVISITPICKUP=<None>\r\nDAYVISITDROPOFF=05:00PM\r\n");
    EXPECT_EQ(hs::ParseDefaults(hs::DefaultsText(d)), d);
    // Keys in either order are read. A time not given reads as "<None>".
    const auto partial = hs::ParseDefaults("NONCUSTODIALNAME=Dad\nCUSTODIALNAME=Mom\n");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->NonCustodialName, "Dad");
    EXPECT_EQ(partial->OverNiteEndTime, "<None>");
    EXPECT_FALSE(hs::ParseDefaults("CUSTODIALNAME=Mom\r\n"));
    // A title that is only a space counts as missing.
    EXPECT_FALSE(hs::ParseDefaults("CUSTODIALNAME=Mom\r\nNONCUSTODIALNAME= \r\n"));
    EXPECT_FALSE(hs::ReadDefaultsFile(fs::temp_directory_path() / "hs_no_such_NewCalendar.ini"));

    hs::CalendarState s;
    s.TakeDefaults(d);
    EXPECT_EQ(s.Prefs.CUSTODIALNAME, "Mom");
    EXPECT_EQ(s.DayVisitEndTime, "05:00PM");
    // TakeDefaults then Defaults() gives back the same six values.
    EXPECT_EQ(s.Defaults(), d);
}

} // namespace
