/*
 * Prints two summaries of a client file as JSON, after the hourly computation has run as a Yes to
 * the stale-report question would. `care` turns one period's care time figures into the summary's
 * label texts, keyed by the labels' names, and adds the total care hours as a number. `quality`
 * prints the period notes, the away-time check's errors and the quality figures' texts. Both
 * refuse a calendar with no overnights and no day visits.
 */
#include "cli_common.h"

#include "core/client_file.h"
#include "reports/care_time.h"
#include "reports/quality_time.h"

#include <memory>

namespace hs::cli {

namespace {

struct CareOptions
{
    std::string file;
    std::string period = "both";
};

int RunCare(const CareOptions& o)
{
    StderrPrompter prompter;
    CalendarState state;
    // d is bound to state before the read; ReadWithHourlyRun then reads the file into state and
    // runs d over it.
    HourlyDistribution d(state);
    if (!ReadWithHourlyRun(state, d, o.file, prompter))
        return 1;
    // With neither an overnight nor a day visit counted there is no time to share, so the run ends
    // with the system's message and exit 1.
    if (state.QTOTOVRNITES == 0 && state.QTOTDAYVISITS == 0) {
        prompter.Show(PromptKind::Error, kNoMarksForCareMessage);
        return 1;
    }
    const CareTimePeriod period = CarePeriodOf(o.period);
    // The figures come from the distribution and from the counters of the chosen period; the
    // labels are then formatted from those figures.
    const CareTimeFigures f = ComputeCareTime(d, state.Counters, period);
    const CareTimeLabels l = CareLabels(state, f, period);
    PrintJson({{"YearLabel", Text(l.YearLabel)},
               {"CustodialParentNameLbl", Text(l.CustodialParentNameLbl)},
               {"NonCustodialParentNameLbl", Text(l.NonCustodialParentNameLbl)},
               {"TotalOvrNiteStays", Text(l.TotalOvrNiteStays)},
               {"TotalOvrNiteTime", Text(l.TotalOvrNiteTime)},
               {"TotalDayVisits", Text(l.TotalDayVisits)},
               {"TotalDayVisitTime", Text(l.TotalDayVisitTime)},
               {"NonCustTotalTime", Text(l.NonCustTotalTime)},
               {"NonCustTotCare", Text(l.NonCustTotCare)},
               {"NonCustCareTime", Text(l.NonCustCareTime)},
               {"CustSubTotalTime", Text(l.CustSubTotalTime)},
               {"CustTotCare", Text(l.CustTotCare)},
               {"CustCareTime", Text(l.CustCareTime)},
               {"total_care_hours", f.TotalCareHours()}});
    return 0;
}

int RunQuality(const std::string& file)
{
    StderrPrompter prompter;
    CalendarState state;
    HourlyDistribution d(state);
    if (!ReadWithHourlyRun(state, d, file, prompter))
        return 1;
    if (state.QTOTOVRNITES == 0 && state.QTOTDAYVISITS == 0) {
        prompter.Show(PromptKind::Error, kNoMarksForQualityMessage);
        return 1;
    }
    Json notes = Json::array();
    for (const std::string& note : QualityPeriodNotes(state.Counters))
        notes.push_back(Text(note));
    // Away activities are parsed from the calendar's exclusions and checked against its quality
    // inputs. The errors found are listed in the output and do not change the exit status.
    const AwayCheck check = CheckAwayTimes(QualityInputsOf(state), ParseAwayTimeEntries(state.Exclusions));
    Json errors = Json::array();
    for (const std::string& error : check.Errors)
        errors.push_back(Text(error));
    Json figures = Json::object();
    // figures is an object keyed by each label that QualityLabelTexts returns.
    for (const auto& [label, text] : QualityLabelTexts(check.Figures))
        figures[label] = Text(text);
    PrintJson({{"notes", notes}, {"errors", errors}, {"figures", figures}});
    return 0;
}

} // namespace

void AddCareQualityCommands(CLI::App& app)
{
    auto care = std::make_shared<CareOptions>();
    CLI::App* cmd = app.add_subcommand(
        "care", "Care time summary of a client file for a period, after running the hourly distribution");
    cmd->add_option("file", care->file, "Client file")->required()->type_name("FILE.cdb");
    cmd->add_option("--period", care->period, "Period of the summary")
        ->transform(Choice({"first", "second", "both"}))
        ->default_str("both");
    SetRun(*cmd, [care] { return RunCare(*care); });

    // quality needs only the file name, so a shared string takes the place of an options struct.
    auto file = std::make_shared<std::string>();
    CLI::App* quality = app.add_subcommand(
        "quality",
        "Quality time figures of a client file with its away activities, after the hourly distribution");
    quality->add_option("file", *file, "Client file")->required()->type_name("FILE.cdb");
    SetRun(*quality, [file] { return RunQuality(*file); });
}

} // namespace hs::cli
