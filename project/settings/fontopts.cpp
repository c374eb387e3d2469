/*
 * Loads and saves the ten token styles of a language under one prefix; all ten slots are handled
 * whatever Count says, and Sample and Count are not stored.
 */
#include "project/settings/fontopts.h"

#include <string>

const std::array<const char*, TFontOpts::kAttrCount> TFontOpts::kAttrKeys = {
    "Comment", "Identif", "Key", "Symbol", "Text", "Over1", "Over2", "Over3", "Over4", "Over5"};

TFontOpts::TFontOpts(std::string sample, int count) : Sample(std::move(sample)), Count(count) {}

void TFontOpts::Assign(const TFontOpts& source) { *this = source; }

bool TFontOpts::LoadFromIni(const TMemIniFile& ini, std::string_view section,
                            std::string_view prefix) {
  bool ok = true;
  // The load stands left of &&, so one failed attribute does not keep the later ones from being
  // read.
  for (int i = 0; i < kAttrCount; ++i)
    ok = Attrs[i].LoadFromIni(ini, section, std::string(prefix) + kAttrKeys[i]) && ok;
  return ok;
}

void TFontOpts::SaveToIni(TMemIniFile& ini, std::string_view section,
                          std::string_view prefix) const {
  for (int i = 0; i < kAttrCount; ++i)
    Attrs[i].SaveToIni(ini, section, std::string(prefix) + kAttrKeys[i]);
}
