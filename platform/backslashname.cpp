/*
 * Swaps each backslash of a disk name for a four-character escape and back: "a\b" is "a<5C>b"
 * inside the program.
 */
#include "platform/backslashname.h"

namespace files {

namespace {

constexpr std::string_view kEscape = "<5C>";

}  // namespace

// The offset may equal the name's length, where substr gives an empty text, but not exceed it,
// where substr throws.
bool BackslashEscapeAt(std::string_view name, size_t at) {
  const std::string_view escape = name.substr(at, kEscape.size());
  return escape == kEscape || escape == "<5c>";
}

std::string NameFromDisk(std::string_view native) {
  if (native.find('\\') == std::string_view::npos) return std::string(native);
  std::string out;
  out.reserve(native.size() + 8);
  for (const char c : native)
    if (c == '\\')
      out += kEscape;
    else
      out += c;
  return out;
}

std::string NameToDisk(std::string_view name) {
  size_t at = name.find('<');
  if (at == std::string_view::npos) return std::string(name);
  std::string out(name.substr(0, at));
  out.reserve(name.size());
  while (at < name.size()) {
    if (BackslashEscapeAt(name, at)) {
      out += '\\';
      // Skips the whole escape, so none of its characters is copied.
      at += kEscape.size();
    } else {
      out += name[at++];
    }
  }
  return out;
}

}  // namespace files
