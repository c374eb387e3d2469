#pragma once
// Texts that project and settings files give (names, paths, titles) are bounded: a profile value
// reads at most kMaxProfileText bytes, a settings-store string at most kMaxStoreText (the longest
// path the system takes). A longer value is cut there, and the message list names the file and
// the key, so that no huge value is laid out or copied again after the read.
#include <cstddef>
#include <string>
#include <string_view>

class TMemIniFile;
class TRegistry;

inline constexpr std::size_t kMaxProfileText = 2047;
// A value that the program writes as a list of names or places (the frame list, a file's record
// of where it was sent) may be longer, up to this.
inline constexpr std::size_t kMaxListText = 65535;
inline constexpr std::size_t kMaxStoreText = 4095;

// Cuts value to limit bytes at most, never inside a character; when it was longer, a
// message-list line names the file and the key.
void BoundStoredText(std::string& value, std::size_t limit, const std::string& file,
                     std::string_view key);
// A profile text value cut to limit; file names the ini file in the message.
std::string ReadProfileText(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def, const std::string& file,
                            std::size_t limit = kMaxProfileText);
std::string ReadProfileText(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def);
// A user name or password in its stored form (see wintext::CredentialToStored), read as
// ReadProfileText reads a text; and written.
std::string ReadProfileCredential(const TMemIniFile& ini, std::string_view section,
                                  std::string_view key, std::string_view def,
                                  const std::string& file);
void WriteProfileCredential(TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view text);
// The same for a file's name or path, stored in the form of names (see wintext::ToStoredName).
std::string ReadProfilePath(const TMemIniFile& ini, std::string_view section, std::string_view key,
                            std::string_view def, const std::string& file,
                            std::size_t limit = kMaxProfileText);
void WriteProfilePath(TMemIniFile& ini, std::string_view section, std::string_view key,
                      std::string_view path);
// A string of the open key cut to kMaxStoreText (ERegistryError as TRegistry::ReadString).
std::string ReadStoreText(const TRegistry& reg, std::string_view name);
