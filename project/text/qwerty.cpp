// Retyping text typed with the wrong keyboard layout: Latin keys <-> the Russian letters on them.
#include <array>
#include <string>

#include "platform/wintext.h"
#include "project/text/codepage.h"

namespace {

struct KeyboardTables {
  std::array<char, 256> fromQwerty{}, toQwerty{};
  KeyboardTables() {
    const std::string keys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ[{]};:,<.>`\"";
    const std::string letters =
        "фисвуапршолдьтщзйкыегмцчняФИСВУАПРШОЛДЬТЩЗЙКЫЕГМЦЧНЯхХъЪжЖбБюЮэЭ"_w;
    for (int c = 0; c < 256; ++c) fromQwerty[c] = toQwerty[c] = static_cast<char>(c);
    for (size_t i = 0; i < keys.size(); ++i) {
      fromQwerty[static_cast<unsigned char>(keys[i])] = letters[i];
      toQwerty[static_cast<unsigned char>(letters[i])] = keys[i];
    }
  }
};

const KeyboardTables& Tables() {
  static const KeyboardTables t;
  return t;
}

std::string Retype(std::string_view text, const std::array<char, 256>& table) {
  std::string out(text);
  for (char& c : out) c = table[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace

std::string FromQwerty(std::string_view text) { return Retype(text, Tables().fromQwerty); }
std::string ToQwerty(std::string_view text) { return Retype(text, Tables().toQwerty); }
