// Compact date and time stamps of the project file, and the web date of the script language.
#include <cstdio>
#include <cstdlib>

#include "project/text/textroutines.h"

namespace {

// The digits of text as a number, or fallback when it holds anything but digits.
int DigitsOr(std::string_view text, int fallback) {
  // Without this test an empty text would pass the loop and count as 0. The callers pass at most
  // four characters, so the sum below cannot overflow.
  if (text.empty()) return fallback;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return fallback;
    value = value * 10 + (c - '0');
  }
  return value;
}

// A two-digit year means 2000 to 2050 or 1951 to 1999.
int WidenYear(int year) {
  if (year >= 100) return year;
  return year <= 50 ? 2000 + year : 1900 + year;
}

std::string Digits(int value, int width) {
  char buf[16];
  // The width is a minimum: 7 at width 2 gives "07", while a longer number is not cut.
  std::snprintf(buf, sizeof buf, "%0*d", width, value);
  return buf;
}

void SetFlag(bool* flag, bool value) {
  if (flag) *flag = value;
}

}  // namespace

std::string FormatDateStamp(std::string_view separator, TDateTime date) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  return Digits(WidenYear(year), 4) + std::string(separator) + Digits(month, 2) +
         std::string(separator) + Digits(day, 2);
}

TDateTime ParseDateStamp(std::string_view text, bool* ok) {
  SetFlag(ok, true);
  // Too short to hold YYYYMMDD: the current moment is returned and ok stays true. Characters after
  // the eighth are ignored.
  if (text.size() < 8) return Now();
  // Each field falls back by itself, so "2003xx15" is read as 15 January 2003 with ok true. Only
  // an impossible date such as "20030231" clears ok and gives today.
  int year = WidenYear(DigitsOr(text.substr(0, 4), 2001));
  int month = DigitsOr(text.substr(4, 2), 1);
  int day = DigitsOr(text.substr(6, 2), 1);
  TDateTime date;
  if (TryEncodeDate(year, month, day, date)) return date;
  SetFlag(ok, false);
  return Today();
}

std::string FormatTimeStamp(std::string_view separator, TDateTime time) {
  int hour, minute, second, msec;
  DecodeTime(time, hour, minute, second, msec);
  return Digits(hour, 2) + std::string(separator) + Digits(minute, 2) + std::string(separator) +
         Digits(second, 2);
}

TDateTime ParseTimeStamp(std::string_view text, bool* ok) {
  SetFlag(ok, true);
  // A short text counts as midnight, with ok left true.
  if (text.size() < 6) return 0;
  int hour = DigitsOr(text.substr(0, 2), 0);
  int minute = DigitsOr(text.substr(2, 2), 0);
  int second = DigitsOr(text.substr(4, 2), 1);
  TDateTime time;
  if (TryEncodeTime(hour, minute, second, 0, time)) return time;
  SetFlag(ok, false);
  return 0;
}

std::string FormatDateTimeStamp(TDateTime dt) {
  return FormatDateStamp("", dt) + FormatTimeStamp("", dt);
}

TDateTime ParseDateTimeStamp(std::string_view text, bool* ok) {
  SetFlag(ok, true);
  // Eight date digits and six time digits. With this length assured, neither parser below takes
  // its exit for short text.
  if (text.size() < 14) return 0;
  bool dateOk, timeOk;
  TDateTime date = ParseDateStamp(text.substr(0, 8), &dateOk);
  TDateTime time = ParseTimeStamp(text.substr(8, 6), &timeOk);
  // A half that failed still supplies its fallback, today or midnight, to the composed result; ok
  // is the only sign of it.
  SetFlag(ok, dateOk && timeOk);
  return ComposeDateTime(date, time);
}

std::string WebDateTime(TDateTime dt) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int year, month, day, hour, minute, second, msec;
  DecodeDate(dt, year, month, day);
  DecodeTime(dt, hour, minute, second, msec);
  // The time is printed as given and the zone states its offset. The sign is printed separately,
  // hence the absolute values: 330 minutes give "+0530", -210 give "-0330".
  int offset = UtcOffsetMinutes(dt);  // daylight saving included
  char zone[16] = "GMT";
  if (offset != 0)
    std::snprintf(zone, sizeof zone, "%c%02d%02d", offset > 0 ? '+' : '-', std::abs(offset) / 60,
                  std::abs(offset) % 60);
  char buf[64];
  // DayOfWeek counts from 1 for Sunday and months count from 1, while both arrays start at 0.
  std::snprintf(buf, sizeof buf, "%s, %d %s %d %02d:%02d:%02d %s", kDays[DayOfWeek(dt) - 1], day,
                kMonths[month - 1], year, hour, minute, second, zone);
  return buf;
}
