#pragma once
// Calendar tests: a calendar control in DejaVu Sans on the stepped clock, today 17 January 2024
// in the German locale, counting the dates chosen in it.
#include <gtest/gtest.h>

#include "barsext/date/datenavigator.h"
#include "items_fixture.h"
#include "tests/support/stepped_timers.h"
#include "tests/support/test_fonts.h"

namespace barsexttest {

// The middle of the cell of a date the calendar shows.
inline QPoint CellOf(const TbxBarDateNavigator& navigator, double date) {
  for (int y = 0; y < navigator.height(); ++y)
    for (int x = 0; x < navigator.width(); ++x)
      if (navigator.DateAtPos({x, y}) == date) return {x + 3, y + 3};
  ADD_FAILURE() << "not shown: " << date;
  return {};
}

struct CalendarTest : testing::Test {
  SteppedTimers timers;
  TodayScope today{2024, 1, 17};
  LocaleScope locale{"de_DE"};
  TbxBarDateNavigator navigator{false};
  int chosen = 0;
  CalendarTest() {
    navigator.setFont(QFont(testfonts::Proportional(), 9));
    navigator.OnDateChosen = [this] { ++chosen; };
  }
};

}  // namespace barsexttest
