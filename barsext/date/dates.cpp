/*
 * Converts between day numbers and calendar dates and does the month arithmetic built on them.
 * Conversions go through QDate's Julian days by one constant offset, and the date parts and the
 * weekday are read from the resulting QDate. The null date is converted like any other number
 * here, which leaves the IsNullDate test to the caller.
 */
#include "barsext/date/dates.h"

#include <cmath>

namespace bxdate {
namespace {

constexpr qint64 kJulianDayOfZero = 2415019;  // 30 December 1899
double fixedToday = NullDate;

}  // namespace

QDate ToQDate(double date) { return QDate::fromJulianDay(kJulianDayOfZero + DayNumber(date)); }

// Floor rather than truncation keeps a time before day zero on its own day: -1.25 gives -2.
int DayNumber(double date) { return static_cast<int>(std::floor(date + 1e-11)); }

double EncodeDate(int year, int month, int day) {
  return static_cast<double>(QDate(year, month, day).toJulianDay() - kJulianDayOfZero);
}

void DecodeDate(double date, int& year, int& month, int& day) {
  ToQDate(date).getDate(&year, &month, &day);
}

int DatePart(int kind, double date) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  switch (kind) {
    case 1:
      return year;
    case 2:
      return month;
    case 3:
      return day;
    default:
      return -1;
  }
}

// Qt counts Monday 1 to Sunday 7; the remainder makes Sunday 0, so it ends as 1 and Saturday as 7.
int DayOfWeek(double date) { return ToQDate(date).dayOfWeek() % 7 + 1; }

void PreviousMonth(int& year, int& month) { ShiftMonth(year, month, -1); }

void NextMonth(int& year, int& month) { ShiftMonth(year, month, 1); }

// delta % 12 keeps the sign of delta, so a single carry is enough: March 2024 by -14 gives 2023
// and month 3 - 2 = 1.
void ShiftMonth(int& year, int& month, int delta) {
  year += delta / 12;
  int m = month + delta % 12;
  if (m <= 0) {
    --year;
    m += 12;
  } else if (m > 12) {
    ++year;
    m -= 12;
  }
  month = m;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, since it indexes the table unchecked.
int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int ClampDay(int year, int month, int day) {
  if (day <= 0) return 1;
  return day > DaysInMonth(year, month) ? DaysInMonth(year, month) : day;
}

// Drops a time fraction, and clamping is not undone on the way back: 31 January 2023 plus one
// month is 28 February, minus one is 28 January.
double ShiftDateByMonths(double date, int delta) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  ShiftMonth(year, month, delta);
  return EncodeDate(year, month, ClampDay(year, month, day));
}

double Today() {
  if (!IsNullDate(fixedToday)) return fixedToday;
  const QDate today = QDate::currentDate();
  return EncodeDate(today.year(), today.month(), today.day());
}

void SetTodayForTesting(double date) { fixedToday = date; }

// With Monday first (1), Monday gives d = 1 and column 0, Sunday d = 0 and column 6.
int WeekdayColumn(double date, int firstDayOfWeek) {
  const int d = DayOfWeek(date) - firstDayOfWeek;
  return d > 0 ? d - 1 : d + 6;
}

}  // namespace bxdate
