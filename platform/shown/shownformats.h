#pragma once
// Dates, times and numbers as the windows show them, the Russian way whatever the system's
// locale: "16 дек 2026", "14:05", "10,3". (Sizes: platform/shown/filesize.h.)
#include <string>

#include "platform/time/datetime.h"

class QDateEdit;

// The number with the given count of decimals after a decimal comma, not grouped: "10,3".
std::string ShownDecimal(double value, int decimals);

// "16 дек 2026"; month 1..12.
std::string ShownDate(int year, int month, int day);
std::string ShownDate(TDateTime date);
// "09:05".
std::string ShownTime(int hour, int minute);
std::string ShownTime(TDateTime time);
// "16 дек 2026 09:05".
std::string ShownDateTime(TDateTime value);
// A date edit and its calendar the same way: Russian month and day names, weeks from Monday,
// "16.12.2026".
void ShowDatesTheRussianWay(QDateEdit& edit);
