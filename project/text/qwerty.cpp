// Retyping text typed with the wrong keyboard layout: Latin keys <-> the Russian letters on them.
#include <map>
#include <string>

#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"
#include "project/text/codepage.h"

namespace {

using Retyping = std::map<char32_t, char32_t>;

struct KeyboardTables {
  Retyping fromQwerty, toQwerty;
  KeyboardTables() {
    const std::u32string keys =
        U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ[{]};:,<.>`\"";
    const std::u32string letters =
        U"фисвуапршолдьтщзйкыегмцчняФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯхХъЪжЖбБюЮэЭ";
    for (size_t i = 0; i < keys.size(); ++i) {
      fromQwerty.emplace(keys[i], letters[i]);
      toQwerty.emplace(letters[i], keys[i]);
    }
  }
};

const KeyboardTables& Tables() {
  static const KeyboardTables t;
  return t;
}

// Every other character, and a byte that is not UTF-8, stays as it is.
std::string Retype(std::string_view text, const Retyping& table) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const size_t next = utf8::NextChar(text, at);
    const auto found = next - at > 1 || static_cast<unsigned char>(text[at]) < 0x80
                           ? table.find(utf8::CharAt(text, at))
                           : table.end();
    if (found == table.end())
      out.append(text.substr(at, next - at));
    else
      utf8::AppendChar(out, found->second);
    at = next;
  }
  return out;
}

}  // namespace

std::string FromQwerty(std::string_view text) { return Retype(text, Tables().fromQwerty); }
std::string ToQwerty(std::string_view text) { return Retype(text, Tables().toQwerty); }
