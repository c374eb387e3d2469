#pragma once
// The user's source-editor options: font, right edge, wrapping, tabs, gutter, assistance
// switches, the token styles of the ten highlighted languages and the default style.
#include <array>
#include <string>
#include <string_view>

#include "project/settings/fontopt.h"
#include "project/settings/fontopts.h"

class TMemIniFile;

// The highlighted languages in their stored order.
enum TEditorLanguage : int {
  elHTML,
  elCSS,
  elPERL,
  elJS,
  elVBS,
  elPHP,
  elJAVA,
  elSQL,
  elCPP,
  elPAS,
  elCount
};

class TEditorOpt {
 public:
  static const std::array<const char*, elCount> kLanguageKeys;  // "HTML", "CSS", ...

  // The font of a new profile, also read for a profile without font keys.
  static constexpr const char* kDefaultFontName = "Courier New";
  static constexpr int kDefaultFontCharset = 204;
  static constexpr int kDefaultFontSize = 10;

  TEditorOpt(std::string fontName = kDefaultFontName, int fontCharset = kDefaultFontCharset,
             int fontSize = kDefaultFontSize);

  // Captions, sample texts and attribute counts of every language.
  void SetDefaultCaptions();
  void Assign(const TEditorOpt& source);
  // False when any style value was short; what was read stays.
  bool LoadFromIni(const TMemIniFile& ini, std::string_view section, std::string_view prefix);
  void SaveToIni(TMemIniFile& ini, std::string_view section, std::string_view prefix) const;
  // The section holds the default colours, in either stored form.
  static bool Stored(const TMemIniFile& ini, std::string_view section, std::string_view prefix);

  bool operator==(const TEditorOpt&) const = default;

  std::array<TFontOpts, elCount> Langs;
  TFontOpt DefaultAttr{"", clWindow, clWindowText, false, false};
  std::string FontName;
  int FontCharset;
  int FontSize;
  int RightEdge = 0;  // 0: no right edge
  bool BreakLine = false;
  bool WrapOnLoad = false;
  bool AdvHL = true;
  bool TabStop = true;
  bool Tab2Spases = true;
  bool ShowGutter = false;
  bool ShowGutterNum = false;
  bool ShowNonPrint = false;
  bool CodeInsight = false;
  bool TagCompletion = false;
  bool AutoText = false;
  bool ArrowGoNextLine = true;
};
