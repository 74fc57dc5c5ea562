// Every report computed from a client file someone hands us: the hourly distribution, care and quality
// time with the file's away activities, the pie pages, the calendar listings, CSV and iCalendar. Any bytes
// the reader accepts must give reports without fault.
#include "core/client_file.h"
#include "reports/calendar_print.h"
#include "reports/care_time.h"
#include "reports/csv_export.h"
#include "reports/hourly_distribution.h"
#include "reports/ics_export.h"
#include "reports/pie_pages.h"
#include "reports/quality_time.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void Fail(const char* what)
{
    std::fprintf(stderr, "reports: %s\n", what);
    std::abort();
}

// A fixed-pitch font is enough for laying out the pages.
int Width(std::string_view text, int fontHeight)
{
    return static_cast<int>(text.size()) * (fontHeight / 2 + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    hs::CalendarState state;
    if (!hs::ParseClientFile(state, bytes, "Fuzz.cdb"))
        return 0;
    state.RecountTotals();

    hs::HourlyDistribution hourly(state);
    hourly.RunScreen();
    hourly.RunPage(1);
    hourly.RunPage(2);
    hourly.RunScreen();

    const hs::PieFrame frame = hs::PieFrameOf(1200, 1575);
    for (const auto period :
         {hs::CareTimePeriod::FirstYear, hs::CareTimePeriod::SecondYear, hs::CareTimePeriod::BothYears}) {
        const hs::CareTimeFigures care = hs::ComputeCareTime(hourly, state.Counters, period);
        hs::CarePage(frame, hs::CarePageInputOf(state, care, period, "Generated", false), Width);
    }

    const hs::AwayCheck check =
        hs::CheckAwayTimes(hs::QualityInputsOf(state), hs::ParseAwayTimeEntries(state.Exclusions));
    const hs::QualityPageInput quality = hs::QualityPageInputOf(state, check.Figures, "Generated", false);
    hs::QualitySummaryPage(frame, quality, Width);
    hs::QualityPiePage(frame, quality, Width);
    if (hs::ParseAwayTimeEntries(hs::StoredForms(hs::ParseAwayTimeEntries(state.Exclusions))) !=
        hs::ParseAwayTimeEntries(state.Exclusions))
        Fail("an away activity changed on its way through its stored form");

    hs::ListingLines(state, true);
    hs::ListingLines(state, false);
    hs::CsvColumns all{true, true, true, true, true, true, true, true, true, true};
    hs::CalendarCsv(state, all, ',');
    hs::CalendarIcs(state, std::chrono::sys_seconds{});
    return 0;
}
