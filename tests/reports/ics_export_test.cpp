/*
 * Checks the calendar export. Marked overnights and day visits become IcsEvents; runs of nights
 * with no times between them join into one stay; remarks are dropped; and a missing time makes an
 * event all-day. IcsFixture builds an unmarked two-year calendar and marks days by one-based
 * month, and each test reads either CalendarEvents or the whole CalendarIcs text. Separate tests
 * cover UID stability, text escaping, line folding to 75 octets and CRLF line ends.
 */
#include "reports/ics_export.h"

#include "core/windows1252.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

struct IcsFixture : ::testing::Test
{
    hs::CalendarState s;
    void SetUp() override
    {
        s.BuildCalendar(2024, 0);
        s.ClientName = "Smith";
        s.Prefs.NONCUSTODIALNAME = "Dad";
    }
    // The month is one-based here and is converted to the zero-based month PositionOf takes, so
    // callers pass only dates inside the calendar.
    hs::TDayEntry& Day(int y, int m, int d) { return s.DayEntryList[*s.PositionOf(y, m - 1, d)]; }
    // "<None>" stands for a time that was not entered, and it is the default for both ends.
    void Overnight(int y, int m, int d, const char* reason, const char* start = "<None>",
                   const char* end = "<None>")
    {
        auto& e = Day(y, m, d);
        e.Overnight = true;
        e.OvernightReason = reason;
        e.OvernightStart = start;
        e.OvernightEnd = end;
    }
    void Visit(int y, int m, int d, const char* reason, const char* start = "<None>",
               const char* end = "<None>")
    {
        auto& e = Day(y, m, d);
        e.DayVisit = true;
        e.DayVisitReason = reason;
        e.DayVisitStart = start;
        e.DayVisitEnd = end;
    }
};

// One expected event. Its minutes count from midnight and are compared only for timed events.
struct Expected
{
    bool overnight;
    bool allDay;
    year_month_day start;
    int startMinutes;
    year_month_day end;
    int endMinutes;
    const char* summary;
};

TEST_F(IcsFixture, StaysAndVisitsBecomeEvents)
{
    // A timed single overnight.
    Overnight(2024, 1, 5, "Weekend", "07:00PM", "08:00AM");
    // An extended stay across a month end: joined where the times between the nights are missing.
    Overnight(2024, 1, 30, "NN-Holiday", "06:00PM", "<None>");
    Overnight(2024, 1, 31, "Holiday", "<None>", "<None>");
    // The three nights form one stay, from the first pickup to 09:30 the morning after the last
    // night.
    Overnight(2024, 2, 1, "Holiday", "<None>", "09:30AM");
    // Consecutive nights with times between them stay apart; one without a pickup is all-day.
    Overnight(2024, 3, 1, "A", "<None>", "08:00AM");
    // Night A's drop-off and night B's pickup are both 08:00, so the two stay apart. Each lacks
    // one of its times and becomes an all-day event ending the next day.
    Overnight(2024, 3, 2, "B", "08:00AM", "<None>");
    // Remarks are left out, also from a run.
    Overnight(2024, 3, 3, "*remark", "<None>", "<None>");
    // A remark visit is dropped even though it has times.
    Visit(2024, 3, 4, "*remark", "10:00AM", "11:00AM");
    // Day visits: timed, all-day without a drop-off, and one ending at midnight.
    Visit(2024, 1, 5, "Lunch, park; zoo", "11:00AM", "02:30PM");
    // A blank reason leaves only the prefix in the summary. With no drop-off, the visit is
    // all-day.
    Visit(2024, 4, 1, " ", "10:00AM", "<None>");
    // A 12:00AM drop-off ends the visit at minute 0 of the next day.
    Visit(2024, 4, 2, "Evening", "06:00PM", "12:00AM");

    // Compared in order: the first day's overnight comes before that day's visit, even though the
    // visit starts earlier.
    const Expected expected[] = {
        {true, false, 2024y / 1 / 5, 19 * 60, 2024y / 1 / 6, 8 * 60, "Overnight stay with Dad: Weekend"},
        {false, false, 2024y / 1 / 5, 11 * 60, 2024y / 1 / 5, 14 * 60 + 30,
         "Day visit with Dad: Lunch, park; zoo"},
        {true, false, 2024y / 1 / 30, 18 * 60, 2024y / 2 / 2, 9 * 60 + 30,
         "Overnight stay with Dad: Holiday (no nap)"},
        {true, true, 2024y / 3 / 1, 0, 2024y / 3 / 2, 0, "Overnight stay with Dad: A"},
        {true, true, 2024y / 3 / 2, 0, 2024y / 3 / 3, 0, "Overnight stay with Dad: B"},
        {false, true, 2024y / 4 / 1, 0, 2024y / 4 / 2, 0, "Day visit with Dad"},
        {false, false, 2024y / 4 / 2, 18 * 60, 2024y / 4 / 3, 0, "Day visit with Dad: Evening"},
    };
    const std::vector<hs::IcsEvent> events = hs::CalendarEvents(s);
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        const auto& x = expected[i];
        SCOPED_TRACE(x.summary);
        EXPECT_EQ(e.Overnight, x.overnight);
        EXPECT_EQ(e.AllDay, x.allDay);
        EXPECT_EQ(e.Start, x.start);
        EXPECT_EQ(e.End, x.end);
        // All-day events are compared by date only.
        if (!x.allDay) {
            EXPECT_EQ(e.StartMinutes, x.startMinutes);
            EXPECT_EQ(e.EndMinutes, x.endMinutes);
        }
        EXPECT_EQ(e.Summary, x.summary);
    }
}

TEST_F(IcsFixture, UidsStayTheSameForTheSameCalendar)
{
    Overnight(2024, 1, 5, "Weekend", "07:00PM", "08:00AM");
    Visit(2024, 1, 5, "Lunch");
    const auto first = hs::CalendarEvents(s);
    Day(2024, 1, 5).OvernightReason = "Long weekend"; // a changed event keeps its UID: re-import updates it
    // The copy is a separate state, so equal UIDs come from the same client and events rather than
    // from shared data.
    hs::CalendarState copy = s;
    const auto again = hs::CalendarEvents(copy);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].Uid, again[0].Uid);
    EXPECT_EQ(first[1].Uid, again[1].Uid);
    // Different events get different UIDs, and the client name feeds the UID, so renaming the
    // client changes it.
    EXPECT_NE(first[0].Uid, first[1].Uid);
    s.ClientName = "Jones";
    EXPECT_NE(hs::CalendarEvents(s)[0].Uid, first[0].Uid);
}

TEST(IcsText, EscapingAndFolding)
{
    // Comma, semicolon and backslash get a backslash. LF and CRLF both become a backslash-n, and
    // the control byte becomes a space.
    EXPECT_EQ(hs::IcsEscapeText("a,b;c\\d\ne\r\nf\x01g"), "a\\,b\\;c\\\\d\\ne\\nf g");
    EXPECT_EQ(hs::Windows1252ToUtf8("caf\xE9 \x80 \x81"), "caf\xC3\xA9 \xE2\x82\xAC ?");

    EXPECT_EQ(hs::IcsFoldLine("SHORT"), "SHORT\r\n");
    const std::string ascii(200, 'x');
    const std::string folded = hs::IcsFoldLine(ascii);
    // 200 octets fold as 75, then 74 after each leading space, then the remaining 51, so every
    // physical line stays at 75.
    EXPECT_EQ(folded,
              ascii.substr(0, 75) + "\r\n " + ascii.substr(75, 74) + "\r\n " + ascii.substr(149) + "\r\n");

    // Two-byte letters placed so that octet 75 falls inside one: the line is cut before it.
    const std::string text = std::string(74, 'x') + "\xC3\xA9\xC3\xA9";
    const std::string cut = hs::IcsFoldLine(text);
    // Cutting at octet 75 would split the first two-byte letter, so the first line stops at 74 and
    // both letters move to the continuation line.
    EXPECT_EQ(cut, std::string(74, 'x') + "\r\n \xC3\xA9\xC3\xA9\r\n");
    std::size_t at = 0;
    // Checks that every line, without its CRLF, stays within 75 octets.
    while (at < cut.size()) {
        const std::size_t end = cut.find("\r\n", at);
        EXPECT_LE(end - at, 75u);
        at = end + 2;
    }
}

TEST_F(IcsFixture, FileHasOneCalendarWithStampedEvents)
{
    Overnight(2024, 1, 5, "Weekend", "07:00PM", "08:00AM");
    Visit(2024, 2, 1, "Dentist");
    // DTSTAMP is written in UTC with a Z suffix, while the timed events below are written without
    // one.
    const sys_seconds stamp = sys_days{2024y / 3 / 1} + 13h + 5min + 9s;
    const std::string ics = hs::CalendarIcs(s, stamp);
    EXPECT_EQ(ics.substr(0, 17), "BEGIN:VCALENDAR\r\n");
    EXPECT_NE(ics.find("\r\nVERSION:2.0\r\n"), std::string::npos);
    EXPECT_NE(ics.find("\r\nPRODID:"), std::string::npos);
    EXPECT_NE(ics.find("DTSTART:20240105T190000\r\nDTEND:20240106T080000\r\n"), std::string::npos);
    // The all-day visit uses date values and ends on the following day.
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20240201\r\nDTEND;VALUE=DATE:20240202\r\n"), std::string::npos);
    std::size_t stamps = 0;
    // The search restarts one past each match, so each event contributes one stamp.
    for (std::size_t at = 0; (at = ics.find("DTSTAMP:20240301T130509Z\r\n", at)) != std::string::npos; ++at)
        ++stamps;
    EXPECT_EQ(stamps, 2u);
    EXPECT_EQ(ics.substr(ics.size() - 15), "END:VCALENDAR\r\n");
    // Every LF must follow a CR. The text starts with B, so index 0 never reaches the i - 1 check.
    for (std::size_t i = 0; i < ics.size(); ++i) {
        if (ics[i] == '\n') {
            ASSERT_EQ(ics[i - 1], '\r') << "bare LF at " << i;
        }
    }
}

} // namespace
