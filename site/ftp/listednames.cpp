/*
 * Takes the names out of a folder listing and judges from their bytes of 0x80 and above whether
 * the server keeps them in UTF-8.
 */
#include "site/ftp/listednames.h"

#include <algorithm>

#include "platform/text/wintext.h"
#include "site/browse/ftplisting.h"

bool HasLetters(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

std::vector<std::string> ListedNames(const std::string& listing) {
  std::vector<std::string> names;
  // The dates do not matter here.
  for (TFtpListEntry& entry : ListedEntries(listing, 2000, 1, 1))
    names.push_back(std::move(entry.Name));
  return names;
}

std::optional<bool> NamesUtf8(const std::vector<std::string>& names) {
  std::optional<bool> utf8;
  for (const std::string& name : names) {
    // A plain ASCII name has the same bytes in both code pages, so it proves nothing.
    if (!HasLetters(name)) continue;
    if (!wintext::IsUtf8(name)) return false;
    utf8 = true;
  }
  return utf8;
}
