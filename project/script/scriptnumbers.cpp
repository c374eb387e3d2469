/*
 * Converts between doubles and the script's number texts. FloatToText takes rounded digits and an
 * exponent from to_chars and lays them out itself; TextToFloat checks the form by hand and passes
 * a rewritten copy to from_chars. Both standard functions ignore the locale, so the regional
 * separator is put in and taken out here.
 */
#include "project/script/scriptnumbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "project/text/localeformats.h"

namespace {

constexpr int kPrecision = 15;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string FloatToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Zero, also negative zero, must leave here, because stripping trailing zeros below would leave
  // it no digits.
  if (value == 0) return "0";
  // d.dddddddddddddde[+-]x, rounded to the precision.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                 std::chars_format::scientific, kPrecision - 1);
  // to_chars writes no terminating zero, so the length comes from res.ptr. The longest form has 21
  // characters and fits buf.
  const std::string_view sci(buf, res.ptr - buf);
  const std::size_t e = sci.find('e');
  std::string digits = std::string(sci.substr(0, 1)) + std::string(sci.substr(2, e - 2));
  // The exponent is read after rounding, so 999999999999999.9 becomes 1 with exponent 15 and is
  // written "1E15".
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  digits.erase(digits.find_last_not_of('0') + 1);

  const char sep = LocaleDecimalSeparator();
  std::string out = value < 0 ? "-" : "";
  if (exponent >= kPrecision || std::fabs(value) < 0.00001) {
    out += digits[0];
    if (digits.size() > 1) out += sep + digits.substr(1);
    out += 'E' + std::to_string(exponent);
  } else if (exponent < 0) {
    // 0.00123 has digits "123" and exponent -3, which puts two zeros after the separator.
    out += "0" + std::string(1, sep) + std::string(-exponent - 1, '0') + digits;
  } else {
    // 1200 has digits "12" and exponent 3, so zeros fill the text up to four digits. 1234.5 has
    // "12345" and is split after the fourth digit.
    if (digits.size() <= static_cast<std::size_t>(exponent)) digits.resize(exponent + 1, '0');
    out += digits.substr(0, exponent + 1);
    if (digits.size() > static_cast<std::size_t>(exponent + 1))
      out += sep + digits.substr(exponent + 1);
  }
  return out;
}

bool TextToFloat(std::string_view text, double& value) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);

  // Checks the form and rewrites it in the form from_chars reads.
  const char sep = LocaleDecimalSeparator();
  std::string plain;
  std::size_t i = 0;
  // The sign is kept apart because from_chars does not accept a leading "+".
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  int mantissaDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) plain += text[i];
  if (i < text.size() && text[i] == sep) {
    plain += '.';
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) plain += text[i];
  }
  // Digits on either side of the separator are enough, but a separator alone is no number.
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
    int exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) plain += text[i];
    if (exponentDigits == 0) return false;
  }
  // Anything left over, as in "12abc", refuses the whole text.
  if (i != text.size()) return false;

  double parsed = 0;
  const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
  if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) return false;
  // value is written on success alone. With a comma as separator, "-1,5e3" is read as "1.5e3" and
  // gives -1500.
  value = negative ? -parsed : parsed;
  return true;
}
