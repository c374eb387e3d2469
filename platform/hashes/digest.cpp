/*
 * Feeds bytes to OpenSSL's SHA-256 piece by piece and writes the result as hex. One flag, Ok,
 * carries any failure from set-up through Add to Hex, so a caller may check only the end. RunPrint
 * is separate and uses Qt's hash.
 */
#include "platform/hashes/digest.h"

#include <openssl/evp.h>
#include <QHashFunctions>

struct TSha256::TState {
  EVP_MD_CTX* Context = EVP_MD_CTX_new();
  // Context must stay declared before Ok, because members are initialised in that order.
  bool Ok = Context && EVP_DigestInit_ex(Context, EVP_sha256(), nullptr) == 1;
  ~TState() { EVP_MD_CTX_free(Context); }
};

TSha256::TSha256() : FState(std::make_unique<TState>()) {}
// Defined here, where TState is complete, as unique_ptr needs for deleting it.
TSha256::~TSha256() = default;

bool TSha256::Add(std::string_view bytes) {
  FState->Ok = FState->Ok && EVP_DigestUpdate(FState->Context, bytes.data(), bytes.size()) == 1;
  return FState->Ok;
}

std::string TSha256::Hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!FState->Ok || EVP_DigestFinal_ex(FState->Context, digest, &length) != 1) return {};
  // The context is finished, so a second Hex gives an empty text and a later Add returns false.
  FState->Ok = false;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // The high half comes first: byte 0xA7 becomes "a7".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::string Sha256Hex(std::string_view bytes) {
  TSha256 hash;
  // The result can be ignored, since Hex is empty after a failed Add.
  hash.Add(bytes);
  return hash.Hex();
}

std::string RunPrint(std::string_view bytes) {
  // A zero seed (QT_HASH_SEED=0) would take Qt's slower hash.
  const size_t seed = size_t(QHashSeed::globalSeed()) | 1;
  // With the size in front, contents of different lengths never share a print, even if their
  // hashes are equal.
  return std::to_string(bytes.size()) + ":" +
         std::to_string(qHashBits(bytes.data(), bytes.size(), seed));
}
