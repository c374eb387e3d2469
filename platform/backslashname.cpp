#include "platform/backslashname.h"

namespace files {

namespace {

constexpr std::string_view kEscape = "<5C>";

bool EscapeAt(std::string_view name, size_t at) {
  return name.size() - at >= kEscape.size() && name[at] == '<' && name[at + 1] == '5' &&
         (name[at + 2] == 'C' || name[at + 2] == 'c') && name[at + 3] == '>';
}

}  // namespace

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
    if (EscapeAt(name, at)) {
      out += '\\';
      at += kEscape.size();
    } else {
      out += name[at++];
    }
  }
  return out;
}

}  // namespace files
