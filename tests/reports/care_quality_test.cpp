/*
 * Checks the care-time and quality-time report arithmetic and texts: duration and percentage
 * strings, slice colours, care totals from the hourly tables, away-activity entries and their
 * stored form, the quality period and its figures, away-time bounds, the up/down rules for away
 * hours, and the checks run before a pie report opens. The local Calendar helper builds a two-year
 * CalendarState and lets tests mark overnights and day visits. Tests that read Counters call
 * RecountTotals after marking, while tests that read DayEntryList directly skip it. Amounts are
 * minutes unless stated otherwise, and a day is 1440 minutes.
 */
#include "core/client_file.h"
#include "reports/care_time.h"
#include "reports/pie_report_opening.h"
#include "reports/quality_time.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using hs::AwayTimeEntry;
using hs::CareTimePeriod;

// A calendar built for a start year with counted marks on the given positions.
struct Calendar
{
    // The calendar under test; its Counters match the marks only after RecountTotals.
    hs::CalendarState s;
    // The month is zero-based, so 8 starts the calendar in September. Recounting here gives an
    // unmarked calendar consistent counters.
    explicit Calendar(int year = 2024, int month = 0)
    {
        s.BuildCalendar(year, month);
        s.RecountTotals();
    }
    // Marks without recounting, so tests that then read Counters must call s.RecountTotals
    // themselves.
    void Overnight(std::size_t i, const char* reason = "Weekend")
    {
        s.DayEntryList[i].Overnight = true;
        s.DayEntryList[i].OvernightReason = reason;
    }
    void DayVisit(std::size_t i, const char* reason = "Lunch")
    {
        s.DayEntryList[i].DayVisit = true;
        s.DayEntryList[i].DayVisitReason = reason;
    }
};

TEST(CareTexts, DurationsAndPercentages)
{
    // Minutes split into whole hours and remaining minutes, so 4800 is 80 hours. With true the
    // minutes are padded to two columns, so 125 gives "2 Hrs  5 Mins". A negative amount carries
    // its sign on the hours.
    EXPECT_EQ(hs::DurationText(4800), "80 Hrs 0 Mins");
    EXPECT_EQ(hs::DurationText(78000), "1300 Hrs 0 Mins");
    EXPECT_EQ(hs::DurationText(125, true), "2 Hrs  5 Mins");
    EXPECT_EQ(hs::DurationText(-330), "-5 Hrs 30 Mins");

    // Each percentage is minutes over days × 1440, shown with a two-digit whole part and one
    // rounded decimal. For example, 4800 of 365 days is 4800 / 525600 = 0.91%, which reads
    // "00.9%". Zero days give "00.0%" instead of a division, and -1 minute rounds to an unsigned
    // zero.
    const struct
    {
        long long minutes;
        int days;
        const char* text;
    } cases[] = {
        {4800, 365, "00.9%"},      {520800, 365, "99.1%"}, {75600, 1000, "05.3%"}, // 5.25 %
        {143424, 1000, "10.0%"},                                                   // 9.96 %
        {1440000, 1000, "100.0%"}, {0, 365, "00.0%"},      {100, 0, "00.0%"},
        {-36000, 1000, "-02.5%"},  {-1, 1000, "00.0%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::PercentOfPeriod(c.minutes, c.days), c.text) << c.minutes << " of " << c.days;

    // PercentTenths reads such a text back as tenths of a percent and keeps the sign, so "-02.5%"
    // is -25.
    const struct
    {
        const char* text;
        int tenths;
    } back[] = {{"25.0%", 250}, {"00.9%", 9}, {"100.0%", 1000}, {"-02.5%", -25}, {"33.3%", 333}};
    for (const auto& b : back)
        EXPECT_EQ(hs::PercentTenths(b.text), b.tenths) << b.text;
}

TEST(CareTexts, ContrastColour)
{
    // Going by the cases, greys up to 0xD7 per channel are lightened by 0x28 per channel: 0xC0C0C0
    // becomes 0xE8E8E8 and black becomes 0x282828. Lighter greys stay as they are. Any other
    // colour has its low byte moved to the top, so 0x123456 becomes 0x561234.
    const struct
    {
        std::uint32_t in, out;
    } cases[] = {{0xC0C0C0, 0xE8E8E8},
                 {0x0000FF, 0xFF0000},
                 {0xE0E0E0, 0xE0E0E0},
                 {0xFFFFFF, 0xFFFFFF},
                 {0xD7D7D7, 0xD7D7D7 + 0x282828},
                 {0x123456, 0x561234},
                 {0x000000, 0x282828}};
    for (const auto& c : cases)
        EXPECT_EQ(hs::ContrastColour(c.in), c.out) << std::hex << c.in;

    // Default preferences give the light grey 0xE8E8E8, while a cyan background comes back
    // unchanged as the custodial slice colour.
    hs::Preferences p;
    EXPECT_EQ(hs::CustodialSliceColour(p), 0xE8E8E8u);
    p.BACKGRNDCOL = 0x00FFFF;
    EXPECT_EQ(hs::CustodialSliceColour(p), 0x00FFFFu);
}

TEST(CareTime, PeriodsFromTheHourlyTables)
{
    Calendar c(2023); // first year 2023 (365 days), second 2024 (366)
    // The distribution starts empty; each test table filled below feeds a different period.
    hs::HourlyDistribution d(c.s);
    d.SavedFirstYearOvernights[5] = {3, 3600};
    d.SavedFirstYearDayVisits[6] = {2, 1200};
    d.OvernightTable[1] = {1, 1440};

    // First year: 3600 overnight minutes plus 1200 day-visit minutes make NonCustodial 4800. The
    // rest of 365 × 1440 = 525600 minutes, 520800, is custodial.
    const auto first = hs::ComputeCareTime(d, c.s.Counters, CareTimePeriod::FirstYear);
    EXPECT_EQ(first.Days, 365);
    EXPECT_EQ(first.NonCustodial, 4800);
    EXPECT_EQ(first.Custodial, 520800);
    // 1200 minutes reads as the padded "20 Hrs  0 Mins", and 520800 minutes are 8680 hours.
    const auto l = hs::CareLabels(c.s, first, CareTimePeriod::FirstYear);
    EXPECT_EQ(l.YearLabel, "For Calendar Year Beginning January 2023 through December 2023");
    EXPECT_EQ(l.TotalOvrNiteStays, "3");
    EXPECT_EQ(l.TotalDayVisits, "2");
    EXPECT_EQ(l.TotalDayVisitTime, "20 Hrs  0 Mins");
    EXPECT_EQ(l.NonCustTotalTime, "80 Hrs  0 Mins");
    EXPECT_EQ(l.NonCustTotCare, "80 Hrs 0 Mins");
    EXPECT_EQ(l.CustSubTotalTime, "8680 Hrs 0 Mins");
    EXPECT_EQ(l.NonCustCareTime, "00.9%");
    EXPECT_EQ(l.CustCareTime, "99.1%");

    // Only the OvernightTable entry appears in the second year, which is the 366-day leap year.
    const auto second = hs::ComputeCareTime(d, c.s.Counters, CareTimePeriod::SecondYear);
    EXPECT_EQ(second.Days, 366);
    EXPECT_EQ(second.OvernightStays, 1);
    EXPECT_EQ(second.DayVisits, 0);
    EXPECT_EQ(hs::CareLabels(c.s, second, CareTimePeriod::SecondYear).YearLabel,
              "For Calendar Year Beginning January 2024 through December 2024");

    // Both years add up the periods: 4800 + 1440 = 6240 non-custodial minutes, and 731 days are
    // 17544 hours.
    const auto both = hs::ComputeCareTime(d, c.s.Counters, CareTimePeriod::BothYears);
    EXPECT_EQ(both.Days, 731);
    EXPECT_EQ(both.NonCustodial, 6240);
    EXPECT_EQ(both.TotalCareHours(), 17544);
    EXPECT_TRUE(both.HasMarks());
    // A distribution with no entries reports no marks.
    EXPECT_FALSE(
        hs::ComputeCareTime(hs::HourlyDistribution(c.s), c.s.Counters, CareTimePeriod::BothYears).HasMarks());
}

TEST(CareTime, YearLabelOfAMidYearStart)
{
    Calendar c(2024, 8); // September 2024 .. August 2026
    // Months are 1-based positions in the 24-month calendar, so 13 starts the second year. The
    // label keeps the words "Calendar Year" even for a September start.
    EXPECT_EQ(hs::YearRangeText(c.s, 1, 24),
              "For Calendar Year Beginning September 2024 through August 2026");
    EXPECT_EQ(hs::YearRangeText(c.s, 13, 24),
              "For Calendar Year Beginning September 2025 through August 2026");
}

TEST(AwayTimeEntry, StoredFormRoundTripAndReading)
{
    // Fields are the name, daily hours as HH:MM, total days, custodial days, non-custodial days
    // and the add-nap flag. DailyMinutes is 6 × 60 + 30 = 390, with no nap added.
    const AwayTimeEntry school{"School", "06:30", 180, 120, 60, true};
    EXPECT_EQ(hs::StoredForm(school), "School,06:30,180,120,60,True");
    EXPECT_EQ(hs::ParseAwayTimeEntry("School,06:30,180,120,60,True"), school);
    EXPECT_EQ(school.DailyMinutes(), 390);

    // Parsing drops a trailing carriage return and reads an unreadable or missing number as 0. A
    // missing flag reads as false, and an empty line gives an all-default entry.
    const struct
    {
        const char* stored;
        AwayTimeEntry entry;
    } cases[] = {
        {"Day care,08:00,10,10,0,False", {"Day care", "08:00", 10, 10, 0, false}},
        {"Camp,02:15,5,0,5,True\r", {"Camp", "02:15", 5, 0, 5, true}},
        {"Odd,01:00,x,,3", {"Odd", "01:00", 0, 0, 3, false}}, // short or unreadable fields
        {"", {"", "", 0, 0, 0, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hs::ParseAwayTimeEntry(c.stored), c.entry) << c.stored;
}

TEST(AwayTimeEntry, KeptInTheClientFile)
{
    Calendar c;
    c.s.ClientName = "Away";
    c.s.StartYearText = "2024";
    // StoredForms packs both entries into the single Exclusions text, which must come back intact
    // through the client file.
    c.s.Exclusions =
        hs::StoredForms({{"School", "06:30", 180, 120, 60, true}, {"Care", "01:00", 2, 1, 1, false}});
    const auto file = std::filesystem::temp_directory_path() / "hs_away_entries.cdb";
    hs::ScriptedPrompter prompter;
    ASSERT_TRUE(hs::WriteClientFile(c.s, file, prompter));
    hs::CalendarState back;
    ASSERT_TRUE(hs::ReadClientFile(back, file, prompter));
    // The file is removed before the checks below, so a failing check leaves no file behind.
    std::filesystem::remove(file);
    const auto entries = hs::ParseAwayTimeEntries(back.Exclusions);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].AddNap);
    EXPECT_EQ(entries[1], (AwayTimeEntry{"Care", "01:00", 2, 1, 1, false}));
}

TEST(QualityPeriod, YearsWithoutMarksNarrowThePeriod)
{
    // One counted overnight in each year keeps the full 731-day period and gives no note.
    Calendar both(2023);
    both.Overnight(10);
    both.Overnight(both.s.SecondYearStart + 3);
    both.s.RecountTotals();
    auto p = hs::QualityPeriodOf(both.s.Counters);
    auto notes = hs::QualityPeriodNotes(both.s.Counters);
    EXPECT_EQ(p.Days, 731);
    EXPECT_TRUE(notes.empty());

    // Marks only in the second year narrow the period to its 366 days, months 13 to 24, and add
    // one note.
    Calendar secondOnly(2023);
    secondOnly.DayVisit(secondOnly.s.SecondYearStart + 3);
    secondOnly.s.RecountTotals();
    p = hs::QualityPeriodOf(secondOnly.s.Counters);
    notes = hs::QualityPeriodNotes(secondOnly.s.Counters);
    EXPECT_EQ(p.Days, 366);
    EXPECT_EQ(p.FirstMonth, 13);
    EXPECT_EQ(p.LastMonth, 24);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0],
              "Note:  There are no marked overnight stays or day visits\n\rwithin the first year of your "
              "two year calendar.  The\n\rQuality Time Report will therefore be based only on the\n\r"
              "second year of your two year calendar.");

    // Only the overnight at index 4 counts, so the period is the first year alone: 365 days ending
    // at month 12.
    Calendar firstOnly(2023);
    firstOnly.Overnight(3, "*remark only"); // a remark is never counted
    firstOnly.Overnight(4);
    firstOnly.s.RecountTotals();
    p = hs::QualityPeriodOf(firstOnly.s.Counters);
    notes = hs::QualityPeriodNotes(firstOnly.s.Counters);
    EXPECT_EQ(p.Days, 365);
    EXPECT_EQ(p.LastMonth, 12);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("within the second year"), std::string::npos);
}

TEST(QualityTime, NoNapMarksCountOnlyCountedReasons)
{
    Calendar c;
    c.Overnight(1, "NN-Weekend");
    c.Overnight(2, "NN-Holiday");
    c.Overnight(3, "*NN-remark");
    c.Overnight(4, "Weekend NN-");
    c.DayVisit(5, "NN-Lunch");
    // Only reasons that begin with "NN-" count. A '*' remark and a reason with "NN-" later in the
    // text do not. No recount is needed, because DayEntryList is read directly.
    const auto n = hs::CountNoNapMarks(c.s.DayEntryList);
    EXPECT_EQ(n.Overnights, 2);
    EXPECT_EQ(n.DayVisits, 1);
}

// 100 overnights, no day visits, 730 period days, sleep 10:00, nap 01:00.
hs::QualityInputs HundredOvernights()
{
    // 144000 minutes are 100 whole days of 1440. Sleep and Nap are daily minutes: 10 hours and 1
    // hour.
    hs::QualityInputs in;
    in.QTOTOVRNITES = 100;
    in.QTOTOVRNITEMINS = 144000;
    in.Sleep = 600;
    in.Nap = 60;
    in.PeriodDays = 730;
    return in;
}

TEST(QualityTime, FiguresOfTheHundredOvernights)
{
    auto in = HundredOvernights();
    // Each overnight loses sleep plus nap, so 100 × 660 = 66000, leaving 144000 − 66000 = 78000
    // quality minutes. The custodial side has 730 − 100 = 630 days, 630 × 1440 = 907200 minutes,
    // of which 630 × 660 = 415800 are sleep, leaving 491400. With no away entries, each total
    // equals its sub-total.
    const auto f = hs::ComputeQualityTime(in, {});
    EXPECT_EQ(f.TotalOvrNiteSleep, 66000);
    EXPECT_EQ(f.SubTotalQualityTime, 78000);
    EXPECT_EQ(f.NonCustAway, 0);
    EXPECT_EQ(f.NonCustTotQual, 78000);
    EXPECT_EQ(f.CustSubTotalTime, 907200);
    EXPECT_EQ(f.CustTotSleep, 415800);
    EXPECT_EQ(f.CustSubTotal, 491400);
    EXPECT_EQ(f.CusttotQual, 491400);

    // The lookup returns "<missing>" for an absent name, so a missing label fails the comparison
    // instead of breaking the test.
    const auto labels = hs::QualityLabelTexts(f);
    const auto text = [&](const std::string& name) {
        for (const auto& [key, value] : labels)
            if (key == name)
                return value;
        return std::string("<missing>");
    };
    EXPECT_EQ(text("SubTotalQualityTime"), "1300 Hrs 0 Mins");
    EXPECT_EQ(text("NonCustTotalTime"), "2400 Hrs  0 Mins");
    EXPECT_EQ(text("TotalOvrNiteStays"), "100");
    EXPECT_EQ(text("NonCustQualTime"), hs::PercentOfPeriod(78000, 730));
    // 491400 / (730 × 1440 = 1051200) rounds to 46.7%.
    EXPECT_EQ(text("CustQualTime"), "46.7%");

    // No-nap overnights drop only the nap: 66000 − 10 × 60 = 65400 sleep minutes, which raises the
    // quality sub-total to 78600. The custodial side stays the same.
    in.NoNapOvernights = 10;
    const auto nn = hs::ComputeQualityTime(in, {});
    EXPECT_EQ(nn.TotalOvrNiteSleep, 65400);
    EXPECT_EQ(nn.SubTotalQualityTime, 78600);
    EXPECT_EQ(nn.CustTotSleep, f.CustTotSleep);
    EXPECT_EQ(nn.CusttotQual, f.CusttotQual);
}

TEST(QualityTime, AwayTimesReduceEachSide)
{
    hs::QualityInputs in = HundredOvernights();
    in.QTOTDAYVISITS = 4;
    in.QTOTDAYVISITMINS = 480;
    in.NoNapDayVisits = 1;
    const std::vector<AwayTimeEntry> entries{{"School", "06:30", 180, 120, 60, true},
                                             {"Club", "01:00", 10, 5, 5, false}};
    // Of the 4 day visits one is no-nap, so the nap time is 3 × 60 = 180. School counts 390 + 60
    // nap = 450 minutes a day and Club 60 without a nap, and each side multiplies by its own day
    // counts. Custodial sleep is 660 per period day, minus 660 for each overnight, minus 60 for
    // every day visit, the no-nap one included.
    const auto f = hs::ComputeQualityTime(in, entries);
    EXPECT_EQ(f.TotalDayVisitSleep, 180);
    EXPECT_EQ(f.CustAway, 120 * 450 + 5 * 60);
    EXPECT_EQ(f.NonCustAway, 60 * 450 + 5 * 60);
    EXPECT_EQ(f.NonCustTotQual, f.SubTotalQualityTime - f.NonCustAway);
    EXPECT_EQ(f.CustTotSleep, 660 * 730 - 660 * 100 - 60 * 4);
    // Away time beyond the sub-total reads with a sign.
    const auto negative = hs::ComputeQualityTime(in, {{"Long", "24:00", 104, 0, 104, true}});
    EXPECT_LT(negative.NonCustTotQual, 0);
    EXPECT_EQ(negative.NonCustQualTime.front(), '-');
}

TEST(QualityTime, CheckAwayTimesAtAndOverTheBounds)
{
    hs::QualityInputs in = HundredOvernights(); // custodial days 630, non-custodial 100
    in.QTOTDAYVISITS = 20;                      // non-custodial 120
    const std::string custEntry =
        "Error - Activity Big custodial days exceeds \n\rTotal Custodial Days.  This error "
        "must be corrected.";
    const std::string nonCustEntry =
        "Error - Activity Big non-custodial days exceeds \n\rTotal Non-Custodial Days.  "
        "This error must be corrected.";
    const std::string custSum =
        "Error - The total number of custodial activity days exceeds \n\rthe Total of "
        "Custodial Days.  This error must be corrected.";
    const std::string nonCustSum =
        "Error - The total number of non-custodial activity days exceeds \n\rthe Total of "
        "Non-Custodial Days.  This error must be corrected.";
    // An entry error names its activity and comes before the matching sum error. A sum exactly at
    // its bound passes, while 121 non-custodial or 631 custodial days fail. Total days are not
    // checked against the split here: Big has 365 total days against 0 + 121.
    const struct
    {
        std::vector<AwayTimeEntry> entries;
        std::vector<std::string> errors;
    } cases[] = {
        {{}, {}},
        {{{"A", "01:00", 180, 60, 120, false}}, {}},
        {{{"A", "01:00", 60, 0, 60, false}, {"B", "01:00", 60, 0, 60, false}},
         {}}, // summed exactly at the bound
        {{{"A", "01:00", 60, 0, 60, false}, {"B", "01:00", 61, 0, 61, false}}, {nonCustSum}},
        {{{"Big", "01:00", 365, 0, 121, false}}, {nonCustEntry, nonCustSum}},
        {{{"A", "01:00", 365, 365, 0, false}, {"B", "01:00", 266, 265, 1, false}}, {}},
        {{{"A", "01:00", 365, 365, 0, false}, {"B", "01:00", 266, 266, 0, false}}, {custSum}},
        {{{"Big", "01:00", 365, 631, 0, false}}, {custEntry, custSum}},
    };
    for (const auto& c : cases) {
        const auto check = hs::CheckAwayTimes(in, c.entries);
        EXPECT_EQ(check.Errors, c.errors) << c.entries.size();
        EXPECT_EQ(check.Ok(), c.errors.empty());
    }
}

TEST(AwayEntryRules, UpDownButtons)
{
    // Each call steps only its own field and returns nullopt when the step is refused. Hours wrap
    // from 24 up to 0 and from 0 down to 24, but never land past 24:00, so 23:30 up and 0:05 down
    // are refused. Minutes wrap between 59 and 0 and never move while hours are 24.
    const struct
    {
        int hours, minutes;
        bool up;
        std::optional<int> hoursAfter, minutesAfter;
    } cases[] = {
        {24, 0, true, 0, std::nullopt}, {23, 0, true, 24, 1},           {23, 30, true, std::nullopt, 31},
        {0, 0, false, 24, 59},          {0, 5, false, std::nullopt, 4}, {5, 59, true, 6, 0},
        {5, 0, false, 4, 59},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hs::StepAwayHours(c.hours, c.minutes, c.up), c.hoursAfter) << c.hours << ":" << c.minutes;
        EXPECT_EQ(hs::StepAwayMinutes(c.hours, c.minutes, c.up), c.minutesAfter)
            << c.hours << ":" << c.minutes;
    }
    EXPECT_EQ(hs::StepAwayMinutes(24, 0, false), std::nullopt);
}

TEST(AwayEntryRules, AddToListValidation)
{
    // Each broken rule gives one error. Daily hours must be above 00:00. Total days of 0 or 366
    // are refused. Custodial plus non-custodial days must equal the total days, and 120 + 50 is
    // not 180.
    const struct
    {
        AwayTimeEntry entry;
        const char* error;
    } cases[] = {
        {{"School", "06:30", 180, 120, 60, false}, nullptr},
        {{"School", "00:00", 180, 120, 60, false}, "Excluded day hours must be greater than 0."},
        {{"School", "06:30", 0, 0, 0, false}, "Invalid Number of away days.  Please Correct and try again."},
        {{"School", "06:30", 366, 366, 0, false},
         "Invalid Number of away days.  Please Correct and try again."},
        {{"School", "06:30", 180, 120, 50, false},
         "Total Days doesn't equal Custodial days + Non-Custodial days.\n\rPlease correct and try again."},
    };
    for (const auto& c : cases) {
        const auto v = hs::ValidateAwayEntry(c.entry);
        EXPECT_EQ(v.Accepted, c.error == nullptr) << hs::StoredForm(c.entry);
        if (c.error) {
            EXPECT_EQ(v.Errors, std::vector<std::string>{c.error});
        }
    }
    // The question puts in the verb, lists every field, and shows a true nap flag as Yes.
    EXPECT_EQ(
        hs::AwayEntryQuestion("delete", {"School", "06:30", 180, 120, 60, true}),
        "Are you sure you want to delete Away Activity \n\rActivity Name:  School\n\rDaily Hrs.:  06:30\n\r"
        "Total Days:  180\n\rCustodial Days:  120\n\rNon-Custodial Days:  60\n\rAdd Nap=Yes?");
}

} // namespace

namespace {

TEST(PieReportOpening, MessagesAndQuestionsInOrder)
{
    using hs::BtnNo;
    using hs::BtnYes;
    // The checks run in order: no calendar, then no marks (which stops before any question), then
    // the stale question, then the errors question. Any No ends the opening, but only a No to the
    // stale question adds the aborted message. A Yes to the stale question runs the hourly
    // callback before opening.
    const struct
    {
        bool calendar, marks, stale, errors;
        std::vector<hs::PromptButton> answers;
        bool opens;
        bool hourlyRun;
        std::vector<std::string_view> texts;
    } cases[] = {
        {false, false, false, false, {}, false, false, {hs::kNoCalendarForCareMessage}},
        {true, false, true, false, {}, false, false, {hs::kNoMarksForCareMessage}},
        {true, true, false, false, {}, true, false, {}},
        {true, true, true, false, {BtnYes}, true, true, {hs::kCareStaleQuestion}},
        {true, true, true, false, {BtnNo}, false, false, {hs::kCareStaleQuestion, hs::kCareAbortedMessage}},
        {true, true, false, true, {BtnNo}, false, false, {hs::kCareErrorsQuestion}},
        {true,
         true,
         true,
         true,
         {BtnYes, BtnYes},
         true,
         true,
         {hs::kCareStaleQuestion, hs::kCareErrorsQuestion}},
    };
    for (const auto& c : cases) {
        hs::CalendarState s;
        if (c.calendar) {
            s.BuildCalendar(2024, 0);
            if (c.marks) {
                s.DayEntryList[3].Overnight = true;
                // Index 400 is past the 366 days of 2024, so this day visit falls in the second
                // year.
                s.DayEntryList[400].DayVisit = true;
            }
        }
        s.HourlyReportStale = c.stale;
        s.HourlyReportErrors = c.errors;
        hs::ScriptedPrompter prompter;
        for (auto a : c.answers)
            prompter.QueueAnswer(a);
        bool ran = false;
        EXPECT_EQ(hs::RunPieReportOpening(s, prompter, hs::PieReport::CareTime, [&] { ran = true; }), c.opens);
        EXPECT_EQ(ran, c.hourlyRun);
        EXPECT_EQ(prompter.Texts(), std::vector<std::string>(c.texts.begin(), c.texts.end()));
        if (c.opens) {
            // The opening fills these totals from the marks, even though nothing here calls
            // RecountTotals.
            EXPECT_EQ(s.QTOTOVRNITES, 1);
            EXPECT_EQ(s.QTOTDAYVISITS, 1);
        }
    }

    // The quality entry says the same about Quality Time.
    hs::CalendarState s;
    s.BuildCalendar(2024, 0);
    s.DayEntryList[3].Overnight = true;
    hs::ScriptedPrompter prompter;
    // A No to the quality stale question ends with the quality texts, so the empty callback is
    // never reached.
    prompter.QueueAnswer(BtnNo);
    EXPECT_FALSE(hs::RunPieReportOpening(s, prompter, hs::PieReport::QualityTime, {}));
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{std::string(hs::kQualityStaleQuestion),
                                                          std::string(hs::kQualityAbortedMessage)}));
}

} // namespace
