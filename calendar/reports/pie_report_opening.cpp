#include "reports/pie_report_opening.h"

#include "reports/care_time.h"
#include "reports/quality_time.h"

#include <string_view>

namespace hs {

namespace {

// One report's words for the opening steps.
struct OpeningMessages
{
    std::string_view NoCalendar;
    std::string_view NoMarks;
    std::string_view StaleQuestion;
    std::string_view Aborted;
    std::string_view ErrorsQuestion;
};

OpeningMessages OpeningMessagesOf(PieReport report)
{
    if (report == PieReport::CareTime)
        return {kNoCalendarForCareMessage, kNoMarksForCareMessage, kCareStaleQuestion, kCareAbortedMessage,
                kCareErrorsQuestion};
    return {kNoCalendarForQualityMessage, kNoMarksForQualityMessage, kQualityStaleQuestion, kQualityAbortedMessage,
            kQualityErrorsQuestion};
}

// Recounts the calendar and takes both years' counts as the QTOT counts; false when nothing is marked.
bool TakeCounts(CalendarState& s)
{
    s.RecountTotals();
    s.QTOTOVRNITES = s.Counters.BothYears.Overnights;
    s.QTOTDAYVISITS = s.Counters.BothYears.DayVisits;
    return s.QTOTOVRNITES != 0 || s.QTOTDAYVISITS != 0;
}

bool HasCalendarWithMarks(CalendarState& s, Prompter& prompter, const OpeningMessages& m)
{
    if (!s.HasCalendar()) {
        prompter.Show(PromptKind::Error, m.NoCalendar);
        return false;
    }
    if (!TakeCounts(s)) {
        prompter.Show(PromptKind::Error, m.NoMarks);
        return false;
    }
    return true;
}

// A stale hourly report is run first when the user agrees; one with problems is used only when the user
// accepts the warning.
bool HourlyReportAccepted(CalendarState& s, Prompter& prompter, const OpeningMessages& m,
                          const std::function<void()>& runHourly)
{
    if (s.HourlyReportStale) {
        if (prompter.Ask(PromptKind::Confirmation, m.StaleQuestion, BtnYes | BtnNo) != BtnYes) {
            prompter.Show(PromptKind::Information, m.Aborted);
            return false;
        }
        if (runHourly)
            runHourly();
    }
    return !s.HourlyReportErrors || prompter.Ask(PromptKind::Confirmation, m.ErrorsQuestion, BtnYes | BtnNo) == BtnYes;
}

} // namespace

bool RunPieReportOpening(CalendarState& s, Prompter& prompter, PieReport report,
                         const std::function<void()>& runHourly)
{
    const OpeningMessages messages = OpeningMessagesOf(report);
    if (!HasCalendarWithMarks(s, prompter, messages) || !HourlyReportAccepted(s, prompter, messages, runHourly))
        return false;
    // The hourly run may have changed the marks' counts.
    TakeCounts(s);
    return true;
}

} // namespace hs
