// Client file reader: any bytes give a whole calendar or an error, and what we write from a calendar we
// read reads back as the same calendar.
#include "core/client_file.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Prints which round-trip property broke and aborts, so the fuzzer keeps the input as a crash.
void Fail(const char* what)
{
    std::fprintf(stderr, "client file: %s\n", what);
    std::abort();
}

// The reason and times of an unmarked kind are not written, so they are not part of what must come back.
hs::TDayEntry Written(hs::TDayEntry e)
{
    // Both copies get the same placeholder reason and empty times for an unmarked kind, so only
    // the fields of marked kinds can make two days differ; day visits are handled the same way
    // below.
    if (!e.Overnight) {
        e.OvernightReason = " ";
        e.OvernightStart = e.OvernightEnd = "";
    }
    if (!e.DayVisit) {
        e.DayVisitReason = " ";
        e.DayVisitStart = e.DayVisitEnd = "";
    }
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path name = "Fuzz.cdb";
    hs::CalendarState first;
    // A refused file must leave the state without a calendar; any other refusal is an
    // uninteresting input and returns 0.
    if (!hs::ParseClientFile(first, bytes, name)) {
        if (first.HasCalendar())
            Fail("a failed read left a calendar");
        return 0;
    }
    const std::size_t days = first.DayEntryList.size();
    // An accepted file must hold 730 or 731 days (two years, one of them possibly a leap year),
    // with the second year starting at index 365 or 366.
    if (days < 730 || days > 731 || first.SecondYearStart < 365 || first.SecondYearStart > 366)
        Fail("an accepted file is not a whole two-year calendar");

    // The calendar is written once and parsed into a fresh state; every check after this compares
    // the first state with the second, field by field.
    const std::string text = hs::ClientFileText(first);
    hs::CalendarState second;
    if (!hs::ParseClientFile(second, text, name))
        Fail("our own output does not read back");
    if (second.DayEntryList.size() != days || second.SecondYearStart != first.SecondYearStart)
        Fail("the calendar's length changed");
    // Each day is compared after Written, so a day with DayVisit false but a leftover
    // DayVisitReason from the file still counts as unchanged.
    for (std::size_t i = 0; i < days; ++i) {
        if (Written(second.DayEntryList[i]) != Written(first.DayEntryList[i]))
            Fail("a day changed");
    }
    const hs::Preferences& a = first.Prefs;
    const hs::Preferences& b = second.Prefs;
    if (a.OVERNITEHOURS != b.OVERNITEHOURS || a.SLEEPTIME != b.SLEEPTIME || a.DAYVISITHOURS != b.DAYVISITHOURS ||
        a.NAPTIME != b.NAPTIME || a.AUTHOR != b.AUTHOR || a.TITLE != b.TITLE || a.CUSTODIALNAME != b.CUSTODIALNAME ||
        a.NONCUSTODIALNAME != b.NONCUSTODIALNAME || a.BACKGRNDCOL != b.BACKGRNDCOL ||
        a.DAYVISITCOL != b.DAYVISITCOL || a.OVERNITECOL != b.OVERNITECOL)
        Fail("a preference changed");
    if (first.StartYear() != second.StartYear() || first.StartMonthIndex != second.StartMonthIndex ||
        first.FirstYearText != second.FirstYearText || first.LastYearText != second.LastYearText)
        Fail("the calendar's start changed");
    if (first.OverNiteStrtTime != second.OverNiteStrtTime || first.OverNiteEndTime != second.OverNiteEndTime ||
        first.DayVisitStrtTime != second.DayVisitStrtTime || first.DayVisitEndTime != second.DayVisitEndTime)
        Fail("a default time changed");
    if (first.QTOTOVRNITES != second.QTOTOVRNITES || first.QTOTDAYVISITS != second.QTOTDAYVISITS ||
        first.QTOTOVRNITEMINS != second.QTOTOVRNITEMINS || first.QTOTDAYVISITMINS != second.QTOTDAYVISITMINS)
        Fail("a report total changed");
    if (first.Exclusions != second.Exclusions)
        Fail("the exclusion list changed");
    if (first.OverniteReasons.Items() != second.OverniteReasons.Items() ||
        first.DayVisitReasons.Items() != second.DayVisitReasons.Items())
        Fail("a reason list changed");
    // Written as the negation of == so the counter types need only operator==.
    if (!(first.Counters.FirstYear == second.Counters.FirstYear) ||
        !(first.Counters.SecondYear == second.Counters.SecondYear))
        Fail("the totals changed");
    // And the file itself is settled after one pass.
    if (hs::ClientFileText(second) != text)
        Fail("writing again gives a different file");
    return 0;
}
