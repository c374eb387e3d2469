/*
 * Matches the prefix, then reads the rest digit by digit, giving none at the first character that
 * does not fit.
 */
#include "bars/persist/numberedname.h"

#include <limits>

#include "platform/text/wintext.h"

std::optional<int> NumberAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || !wintext::SameText(name.substr(0, prefix.size()), prefix))
    return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Tested after each digit, so the wider type cannot overflow however long the name is.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return static_cast<int>(value);
}
