// Moving through the calendar's 24 months: the Prev/Next buttons, the month buttons and their highlight,
// and drawing the shown month into the day cells.
#include "tbrm_main_calendar.h"

#include "main_window_logic.h"
#include "platform/colour_ref.h"
#include "platform/text_codec.h"

#include <QLabel>

#include <optional>

namespace hs {

namespace {

// kMaroon is the text colour that marks the shown month's button in HighlightShownMonth;
// ClearMonthHighlight puts every button back to black.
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

// StepMonth serves both the Next and Prev buttons. It moves the shown month in ctx_.state and then
// rebuilds the highlight and the day cells, so the buttons and grid always follow the state.
void TBRMMainCalendar::StepMonth(bool forward)
{
    if (!CalendarExists())
        return;
    // At either end of the calendar the step only beeps.
    if (!(forward ? hs::NextMonth(ctx_.state) : hs::PrevMonth(ctx_.state))) {
        ctx_.prompter.Beep();
        return;
    }
    // Every month button is cleared before the new one is marked, so only one button stays bold
    // and maroon after a step.
    ClearMonthHighlight();
    HighlightShownMonth();
    RedrawMonthPage();
}

// StepDaysPastMonth moves from a day cell by `days` day entries when the target lies in the
// neighbouring month. For example, a cell holding entry 30 with days = 3 targets entry 33. If that
// entry exists, the page steps one month forward and the grid cursor lands on entry 33's cell.
void TBRMMainCalendar::StepDaysPastMonth(int cellNumber, int days)
{
    if (!CalendarExists() || cellNumber < 1 || cellNumber > kDayCells)
        return;
    // cellNumber counts from 1 while page_ counts from 0. A cell with no day entry, such as a
    // blank padding cell, has nothing to step from.
    const std::optional<std::size_t> entry = page_[static_cast<std::size_t>(cellNumber - 1)].Entry;
    if (!entry)
        return;
    // The sum is taken in long long so a negative `days` can go below zero and be caught by the
    // range check below, rather than wrapping as size_t.
    const auto target = static_cast<long long>(*entry) + days;
    const int shown = ctx_.state.ShownMonthNumber;
    if (target < 0 || target >= static_cast<long long>(ctx_.state.DayEntryList.size())) {
        ctx_.prompter.Beep();
        return;
    }
    StepMonth(days > 0);
    // If the month did not change, the grid cursor is left where it was.
    if (ctx_.state.ShownMonthNumber == shown)
        return;
    // A zero cell means the target entry is not on the new page, so the current cell is left as it
    // is.
    if (const int cell = MonthGrid->Model()->CellOfEntry(static_cast<std::size_t>(target)))
        MonthGrid->SetCurrentCell(cell);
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
        b->setAccessibleDescription(QString());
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
    // Month numbers run from 1 to 24 and map to Mon[n - 1]. Any other number leaves every button
    // unmarked.
    if (n < 1 || n > 24)
        return;
    TMonthButton* b = Mon[static_cast<std::size_t>(n - 1)];
    b->setAccessibleDescription(QStringLiteral("shown now"));
    QPalette p = b->palette();
    p.setColor(QPalette::WindowText, kMaroon);
    b->setPalette(p);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
}

// RedrawMonthPage rebuilds page_ from the state, or builds a blank page when there is no calendar.
// The caption, the legend for actual entries and the grid's accessible name follow the same check.
// The grid receives the page together with the DAYVISITCOL preference.
void TBRMMainCalendar::RedrawMonthPage()
{
    const CalendarState& s = ctx_.state;
    page_ = s.HasCalendar() ? BuildMonthPage(s) : BlankMonthPage(s);
    MonthYearLbl->setText(s.HasCalendar() ? ToQt(MonthYearCaption(s)) : QString());
    ActualLegend->setVisible(s.HasCalendar() && !s.Actual.Empty());
    MonthGrid->SetPage(page_, s.Prefs.DAYVISITCOL);
    // Without a calendar the grid holds no day to go to.
    MonthGrid->setFocusPolicy(s.HasCalendar() ? Qt::TabFocus : Qt::NoFocus);
    MonthGrid->setAccessibleName(s.HasCalendar() ? QStringLiteral("Days of ") + ToQt(MonthYearCaption(s)).simplified()
                                                 : QStringLiteral("Days of the month"));
}

} // namespace hs
