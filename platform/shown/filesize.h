#pragma once
// The short texts of file sizes with a decimal comma whatever the system's locale: Russian units
// for the windows ("1,5 КБ"), English ones for the texts written into pages ("1,5kb").
#include <string>

// " (1,5 КБ)", or "1,5 КБ" when bare; "" below 1024 bytes. At most three significant digits,
// never an exponent.
std::string FormatSizeText(bool bare, double size);
// The same with the units kb, Mb and Gb.
std::string FormatSizeTextEn(bool bare, double size);
