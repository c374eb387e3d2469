/*
 * Prepares bookmark texts for display and extracts addresses from shortcut files. ShortenCaption
 * and ProfileDisplayName step by character through the utf8 helpers, so a character of several
 * bytes is not cut. ReadUrlShortcut finds the address in the raw bytes first and converts only
 * that.
 */
#include "controls/bookmarks/bookmarktext.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

namespace bookmarks {

namespace {

constexpr std::size_t kCaptionLimit = 45;
constexpr std::size_t kCaptionEnd = 21;

}  // namespace

// Up to 45 characters pass unchanged. A text of 60 keeps characters 0 to 20 and 39 to 59 around
// "...", which makes 21 + 3 + 21 = 45 again.
std::string ShortenCaption(std::string_view text) {
  const std::size_t count = utf8::CharCount(text);
  if (count <= kCaptionLimit) return std::string(text);
  return std::string(text.substr(0, utf8::OffsetOfChar(text, kCaptionEnd))) + "..." +
         std::string(text.substr(utf8::OffsetOfChar(text, count - kCaptionEnd)));
}

std::string TitleCaption(std::string_view text) { return wintext::PeerText(text); }

// Underscores become spaces, and the first letter of each word is raised: "john_smith" gives "John
// Smith". Other letters keep their case.
std::string ProfileDisplayName(std::string_view name) {
  std::string shown;
  bool upper = true;
  for (std::size_t at = 0; at < name.size(); at = utf8::NextChar(name, at)) {
    const std::string_view c = name.substr(at, utf8::CharLength(name, at));
    if (c == "_") {
      shown += ' ';
      upper = true;
    } else {
      shown += upper ? wintext::UpperCase(c) : std::string(c);
      upper = false;
    }
  }
  return shown;
}

std::string UrlShortcutAddress(std::string_view text) {
  // The leading line break ties the key to the start of a line, so "BASEURL=" does not match. A
  // key on the very first line is not found either.
  static constexpr std::string_view kKey = "\nurl=";
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    // The length test comes first, since std::equal would otherwise read past the end of the text.
    if (text.size() - at < kKey.size() ||
        !std::equal(kKey.begin(), kKey.end(), text.begin() + at,
                    [](char k, char c) { return k == wintext::AsciiLower(c); }))
      continue;
    const std::string_view rest = text.substr(at + kKey.size());
    // The explicit length 3 keeps the zero byte in the set of terminators; without any terminator
    // the rest of the text is taken.
    return std::string(rest.substr(0, rest.find_first_of(std::string_view("\0\r\n", 3))));
  }
  return "";
}

std::string ReadUrlShortcut(const std::string& path) {
  std::string bytes;
  // A shortcut file of a Windows system holds its address in Windows-1251, a newer one in UTF-8.
  return ReadFileBytes(path, bytes) ? wintext::PeerText(UrlShortcutAddress(bytes)) : "";
}

}  // namespace bookmarks
