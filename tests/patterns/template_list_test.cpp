/*
 * Tests the template custom list format. A header names the two-year range the list covers, and
 * item lines start with ON or DV followed by a date and a reason. The tests cover the order items
 * sort into, and the month, year and any-calendar mark read from file names. They also cover
 * reading and writing whole list files, including replacement through links and failures that must
 * leave the old file in place. File tests work in a folder of their own under the system temp
 * directory, removed afterwards. Random bytes are also fed to the parser, reader and sorter to
 * check that their length limits and line counts hold on any input.
 */
#include "patterns/template_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

using namespace hs::tcl;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes, with no line-end translation.
std::string Slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes exactly the given bytes, so tests can plant files with any content.
void Spit(const fs::path& p, std::string_view bytes)
{
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct TempFolder
{
    fs::path path;
    TempFolder()
    {
        // The folder name joins the process id and the test name, so different tests and
        // concurrent runs don't share a folder; anything left from an earlier run is removed
        // first.
        path = fs::temp_directory_path() / ("tcl_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        // Owner access to the folder is restored before removal, and errors go to ec, so the
        // destructor never throws.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

} // namespace

TEST(TemplateListRange, HeadersNameTheEndOfTheMonthBeforeTheStart)
{
    struct Case
    {
        int year, month;
        const char* header;
    };
    // The end is the last day of the month before the start month, two years later. March 2003
    // ends on 28 February 2005, and March 2002 ends on 29 February 2004 because 2004 is a leap
    // year. Only year 1000 with month 1 is the global template, with its own header and an endYear
    // of 2999; February 1000 is an ordinary range.
    const Case cases[] = {
        {2003, 3,
         "Creating Custom List for 2 year Calendars beginning on March 1, 2003 and ending on February 28, "
         "2005"},
        {2002, 3,
         "Creating Custom List for 2 year Calendars beginning on March 1, 2002 and ending on February 29, "
         "2004"},
        {2004, 3,
         "Creating Custom List for 2 year Calendars beginning on March 1, 2004 and ending on February 28, "
         "2006"},
        {2003, 1,
         "Creating Custom List for 2 year Calendars beginning on January 1, 2003 and ending on December 31, "
         "2004"},
        {1999, 12,
         "Creating Custom List for 2 year Calendars beginning on December 1, 1999 and ending on November 30, "
         "2001"},
        {1000, 2,
         "Creating Custom List for 2 year Calendars beginning on February 1, 1000 and ending on January 31, "
         "1002"},
        {1000, 1, "Creating a Global Template Custom List"},
    };
    for (const Case& c : cases) {
        const ListRange r = RangeFor(c.year, c.month);
        EXPECT_EQ(CalendarHeader(r), c.header);
        EXPECT_EQ(r.global, c.year == 1000 && c.month == 1);
    }
    EXPECT_EQ(RangeFor(1000, 1).endYear, 2999);
    // The converted form is the same sentence without "2 year".
    EXPECT_EQ(
        ConvertedHeader(RangeFor(2003, 3)),
        "Creating Custom List for calendars beginning on March 1, 2003 and ending on February 28, 2005");
}

TEST(TemplateListRange, HeaderBeginningOfEveryForm)
{
    for (const ListRange& r : {RangeFor(2003, 3), RangeFor(2010, 1)}) {
        for (const std::string& header : {CalendarHeader(r), ConvertedHeader(r)}) {
            // HeaderBeginning reads the start month and year from either header form; a header it
            // cannot read gives empty strings for both.
            const HeaderStart s = HeaderBeginning(header);
            EXPECT_EQ(s.month, kMonthNames[static_cast<std::size_t>(r.startMonth - 1)]);
            EXPECT_EQ(s.year, std::to_string(r.startYear));
            EXPECT_FALSE(IsGlobalHeader(header));
        }
    }
    EXPECT_TRUE(IsGlobalHeader(kGlobalHeader));
    const HeaderStart none = HeaderBeginning("junk header");
    EXPECT_EQ(none.month, "");
    EXPECT_EQ(none.year, "");
}

TEST(TemplateListItems, ReaderTakesBothFormsAndRefusesNonItems)
{
    struct Case
    {
        std::string line;
        bool item;
        ItemKind kind;
        const char *month, *day, *year, *reason;
    };
    // A line is an item only if it starts with an upper-case ON or DV and then a space; after
    // that, every field may be empty. Extra spaces and commas between fields are skipped. Fields
    // are cut to a fixed length: 25 characters for the month and 6 for the day and the year.
    const Case cases[] = {
        {"ON March 05, 2003 Spring break", true, ItemKind::Overnight, "March", "05", "2003", "Spring break"},
        {"DV December 31, 2004 New Year's Eve", true, ItemKind::DayVisit, "December", "31", "2004",
         "New Year's Eve"},
        {"ON March 5,  2003 Camp", true, ItemKind::Overnight, "March", "5", "2003", "Camp"},
        {"ON   march  07 ,, 2003   x", true, ItemKind::Overnight, "march", "07", "2003", "x"},
        {"DV May 01, 2003", true, ItemKind::DayVisit, "May", "01", "2003", ""},
        {"ON ", true, ItemKind::Overnight, "", "", "", ""},
        {"ON Averyveryveryverylongmonthname 1234567, 12345678 r", true, ItemKind::Overnight,
         "Averyveryveryverylongmont", "123456", "123456", "r"},
        {"on March 05, 2003 x", false, ItemKind::Overnight, "", "", "", ""},
        {"ONMarch 05, 2003 x", false, ItemKind::Overnight, "", "", "", ""},
        {"XX March 05, 2003 x", false, ItemKind::Overnight, "", "", "", ""},
        {"ON", false, ItemKind::Overnight, "", "", "", ""},
        {"", false, ItemKind::Overnight, "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto item = ReadItem(c.line);
        ASSERT_EQ(item.has_value(), c.item);
        if (!item)
            continue;
        EXPECT_EQ(item->kind, c.kind);
        EXPECT_EQ(item->month, c.month);
        EXPECT_EQ(item->day, c.day);
        EXPECT_EQ(item->year, c.year);
        EXPECT_EQ(item->reason, c.reason);
    }
    // A reason is cut to 100 characters.
    EXPECT_EQ(ReadItem("DV May 01, 2003 " + std::string(150, 'r'))->reason, std::string(100, 'r'));
}

TEST(TemplateListItems, DatesOfItems)
{
    struct Case
    {
        const char* line;
        bool real;
        int y, m, d;
    };
    const Case cases[] = {
        {"ON March 05, 2003 a", true, 2003, 3, 5},     {"ON MARCH 5,  2003 a", true, 2003, 3, 5},
        {"ON February 29, 2004 a", true, 2004, 2, 29}, {"ON February 29, 2003 a", false, 0, 0, 0},
        {"ON April 31, 2003 a", false, 0, 0, 0},       {"ON Marzo 05, 2003 a", false, 0, 0, 0},
        {"ON March 0x, 2003 a", false, 0, 0, 0},       {"ON March 05, 20a3 a", false, 0, 0, 0},
        {"ON March -5, 2003 a", false, 0, 0, 0},       {"ON March 05, -2003 a", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // DateOf takes a month name in any case and a day with or without a leading zero. It
        // refuses a day the month lacks, such as 29 February 2003 or 31 April, and a name that is
        // not a month. It also refuses a day or year with other characters or a sign.
        const auto date = DateOf(*ReadItem(c.line));
        ASSERT_EQ(date.has_value(), c.real);
        if (date) {
            EXPECT_EQ(date->year, c.y);
            EXPECT_EQ(date->month, c.m);
            EXPECT_EQ(date->day, c.d);
        }
    }
}

TEST(TemplateListItems, LinesAndKeys)
{
    const ItemDate date{2003, 3, 5};
    // ItemLine pads the day to two digits and always writes the space before the reason, even when
    // the reason is empty. A long reason is cut so that the whole line is kMaxLine long.
    EXPECT_EQ(ItemLine(ItemKind::Overnight, date, "Spring break"), "ON March 05, 2003 Spring break");
    EXPECT_EQ(ItemLine(ItemKind::DayVisit, date, ""), "DV March 05, 2003 ");
    EXPECT_EQ(ItemLine(ItemKind::DayVisit, date, std::string(120, 'x')).size(), kMaxLine);
    // DayKey is the item line without its reason, and also without the kind when the kind is
    // nullopt.
    EXPECT_EQ(DayKey(ItemKind::Overnight, date), "ON March 05, 2003");
    EXPECT_EQ(DayKey(std::nullopt, date), "March 05, 2003");
    // What the writer writes, the reader reads back.
    const auto back = ReadItem(ItemLine(ItemKind::DayVisit, {2999, 12, 31}, "New Year's Eve"));
    EXPECT_EQ(DateOf(*back)->year, 2999);
    EXPECT_EQ(back->reason, "New Year's Eve");
}

TEST(TemplateListItems, OrderIsKindYearMonthThenTextWithoutCase)
{
    std::vector<std::string> lines = {
        "DV January 02, 2004 b",
        "ON March 10, 2003 camp",
        "not an item",
        "ON January 05, 2004 A",
        "ON March 02, 2003 zoo",
        "DV March 01, 2003 x",
        "ON March 02, 2003 Apple",
        "ON December 31, 2003 y",
        "ON march 02, 2003 apple",
        "DV bad line",
    };
    // ON items come before DV items. Within a kind, the order is year, then month, then day, so
    // March 2003 precedes January 2004. Lines with the same date go by text compared without case,
    // so "Apple" and "apple" come before "zoo". The DV line with no readable date follows the
    // dated DV lines, and the line that is no item comes last.
    SortItems(lines);
    const std::vector<std::string> expected = {
        "ON March 02, 2003 Apple",
        "ON march 02, 2003 apple",
        "ON March 02, 2003 zoo",
        "ON March 10, 2003 camp",
        "ON December 31, 2003 y",
        "ON January 05, 2004 A",
        "DV March 01, 2003 x",
        "DV January 02, 2004 b",
        "DV bad line",
        "not an item",
    };
    EXPECT_EQ(lines, expected);
}

TEST(TemplateListNames, MonthYearAndAnyCalendarMark)
{
    struct Case
    {
        const char* name;
        const char* month;
        const char* year;
        bool anyCalendar;
    };
    // NameYear takes the leading digits, and NameMonth gives a month name only when leading digits
    // are present, in its item spelling whatever case the file name uses. "12ab34" gives the year
    // 12 and no month. The any-calendar mark is found without regard to case, with or without a
    // date in front.
    const Case cases[] = {
        {"2003MarchClientA.tcl", "March", "2003", false},      {"ClientA.tcl", "", "", false},
        {"2003marchclienta.TCL", "March", "2003", false},      {"1999MayJune.tcl", "June", "1999", false},
        {"2004DecemberMayday.tcl", "December", "2004", false}, {"ushol_brmtcl.tcl", "", "", true},
        {"2010JanuaryBrMtCl.tcl", "January", "2010", true},    {"12ab34.tcl", "", "12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameMonth(c.name), c.month);
        EXPECT_EQ(NameYear(c.name), c.year);
        EXPECT_EQ(IsAnyCalendarName(c.name), c.anyCalendar);
    }
}

TEST(TemplateListFile, ParsesLineEndsAndRoundTrips)
{
    // Lines split on LF or CR LF. Empty lines are dropped, and the first kept line becomes the
    // header; input that is empty or only line breaks gives an empty header.
    const TemplateList lf = ParseTemplateList("Header\nON March 05, 2003 a\n\n\r\nDV March 05, 2003 a");
    EXPECT_EQ(lf.header, "Header");
    EXPECT_EQ(lf.lines, (std::vector<std::string>{"ON March 05, 2003 a", "DV March 05, 2003 a"}));
    EXPECT_TRUE(ParseTemplateList("").header.empty());
    EXPECT_TRUE(ParseTemplateList("\r\n\n").header.empty());

    TemplateList list{CalendarHeader(RangeFor(2003, 3)),
                      {"ON March 05, 2003 Caf\xe9 \x80", "DV May 01, 2004 x"}};
    // The text puts CR LF after every line, the last included, and bytes above 0x7F pass through
    // unchanged in both directions.
    const std::string text = TemplateListText(list);
    EXPECT_EQ(text, list.header + "\r\nON March 05, 2003 Caf\xe9 \x80\r\nDV May 01, 2004 x\r\n");
    const TemplateList back = ParseTemplateList(text);
    EXPECT_EQ(back.header, list.header);
    EXPECT_EQ(back.lines, list.lines);
}

TEST(TemplateListFile, WriteReplacesAtomicallyAndReadsBack)
{
    TempFolder dir;
    const fs::path file = dir.path / "2003MarchClientA.tcl";
    TemplateList list{CalendarHeader(RangeFor(2003, 3)), {"ON March 05, 2003 a"}};
    // The writer returns an empty string on success and a reason otherwise.
    ASSERT_EQ(WriteTemplateListFile(file, list), "");
    EXPECT_EQ(Slurp(file), TemplateListText(list));
    const ReadResult read = ReadTemplateListFile(file);
    ASSERT_TRUE(read.list);
    EXPECT_EQ(read.list->header, list.header);
    EXPECT_EQ(read.list->lines, list.lines);

    // The permissions of the replaced file stay, and nothing is left beside it.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    list.lines.push_back("DV March 06, 2003 b");
    ASSERT_EQ(WriteTemplateListFile(file, list), "");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // A single entry in the folder shows that no temporary file is left beside the replaced one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

    // Through a symbolic link the file it points to is replaced and the link stays.
    const fs::path link = dir.path / "link.tcl";
    // The link target is relative, so it resolves against the link's own folder.
    fs::create_symlink(file.filename(), link);
    list.lines = {"ON April 01, 2003 via link"};
    ASSERT_EQ(WriteTemplateListFile(link, list), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Slurp(file), TemplateListText(list));
}

TEST(TemplateListFile, FailuresLeaveThePreviousFileAndNameTheReason)
{
    TempFolder dir;
    const fs::path file = dir.path / "list.tcl";
    Spit(file, "old\r\n");
    fs::permissions(file, fs::perms::owner_read);
    // The read-only file is not replaced, and the reason is the system's error text; a missing
    // parent folder and a directory at the target path also fail.
    EXPECT_EQ(WriteTemplateListFile(file, {"new", {}}), "Permission denied");
    EXPECT_EQ(Slurp(file), "old\r\n");
    EXPECT_NE(WriteTemplateListFile(dir.path / "missing" / "list.tcl", {"new", {}}), "");
    fs::create_directory(dir.path / "folder.tcl");
    EXPECT_NE(WriteTemplateListFile(dir.path / "folder.tcl", {"new", {}}), "");
    // Only the planted file and folder.tcl remain, so no failed write leaves a temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 2);
}

TEST(TemplateListFile, UntrustedInputGivesAListOrAReason)
{
    TempFolder dir;
    // A missing file, a directory and an empty file each give no list and a non-empty error.
    EXPECT_NE(ReadTemplateListFile(dir.path / "missing.tcl").error, "");
    EXPECT_NE(ReadTemplateListFile(dir.path).error, "");
    Spit(dir.path / "empty.tcl", "");
    EXPECT_FALSE(ReadTemplateListFile(dir.path / "empty.tcl").list);
    EXPECT_NE(ReadTemplateListFile(dir.path / "empty.tcl").error, "");

    // A fixed seed gives the same inputs on every run. About a quarter of the bytes come from
    // item-like characters, so many lines get past the ON or DV prefix check.
    std::mt19937 rng(16);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 600, '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng() % 4 == 0 ? "ON DV\r\n, 0123"[rng() % 14] : rng() % 256);
        const TemplateList list = ParseTemplateList(bytes);
        // Every parsed line is non-empty, and no reason is longer than kMaxReason. DateOf must
        // return for any item, and sorting keeps every line.
        for (const std::string& line : list.lines) {
            EXPECT_FALSE(line.empty());
            if (auto item = ReadItem(line)) {
                EXPECT_LE(item->reason.size(), kMaxReason);
                (void)DateOf(*item);
            }
        }
        std::vector<std::string> lines = list.lines;
        SortItems(lines);
        EXPECT_EQ(lines.size(), list.lines.size());
    }
}

TEST(TemplateListText, Windows1252RoundTripsEveryByte)
{
    // Each of the 256 bytes maps to a character and back to the same byte, and a character outside
    // the code page becomes '?'.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(ToWindows1252(FromWindows1252(static_cast<unsigned char>(b)))),
                  b);
    EXPECT_EQ(FromWindows1252(0x80), u'\u20AC');
    EXPECT_EQ(ToWindows1252(u'\u20AC'), '\x80');
    EXPECT_EQ(ToWindows1252(u'\u4E2D'), '?');
}
