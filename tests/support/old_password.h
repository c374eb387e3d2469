#pragma once
// The "Password" value earlier versions stored: "@" and the hex digits of the scrambled bytes.
#include <cstdio>
#include <string>
#include <string_view>

#include "project/settings/password.h"

namespace testenv {

inline std::string OldStoredPassword(std::string_view win1251) {
  std::string stored = "@";
  for (const char c : TPassword::Scramble(win1251)) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
    stored += hex;
  }
  return stored;
}

}  // namespace testenv
