#pragma once
// The token styles of one highlighted language: ten attributes, a preview sample, and how many
// of the attributes the language uses.
#include <array>
#include <string>
#include <string_view>

#include "project/settings/fontopt.h"

class TMemIniFile;

class TFontOpts {
 public:
  static constexpr int kAttrCount = 10;
  // Key names of the attributes, in slot order.
  static const std::array<const char*, kAttrCount> kAttrKeys;  // "Comment", "Identif", ...

  TFontOpts() = default;
  TFontOpts(std::string sample, int count);

  void Assign(const TFontOpts& source);
  // Every attribute under prefix + its key; false when any attribute failed.
  bool LoadFromIni(const TMemIniFile& ini, std::string_view section, std::string_view prefix);
  void SaveToIni(TMemIniFile& ini, std::string_view section, std::string_view prefix) const;

  bool operator==(const TFontOpts&) const = default;

  std::array<TFontOpt, kAttrCount> Attrs;
  std::string Sample;  // lines joined by LF
  int Count = 0;       // the first Count attributes are used
};
