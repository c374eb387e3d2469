/*
 * Presents registry keys under one base path as ini sections, with values as their entries. Every
 * access joins the base path and the section, then uses a TRegistry of its own, so no open key
 * carries over between calls. Reads fall back to the caller's default, while writes and erasing do
 * nothing on a read-only object.
 */
#include "platform/settings/reginifile.h"

#include <charconv>

TRegIniFile::TRegIniFile(RegRoot root, std::string_view keyPath, bool readOnly)
    : root_(root), path_(keyPath.starts_with('\\') ? "" : "\\"), readOnly_(readOnly) {
  path_ += keyPath;
}

std::string TRegIniFile::SectionPath(std::string_view section) const {
  std::string path = path_;
  if (!section.empty()) {
    // A base of "\" already ends in the separator: "\" with "A" gives "\A", "\X" with "A" gives
    // "\X\A".
    if (!path.ends_with('\\')) path += '\\';
    path += section;
  }
  return path;
}

std::string TRegIniFile::ReadString(std::string_view section, std::string_view ident,
                                    std::string_view def) const {
  TRegistry registry(root_);
  if (!registry.OpenKeyReadOnly(SectionPath(section)) || !registry.ValueExists(ident))
    return std::string(def);
  try {
    return registry.ReadString(ident);
  } catch (const ERegistryError&) {
  }
  // A value that cannot be read as a string is tried as an integer, so a stored 5 comes back as
  // "5"; ReadInteger relies on this.
  try {
    return std::to_string(registry.ReadInteger(ident));
  } catch (const ERegistryError&) {
  }
  return std::string(def);
}

long long TRegIniFile::ReadInteger(std::string_view section, std::string_view ident,
                                   long long def) const {
  const std::string text = ReadString(section, ident, "");
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be a decimal number: "12" gives 12, but "12x", " 12" and an empty text
  // give the default.
  return error == std::errc() && at == end && !text.empty() ? value : def;
}

void TRegIniFile::Write(std::string_view section, std::string_view ident,
                        const std::function<void(TRegistry&)>& write) {
  if (readOnly_) return;
  TRegistry registry(root_);
  if (!registry.OpenKey(SectionPath(section), true))
    throw ERegistryError("Failed to set data for '" + std::string(ident) + "'");
  write(registry);
}

void TRegIniFile::WriteString(std::string_view section, std::string_view ident,
                              std::string_view value) {
  Write(section, ident, [&](TRegistry& registry) { registry.WriteString(ident, value); });
}

void TRegIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  Write(section, ident, [&](TRegistry& registry) { registry.WriteInteger(ident, value); });
}

void TRegIniFile::EraseSection(std::string_view section) {
  if (readOnly_) return;
  TRegistry(root_).DeleteKey(SectionPath(section));
}
