#pragma once
// User names and passwords kept in Windows-1251 settings without losing a letter, one stored
// form for each text and back. A character without a Windows-1251 byte is stored "<U+" + its
// code point in four to six upper-case hex digits + ">" ("ä" is "<U+00E4>"), and a "<" that
// would read back as such an escape (or as "<U+003C>") is stored "<U+003C>"; every other
// character is its own byte, so that a text that fits the code page is stored exactly as before
// and old settings read the same. Back, only those escapes turn into their character; any other
// "<U+...>" stays as it is. Inside the program they are texts (UTF-8) like any other.
#include <optional>
#include <string>
#include <string_view>

namespace wintext {

std::string CredentialToStored(std::string_view text);
std::string CredentialFromStored(std::string_view stored);
// The Windows-1251 bytes of a name or password, for servers set up by programs that sent those;
// nothing when a character has no such byte.
std::optional<std::string> CredentialToWin1251(std::string_view text);

}  // namespace wintext
