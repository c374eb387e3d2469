#pragma once
// File sizes in bytes or larger units, and their short texts with a decimal comma whatever the
// system's locale: Russian units for the windows ("1,5 КБ"), English ones for the texts written
// into pages ("1,5kb").
#include <string>
#include <string_view>

// The file's size in bytes (unit 0), kilobytes (1), megabytes (2) or gigabytes (3 and above);
// 0 when the file cannot be read.
double FileSizeInUnits(std::string_view file, int unit);
inline double FileSizeInUnitsEn(std::string_view file, int unit) {
  return FileSizeInUnits(file, unit);
}
// " (1,5 КБ)", or "1,5 КБ" when bare; "" below 1024 bytes. At most three significant digits,
// never an exponent.
std::string FormatSizeText(bool bare, double size);
// The same with the units kb, Mb and Gb.
std::string FormatSizeTextEn(bool bare, double size);
