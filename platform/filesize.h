#pragma once
// File sizes in bytes or larger units, and their short display texts ("1.5kb"). The "En" forms
// are the same routines under the names of the English-message set.
#include <string>
#include <string_view>

// The file's size in bytes (unit 0), kilobytes (1), megabytes (2) or gigabytes (3 and above);
// 0 when the file cannot be read.
double FileSizeInUnits(std::string_view file, int unit);
inline double FileSizeInUnitsEn(std::string_view file, int unit) {
  return FileSizeInUnits(file, unit);
}
// " (1.5kb)", or "1.5kb" when bare; "" below 1024 bytes. At most three significant digits, the
// locale's decimal separator, never an exponent.
std::string FormatSizeText(bool bare, double size);
inline std::string FormatSizeTextEn(bool bare, double size) { return FormatSizeText(bare, size); }
