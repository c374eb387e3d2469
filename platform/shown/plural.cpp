/*
 * Chooses the Russian word form for a count from its last two digits, and builds byte count texts
 * with it.
 */
#include "platform/shown/plural.h"

#include <cstdlib>

#include "platform/shown/filesize.h"
#include "platform/text/wintext.h"

// The result refers to one of the arguments, so those strings must outlive it.
const std::string& PluralForm(long long count, const std::string& one, const std::string& few,
                              const std::string& many) {
  const long long n = std::llabs(count);
  const long long lastTwo = n % 100, last = n % 10;
  // Tested before the last digit: 112 takes many, though 122 takes few.
  if (lastTwo >= 11 && lastTwo <= 14) return many;
  if (last == 1) return one;
  if (last >= 2 && last <= 4) return few;
  return many;
}

const std::string& BytesWord(long long count) {
  static const std::string one = "байт"_w, few = "байта"_w, many = "байт"_w;
  return PluralForm(count, one, few, many);
}

std::string BytesText(long long count) {
  return std::to_string(count) + " " + BytesWord(count) +
         FormatSizeText(false, static_cast<double>(count));
}
