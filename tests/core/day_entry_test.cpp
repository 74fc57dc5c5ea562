#include "core/calendar_state.h"

#include <gtest/gtest.h>

TEST(Placeholder, Builds) { hs::CalendarState s; s.BuildCalendar(2024, 0); EXPECT_EQ(s.DayEntryList.size(), 731u); }
