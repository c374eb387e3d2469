#include "platform/hashes/passwordhash.h"

#include <crypt.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace passwordhash {

namespace {

constexpr const char* kMethod = "$y$";  // yescrypt

// The library's work area, cleared again after use: it held the text.
struct TWorkArea {
  std::unique_ptr<crypt_data> data = std::make_unique<crypt_data>();
  ~TWorkArea() { explicit_bzero(data.get(), sizeof *data); }
};

// The hash of the text under setting (a salt, or a hash giving its salt); "" when the library
// refuses. A text with a zero byte has no hash: the library would read it shorter.
std::string Hash(std::string_view text, const std::string& setting) {
  if (text.find('\0') != std::string_view::npos) return "";
  const std::string phrase(text);
  TWorkArea area;
  const char* hash = crypt_r(phrase.c_str(), setting.c_str(), area.data.get());
  return hash && hash[0] == '$' ? std::string(hash) : std::string();
}

// Compares in a time that does not depend on where the values differ.
bool SameBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  for (std::size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

}  // namespace

std::string Make(std::string_view text) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn(kMethod, 0, nullptr, 0, salt, sizeof salt))
    throw std::runtime_error("No password salt: " + std::string(std::strerror(errno)));
  std::string hash = Hash(text, salt);
  if (hash.empty()) throw std::runtime_error("The password cannot be hashed");
  return hash;
}

bool Matches(std::string_view text, std::string_view hash) {
  if (!IsHash(hash)) return false;
  const std::string made = Hash(text, std::string(hash));
  return !made.empty() && SameBytes(made, hash);
}

bool IsHash(std::string_view value) {
  if (value.size() < 2 || value.front() != '$' || value.find('\0') != std::string_view::npos)
    return false;
  const int checked = crypt_checksalt(std::string(value).c_str());
  return checked == CRYPT_SALT_OK || checked == CRYPT_SALT_METHOD_LEGACY;
}

}  // namespace passwordhash
