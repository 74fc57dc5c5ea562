#pragma once

#include "holiday_apply.h"

#include <optional>
#include <string>
#include <vector>

namespace hs {

// A group of rows under one heading in one column of a holiday dialog (heading empty: none).
struct HolidaySection
{
    int Column = 0;
    std::string Heading;
    std::vector<std::size_t> Rows; // indexes into the country's table, in display order
};

// How the country's dialog lays out its rows.
std::vector<HolidaySection> HolidaySections(Country country);

// What a holiday dialog shows and does, without widgets: the rows, the selected year, the Apply, the
// time choices and the questions on leaving. The window mirrors `Rows()` into its controls.
class HolidayDialogModel
{
public:
    struct Row
    {
        HolidayRowChoice Choice;
        bool Shown = true;   // false for the Golden Jubilee row outside 2002
        bool Marked = false; // the time boxes show the calendar's (white) rather than the defaults
    };

    HolidayDialogModel(AppContext& ctx, Country country, bool overnight);

    Country GetCountry() const { return country_; }
    bool Overnight() const { return overnight_; }
    const std::vector<HolidayRow>& Table() const { return HolidayTable(country_); }
    const std::vector<Row>& Rows() const { return rows_; }

    // First activation: first year, defaults from the main window's boxes, rows from the calendar.
    void Activate();
    void Deactivate() { dialogActive_ = false; }
    bool DialogActive() const { return dialogActive_; }
    bool ChangesPending() const { return changesPending_; }
    bool FirstYearSelected() const { return year_.FirstYearSelected; }
    const SelectedYear& Year() const { return year_; }

    std::string Caption() const;
    std::string TabCaption(int tab) const; // 0 or 1
    const std::string& YearLabel() const { return yearLabel_; }
    const std::string& DefaultPickup() const { return defaultPickup_; }
    const std::string& DefaultDropoff() const { return defaultDropoff_; }

    // Switching the tab: unapplied choices are discarded.
    void SelectYear(bool firstYear);
    void RefreshRows();

    // Ticking or unticking a row (ignored while the dialog is not active).
    void SetTicked(std::size_t row, bool ticked);
    void SetNoNap(std::size_t row, bool noNap);
    // Clicking a time box: picks a new time for a ticked row; false when nothing changed.
    bool PickTime(std::size_t row, bool pickup);

    // Apply: the day-visit time check, then every row. Returns false when the check failed; then
    // `ErrorRow()` names the row whose pickup box should take the focus.
    bool Apply();
    // The calendar as Apply would leave it, for the preview; the calendar itself is not touched. None when
    // the time check fails (then as Apply: `ErrorRow()`).
    std::optional<CalendarState> Trial();
    // The time check alone, as when the focus enters the Apply button; false on an error.
    bool CheckTimes();
    std::optional<std::size_t> ErrorRow() const { return errorRow_; }

    // Leaving: true when the dialog should close with the Cancel result.
    bool RequestCancel();
    bool RequestCloseBox();
    void SaveClose();

private:
    AppContext& ctx_;
    Country country_;
    bool overnight_;
    SelectedYear year_;
    std::vector<Row> rows_;
    std::string yearLabel_;
    std::string defaultPickup_ = std::string(kNoTime);
    std::string defaultDropoff_ = std::string(kNoTime);
    bool dialogActive_ = false;
    bool changesPending_ = false;
    std::optional<std::size_t> errorRow_;
};

} // namespace hs
