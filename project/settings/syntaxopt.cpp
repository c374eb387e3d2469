/*
 * Loads and saves the HTML generation options through two tables that pair a key with a member
 * pointer, so both directions use the same keys. The prefix goes before each key, which lets
 * several sets of options share one section. StrictChk stays outside the tables because its
 * default depends on another option.
 */
#include "project/settings/syntaxopt.h"

#include "platform/settings/inifile.h"
#include "project/settings/storedtext.h"

namespace {

// The insert-charset flag has a key of its own; "InsCharset" holds the charset name.
constexpr const char* kInsCharsetFlagKey = "InsCharsetFlag";

// One row serves both loading and saving, so a new flag needs no other code here.
struct FlagKey {
  const char* key;
  bool TSyntaxOpt::*field;
};
constexpr FlagKey kFlags[] = {
    {"UseXHTML", &TSyntaxOpt::UseXHTML},
    {"Lowercase", &TSyntaxOpt::Lowercase},
    {"MostCSS", &TSyntaxOpt::MostCSS},
    {"CopyObj", &TSyntaxOpt::CopyObj},
    {"InsDocType", &TSyntaxOpt::InsDocType},
    {"InsTitle", &TSyntaxOpt::InsTitle},
    {"InsKeyWords", &TSyntaxOpt::InsKeyWords},
    {"InsDescript", &TSyntaxOpt::InsDescript},
    {kInsCharsetFlagKey, &TSyntaxOpt::InsCharset},
    {"InsDTD", &TSyntaxOpt::InsDTD},
};

struct TextKey {
  const char* key;
  std::string TSyntaxOpt::*field;
};
constexpr TextKey kTexts[] = {
    {"InsCharset", &TSyntaxOpt::CharsetName},
    {"DoctypeStr", &TSyntaxOpt::DoctypeStr},
    {"LangName", &TSyntaxOpt::LangName},
    {"DTDStr", &TSyntaxOpt::DTDStr},
};

}  // namespace

void TSyntaxOpt::Assign(const TSyntaxOpt& source) { *this = source; }

bool TSyntaxOpt::LoadFromIni(const TMemIniFile& ini, std::string_view section,
                             std::string_view prefix) {
  const std::string p(prefix);
  for (const FlagKey& f : kFlags) {
    // Other flags fall back to what the object already holds, so a load can be laid over earlier
    // values; InsCharset becomes true without its key even if it was false.
    bool fallback = f.field == &TSyntaxOpt::InsCharset ? true : this->*f.field;
    this->*f.field = ini.ReadBool(section, p + f.key, fallback);
  }
  for (const TextKey& t : kTexts)
    this->*t.field = ReadProfileText(ini, section, p + t.key, this->*t.field);
  // Has to follow the flag loop: when InsDTD has just been read as false and this key is missing,
  // StrictChk becomes false whatever it was before.
  StrictChk = ini.ReadBool(section, p + "StrictChk", InsDTD);
  return true;
}

void TSyntaxOpt::SaveToIni(TMemIniFile& ini, std::string_view section,
                           std::string_view prefix) const {
  const std::string p(prefix);
  for (const FlagKey& f : kFlags) ini.WriteBool(section, p + f.key, this->*f.field);
  for (const TextKey& t : kTexts) ini.WriteText(section, p + t.key, this->*t.field);
  ini.WriteBool(section, p + "StrictChk", StrictChk);
}
