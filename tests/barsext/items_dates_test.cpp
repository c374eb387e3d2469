/*
 * Checks the calendar arithmetic without any window: month shifts, month lengths, day numbers and
 * weekdays, then the object that holds the shown month and the selected day. Dates are doubles
 * that count days, with 30 December 1899 as 0. Selecting or moving to a day may turn the shown
 * month, while shifting the month leaves the selection alone. Today is fixed at 17 January 2024
 * for the calendar tests, because the selection starts there.
 */
#include <gtest/gtest.h>

#include "barsext/date/calendardates.h"
#include "barsext/date/dates.h"
#include "items_fixture.h"

namespace barsexttest {
namespace {

using namespace bxdate;

TEST(BarExtItemsDates, MonthShifts) {
  struct Case {
    int year, month, delta, toYear, toMonth;
  };
  // Shifts may cross more than one year in either direction. 17 months back from May 2024 are 5 to
  // December 2023 and 12 more to December 2022.
  for (const Case& c :
       {Case{2024, 1, -1, 2023, 12}, Case{2024, 12, 1, 2025, 1}, Case{2024, 5, 12, 2025, 5},
        Case{2024, 5, -17, 2022, 12}, Case{2024, 3, -14, 2023, 1}, Case{2024, 11, 14, 2026, 1},
        Case{2024, 6, 0, 2024, 6}}) {
    int year = c.year, month = c.month;
    ShiftMonth(year, month, c.delta);
    // Year and month are joined into one number, such as 202212, so that a single comparison
    // covers both.
    EXPECT_EQ(year * 100 + month, c.toYear * 100 + c.toMonth)
        << c.year << "-" << c.month << " " << c.delta;
  }
  int year = 2024, month = 1;
  PreviousMonth(year, month);
  EXPECT_EQ(year * 100 + month, 202312);
  NextMonth(year, month);
  EXPECT_EQ(year * 100 + month, 202401);
}

TEST(BarExtItemsDates, MonthLengthsLeapYearsAndClamping) {
  struct Case {
    int year, month, days;
  };
  // Years divisible by 100 are leap years only when 400 divides them too, hence 29 days for 2000
  // but 28 for 1900 and 2100.
  for (const Case& c :
       {Case{2024, 2, 29}, Case{2023, 2, 28}, Case{1900, 2, 28}, Case{2000, 2, 29},
        Case{2100, 2, 28}, Case{2024, 4, 30}, Case{2024, 12, 31}, Case{2024, 1, 31}}) {
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  }
  EXPECT_EQ(ClampDay(2023, 2, 31), 28);
  EXPECT_EQ(ClampDay(2024, 2, 30), 29);
  EXPECT_EQ(ClampDay(2024, 2, 0), 1);
  EXPECT_EQ(ClampDay(2024, 2, -5), 1);
  EXPECT_EQ(ClampDay(2024, 2, 15), 15);
  // The day is clamped to the target month: 31 March goes to 29 February, not over into March.
  EXPECT_EQ(ShiftDateByMonths(D(2024, 3, 31), -1), D(2024, 2, 29));
}

TEST(BarExtItemsDates, DayNumbersAndParts) {
  EXPECT_EQ(D(1899, 12, 30), 0);
  EXPECT_EQ(D(1900, 1, 1), 2);
  EXPECT_EQ(D(2024, 1, 5), 45296);
  EXPECT_EQ(DayNumber(45296.99), 45296);
  EXPECT_EQ(DayNumber(45296.999999999999), 45297);  // a rounding hair below the next day
  // Rounds down, not towards zero, so days before the starting day keep their own number.
  EXPECT_EQ(DayNumber(-1.5), -2);
  EXPECT_EQ(DatePart(1, 45296.5), 2024);
  EXPECT_EQ(DatePart(2, 45296.5), 1);
  EXPECT_EQ(DatePart(3, 45296.5), 5);
  // 1, 2 and 3 ask for the year, month and day; another part number gives -1. The half day in the
  // value does not disturb them.
  EXPECT_EQ(DatePart(4, 45296.5), -1);
  // This weekday runs from 1 for Sunday to 7, while the first day of a week is counted from 0 for
  // Sunday. The two must not be mixed.
  EXPECT_EQ(DayOfWeek(D(2024, 1, 7)), 1);  // a Sunday
  EXPECT_EQ(DayOfWeek(D(2024, 1, 5)), 6);  // a Friday
}

// Friday 5 January 2024 in weeks starting on each day.
TEST(BarExtItemsDates, WeekColumnsForEveryFirstDay) {
  // With Sunday as 0 Friday is 5, and the column is its distance from the first day, wrapped at 7.
  // A week from Saturday, 6, gives -1 and so column 6.
  const int expected[7] = {5, 4, 3, 2, 1, 0, 6};
  for (int first = 0; first < 7; ++first)
    EXPECT_EQ(WeekdayColumn(D(2024, 1, 5), first), expected[first]) << first;
  // 7 January 2024 is a Sunday, so adding the index gives a date that falls on that very weekday.
  for (int first = 0; first < 7; ++first)  // the first day of the week is column 0
    EXPECT_EQ(WeekdayColumn(D(2024, 1, 7) + first, first), 0) << first;
}

struct BarExtItemsCalendar : testing::Test {
  // Comes before the calendar, which selects today when it is created.
  TodayScope today{2024, 1, 17};
  TCalendarDates dates;
  int changes = 0;
  BarExtItemsCalendar() {
    dates.FirstDayOfWeek = 1;
    dates.OnChanged = [this] { ++changes; };
  }
};

TEST_F(BarExtItemsCalendar, GridAlwaysOpensWithTheLastWeekOfThePreviousMonth) {
  EXPECT_EQ(dates.FirstDate(), D(2024, 1, 1));
  // A month that begins on the first day of the week still gets a full week before it. 7 days of
  // December, 31 of January and 4 of February fill six weeks, 42 days.
  EXPECT_EQ(dates.GridFirstDate(), D(2023, 12, 25));  // 1 January 2024 is a Monday
  EXPECT_EQ(dates.GridLastDate(), D(2024, 2, 4));
  EXPECT_EQ(dates.MonthEnd(), D(2024, 1, 31));
  // The grid follows the field at once. With weeks from Sunday 1 January is in the second column,
  // so one day of December is enough.
  dates.FirstDayOfWeek = 0;
  EXPECT_EQ(dates.GridFirstDate(), D(2023, 12, 31));
  // A day inside the month is taken back to its first.
  dates.SetFirstDate(D(2024, 9, 20));  // 1 September 2024 is a Sunday
  EXPECT_EQ(dates.FirstDate(), D(2024, 9, 1));
  EXPECT_EQ(dates.GridFirstDate(), D(2024, 8, 25));
  EXPECT_EQ(dates.GridLastDate(), D(2024, 10, 5));
}

TEST_F(BarExtItemsCalendar, SelectionMovesTheMonthOnlyWhenOutsideTheGrid) {
  // January's grid runs to 4 February and so contains this day.
  dates.SelectDate(D(2024, 2, 3));  // a trailing day of the grid: January stays
  EXPECT_EQ(dates.FirstDate(), D(2024, 1, 1));
  EXPECT_EQ(dates.SelStart(), D(2024, 2, 3));
  dates.SelectDate(D(2024, 3, 10));
  EXPECT_EQ(dates.FirstDate(), D(2024, 3, 1));
  dates.SelectDate(D(2024, 1, 31));  // before March's grid: back to its month
  EXPECT_EQ(dates.FirstDate(), D(2024, 1, 1));
  EXPECT_TRUE(dates.IsSelected(D(2024, 1, 31)));
  EXPECT_FALSE(dates.IsSelected(D(2024, 1, 30)));
}

// A day before the grid turns the calendar to the month before that day's own; the day's month
// follows only when that month's grid does not reach the day. A day in the grid moves nothing.
using WholeCalendarDates = BarExtItemsCalendar;
TEST_F(WholeCalendarDates, SelectingADayOfThePreviousMonthShowsTheMonthBeforeIt) {
  struct Case {
    double shown, selected, first;
  };
  // January's grid ends on 4 February: it shows the 3rd, so January stays, but not the 10th, so
  // February follows. April's grid begins on 25 March, so selecting 31 March moves nothing.
  for (const Case& c : {Case{D(2024, 3, 10), D(2024, 2, 3), D(2024, 1, 1)},
                        Case{D(2024, 3, 10), D(2024, 2, 10), D(2024, 2, 1)},
                        Case{D(2024, 4, 10), D(2024, 3, 31), D(2024, 4, 1)}}) {
    dates.SelectDate(c.shown);
    dates.SelectDate(c.selected);
    EXPECT_EQ(dates.FirstDate(), c.first) << c.selected;
    EXPECT_LE(dates.SelStart(), dates.GridLastDate());
  }
}

TEST_F(BarExtItemsCalendar, KeyMoves) {
  struct Case {
    TCalendarMove move;
    double from, to;
  };
  for (const Case& c : {
           // Month moves keep the day where they can and otherwise stop at the month's end. Week
           // moves use Monday as the first day, as the fixture sets it.
           Case{TCalendarMove::NextMonth, D(2024, 1, 31), D(2024, 2, 29)},
           Case{TCalendarMove::NextMonth, D(2023, 1, 31), D(2023, 2, 28)},
           Case{TCalendarMove::PreviousMonth, D(2024, 3, 31), D(2024, 2, 29)},
           Case{TCalendarMove::PreviousMonth, D(2024, 1, 15), D(2023, 12, 15)},
           Case{TCalendarMove::WeekStart, D(2024, 1, 5), D(2024, 1, 1)},
           Case{TCalendarMove::WeekEnd, D(2024, 1, 5), D(2024, 1, 7)},
           Case{TCalendarMove::MonthStart, D(2024, 2, 20), D(2024, 2, 1)},
           Case{TCalendarMove::MonthEnd, D(2024, 2, 20), D(2024, 2, 29)},
           Case{TCalendarMove::PreviousDay, D(2024, 3, 1), D(2024, 2, 29)},
           Case{TCalendarMove::NextDay, D(2023, 12, 31), D(2024, 1, 1)},
           Case{TCalendarMove::PreviousWeek, D(2024, 1, 3), D(2023, 12, 27)},
           Case{TCalendarMove::NextWeek, D(2024, 2, 26), D(2024, 3, 4)},
       }) {
    dates.SelectDate(c.from);
    dates.Move(c.move);
    EXPECT_EQ(dates.SelStart(), c.to) << static_cast<int>(c.move) << " from " << c.from;
    // After each move the selection must be visible, so the month has to follow when the day
    // leaves the grid.
    EXPECT_GE(dates.SelStart(), dates.GridFirstDate());
    EXPECT_LE(dates.SelStart(), dates.GridLastDate());
  }
}

TEST_F(BarExtItemsCalendar, ClearingKeepsTheMonthAndKeysStartFromToday) {
  dates.SelectDate(D(2024, 5, 10));
  dates.SelectDate(NullDate);
  // The null date is a day far before the grid, and treating it as an ordinary selection would
  // turn the calendar to its month.
  EXPECT_EQ(dates.FirstDate(), D(2024, 5, 1));  // not a month before year 1
  EXPECT_EQ(dates.SelStart(), NullDate);
  EXPECT_FALSE(dates.IsSelected(D(2024, 5, 10)));
  dates.Move(TCalendarMove::NextDay);
  // With nothing selected the move is counted from today, 17 January, and the month goes there
  // from May.
  EXPECT_EQ(dates.SelStart(), D(2024, 1, 18));
  EXPECT_EQ(dates.FirstDate(), D(2024, 1, 1));
}

TEST_F(BarExtItemsCalendar, ArrowsShiftTheMonthAndReportIt) {
  dates.ShiftMonth(1);
  EXPECT_EQ(dates.FirstDate(), D(2024, 2, 1));
  dates.ShiftMonth(-13);
  EXPECT_EQ(dates.FirstDate(), D(2023, 1, 1));
  // One report for each shift, however many months it covers.
  EXPECT_EQ(changes, 2);
  // The selected day may lie outside the shown grid after a shift; here January 2023 is shown.
  EXPECT_EQ(dates.SelStart(), D(2024, 1, 17));  // the selection stays
}

}  // namespace
}  // namespace barsexttest
