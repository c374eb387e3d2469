/*
 * Walks through the framework's own texts and looks each one up in the language file, collecting
 * those found in two lists that grow together, so equal indexes pair a text with its translation.
 * Both lists are then installed in one call.
 */
#include "barsext/customize/barstringslanguage.h"

#include <string>
#include <vector>

#include "bars/model/strings.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"

namespace {

constexpr const char* kSection = "BarStrings";

// Text made only of blanks gives an empty string; tabs are not trimmed.
std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void InstallBarStringsTranslation(const TMemIniFile& languageIni) {
  std::vector<std::string> sources, targets;
  for (int i = 0; i < static_cast<int>(TBarString::Count); ++i) {
    const std::string source = BarStringSource(static_cast<TBarString>(i));
    const std::string key = Trimmed(source);
    if (!languageIni.ValueExists(kSection, key)) continue;
    // The untrimmed text is stored as the source, since the trimmed one serves only as the key.
    sources.push_back(source);
    targets.push_back(languageIni.ReadString(kSection, key, source));
  }
  SetResStringTranslation(std::move(sources), std::move(targets));
}
