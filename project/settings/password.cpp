#include "project/settings/password.h"

#include <cstdint>

#include "platform/hashes/passwordhash.h"
#include "platform/text/textutil.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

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

// The old form marks hex-encoded scrambled bytes with "@"; older still, the raw bytes.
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

void TPassword::SetText(std::string_view utf8) {
  const std::string_view text = utf8.substr(0, utf8::OffsetOfChar(utf8, kMaxLength));
  hash_ = text.empty() ? std::string() : passwordhash::Make(text);
  oldText_.clear();
  lost_.clear();
  renewed_ = true;
}

bool TPassword::Matches(std::string_view typed) const {
  if (!lost_.empty()) return false;
  if (!oldText_.empty()) return std::string(typed) == oldText_;
  if (hash_.empty()) return typed.empty();
  return passwordhash::Matches(typed, hash_);
}

std::string TPassword::Stored() const {
  if (!lost_.empty()) return lost_;
  return oldText_.empty() ? hash_ : passwordhash::Make(std::string(oldText_));
}

void TPassword::SetStored(std::string_view stored) {
  hash_.clear();
  oldText_.clear();
  lost_.clear();
  renewed_ = false;
  if (stored.empty()) return;
  if (passwordhash::IsHash(stored)) {
    hash_ = stored;
    return;
  }
  std::string scrambled;
  if (stored.front() != kEncodedMark || !DecodeHex(stored.substr(1), scrambled)) scrambled = stored;
  oldText_ = wintext::FromCp1251(Unscramble(scrambled).substr(0, kMaxLength));
  // A "?" stood for any letter the old code page lacked: "?????12" was "Ωμέγα12" or anything
  // else. No text typed can be told from another.
  if (oldText_.find('?') != std::string::npos) {
    oldText_.clear();
    lost_ = stored;
  }
  renewed_ = !oldText_.empty();
}
