/*
 * Takes the section's keys as source texts and their values as translations, index for index,
 * without comparing the keys with the framework's own list of texts.
 */
#include "barsext/customize/barstringtranslation.h"

#include <string>
#include <vector>

#include "barsext/look/resstrings.h"
#include "platform/inifile.h"

void TranslateBarStrings(const TMemIniFile& languageIni) {
  std::vector<std::string> sources = languageIni.ReadSection("BarStrings");
  std::vector<std::string> targets;
  for (const std::string& source : sources)
    targets.push_back(languageIni.ReadString("BarStrings", source, source));
  SetResStringTranslation(std::move(sources), std::move(targets));
}
