#pragma once

#include "core/calendar_state.h"
#include "core/prompter.h"

#include <functional>

namespace hs {

enum class PieReport
{
    CareTime,
    QualityTime
};

// The opening steps the care time and quality time report entries share: a calendar with marks, a current
// hourly report (`runHourlyReport` opens it with the sleep and nap rows hidden and returns when it closes)
// and the accepted warning about its problems, each refusal said in the report's own words. True when the
// summary (care) or the away times dialog (quality) is to be shown; the QTOT counts then hold the two
// years' counts.
bool RunPieReportOpening(CalendarState& state, Prompter& prompter, PieReport report,
                         const std::function<void()>& runHourlyReport);

} // namespace hs
