#pragma once
// The speed measured during an upload and the remaining-time text built from it.
#include <string>

// Bytes per day: (position - 32768) / elapsed days; 0 when no time has passed.
double MeasuredSpeed(double position, double elapsedDays);
// "1 hrs. 5 min. ", "2 min. 7 sec. ", "9 sec. ": hours and minutes when not 0, seconds only
// without hours.
std::string RemainingTimeText(double days);
