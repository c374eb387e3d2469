#include "controls/bookmarks/bookmarktext.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/textutil.h"
#include "platform/wintext.h"

namespace bookmarks {

namespace {

constexpr std::size_t kCaptionLimit = 45;
constexpr std::size_t kCaptionEnd = 21;

}  // namespace

std::string ShortenCaption(std::string_view text) {
  if (text.size() <= kCaptionLimit) return std::string(text);
  return std::string(text.substr(0, kCaptionEnd)) + "..." +
         std::string(text.substr(text.size() - kCaptionEnd));
}

std::string Utf8ToAnsiCaption(std::string_view text) {
  std::string converted = std::string(text);
  const bool control = std::any_of(converted.begin(), converted.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 32; });
  if (converted.empty() || control || TrimBlanks(converted).empty()) return std::string(text);
  return converted;
}

std::string ProfileDisplayName(std::string_view name) {
  std::string shown(name);
  bool upper = true;
  for (char& c : shown) {
    if (c == '_') {
      c = ' ';
      upper = true;
    } else if (upper) {
      c = wintext::Upper(c);
      upper = false;
    }
  }
  return shown;
}

std::string UrlShortcutAddress(std::string_view text) {
  static constexpr std::string_view kKey = "\nurl=";
  for (std::size_t at = text.find('\n'); at != std::string_view::npos;
       at = text.find('\n', at + 1)) {
    if (text.size() - at < kKey.size() ||
        !std::equal(kKey.begin(), kKey.end(), text.begin() + at,
                    [](char k, char c) { return k == wintext::AsciiLower(c); }))
      continue;
    const std::string_view rest = text.substr(at + kKey.size());
    return std::string(rest.substr(0, rest.find_first_of(std::string_view("\0\r\n", 3))));
  }
  return "";
}

std::string ReadUrlShortcut(const std::string& path) {
  std::string bytes;
  return ReadFileBytes(path, bytes) ? UrlShortcutAddress(bytes) : "";
}

}  // namespace bookmarks
