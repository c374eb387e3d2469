#pragma once
// What the names a server lists tell of the code page it keeps them in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// True when the bytes hold a byte above ASCII (a letter of some code page).
bool HasLetters(std::string_view bytes);
// The names of a folder's listing ("LIST"), as the server's bytes.
std::vector<std::string> ListedNames(const std::string& listing);
// The code page of the names with letters: UTF-8 when every one reads as UTF-8, Windows-1251
// when one does not; none when no name has letters.
std::optional<bool> NamesUtf8(const std::vector<std::string>& names);
