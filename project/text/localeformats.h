#pragma once
// Dates and numbers in the regional forms of the system's users (Russian settings): short date
// "dd.mm.yyyy", long time "h:nn:ss", thousands separator a no-break space. Project files written in
// the old-version style hold dates in these forms; the script language writes and reads its
// numbers, $today and $nowtime in them. The decimal separator is the user's locale's (the windows
// show theirs with a comma: platform/shown/shownformats.h).
#include <string>
#include <string_view>

#include "platform/time/datetime.h"

// The decimal separator of the user's locale (Qt's default locale); "." when it has no one-byte
// Windows-1251 form.
char LocaleDecimalSeparator();

std::string LocaleDateText(TDateTime date);
std::string LocaleTimeText(TDateTime time);
// The date and, unless it is exactly midnight, a blank and the time.
std::string LocaleDateTimeText(TDateTime dt);
// "d.m.y" (a year below 100 is widened: up to 50 into 2000+, else 1900+) or "d.m" in the current
// year, optionally followed by "h:n" or "h:n:s"; false (and out untouched) for anything else.
bool TryLocaleTextToDate(std::string_view text, TDateTime& out);
bool TryLocaleTextToDateTime(std::string_view text, TDateTime& out);
// The number with the given count of decimals, thousands grouped.
std::string LocaleNumberText(double value, int decimals);
