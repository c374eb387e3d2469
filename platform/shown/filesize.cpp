/*
 * Turns a byte count into a short text: it picks the largest unit of 1024 that fits, rounds to
 * three digits and appends the unit's name. The two public functions differ only in those names.
 */
#include "platform/shown/filesize.h"

#include <algorithm>
#include <cmath>

#include "platform/shown/shownformats.h"

namespace {

// The number rounded to three significant digits, without an exponent or trailing zeros, with a
// decimal comma.
std::string ThreeDigits(double value) {
  int integerDigits = value >= 1 ? static_cast<int>(std::floor(std::log10(value))) + 1 : 1;
  if (integerDigits > 3) {
    // Only 1000 and above get here: 1023 has four integer digits, so step is 10 and the value
    // becomes 1020.
    const double step = std::pow(10.0, integerDigits - 3);
    value = std::round(value / step) * step;
  }
  std::string text = ShownDecimal(value, std::max(0, 3 - integerDigits));
  // Zeros go only from behind a comma: "1,50" becomes "1,5" and "2,00" becomes "2", while "120"
  // keeps its zero.
  if (text.find(',') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == ',') text.pop_back();
  }
  return text;
}

// units: the names of kilo-, mega- and gigabytes.
std::string SizeTextIn(bool bare, double size, const std::string (&units)[3]) {
  constexpr double kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
  if (size < kKb) return "";
  const int unit = size >= kGb ? 2 : size >= kMb ? 1 : 0;
  const double divisor = unit == 2 ? kGb : unit == 1 ? kMb : kKb;
  std::string number = ThreeDigits(size / divisor) + units[unit];
  return bare ? number : " (" + number + ")";
}

}  // namespace

std::string FormatSizeText(bool bare, double size) {
  static const std::string units[3] = {" КБ", " МБ", " ГБ"};
  return SizeTextIn(bare, size, units);
}

std::string FormatSizeTextEn(bool bare, double size) {
  static const std::string units[3] = {"kb", "Mb", "Gb"};
  return SizeTextIn(bare, size, units);
}
