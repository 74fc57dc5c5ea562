// Moving through the calendar's 24 months: the Prev/Next buttons, the month buttons and their highlight,
// and drawing the shown month into the day cells.
#include "tbrm_main_calendar.h"

#include "main_window_logic.h"
#include "platform/colour_ref.h"
#include "platform/text_codec.h"

#include <QLabel>

namespace hs {

namespace {

const QColor kMaroon(128, 0, 0);

} // namespace

void TBRMMainCalendar::NextMonthClick()
{
    StepMonth(true);
}

void TBRMMainCalendar::PrevMonthClick()
{
    StepMonth(false);
}

void TBRMMainCalendar::StepMonth(bool forward)
{
    if (!CalendarExists())
        return;
    // At either end of the calendar the step only beeps.
    if (!(forward ? hs::NextMonth(ctx_.state) : hs::PrevMonth(ctx_.state))) {
        ctx_.prompter.Beep();
        return;
    }
    ClearMonthHighlight();
    HighlightShownMonth();
    RedrawMonthPage();
}

void TBRMMainCalendar::ShowMonth(int n)
{
    if (!ctx_.state.HasCalendar())
        return;
    hs::ShowMonth(ctx_.state, n);
    ClearMonthHighlight();
    HighlightShownMonth();
    RedrawMonthPage();
}

void TBRMMainCalendar::ClearMonthHighlight()
{
    for (TMonthButton* b : Mon) {
        QPalette p = b->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        b->setPalette(p);
        QFont f = b->font();
        f.setBold(false);
        b->setFont(f);
    }
}

void TBRMMainCalendar::HighlightShownMonth()
{
    const int n = ctx_.state.ShownMonthNumber;
    if (n < 1 || n > 24)
        return;
    TMonthButton* b = Mon[static_cast<std::size_t>(n - 1)];
    QPalette p = b->palette();
    p.setColor(QPalette::WindowText, kMaroon);
    b->setPalette(p);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
}

void TBRMMainCalendar::RedrawMonthPage()
{
    const CalendarState& s = ctx_.state;
    page_ = s.HasCalendar() ? BuildMonthPage(s) : BlankMonthPage(s);
    MonthYearLbl->setText(s.HasCalendar() ? ToQt(MonthYearCaption(s)) : QString());
    const QColor bar = FromColourRef(s.Prefs.DAYVISITCOL);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        SetBackground(cells_[i]->VisitBar, bar);
        cells_[i]->Show(page_[i]);
    }
}

} // namespace hs
