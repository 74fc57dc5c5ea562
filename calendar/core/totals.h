#pragma once

#include "day_entry.h"

#include <string>

namespace hs {

struct TCounters
{
    int Days = 0;
    int Overnights = 0;
    int DayVisits = 0;
    int CustodialOvernights = 0;
    int CustodialDays = 0;
    std::string OvernightsText = "0";
    std::string CustodialOvernightsText = "0";
    std::string OvernightsPercent = "00.0%";
    std::string CustodialOvernightsPercent = "00.0%";
    std::string DayVisitsText = "0";
    std::string CustodialDaysText = "0";
    std::string DayVisitsPercent = "00.0%";
    std::string CustodialDaysPercent = "00.0%";

    bool operator==(const TCounters&) const = default;
};

struct CounterSet
{
    TCounters FirstYear;
    TCounters SecondYear;
    TCounters BothYears;
};

// Percentage text of `count` of `days` days, e.g. 100 of 365 -> "27.4%".
std::string PercentText(int count, int days);

// Counts the list; `secondYearStart` is the position of the first day of calendar month 13.
CounterSet CountTotals(const DayList& days, std::size_t secondYearStart);

// Counter column heading for a parent's name: up to 13 characters whole, longer ones as 12 + "...".
std::string CounterHeadingText(std::string_view name);

} // namespace hs
