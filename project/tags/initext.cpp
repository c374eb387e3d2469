/*
 * Adds a pair of double quotes just where a later read would strip something from the value.
 */
#include "project/tags/initext.h"

#include <string>

#include "platform/inifile.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool ReadWouldChange(std::string_view value) {
  if (value.empty()) return false;
  if (IsBlank(value.front()) || IsBlank(value.back())) return true;
  // A lone quote is no pair, hence the length check: 'a' is wrapped as "'a'", a single ' is not.
  return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
         value.back() == value.front();
}

}  // namespace

void WriteIniText(TMemIniFile& ini, std::string_view section, std::string_view key,
                  std::string_view value) {
  if (ReadWouldChange(value))
    ini.WriteString(section, key, "\"" + std::string(value) + "\"");
  else
    ini.WriteString(section, key, value);
}
