/*
 * Gathers what the "Parenting Time by Method" pages show for one period and lays it out on pages.
 * MethodsPageInputOf reads the calendar and the ParentingMethods counts into a MethodsPageInput.
 * MethodsPages then writes that input through a TablePages in a fixed order: the opening, the
 * counts table, the threshold groups, the notes and the block list. The thresholds are yearly, so
 * the both-years input holds one group for each year under its own heading. MethodsImageName names
 * each page's image file.
 */
#include "reports/methods_page.h"

#include "reports/care_time.h"
#include "reports/hourly_geometry.h"
#include "reports/table_pages.h"

namespace hs {

namespace {

const char* PeriodSuffix(CareTimePeriod period)
{
    // Any period other than the two single years, BothYears among them, gets "Yrs1&2".
    return period == CareTimePeriod::FirstYear    ? "Yr1"
           : period == CareTimePeriod::SecondYear ? "Yr2"
                                                  : "Yrs1&2";
}

} // namespace

std::string ThresholdYearHeading(const CalendarState& s, bool firstYear)
{
    // Months are indexed 1 to 24 over the two years, so the first year's heading reads entries 1
    // and 12 and the second year's reads 13 and 24, each with its year.
    const int first = firstYear ? 1 : 13;
    const int last = first + 11;
    return std::string(firstYear ? "First year: " : "Second year: ") + s.MonthName[first] + " " +
           std::to_string(s.MonthYear[first]) + " through " + s.MonthName[last] + " " +
           std::to_string(s.MonthYear[last]);
}

std::vector<std::vector<std::string>> ThresholdRows(const std::vector<ThresholdDistance>& list)
{
    std::vector<std::vector<std::string>> rows;
    // Gives one row per threshold, in the list's order, with the four columns the thresholds
    // tables head: the label, Yes or No, the distance as DistanceText writes it, and the sentence
    // in words.
    for (const ThresholdDistance& t : list)
        rows.push_back({t.Label, t.Met ? "Yes" : "No", DistanceText(t), t.Words});
    return rows;
}

MethodsPageInput MethodsPageInputOf(const CalendarState& s, const ParentingMethods& methods,
                                    CareTimePeriod period, std::string generated)
{
    MethodsPageInput in;
    const MethodFigures& f = methods.Of(period);
    in.ClientName = s.ClientName;
    in.Generated = std::move(generated);
    // The year line's month range is 1 to 12 for FirstYear, 13 to 24 for SecondYear and 1 to 24
    // for BothYears.
    const int first = period == CareTimePeriod::SecondYear ? 13 : 1;
    const int last = period == CareTimePeriod::FirstYear ? 12 : 24;
    in.YearLine = YearRangeText(s, first, last);
    in.NonCustodialName = NonCustodialTitle(s.Prefs);
    in.Rows = MethodRows(f, methods.ArizonaShortBlocks);
    // A single year gets one group with an empty heading, which MethodsPages prints without a
    // subheading. Both years get two groups, each measured on that year's own figures and not on
    // the two-year sums.
    if (period != CareTimePeriod::BothYears) {
        in.Thresholds.push_back({{}, Thresholds(f)});
    } else {
        in.Thresholds.push_back({ThresholdYearHeading(s, true), Thresholds(methods.Of(CareTimePeriod::FirstYear))});
        in.Thresholds.push_back({ThresholdYearHeading(s, false), Thresholds(methods.Of(CareTimePeriod::SecondYear))});
    }
    // Lists only the blocks in the period's range [FirstBlock, EndBlock) of the shared block list.
    for (std::size_t i = f.FirstBlock; i < f.EndBlock; ++i)
        in.Blocks.push_back(BlockRowOf(s, methods.Blocks[i], methods.ArizonaShortBlocks));
    in.AssumedNote = AssumedTimesNote(s.Prefs);
    return in;
}

std::vector<PieLayout> MethodsPages(int width, int height, const MethodsPageInput& in,
                                    const PageTextWidth& measure)
{
    const std::string title = "Parenting Time by Method For:  " + in.ClientName;
    // The pages after the first repeat the title with " (continued)".
    TablePages p(width, height, measure, title + " (continued)");
    p.Opening({title, in.YearLine}, "Time with " + in.NonCustodialName + "    " + in.Generated);

    p.Heading("Counts");
    std::vector<std::vector<std::string>> rows;
    for (const MethodRow& r : in.Rows)
        rows.push_back({r.Name, r.Count, r.HowCounted});
    p.Table({{"Method", p.ColumnWidth(rows, 0, "Method")},
             {"Count", p.ColumnWidth(rows, 1, "Count")},
             {"How it counts", 0}},
            rows, true);

    p.Heading("Thresholds and distances");
    // The note on yearly thresholds appears only when there are two groups, which means both
    // years.
    if (in.Thresholds.size() > 1)
        p.Paragraph(std::string(kYearlyThresholdsNote));
    for (const ThresholdGroup& group : in.Thresholds) {
        if (!group.Heading.empty())
            p.Subheading(group.Heading);
        // The rows vector is reused, so each group's rows replace the previous table's.
        rows = ThresholdRows(group.List);
        p.Table({{"Threshold", p.ColumnWidth(rows, 0, "Threshold")},
                 {"Met", p.ColumnWidth(rows, 1, "Met")},
                 {"Distance", p.ColumnWidth(rows, 2, "Distance")},
                 {"In words", 0}},
                rows, true);
    }
    p.Paragraph(in.AssumedNote);
    p.Paragraph(std::string(kNotAdviceNote));
    p.Space();

    p.Heading("Blocks of time with " + in.NonCustodialName + " (" + std::to_string(in.Blocks.size()) + ")");
    if (in.Blocks.empty()) {
        p.Paragraph("No overnight stay or day visit begins in this period.");
    } else {
        rows.clear();
        for (std::size_t i = 0; i < in.Blocks.size(); ++i) {
            const BlockRow& b = in.Blocks[i];
            // Blocks are numbered from 1 within the period, with a * when the block used an
            // assumed time, which the assumed-times note printed above explains.
            rows.push_back({std::to_string(i + 1) + (b.Assumed ? "*" : ""), b.From, b.To, b.Length, b.Arizona,
                            b.Tennessee, b.Virginia});
        }
        const int number = p.ColumnWidth(rows, 0, "No.");
        int from = p.ColumnWidth(rows, 1, "From");
        int to = p.ColumnWidth(rows, 2, "To");
        const int length = p.ColumnWidth(rows, 3, "Length");
        // The three methods' columns go by the states' short names, so that both moments keep one line.
        p.Paragraph("AZ, TN and VA: the block's Arizona, Tennessee and Virginia days.");
        const int day = p.ColumnWidth(rows, 4, "AZ");
        const int tn = p.ColumnWidth(rows, 5, "TN");
        const int virginia = p.ColumnWidth(rows, 6, "VA");
        // On a narrow page the two moments give up width (their time wraps under the date) rather than
        // push the last column off the page.
        const int over = number + from + to + length + day + tn + virginia - p.Width();
        // The VA column's measured width counts towards `over` even though that column is given 0.
        // Worked: columns 7 points wider than the page take 4 from From and 3 from To; when `over`
        // is odd, From gives up the larger half.
        if (over > 0) {
            from -= over - over / 2;
            to -= over / 2;
        }
        p.Table({{"No.", number},
                 {"From", from},
                 {"To", to},
                 {"Length", length},
                 {"AZ", day},
                 {"TN", tn},
                 {"VA", 0}},
                rows, false);
    }
    return p.Finish();
}

std::string MethodsImageName(std::string_view client, CareTimePeriod period, int page, ImageFormat format)
{
    // For example, client "Client", SecondYear, page 2 as Bitmap gives "Client_MethodsYr2_2.bmp".
    // Any other format ends in ".jpg".
    return std::string(client) + "_Methods" + PeriodSuffix(period) + "_" + std::to_string(page) +
           (format == ImageFormat::Bitmap ? ".bmp" : ".jpg");
}

} // namespace hs
