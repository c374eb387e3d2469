/*
 * Measures files and turns byte counts into short texts. Both formatters differ only in their unit
 * names: SizeTextIn picks the unit and divides, then ThreeDigits rounds and trims the quotient.
 * FileSizeInUnits stands apart from them, and only its result for unit 0 is the plain byte count
 * the formatters expect.
 */
#include "platform/filesize.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/wintext.h"

double FileSizeInUnits(std::string_view file, int unit) {
  QFile f;
  if (!files::OpenForReading(file, f)) return 0;
  double size = static_cast<double>(f.size());
  // 1572864 bytes with unit 2 give 1.5; a unit of 0 or less leaves bytes.
  for (int i = 0; i < std::min(unit, 3); ++i) size /= 1024;
  return size;
}

namespace {

// The number rounded to three significant digits, without an exponent or trailing zeros.
QString ThreeDigits(double value) {
  int integerDigits = value >= 1 ? static_cast<int>(std::floor(std::log10(value))) + 1 : 1;
  // Dropping the decimals alone would keep four digits: 1023 has step 10 and becomes 1020.
  if (integerDigits > 3) {
    const double step = std::pow(10.0, integerDigits - 3);
    value = std::round(value / step) * step;
  }
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = locale.toString(value, 'f', std::max(0, 3 - integerDigits));
  const QString point = locale.decimalPoint();
  // Zeros go only when there is a decimal part: 1.50 becomes 1.5, while 120 keeps its zero.
  if (text.contains(point)) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text;
}

// units: the names of kilo-, mega- and gigabytes.
std::string SizeTextIn(bool bare, double size, const std::string (&units)[3]) {
  constexpr double kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
  if (size < kKb) return "";
  const int unit = size >= kGb ? 2 : size >= kMb ? 1 : 0;
  const double divisor = unit == 2 ? kGb : unit == 1 ? kMb : kKb;
  std::string number = wintext::FromQt(ThreeDigits(size / divisor)) + units[unit];
  return bare ? number : " (" + number + ")";
}

}  // namespace

std::string FormatSizeText(bool bare, double size) {
  static const std::string units[3] = {"Кб"_w, "Мб"_w, "Гб"_w};
  return SizeTextIn(bare, size, units);
}

std::string FormatSizeTextEn(bool bare, double size) {
  static const std::string units[3] = {"kb", "Mb", "Gb"};
  return SizeTextIn(bare, size, units);
}
