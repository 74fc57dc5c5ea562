/*
 * Counts planned overnights and day visits over one period's day positions, then sorts each
 * recorded difference into missed (split by who caused it), extra, changed or not fitting, and
 * derives the actual counts and the share of planned overnights exercised. The save path asks for
 * a file, builds the CSV through ActualDifferencesCsv, which quotes each field with CsvField, and
 * writes it. The remaining functions format one record's date, times and recording moment for
 * lists.
 */
#include "reports/actual_figures.h"

#include "core/file_commands.h"
#include "reports/csv_export.h"
#include "reports/export_file.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace hs {

namespace {

void Add(ActualCounts& counts, bool overnight)
{
    ++(overnight ? counts.Overnights : counts.DayVisits);
}

// Positions before SecondYearStart are first-year positions: with SecondYearStart 365, position 10
// gives true for FirstYear and false for SecondYear.
bool InPeriod(const CalendarState& state, std::size_t position, CareTimePeriod period)
{
    if (period == CareTimePeriod::BothYears)
        return true;
    return (position < state.SecondYearStart) == (period == CareTimePeriod::FirstYear);
}

// Where a record outside the calendar belongs: by its date against the calendar's second year.
bool DateInPeriod(const CalendarState& state, const ActualDate& date, CareTimePeriod period)
{
    // When the day list has no second year, an off-calendar record counts for FirstYear and
    // BothYears but never for SecondYear.
    if (period == CareTimePeriod::BothYears || state.SecondYearStart >= state.DayEntryList.size())
        return period != CareTimePeriod::SecondYear;
    const bool second = date >= DateOfPosition(state, state.SecondYearStart);
    return second == (period == CareTimePeriod::SecondYear);
}

// Every field is quoted and embedded quotes are doubled, so a"b becomes "a""b"; only the first
// field of a line goes without a leading separator.
void CsvField(std::string& line, char separator, std::string_view text, bool first = false)
{
    if (!first)
        line += separator;
    line += '"';
    for (const char c : text) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

} // namespace

const ActualCounts& ActualFigures::MissedBy(ActualBy by) const
{
    // Custodial maps to 0 and NonCustodial to 1; any other ActualBy value maps to 2, matching the
    // indexing used when counting.
    const std::size_t i = by == ActualBy::Custodial ? 0 : by == ActualBy::NonCustodial ? 1 : 2;
    return Missed[i];
}

ActualCounts ActualFigures::MissedTotal() const
{
    ActualCounts total;
    for (const ActualCounts& m : Missed) {
        total.Overnights += m.Overnights;
        total.DayVisits += m.DayVisits;
    }
    return total;
}

ActualFigures ComputeActualFigures(const CalendarState& state, CareTimePeriod period)
{
    ActualFigures f;
    f.Period = period;
    const DayList& days = state.DayEntryList;
    const std::size_t begin = period == CareTimePeriod::SecondYear ? state.SecondYearStart : 0;
    const std::size_t end = period == CareTimePeriod::FirstYear ? state.SecondYearStart : days.size();
    // The extra bound on days.size() keeps the loop inside the list even when SecondYearStart lies
    // past its end.
    for (std::size_t i = begin; i < end && i < days.size(); ++i) {
        if (PlannedOvernight(days[i]))
            ++f.Planned.Overnights;
        if (PlannedVisit(days[i]))
            ++f.Planned.DayVisits;
    }
    for (const ActualEntry& e : state.Actual.Entries) {
        const auto position = PositionOfDate(state, e.Date);
        // A record whose date has no calendar position cannot be checked against the plan, so it
        // is only listed as not fitting when its date falls in the period.
        if (!position) {
            if (DateInPeriod(state, e.Date, period))
                f.NotFitting.push_back(e);
            continue;
        }
        if (!InPeriod(state, *position, period))
            continue;
        // Records that no longer fit the plan are kept for display but add to no count.
        if (!FitsPlan(state, e)) {
            f.NotFitting.push_back(e);
            continue;
        }
        const bool overnight = IsOvernightRecord(e.What);
        if (IsMissed(e.What)) {
            const std::size_t by = e.By == ActualBy::Custodial ? 0 : e.By == ActualBy::NonCustodial ? 1 : 2;
            Add(f.Missed[by], overnight);
        } else if (IsExtra(e.What)) {
            Add(f.Extra, overnight);
        } else {
            Add(f.Changed, overnight);
        }
        f.Differences.push_back(e);
    }
    const ActualCounts missed = f.MissedTotal();
    // Changed records leave these totals alone; only missed and extra records move the actual
    // counts away from the plan.
    f.Actual.Overnights = f.Planned.Overnights - missed.Overnights + f.Extra.Overnights;
    f.Actual.DayVisits = f.Planned.DayVisits - missed.DayVisits + f.Extra.DayVisits;
    if (f.Planned.Overnights > 0) {
        const long long happened = f.Planned.Overnights - missed.Overnights;
        const long long planned = f.Planned.Overnights;
        // Adding planned before dividing by planned*2 rounds half up. For example, 49 of 52 gives
        // (98000+52)/104 = 942, which is 94.2%. long long keeps happened*2000 from overflowing
        // int.
        f.ExercisedTenths = static_cast<int>((happened * 2000 + planned) / (planned * 2));
    }
    return f;
}

std::string ExercisedText(int tenths)
{
    // Splits tenths into whole and decimal digits: 942 gives "94" + "." + "2" + "%".
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "%";
}

bool SaveActualDifferencesCsv(AppContext& ctx, FileChooser& chooser, const std::vector<ActualEntry>& entries)
{
    FileChoice file;
    file.Title = "Save the Differences from the Plan";
    file.Filter = std::string(kCsvFilter);
    file.DefaultExtension = "csv";
    file.ConfirmOverwrite = true;
    file.Folder = ctx.ClientFolder;
    const std::string proposed = ctx.state.ClientName + " Planned and Actual";
    // The name is proposed under the "actual-csv" key and the client name, and remembered after a
    // choice, so the next export suggests the last name used.
    file.FileName = ctx.SaveNames.Propose("actual-csv", ctx.state.ClientName, proposed);
    const std::optional<std::filesystem::path> chosen = chooser.ChooseSaveFile(file);
    if (!chosen)
        return false;
    RememberClientFolder(ctx, *chosen);
    ctx.SaveNames.Remember("actual-csv", ctx.state.ClientName, chosen->filename().string());
    // A write error is shown as an error prompt and reported as false, the same result as
    // cancelling.
    if (const auto error = WriteExportFile(*chosen, ActualDifferencesCsv(ctx.state, entries, ','))) {
        ctx.prompter.Show(PromptKind::Error, ExportWriteFailedText(*chosen, *error));
        return false;
    }
    return true;
}

std::string ActualTimesText(const ActualEntry& e)
{
    if (e.Pickup.empty() && e.Dropoff.empty())
        return {};
    // An extra record had no planned time to fall back on, so a missing time reads "not known";
    // for other records a missing time means the plan's time held.
    const std::string otherwise = IsExtra(e.What) ? "not known" : "as planned";
    return "pickup " + (e.Pickup.empty() ? otherwise : e.Pickup) + ", drop-off " +
           (e.Dropoff.empty() ? otherwise : e.Dropoff);
}

std::string ActualDateText(const ActualDate& d)
{
    using namespace std::chrono;
    const year_month_day ymd{year(d.Year), month(static_cast<unsigned>(d.Month)),
                             day(static_cast<unsigned>(d.Day))};
    // c_encoding numbers Sunday as 0 through Saturday as 6, which indexes WeekdayNames; the first
    // three characters give "Fri".
    const unsigned weekday = std::chrono::weekday(sys_days(ymd)).c_encoding();
    return std::string(WeekdayNames[weekday].substr(0, 3)) + " " + IsoText(d);
}

std::string RecordedText(std::chrono::sys_seconds time)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // If the local time conversion fails the recording time is shown as an empty string.
    if (!::localtime_r(&t, &local))
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

std::string ActualDifferencesCsv(const CalendarState& state, const std::vector<ActualEntry>& entries, char s)
{
    std::string out;
    CsvField(out, s, "Date", true);
    for (const char* heading :
         {"Day of Week", "What", "Who Caused It", "Pickup Time", "Dropoff Time", "Note", "Recorded"})
        CsvField(out, s, heading);
    // Each line, the heading included, ends with CR LF.
    out += "\r\n";
    for (const ActualEntry& e : entries) {
        CsvField(out, s, IsoText(e.Date), true);
        using namespace std::chrono;
        const year_month_day ymd{year(e.Date.Year), month(static_cast<unsigned>(e.Date.Month)),
                                 day(static_cast<unsigned>(e.Date.Day))};
        CsvField(out, s, WeekdayNames[std::chrono::weekday(sys_days(ymd)).c_encoding()]);
        CsvField(out, s, ActualWhatText(e.What));
        CsvField(out, s, ActualByText(e.By, state.Prefs.CUSTODIALNAME, state.Prefs.NONCUSTODIALNAME));
        CsvField(out, s, e.Pickup);
        CsvField(out, s, e.Dropoff);
        CsvField(out, s, e.Note);
        CsvField(out, s, RecordedText(e.Recorded));
        out += "\r\n";
    }
    return out;
}

} // namespace hs
