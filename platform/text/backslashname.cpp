/*
 * Converts names between their disk form and the program's form in single passes over the bytes.
 * Both directions use the same escape test, so what one guards is what the other decodes.
 */
#include "platform/text/backslashname.h"

namespace files {

namespace {

constexpr std::string_view kBackslash = "<5C>";
constexpr std::string_view kLessThan = "<3C>";

// The character an escape at name[at] stands for; 0 when none starts there.
char EscapedAt(std::string_view name, size_t at) {
  // The length is tested first, which keeps the reads up to at + 3 inside the name.
  if (name.size() < at + kBackslash.size() || name[at] != '<' || name[at + 3] != '>' ||
      (name[at + 2] != 'C' && name[at + 2] != 'c'))
    return 0;
  return name[at + 1] == '5' ? '\\' : name[at + 1] == '3' ? '<' : 0;
}

}  // namespace

std::string NameFromDisk(std::string_view native) {
  if (native.find_first_of("\\<") == std::string_view::npos) return std::string(native);
  std::string out;
  out.reserve(native.size() + 8);
  for (size_t at = 0; at < native.size(); ++at) {
    const char c = native[at];
    if (c == '\\')
      out += kBackslash;
    else if (c == '<' && EscapedAt(native, at))
      out += kLessThan;
    else
      out += c;
  }
  return out;
}

std::string NameToDisk(std::string_view name) {
  size_t at = name.find('<');
  if (at == std::string_view::npos) return std::string(name);
  std::string out(name.substr(0, at));
  out.reserve(name.size());
  while (at < name.size()) {
    if (const char c = EscapedAt(name, at)) {
      out += c;
      // Steps over the whole escape without rereading its result, so "<3C>5C>" gives "<5C>" and
      // not "\".
      at += kBackslash.size();
    } else {
      out += name[at++];
    }
  }
  return out;
}

}  // namespace files
