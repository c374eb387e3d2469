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
  for (int i = 0; i < std::min(unit, 3); ++i) size /= 1024;
  return size;
}

namespace {

// The number rounded to three significant digits, without an exponent or trailing zeros.
QString ThreeDigits(double value) {
  int integerDigits = value >= 1 ? static_cast<int>(std::floor(std::log10(value))) + 1 : 1;
  if (integerDigits > 3) {
    const double step = std::pow(10.0, integerDigits - 3);
    value = std::round(value / step) * step;
  }
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator);
  QString text = locale.toString(value, 'f', std::max(0, 3 - integerDigits));
  const QString point = locale.decimalPoint();
  if (text.contains(point)) {
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith(point)) text.chop(point.size());
  }
  return text;
}

}  // namespace

std::string FormatSizeText(bool bare, double size) {
  constexpr double kKb = 1024, kMb = kKb * 1024, kGb = kMb * 1024;
  if (size < kKb) return "";
  double divisor = kKb;
  const char* unit = "kb";
  if (size >= kGb) {
    divisor = kGb;
    unit = "Gb";
  } else if (size >= kMb) {
    divisor = kMb;
    unit = "Mb";
  }
  std::string number = wintext::FromQt(ThreeDigits(size / divisor)) + unit;
  return bare ? number : " (" + number + ")";
}
