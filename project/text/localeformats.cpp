/*
 * Writes dates, times and numbers as text, and reads dates and times back. Reading splits the text
 * at the separator into whole numbers, leaves the range check to TryEncodeDate and TryEncodeTime,
 * and reports failure by returning false. Writing decodes the value and prints its parts with
 * fixed separators; only the decimal separator is asked of Qt, at each call.
 */
#include "project/text/localeformats.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/text/textutil.h"
#include "platform/text/wintext.h"

namespace {

constexpr char kDateSeparator = '.';
constexpr char kTimeSeparator = ':';
constexpr char kThousandSeparator = '\xA0';

// Unsigned numbers separated by sep; false when a part is empty or not a number.
bool SplitNumbers(std::string_view text, char sep, std::vector<int>& parts) {
  parts.clear();
  while (true) {
    const size_t end = text.find(sep);
    const std::string_view part = text.substr(0, end);
    int value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so ptr must reach the end: "12a" is
    // refused, not read as 12.
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return false;
    parts.push_back(value);
    if (end == std::string_view::npos) return true;
    text.remove_prefix(end + 1);
  }
}

bool ParseDatePart(std::string_view text, TDateTime& out) {
  std::vector<int> parts;
  if (!SplitNumbers(text, kDateSeparator, parts) || parts.size() < 2 || parts.size() > 3)
    return false;
  int year, month, day;
  // Today supplies the year for "d.m"; a third part replaces it.
  DecodeDate(Today(), year, month, day);
  if (parts.size() == 3) {
    year = parts[2];
    // Digits are counted, not the value: "50" gives 2050 and "51" gives 1951, while "0050" stays
    // the year 50.
    if (text.size() - text.rfind(kDateSeparator) - 1 <= 2) year += year <= 50 ? 2000 : 1900;
  }
  return TryEncodeDate(year, parts[1], parts[0], out);
}

bool ParseTimePart(std::string_view text, TDateTime& out) {
  std::vector<int> parts;
  if (!SplitNumbers(text, kTimeSeparator, parts) || parts.size() < 2 || parts.size() > 3)
    return false;
  return TryEncodeTime(parts[0], parts[1], parts.size() == 3 ? parts[2] : 0, 0, out);
}

}  // namespace

std::string LocaleDateText(TDateTime date) {
  int year, month, day;
  DecodeDate(date, year, month, day);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", day, kDateSeparator, month, kDateSeparator,
                year);
  return buf;
}

std::string LocaleTimeText(TDateTime time) {
  int hour, min, sec, msec;
  DecodeTime(time, hour, min, sec, msec);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d%c%02d%c%02d", hour, kTimeSeparator, min, kTimeSeparator, sec);
  return buf;
}

std::string LocaleDateTimeText(TDateTime dt) {
  int hour, min, sec, msec;
  DecodeTime(dt, hour, min, sec, msec);
  std::string text = LocaleDateText(dt);
  // Milliseconds count too: half a second past midnight still adds "0:00:00".
  if (hour == 0 && min == 0 && sec == 0 && msec == 0) return text;
  return text + " " + LocaleTimeText(dt);
}

bool TryLocaleTextToDate(std::string_view text, TDateTime& out) {
  return ParseDatePart(TrimBlanks(text), out);
}

bool TryLocaleTextToDateTime(std::string_view text, TDateTime& out) {
  text = TrimBlanks(text);
  const size_t blank = text.find(' ');
  TDateTime date, time = 0;
  // The results go to locals first, so a bad time after a good date leaves out as it was. Without
  // a blank, substr takes the whole text and time stays 0, midnight.
  if (!ParseDatePart(text.substr(0, blank), date)) return false;
  if (blank != std::string_view::npos && !ParseTimePart(TrimBlanks(text.substr(blank)), time))
    return false;
  out = ComposeDateTime(date, time);
  return true;
}

char LocaleDecimalSeparator() {
  const std::string point = wintext::FromQt(QLocale().decimalPoint());
  return point.size() == 1 && point != "?" ? point[0] : '.';
}

std::string LocaleNumberText(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(value));
  std::string digits(buf);
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string text;
  for (size_t i = 0; i < whole.size(); ++i) {
    // With 1234567, separators go before indexes 1 and 4, where 6 and 3 digits remain.
    if (i > 0 && (whole.size() - i) % 3 == 0) text += kThousandSeparator;
    text += whole[i];
  }
  const char separator = LocaleDecimalSeparator();
  if (point != std::string::npos) text += separator + digits.substr(point + 1);
  const char zeroChars[] = {'0', separator, kThousandSeparator, '\0'};
  // The sign is decided on the rounded text: -0.004 with two decimals is all zeros and separators,
  // so it gets no minus.
  const bool negative = value < 0 && text.find_first_not_of(zeroChars) != std::string::npos;
  return negative ? "-" + text : text;
}
