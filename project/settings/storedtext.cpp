/*
 * Reads text values with a bound on their length and writes credentials and paths in their stored
 * forms. For an ini value only the start is fetched, together with the size of the whole;
 * BoundStart compares that size with the limit, reports a cut and trims the text. Credentials and
 * paths share ReadProfileStored, which cuts the stored bytes first and decodes them afterwards. A
 * registry string is read whole and then cut by the same routine.
 */
#include "project/settings/storedtext.h"

#include "platform/files/files.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"
#include "platform/settings/regstore.h"
#include "platform/text/credentialtext.h"
#include "platform/text/storedform.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "project/messagelist.h"

namespace {

// Past a cut, utf8::CharStart looks at most at the rest of a character.
constexpr std::size_t kPastCut = 4;

// Cuts a value of size bytes, of which start holds the first limit + kPastCut at least (all when
// shorter), as BoundStoredText cuts the whole value.
void BoundStart(std::string& start, std::size_t size, std::size_t limit, const std::string& file,
                std::string_view key) {
  // The size is that of the whole value, not of start: for a 5000-byte value and a limit of 2047,
  // only 2051 bytes are asked for, yet the message still says 5000. A value of exactly the limit
  // passes untouched.
  if (size <= limit) return;
  AddMessage("Файл "_w + files::ShownPathText(file) + ": значение "_w + std::string(key) +
                 " длиной "_w + std::to_string(size) + " байт обрезано до "_w +
                 std::to_string(limit) + " байт."_w,
             file);
  // The cut moves back to where a character begins: if a two-byte letter fills bytes 2046 and
  // 2047, counted from 0, a limit of 2047 leaves 2046 bytes.
  start.resize(utf8::CharStart(start, limit));
  // Resizing alone would keep the capacity of the longer text.
  start.shrink_to_fit();
}

std::string KeyName(std::string_view section, std::string_view key) {
  return "[" + std::string(section) + "] " + std::string(key);
}

}  // namespace

void BoundStoredText(std::string& value, std::size_t limit, const std::string& file,
                     std::string_view key) {
  BoundStart(value, value.size(), limit, file, key);
}

std::string ReadProfileText(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def, const std::string& file, std::size_t limit) {
  TMemIniFile::TValueStart value = ini.ReadStringStart(section, key, def, limit + kPastCut);
  BoundStart(value.bytes, value.size, limit, file, KeyName(section, key));
  // A member of a local is not moved by a plain return, so without the move the text would be
  // copied.
  return std::move(value.bytes);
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
  // The default is plain text, not a stored form, so it is returned without passing through
  // fromStored.
  if (!ini.ValueExists(section, key)) return std::string(def);
  // The limit counts stored bytes, before decoding, so the length of the decoded text may differ
  // from it.
  TMemIniFile::TValueStart stored = ini.ReadBytesStart(section, key, "", limit + kPastCut);
  BoundStart(stored.bytes, stored.size, limit, file, KeyName(section, key));
  return fromStored(stored.bytes);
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
  // An ERegistryError passes through to the caller; ReadStringOr relies on this to give its
  // fallback.
  std::string value = reg.ReadString(name);
  BoundStoredText(value, kMaxStoreText, regstore::FileName(reg.Root()),
                  "\\" + reg.CurrentPath() + "\\" + std::string(name));
  return value;
}
