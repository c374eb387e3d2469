/*
 * Writes dates through the default locale and reads them back from loosely formatted text. Reading
 * first splits the text into exactly three numbers, then tries them in up to three field orders
 * until one makes a valid date. The first day of the week is a value shared by the whole program,
 * 0 until it is set.
 */
#include "barsext/date/datetext.h"

#include <array>
#include <cctype>
#include <vector>

#include "barsext/date/dates.h"
#include "platform/text/wintext.h"

namespace bxdate {
namespace {

// The order of day ('d'), month ('M') and year ('y') in a date format, quoted text skipped.
std::array<char, 3> FieldOrder(const QString& format) {
  // Only the first appearance of each letter counts, so "dd.MM.yyyy" gives d, M, y. A format that
  // lacks one of the three falls back to that same order.
  std::array<char, 3> order{};
  int count = 0;
  bool quoted = false;
  for (QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (quoted || (c != u'd' && c != u'M' && c != u'y')) continue;
    const char field = static_cast<char>(c.unicode());
    bool seen = false;
    for (int i = 0; i < count; ++i) seen = seen || order[i] == field;
    if (!seen && count < 3) order[count++] = field;
  }
  if (count < 3) return {'d', 'M', 'y'};
  return order;
}

struct Number {
  int value;
  int digits;
};

double DateOfFields(const std::vector<Number>& numbers, const std::array<char, 3>& order) {
  int year = 0, month = 0, day = 0;
  for (int i = 0; i < 3; ++i) {
    const Number& n = numbers[i];
    if (order[i] == 'd') day = n.value;
    if (order[i] == 'M') month = n.value;
    if (order[i] == 'y') {
      if (n.digits > 4) return NullDate;
      // The digits typed decide, not the value: "29" is 2029 and "30" is 1930, but "0029" stays
      // the year 29.
      year = n.digits <= 2 ? (n.value < 30 ? 2000 : 1900) + n.value : n.value;
    }
  }
  // The month is checked before DaysInMonth, which uses it as a table index.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return NullDate;
  return EncodeDate(year, month, day);
}

}  // namespace

std::string DateToText(double date) {
  if (IsNullDate(date)) return {};
  return wintext::FromQt(QLocale().toString(ToQDate(date), QLocale::ShortFormat));
}

double TextToDate(const std::string& text) {
  std::vector<Number> numbers;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      Number n{0, 0};
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Digits past the ninth are counted but not added, which keeps the value within an int.
        if (n.digits < 9) n.value = n.value * 10 + (text[i] - '0');
        ++n.digits;
        ++i;
      }
      numbers.push_back(n);
    } else if (std::isspace(c) || std::ispunct(c)) {
      ++i;
    } else {
      return NullDate;
    }
  }
  if (numbers.size() != 3) return NullDate;
  const QString format = QLocale().dateFormat(QLocale::ShortFormat);
  // The locale's order wins for ambiguous text. "2024-03-14" fails as day-month-year because no
  // month has 2024 days, then succeeds as year-month-day.
  for (const std::array<char, 3>& order : {FieldOrder(format), std::array<char, 3>{'d', 'M', 'y'},
                                           std::array<char, 3>{'y', 'M', 'd'}}) {
    const double date = DateOfFields(numbers, order);
    if (!IsNullDate(date)) return date;
  }
  return NullDate;
}

std::string ShortDayName(double date) {
  return wintext::FromQt(QLocale().dayName(ToQDate(date).dayOfWeek(), QLocale::ShortFormat));
}

namespace {
int firstDayOfWeek = 0;
}  // namespace

int FirstDayOfWeek() { return firstDayOfWeek; }

void SetFirstDayOfWeek(int value) { firstDayOfWeek = value; }

int FirstDayOfWeekOf(const QLocale& locale) {
  // Qt's Sunday is 7, which the remainder turns into 0; Monday to Saturday stay 1 to 6.
  return static_cast<int>(locale.firstDayOfWeek()) % 7;
}

}  // namespace bxdate
