/*
 * Refuses empty names, dot entries, path separators and control bytes.
 */
#include "platform/files/barename.h"

#include <algorithm>

bool IsBareName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Without the cast, Windows-1251 letters could compare as negative and be refused.
    return c == '\\' || c == '/' || static_cast<unsigned char>(c) < 32;
  });
}
