#pragma once
// A registry key used like an ini file: each section is a subkey of the key, each entry a value
// of it. Strings and integers read back from either kind of value; what is missing or of
// another kind reads as the default. Writes create the keys and throw ERegistryError when the
// store cannot take them (a read-only object never writes).
#include <functional>
#include <string>
#include <string_view>

#include "platform/settings/registry.h"

class TRegIniFile {
 public:
  // The key path is taken from the root ("\" in front or not).
  TRegIniFile(RegRoot root, std::string_view keyPath, bool readOnly = false);

  RegRoot Root() const { return root_; }
  const std::string& KeyPath() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view ident,
                         std::string_view def) const;
  long long ReadInteger(std::string_view section, std::string_view ident, long long def) const;
  void WriteString(std::string_view section, std::string_view ident, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view ident, int value);
  // Removes the section's key with its values and subkeys.
  void EraseSection(std::string_view section);

 private:
  std::string SectionPath(std::string_view section) const;
  void Write(std::string_view section, std::string_view ident,
             const std::function<void(TRegistry&)>& write);

  RegRoot root_;
  std::string path_;  // with the leading "\"
  bool readOnly_;
};
