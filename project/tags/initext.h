#pragma once
// Texts of profile and package files written so that a read gives them back unchanged: a read
// trims blanks and removes one pair of quotes, so a value with blanks at an end, or one that is
// itself quoted, is written in double quotes.
#include <string_view>

class TMemIniFile;

void WriteIniText(TMemIniFile& ini, std::string_view section, std::string_view key,
                  std::string_view value);
