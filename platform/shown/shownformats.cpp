/*
 * Formats numbers, dates and times without asking the system's locale. The TDateTime overloads
 * decode the value and pass its fields to the overloads that take plain numbers, so both kinds
 * give the same text.
 */
#include "platform/shown/shownformats.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QString>
#include <array>

namespace {

// Months as a date names them: "16 мая".
constexpr std::array<const char*, 12> kMonths = {"янв", "фев", "мар", "апр", "мая", "июн",
                                                 "июл", "авг", "сен", "окт", "ноя", "дек"};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string ShownDecimal(double value, int decimals) {
  // QString::number writes a point in every locale, so replacing that one character is enough;
  // with 0 decimals there is none to replace.
  std::string text = QString::number(value, 'f', decimals).toStdString();
  const size_t point = text.find('.');
  if (point != std::string::npos) text[point] = ',';
  return text;
}

std::string ShownDate(int year, int month, int day) {
  // A month outside 1..12 shows as "?" instead of reading past the table.
  const std::string name = month >= 1 && month <= 12 ? kMonths[size_t(month - 1)] : "?";
  return std::to_string(day) + " " + name + " " + std::to_string(year);
}

std::string ShownDate(TDateTime date) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  return ShownDate(year, month, day);
}

std::string ShownTime(int hour, int minute) { return TwoDigits(hour) + ":" + TwoDigits(minute); }

std::string ShownTime(TDateTime time) {
  int hour = 0, minute = 0, second = 0, msec = 0;
  DecodeTime(time, hour, minute, second, msec);
  return ShownTime(hour, minute);
}

std::string ShownDateTime(TDateTime value) { return ShownDate(value) + " " + ShownTime(value); }

void ShowDatesTheRussianWay(QDateEdit& edit) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  edit.setLocale(russian);
  edit.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
  // Qt gives a calendar only when the edit's calendar popup is on, so switch the popup on before
  // calling this.
  if (QCalendarWidget* calendar = edit.calendarWidget()) {
    calendar->setLocale(russian);
    calendar->setFirstDayOfWeek(russian.firstDayOfWeek());
  }
}
