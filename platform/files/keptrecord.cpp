#include "platform/files/keptrecord.h"

#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "platform/digest.h"

namespace fileio {

TTextPrint PrintOf(int fd) {
  static constexpr size_t kBlock = 1 << 20;
  std::string block(kBlock, '\0');
  TSha256 hash;
  long long size = 0;
  for (;;) {
    const ssize_t got = pread(fd, block.data(), kBlock, size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) break;
    if (!hash.Add(std::string_view(block.data(), static_cast<size_t>(got)))) return {};
    size += got;
  }
  std::string hex = hash.Hex();
  if (hex.empty()) return {};
  return {size, std::move(hex)};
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
