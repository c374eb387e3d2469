#pragma once
// User names and passwords kept in Windows-1251 settings without losing a letter. A character
// without a Windows-1251 byte is stored "<U+" + its code point in four to six upper-case hex
// digits + ">" ("ä" is "<U+00E4>"); every other character is its own byte, so that a text that
// fits the code page is stored exactly as before and old settings read the same. Back, only
// such an escape of a character without a byte turns into that character; any other "<U+...>"
// stays as it is. (The one text that does not come back is one typed as such an escape itself.)
// Inside the program they are texts (UTF-8) like any other.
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
