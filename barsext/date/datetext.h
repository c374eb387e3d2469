#pragma once
// Dates as text in the default locale (QLocale()): the short date format, the short day names,
// the first day of the week. Reading accepts the numbers in the locale's order of day, month and
// year, then day-month-year, then year-month-day, with any separators; two-digit years fall in
// 1930..2029.
#include <QLocale>
#include <string>

namespace bxdate {

// Empty for the null date.
std::string DateToText(double date);
// The null date for a text that reads as no date.
double TextToDate(const std::string& text);
// The locale's short name of the date's day of the week.
std::string ShortDayName(double date);
// 0 Sunday .. 6 Saturday.
int FirstDayOfWeekOf(const QLocale& locale);
// The first day of the week the date items use: read from the default locale at their start.
int FirstDayOfWeek();
void SetFirstDayOfWeek(int value);

}  // namespace bxdate
