#include "project/settings/password.h"

#include <cstdint>

#include "platform/textutil.h"

namespace {

constexpr std::uint16_t kStartKey = 0x5C3A;

std::uint16_t NextKey(std::uint16_t key, unsigned char scrambled) {
  return static_cast<std::uint16_t>(29083u - (key + scrambled) * 31547u);
}

// XOR with the key stream; the stream advances by the scrambled byte of each pair, so that the
// two directions are exact inverses.
std::string Crypt(std::string_view in, bool scrambling) {
  std::string out(in.size(), '\0');
  std::uint16_t key = kStartKey;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    const auto result = static_cast<unsigned char>(c ^ (key >> 8));
    out[i] = static_cast<char>(result);
    key = NextKey(key, scrambling ? result : c);
  }
  return out;
}

// The stored form marks hex-encoded scrambled bytes with "@". An old raw form cannot start with
// "@": its first byte is the password's first character XOR 0x5C, and "@" would stand for the
// control character 0x1C.
constexpr char kEncodedMark = '@';

// False when the text is not an even run of hex digits.
bool DecodeHex(std::string_view hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigitValue(hex[i]), lo = HexDigitValue(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

}  // namespace

std::string TPassword::Scramble(std::string_view plain) { return Crypt(plain, true); }

std::string TPassword::Unscramble(std::string_view scrambled) { return Crypt(scrambled, false); }

void TPassword::SetText(std::string_view text) {
  text_ = std::string(text.substr(0, kMaxLength));
}

std::string TPassword::GetScrambled() const {
  if (text_.empty()) return "";
  std::string stored(1, kEncodedMark);
  for (char c : Scramble(text_)) AppendHexByte(stored, c);
  return stored;
}

void TPassword::SetScrambled(std::string_view stored) {
  std::string scrambled;
  if (stored.empty() || stored.front() != kEncodedMark || !DecodeHex(stored.substr(1), scrambled))
    scrambled = stored;
  SetText(Unscramble(scrambled));
}
