/*
 * Loads and saves the source-editor options in one section of an ini file. Font, right edge and
 * switches have fixed keys, while the style keys are built from the caller's prefix and a language
 * key or "Default". Two sets saved under different prefixes in one section therefore share their
 * font and switches. Loading and saving walk the same two tables, which keeps their keys in step.
 */
#include "project/settings/editoropt.h"

#include "platform/settings/inifile.h"
#include "project/settings/storedtext.h"

// Indexed by TEditorLanguage, so the order must match the enum. The texts are parts of stored
// keys: changing one would cut existing profiles off from their saved styles.
const std::array<const char*, elCount> TEditorOpt::kLanguageKeys = {
    "HTML", "CSS", "PERL", "JS", "VBS", "PHP", "JAVA", "SQL", "CPP", "PAS"};

namespace {

// The twelve flags in their stored order.
struct FlagKey {
  const char* key;
  // A pointer to member lets one loop read or write all the switches; a new switch needs just a
  // row in the table below.
  bool TEditorOpt::*field;
};
constexpr FlagKey kFlags[] = {
    {"BreakLine", &TEditorOpt::BreakLine},
    {"WrapOnLoad", &TEditorOpt::WrapOnLoad},
    {"AdvHL", &TEditorOpt::AdvHL},
    {"TabStop", &TEditorOpt::TabStop},
    {"Tab2Spases", &TEditorOpt::Tab2Spases},
    {"ShowGutter", &TEditorOpt::ShowGutter},
    {"ShowGutterNum", &TEditorOpt::ShowGutterNum},
    {"ShowNonPrint", &TEditorOpt::ShowNonPrint},
    {"CodeInsight", &TEditorOpt::CodeInsight},
    {"TagCompletion", &TEditorOpt::TagCompletion},
    {"AutoText", &TEditorOpt::AutoText},
    {"ArrowGoNextLine", &TEditorOpt::ArrowGoNextLine},
};

}  // namespace

TEditorOpt::TEditorOpt(std::string fontName, int fontCharset, int fontSize)
    : FontName(std::move(fontName)), FontCharset(fontCharset), FontSize(fontSize) {
  SetDefaultCaptions();
}

void TEditorOpt::Assign(const TEditorOpt& source) { *this = source; }

bool TEditorOpt::LoadFromIni(const TMemIniFile& ini, std::string_view section,
                             std::string_view prefix) {
  FontCharset = static_cast<int>(ini.ReadInteger(section, "fontcharset", kDefaultFontCharset));
  FontName = ReadProfileText(ini, section, "fontname", kDefaultFontName);
  FontSize = static_cast<int>(ini.ReadInteger(section, "fontsize", kDefaultFontSize));
  RightEdge = static_cast<int>(ini.ReadInteger(section, "RightEdge", 0));
  // A missing switch keeps its present value, unlike the font keys and RightEdge above, which fall
  // back to fixed defaults.
  for (const FlagKey& f : kFlags) this->*f.field = ini.ReadBool(section, f.key, this->*f.field);
  bool ok = true;
  // The load call stands to the left of "&& ok", so a short value in one language does not stop
  // the following ones from being read.
  for (int i = 0; i < elCount; ++i)
    ok = Langs[i].LoadFromIni(ini, section, std::string(prefix) + kLanguageKeys[i]) && ok;
  return DefaultAttr.LoadFromIni(ini, section, std::string(prefix) + "Default") && ok;
}

bool TEditorOpt::Stored(const TMemIniFile& ini, std::string_view section, std::string_view prefix) {
  const std::string key = std::string(prefix) + "Default";
  // With an empty prefix the keys tested are "Default" and "DefaultBGC"; either one is enough.
  return ini.ValueExists(section, key) || ini.ValueExists(section, key + "BGC");
}

void TEditorOpt::SaveToIni(TMemIniFile& ini, std::string_view section,
                           std::string_view prefix) const {
  ini.WriteInteger(section, "fontcharset", FontCharset);
  ini.WriteText(section, "fontname", FontName);
  ini.WriteInteger(section, "fontsize", FontSize);
  ini.WriteInteger(section, "RightEdge", RightEdge);
  for (const FlagKey& f : kFlags) ini.WriteBool(section, f.key, this->*f.field);
  for (int i = 0; i < elCount; ++i)
    Langs[i].SaveToIni(ini, section, std::string(prefix) + kLanguageKeys[i]);
  DefaultAttr.SaveToIni(ini, section, std::string(prefix) + "Default");
}
