#pragma once
// One token style of a highlighted language: background and foreground colour, bold, italic.
#include <cstdint>
#include <string>
#include <string_view>

class TMemIniFile;

// 0x00BBGGRR an RGB colour, 0xFF0000nn the system colour nn, kColorNotSet no colour of its own.
using TColorValue = std::uint32_t;
inline constexpr TColorValue kColorNotSet = 0x1FFFFFFF;
inline constexpr TColorValue kColorWindow = 0xFF000005;
inline constexpr TColorValue kColorWindowText = 0xFF000008;

class TFontOpt {
 public:
  TFontOpt() = default;
  TFontOpt(std::string caption, TColorValue background, TColorValue foreground, bool bold,
           bool italic);

  void Assign(const TFontOpt& source);
  // The one-key form "background#foreground#bold#italic" (or the old four-key form while
  // Program().OldColorFormat is on). False when the stored value is short or unreadable.
  bool LoadFromIni(const TMemIniFile& ini, std::string_view section, std::string_view key);
  void SaveToIni(TMemIniFile& ini, std::string_view section, std::string_view key) const;
  std::string StoredForm() const;

  bool operator==(const TFontOpt&) const = default;

  TColorValue Background = kColorNotSet;
  TColorValue Foreground = kColorNotSet;
  bool Bold = false;
  bool Italic = false;
  std::string Caption;
};
