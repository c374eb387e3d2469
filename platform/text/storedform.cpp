/*
 * Picks between a plain copy and the wintext conversions for stored texts and names. One scan
 * decides, and the text and name forms must not be mixed, as each has its own converter.
 */
#include "platform/text/storedform.h"

#include <algorithm>

#include "platform/memory/hugepages.h"
#include "platform/text/wintext.h"

namespace storedform {
namespace {

// True when the text reads the same in every form: ASCII without "<".
bool Plain(std::string_view s) {
  // Bytes below 0x80 mean the same in UTF-8 and Windows-1251, while a "<" may open an escape. An
  // empty text counts as plain.
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '<'; });
}

}  // namespace

std::string Text(std::string_view bytes) {
  return Plain(bytes) ? TextCopy(bytes) : wintext::FromStoredText(bytes);
}

std::string TextBytes(std::string_view text) {
  return Plain(text) ? std::string(text) : wintext::ToStoredText(text).TakeBytes();
}

std::string Name(std::string_view bytes) {
  return Plain(bytes) ? std::string(bytes) : wintext::FromStoredName(bytes);
}

std::string PathBytes(std::string_view path) {
  if (Plain(path)) return std::string(path);
  std::string out;
  out.reserve(path.size());
  for (size_t start = 0;;) {
    // The last piece has no separator, and min turns npos into the size, which ends the loop. A
    // path ending in "\" gets an empty last piece and keeps it.
    const size_t end = std::min(path.find('\\', start), path.size());
    out += wintext::ToStoredName(path.substr(start, end - start)).Bytes();
    if (end == path.size()) return out;
    out += '\\';
    start = end + 1;
  }
}

}  // namespace storedform
