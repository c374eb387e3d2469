#pragma once
// Day numbers: whole days since 30 December 1899, the time as a fraction; -700000 is the null
// date (no date). Month arithmetic, date parts and the week column of a date.
#include <QDate>

namespace bxdate {

inline constexpr double NullDate = -700000.0;

inline bool IsNullDate(double date) { return date == NullDate; }
// The whole day of a date (a hair of rounding error is forgiven).
int DayNumber(double date);
double EncodeDate(int year, int month, int day);
void DecodeDate(double date, int& year, int& month, int& day);
QDate ToQDate(double date);
// Kind 1 the year, 2 the month, 3 the day; -1 for any other kind.
int DatePart(int kind, double date);
// 1 Sunday .. 7 Saturday.
int DayOfWeek(double date);

void PreviousMonth(int& year, int& month);
void NextMonth(int& year, int& month);
void ShiftMonth(int& year, int& month, int delta);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// 1 for days before the month, its last day for days after it.
int ClampDay(int year, int month, int day);
// The same day (clamped) `delta` months away.
double ShiftDateByMonths(double date, int delta);

// Today's date on the local clock, or the date a test fixed (the null date lets the clock go).
double Today();
void SetTodayForTesting(double date);

// The column of a date in a week that begins on `firstDayOfWeek` (0 Sunday .. 6 Saturday).
int WeekdayColumn(double date, int firstDayOfWeek);

}  // namespace bxdate
