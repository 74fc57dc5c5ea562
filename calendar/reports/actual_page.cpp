/*
 * Builds the printable "Planned and Actual" report for one care-time period. ActualPageInputOf
 * turns the computed figures and the calendar state into finished text: summary rows of counts, a
 * sentence on the share of planned overnights that happened, and rows for the differences and for
 * the records that no longer fit, made by ActualRows. ActualPages then lays that input out on
 * pages of a given size through TablePages. It opens with the title and summary and lets the
 * record tables run on over later pages. ActualImageName names each page's image file, so the
 * input is built first and the layout and naming only read it.
 */
#include "reports/actual_page.h"

#include "reports/care_time.h"
#include "reports/hourly_geometry.h"
#include "reports/table_pages.h"

#include <algorithm>

namespace hs {

namespace {

// Any period other than FirstYear and SecondYear, both years included, gets the combined suffix.
const char* PeriodSuffix(CareTimePeriod period)
{
    return period == CareTimePeriod::FirstYear    ? "Yr1"
           : period == CareTimePeriod::SecondYear ? "Yr2"
                                                  : "Yrs1&2";
}

// One summary row with three cells, label, overnights and day visits, in the order of the summary
// table's columns.
std::vector<std::string> CountRow(std::string what, const ActualCounts& c)
{
    return {std::move(what), std::to_string(c.Overnights), std::to_string(c.DayVisits)};
}

void RecordTable(TablePages& p, const std::vector<std::vector<std::string>>& rows)
{
    // Date, kind and the time of recording keep their whole width. Who caused it and the times have theirs
    // while the note keeps what it needs, up to two fifths of what is left; else they share the rest and wrap.
    const int date = p.ColumnWidth(rows, 0, "Date");
    const int what = p.ColumnWidth(rows, 1, "What");
    // The Recorded width comes from the heading and a sample timestamp, not from the rows, so
    // every timestamp of that form fits.
    const int recorded = p.ColumnWidth({"Recorded", "0000-00-00 00:00"});
    const int rest = p.Width() - date - what - recorded;
    int by = p.ColumnWidth(rows, 2, "Caused by");
    int times = p.ColumnWidth(rows, 3, "Times");
    // Example: with rest 600 and a natural note width of 300, the note keeps min(240, 300) = 240,
    // which leaves room 360. If "Caused by" needs 200 and "Times" 250, 450 > 360, so by = 360 *
    // 200 / 450 = 160, times = 200 and note = 240.
    const int room = rest - std::min(rest * 2 / 5, p.ColumnWidth(rows, 4, "Note"));
    if (by + times > room) {
        by = static_cast<int>(static_cast<long long>(room) * by / (by + times));
        times = room - by;
    }
    const int note = rest - by - times;
    std::vector<std::vector<std::string>> ordered;
    ordered.reserve(rows.size());
    // Each row must hold at least six cells; they are copied in the order of the headings below.
    for (const auto& r : rows)
        ordered.push_back({r[0], r[1], r[2], r[3], r[4], r[5]});
    p.Table({{"Date", date},
             {"What", what},
             {"Caused by", by},
             {"Times", times},
             {"Note", note},
             {"Recorded", 0}},
            ordered, true);
}

} // namespace

// One row per entry, in the entries' order, with six cells: date, what, who caused it (named with
// the preferences' custodial and non-custodial names), times, note and recorded. RecordTable and
// the window's WindowRows index cells by this order.
std::vector<std::vector<std::string>> ActualRows(const CalendarState& s,
                                                 const std::vector<ActualEntry>& entries)
{
    std::vector<std::vector<std::string>> rows;
    rows.reserve(entries.size());
    for (const ActualEntry& e : entries)
        rows.push_back({ActualDateText(e.Date), ActualWhatText(e.What),
                        ActualByText(e.By, s.Prefs.CUSTODIALNAME, s.Prefs.NONCUSTODIALNAME),
                        ActualTimesText(e), e.Note, RecordedText(e.Recorded)});
    return rows;
}

ActualPageInput ActualPageInputOf(const CalendarState& s, const ActualFigures& f, std::string generated)
{
    ActualPageInput in;
    in.ClientName = s.ClientName;
    in.Generated = std::move(generated);
    // Months 1..12 are the first year and 13..24 the second; the combined period spans 1..24.
    const int first = f.Period == CareTimePeriod::SecondYear ? 13 : 1;
    const int last = f.Period == CareTimePeriod::FirstYear ? 12 : 24;
    in.YearLine = YearRangeText(s, first, last);
    in.NonCustodialName = NonCustodialTitle(s.Prefs);
    in.Summary.push_back(CountRow("Planned", f.Planned));
    in.Summary.push_back(CountRow("Actual", f.Actual));
    // One missed row per cause, in a fixed order: custodial, non-custodial, agreed.
    for (const ActualBy by : {ActualBy::Custodial, ActualBy::NonCustodial, ActualBy::Agreed})
        in.Summary.push_back(CountRow(
            "Missed, " + ActualByText(by, s.Prefs.CUSTODIALNAME, s.Prefs.NONCUSTODIALNAME), f.MissedBy(by)));
    in.Summary.push_back(CountRow("Extra", f.Extra));
    in.Summary.push_back(CountRow("Changed times", f.Changed));
    // With no planned overnight there is no share to give, so a fixed sentence replaces it.
    // Example: with 100 planned and 8 missed, the sentence ends "(92 of 100)."
    if (f.ExercisedTenths) {
        const int missed = f.MissedTotal().Overnights;
        in.Exercised = "Planned overnights that happened: " + ExercisedText(*f.ExercisedTenths) + " (" +
                       std::to_string(f.Planned.Overnights - missed) + " of " +
                       std::to_string(f.Planned.Overnights) + ").";
    } else {
        in.Exercised = "No overnight is planned in this period, so no share of planned overnights is given.";
    }
    in.Differences = ActualRows(s, f.Differences);
    in.NotFitting = ActualRows(s, f.NotFitting);
    return in;
}

// Continuation pages repeat the title with " (continued)" so a page that runs on can still be told
// apart.
std::vector<PieLayout> ActualPages(int width, int height, const ActualPageInput& in,
                                   const PageTextWidth& measure)
{
    const std::string title = "Planned and Actual Time For:  " + in.ClientName;
    TablePages p(width, height, measure, title + " (continued)");
    p.Opening({title, in.YearLine}, "Time with " + in.NonCustodialName + "    " + in.Generated);

    p.Heading("Summary");
    // The label column has an empty heading, so its width comes from the labels alone; "Day
    // visits" is given width 0 and left to TablePages.
    const int what = p.ColumnWidth(in.Summary, 0, "");
    p.Table({{"", what}, {"Overnights", p.ColumnWidth(in.Summary, 1, "Overnights")}, {"Day visits", 0}},
            in.Summary, true);
    p.Paragraph(in.Exercised);
    p.Paragraph("Actual = planned - missed + extra.");
    p.Paragraph(std::string(kActualKindsNote));
    p.Space();

    // The count is shown even when it is zero, and a sentence then stands in for the empty table.
    p.Heading("Differences from the plan (" + std::to_string(in.Differences.size()) + ")");
    if (in.Differences.empty())
        p.Paragraph("Everything in this period happened as planned, as far as the record shows.");
    else
        RecordTable(p, in.Differences);
    // The section for records that no longer fit appears only when there are such records.
    if (!in.NotFitting.empty()) {
        p.Space();
        p.Heading("Records that no longer fit the plan (" + std::to_string(in.NotFitting.size()) + ")");
        p.Paragraph(std::string(kNotFittingNote));
        RecordTable(p, in.NotFitting);
    }
    return p.Finish();
}

// Example: client "Smith", SecondYear, page 3 and Bitmap give "Smith_ActualYr2_3.bmp".
std::string ActualImageName(std::string_view client, CareTimePeriod period, int page, ImageFormat format)
{
    return std::string(client) + "_Actual" + PeriodSuffix(period) + "_" + std::to_string(page) +
           (format == ImageFormat::Bitmap ? ".bmp" : ".jpg");
}

} // namespace hs
