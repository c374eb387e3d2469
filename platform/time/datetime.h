#pragma once
// Date-time values as the system computes with them: days since 1899-12-30, the time of day as
// the fraction. Dates before the epoch keep the day in the whole part and the time as the absolute
// fraction.
#include <functional>

class QDateTime;

using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// False (and out untouched) for an impossible date or time.
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& out);
// As the Try forms; an impossible value gives 0.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime dt);
TDateTime DateOf(TDateTime dt);
TDateTime TimeOf(TDateTime dt);
// A date (whole days) and a time of day as one value, on either side of the epoch.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
// The same month, day and time in year + years; 29 February becomes 28 February in a common year.
TDateTime AddYears(int years, TDateTime dt);

// The local clock; tests may replace it.
TDateTime Now();
TDateTime Today();
void SetClockForTesting(std::function<TDateTime()> clock);  // empty: the real clock
// Timers and the monotonic clock of animations and delays: platform/time/timerfactory.h.

// Offset of local time from UTC at the given local moment, in minutes (east positive),
// daylight saving included.
int UtcOffsetMinutes(TDateTime local);

QDateTime ToQDateTime(TDateTime dt);  // local time
TDateTime FromQDateTime(const QDateTime& dt);
