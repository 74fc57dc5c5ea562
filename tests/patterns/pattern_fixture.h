/*
 * Gives each pattern-dialog test a two-year calendar state, a scripted prompter and time chooser,
 * and the set of four pattern dialogs, all bound into one AppContext. SetUp builds January 2025
 * through December 2026. Build can rebuild the calendar from another start, and each time it also
 * resets the default overnight and day-visit times and the Refresh hook. A test opens a dialog
 * with Open, which prepares it from the current calendar, then drives its range and weekday
 * controls with SetRange and Select. It reads results back through Day and Marked.
 */
#pragma once

#include "patterns/mark_engine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// A calendar of January 2025 .. December 2026 with default times, and the four pattern dialogs' states.
struct PatternFixture : ::testing::Test
{
    hs::CalendarState state;
    hs::ScriptedPrompter prompter;
    hs::ScriptedTimeChooser times;
    // ctx is built from the members declared above it, and members are initialized in declaration
    // order, so state, prompter and times must stay ahead of it; its no-op Refresh is replaced in
    // Build.
    hs::AppContext ctx{state, prompter, times, [] {}, [](std::string_view) {}, &hs::SystemToday, {}, {}};
    hs::PatternDialogSet dialogs;

    void SetUp() override { Build(2025, 0); }

    void Build(int year, int monthIndex)
    {
        // monthIndex counts from 0, so Build(2025, 2) starts the calendar in March 2025.
        state.BuildCalendar(year, monthIndex);
        state.OverNiteStrtTime = "06:00PM";
        state.OverNiteEndTime = "08:00AM";
        state.DayVisitStrtTime = "10:00AM";
        state.DayVisitEndTime = "04:00PM";
        // Refresh recounts totals on this fixture's own state, so the counters reflect marks that
        // dialog code makes.
        ctx.Refresh = [this] { state.RecountTotals(); };
    }

    hs::PatternDialogState& Open(hs::PatternFamily family, hs::PatternKind kind)
    {
        hs::PatternDialogState& d = dialogs.For(family, kind);
        // PrepareOpening fills the range combos and default times from the calendar as it is now,
        // so Open must come after any Build for the dialog to see the new span.
        hs::PrepareOpening(d, state);
        return d;
    }

    static void SetRange(hs::PatternDialogState& d, const std::string& m1, int d1, int y1, const std::string& m2,
                         int d2, int y2)
    {
        // Each side sets its month and year first, then RangeSideChanged refills that month's day
        // list, and only then is the day text set; setting the day first would let the refill
        // clamp it, so a 31 left on February would become 28.
        d.range.FirstMonth.text = m1;
        d.range.FirstYear.text = std::to_string(y1);
        hs::RangeSideChanged(d.range.FirstMonth, d.range.FirstDay, d.range.FirstYear);
        d.range.FirstDay.text = std::to_string(d1);
        d.range.LastMonth.text = m2;
        d.range.LastYear.text = std::to_string(y2);
        hs::RangeSideChanged(d.range.LastMonth, d.range.LastDay, d.range.LastYear);
        d.range.LastDay.text = std::to_string(d2);
    }

    // Selects weekdays by name and rebuilds the default reason, as releasing the mouse on the list does.
    static void Select(hs::PatternDialogState& d, std::initializer_list<const char*> names)
    {
        // All seven flags are cleared first, so only the named days end up selected; a name
        // matching no entry in kWeekdayItems selects nothing.
        d.WeekDay = {};
        for (const char* n : names) {
            for (std::size_t i = 0; i < 7; ++i) {
                if (hs::kWeekdayItems[i] == n)
                    d.WeekDay[i] = true;
            }
        }
        hs::RebuildDefaultReason(d);
    }

    // m is 1-based: MonthOf(3) reads MonthNames[2].
    static std::string MonthOf(int m) { return std::string(hs::MonthNames[static_cast<std::size_t>(m - 1)]); }

    hs::TDayEntry& Day(int y, int m, int d)
    {
        // PositionOf takes a 0-based month, hence m - 1. A date outside the calendar fails the
        // expectation and falls back to position 0 rather than indexing past the list.
        const auto pos = state.PositionOf(y, m - 1, d);
        EXPECT_TRUE(pos.has_value()) << y << "-" << m << "-" << d;
        return state.DayEntryList[pos.value_or(0)];
    }

    // "2025-03-17" for every day marked as the kind.
    std::vector<std::string> Marked(hs::PatternKind kind) const
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < state.DayEntryList.size(); ++i) {
            const hs::TDayEntry& e = state.DayEntryList[i];
            // The Overnight kind tests the Overnight flag; any other kind tests DayVisit.
            if (kind == hs::PatternKind::Overnight ? e.Overnight : e.DayVisit) {
                char buf[16];
                // 16 bytes hold a "YYYY-MM-DD" date and its terminator for four-digit years.
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", state.YearOf(i), hs::MonthNumber(e.Month), e.Day);
                out.emplace_back(buf);
            }
        }
        return out;
    }
};
