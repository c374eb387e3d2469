/*
 * Converts between calendar fields, Qt date-times and a day count held in a double, using integer
 * arithmetic for the proleptic Gregorian calendar. Encoding checks the ranges, counts days from
 * 1970 and shifts them to the 1899-12-30 epoch; decoding first splits the value into a whole day
 * and rounded milliseconds, then reverses the count. Before the epoch the fraction still counts
 * forward from midnight, so date and time are joined by subtraction there. The replaceable clock
 * feeds Now and, through it, Today.
 */
#include "platform/time/datetime.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kEpochFromUnixDays = 25569;  // 1970-01-01 - 1899-12-30
constexpr double kMsPerDay = 86400000.0;

// Days from 1970-01-01, negative before it. Years are counted from March, so the leap day falls at
// the end of a year and needs no special case; an era is 400 years, or 146097 days. For
// 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, giving 584388 + 135080 -
// 719468 = 0.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  // Division truncates toward zero, so a negative z is shifted first to round the era down and
  // keep doe within 0..146096.
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0..9 are March to December, 10 and 11 are January and February of
  // the next calendar year, hence the added 1 in y.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (m <= 2));
}

// Whole day and milliseconds of the day, rounded to the millisecond.
void Split(TDateTime dt, long long& day, long long& ms) {
  day = static_cast<long long>(std::trunc(dt));
  ms = std::llround(std::fabs(dt - static_cast<double>(day)) * kMsPerDay);
  // Rounding can reach a full day, which would decode as hour 24: 1.999999999 becomes day 2 with 0
  // ms.
  if (ms >= static_cast<long long>(kMsPerDay)) {
    ms -= static_cast<long long>(kMsPerDay);
    day += dt >= 0 ? 1 : -1;
  }
}

// An empty function means the real clock; Now tests for that on every call.
std::function<TDateTime()>& Clock() {
  static std::function<TDateTime()> clock;
  return clock;
}

}  // namespace

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : days[m - 1];
}

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
  // The casts to unsigned rely on the range check above.
  out = static_cast<double>(DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) +
                            kEpochFromUnixDays);
  return true;
}

bool TryEncodeTime(int h, int mi, int s, int ms, TDateTime& out) {
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999) return false;
  out = ((h * 3600.0 + mi * 60.0 + s) * 1000.0 + ms) / kMsPerDay;
  return true;
}

TDateTime EncodeDate(int y, int m, int d) {
  TDateTime r = 0;
  TryEncodeDate(y, m, d, r);
  return r;
}

TDateTime EncodeTime(int h, int mi, int s, int ms) {
  TDateTime r = 0;
  TryEncodeTime(h, mi, s, ms, r);
  return r;
}

void DecodeDate(TDateTime dt, int& y, int& m, int& d) {
  long long day, ms;
  Split(dt, day, ms);
  CivilFromDays(day - kEpochFromUnixDays, y, m, d);
}

void DecodeTime(TDateTime dt, int& h, int& mi, int& s, int& msec) {
  long long day, ms;
  Split(dt, day, ms);
  h = static_cast<int>(ms / 3600000);
  mi = static_cast<int>(ms / 60000 % 60);
  s = static_cast<int>(ms / 1000 % 60);
  msec = static_cast<int>(ms % 1000);
}

int DayOfWeek(TDateTime dt) {
  long long day, ms;
  // The double remainder keeps days before the epoch in 0..6: day -1 gives 6, then 5, and so 6, a
  // Friday.
  Split(dt, day, ms);
  // 1899-12-30 was a Saturday (7).
  return static_cast<int>(((day % 7 + 7) % 7 + 6) % 7) + 1;
}

TDateTime DateOf(TDateTime dt) { return std::trunc(dt); }

// Day -2 with time 0.25 gives -2.25, which is 06:00 on 1899-12-28; adding would give -1.75, a time
// on the following day.
TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
  return date >= 0 ? date + time : date - time;
}
TDateTime TimeOf(TDateTime dt) { return std::fabs(dt - std::trunc(dt)); }

TDateTime AddYears(int years, TDateTime dt) {
  int year, month, day;
  DecodeDate(dt, year, month, day);
  year += years;
  day = std::min(day, DaysInMonth(year, month));
  // A year outside 1..9999 makes the date 0, leaving only the time of day in the result.
  TDateTime date = EncodeDate(year, month, day);
  return ComposeDateTime(date, TimeOf(dt));
}

TDateTime Now() {
  if (Clock()) return Clock()();
  return FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Today() { return DateOf(Now()); }

void SetClockForTesting(std::function<TDateTime()> clock) { Clock() = std::move(clock); }

int UtcOffsetMinutes(TDateTime local) { return ToQDateTime(local).offsetFromUtc() / 60; }

QDateTime ToQDateTime(TDateTime dt) {
  int y, m, d, h, mi, s, ms;
  DecodeDate(dt, y, m, d);
  DecodeTime(dt, h, mi, s, ms);
  return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

TDateTime FromQDateTime(const QDateTime& q) {
  QDateTime l = q.toLocalTime();
  TDateTime d = 0, t = 0;
  // A date or time that the Try forms reject leaves its part at 0.
  TryEncodeDate(l.date().year(), l.date().month(), l.date().day(), d);
  TryEncodeTime(l.time().hour(), l.time().minute(), l.time().second(), l.time().msec(), t);
  return d >= 0 ? d + t : d - t;
}
