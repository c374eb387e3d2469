#pragma once
// The speed measured during an upload and the remaining-time text built from it.
#include <string>

// Bytes per day: (position - 32768) / elapsed days; 0 when no time has passed.
double MeasuredSpeed(double position, double elapsedDays);
// "1 ч 5 мин", "2 мин 7 с", "9 с" (the units of the program's other texts): hours and minutes
// when not 0, seconds only without hours; hours count whole days too.
std::string RemainingTimeText(double days);
