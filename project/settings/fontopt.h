#pragma once
// One token style of a highlighted language: background and foreground colour, bold, italic.
#include <string>
#include <string_view>

#include "platform/style/color.h"

class TMemIniFile;

// Background and Foreground are clNone when the style has no colour of its own.

class TFontOpt {
 public:
  TFontOpt() = default;
  TFontOpt(std::string caption, TColor background, TColor foreground, bool bold, bool italic);

  void Assign(const TFontOpt& source);
  // The one-key form "background#foreground#bold#italic" (or the old four-key form while
  // Program().OldColorFormat is on). False when the stored value is short or unreadable.
  bool LoadFromIni(const TMemIniFile& ini, std::string_view section, std::string_view key);
  void SaveToIni(TMemIniFile& ini, std::string_view section, std::string_view key) const;
  std::string StoredForm() const;

  bool operator==(const TFontOpt&) const = default;

  TColor Background = clNone;
  TColor Foreground = clNone;
  bool Bold = false;
  bool Italic = false;
  std::string Caption;
};
