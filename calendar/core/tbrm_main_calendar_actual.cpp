// The main window's recording mode: with "What happened" ticked, a click on a day records what really
// happened to its overnight or day visit instead of editing the plan.
#include "tbrm_main_calendar.h"

#include "actual_record.h"
#include "what_happened_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>

namespace hs {

void TBRMMainCalendar::BuildRecordingBox()
{
    RecordActual = new QCheckBox(QStringLiteral("&What happened"), GroupBox3);
    RecordActual->setObjectName(QStringLiteral("RecordActual"));
    RecordActual->setToolTip(QStringLiteral(
        "A click on a planned day records it missed (asking who caused it); on an unplanned day, extra "
        "time. A right click puts the day back as planned. Untick to edit the plan."));
    GroupBox3->layout()->addWidget(RecordActual);
    connect(RecordActual, &QCheckBox::toggled, this, [this] { ApplyMode(); });
    if (!AskWhoCaused)
        AskWhoCaused = [this](const ActualDate& date, bool overnight, ActualBy current) {
            TWhoCaused question(ctx_, this);
            return question.Ask(date, overnight, current);
        };
}

bool TBRMMainCalendar::RecordingActual() const
{
    return RecordActual && RecordActual->isChecked();
}

void TBRMMainCalendar::RecordActualClick(const DayCellView& cell, bool remove)
{
    if (!cell.Entry)
        return;
    const std::string refusal =
        RecordingClick(ctx_.state, *cell.Entry, OvernightMode(), remove, AskWhoCaused, ctx_.Now());
    if (!refusal.empty())
        ctx_.prompter.Show(PromptKind::Error, refusal);
    RedrawMonthPage();
}

} // namespace hs
