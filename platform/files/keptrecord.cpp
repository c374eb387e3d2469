#include "platform/files/keptrecord.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <sstream>

namespace fileio {

TTextPrint PrintOf(int fd) {
  static constexpr size_t kBlock = 1 << 20;
  std::string block(kBlock, '\0');
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> hash(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!hash || EVP_DigestInit_ex(hash.get(), EVP_sha256(), nullptr) != 1) return {};
  long long size = 0;
  for (;;) {
    const ssize_t got = pread(fd, block.data(), kBlock, size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    if (EVP_DigestUpdate(hash.get(), block.data(), static_cast<size_t>(got)) != 1) return {};
    size += got;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(hash.get(), digest, &length) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return {size, hex};
}

std::string RecordText(const TKeptRecord& record) {
  std::ostringstream out;
  out << "device " << record.device << "\ninode " << record.inode << "\nbefore "
      << record.before.size << ' ' << record.before.digest << "\nmeant " << record.meant.size << ' '
      << record.meant.digest << "\n";
  return out.str();
}

bool ParseRecord(const std::string& text, TKeptRecord& record) {
  std::istringstream in(text);
  std::string device, inode, before, meant;
  in >> device >> record.device >> inode >> record.inode >> before >> record.before.size >>
      record.before.digest >> meant >> record.meant.size >> record.meant.digest;
  const auto whole = [](const TTextPrint& print) {
    return print.size >= 0 && print.digest.size() == 64;
  };
  return in && device == "device" && inode == "inode" && before == "before" && meant == "meant" &&
         whole(record.before) && whole(record.meant);
}

}  // namespace fileio
