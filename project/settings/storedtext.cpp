#include "project/settings/storedtext.h"

#include "platform/credentialtext.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/regstore.h"
#include "platform/storedform.h"
#include "platform/utf8chars.h"
#include "platform/wintext.h"
#include "project/messagelist.h"

void BoundStoredText(std::string& value, std::size_t limit, const std::string& file,
                     std::string_view key) {
  if (value.size() <= limit) return;
  AddMessage("Файл "_w + files::ShownPathText(file) + ": значение "_w + std::string(key) +
                 " длиной "_w + std::to_string(value.size()) + " байт обрезано до "_w +
                 std::to_string(limit) + " байт."_w,
             file);
  value.resize(utf8::CharStart(value, limit));
  value.shrink_to_fit();
}

std::string ReadProfileText(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def, const std::string& file, std::size_t limit) {
  std::string value = ini.ReadString(section, key, def);
  BoundStoredText(value, limit, file, "[" + std::string(section) + "] " + std::string(key));
  return value;
}

std::string ReadProfileText(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def) {
  return ReadProfileText(ini, section, key, def, ini.FileName());
}

namespace {

// A value in a stored form of its own: its bytes bounded, then read by fromStored.
std::string ReadProfileStored(const TMemIniFile& ini, std::string_view section,
                              std::string_view key, std::string_view def, const std::string& file,
                              std::size_t limit, std::string (*fromStored)(std::string_view)) {
  if (!ini.ValueExists(section, key)) return std::string(def);
  std::string stored = ini.ReadBytes(section, key, "");
  BoundStoredText(stored, limit, file, "[" + std::string(section) + "] " + std::string(key));
  return fromStored(stored);
}

}  // namespace

std::string ReadProfileCredential(const TMemIniFile& ini, std::string_view section,
                                  std::string_view key, std::string_view def,
                                  const std::string& file) {
  return ReadProfileStored(ini, section, key, def, file, kMaxProfileText,
                           wintext::CredentialFromStored);
}

void WriteProfileCredential(TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view text) {
  ini.WriteBytes(section, key, wintext::CredentialToStored(text));
}

std::string ReadProfilePath(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def, const std::string& file, std::size_t limit) {
  return ReadProfileStored(ini, section, key, def, file, limit, storedform::Name);
}

void WriteProfilePath(TMemIniFile& ini, std::string_view section, std::string_view key,
                      std::string_view path) {
  ini.WriteBytes(section, key, storedform::PathBytes(path));
}

std::string ReadStoreText(const TRegistry& reg, std::string_view name) {
  std::string value = reg.ReadString(name);
  BoundStoredText(value, kMaxStoreText, regstore::FileName(reg.Root()),
                  "\\" + reg.CurrentPath() + "\\" + std::string(name));
  return value;
}
