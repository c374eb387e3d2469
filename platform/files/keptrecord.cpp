#include "platform/files/keptrecord.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <future>
#include <sstream>

#include "platform/hashes/digest.h"

namespace fileio {
namespace {

// A write reaches the disk a page at a time: where it stopped is at a page's end (or at its end).
constexpr long long kPage = 4096;
constexpr long long kMostBlocks = 4096;
constexpr size_t kBlockDigit = 16;
// Bytes from which the block prints take a thread of their own beside the whole digest.
constexpr size_t kBlocksApartFrom = size_t(1) << 20;

std::string BlockDigest(std::string_view block) { return Sha256Hex(block).substr(0, kBlockDigit); }

// The size bytes of the open file from offset; false when fewer could be read.
bool ReadAt(int fd, long long offset, long long size, std::string& bytes) {
  bytes.resize(static_cast<size_t>(size));
  for (long long got = 0; got < size;) {
    const ssize_t n = pread(fd, bytes.data() + got, static_cast<size_t>(size - got), offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += n;
  }
  return true;
}

// The digests of the bytes' blocks added to the block prints. The bytes start at a block's start:
// they come in whole blocks but for the last.
void AddBlockDigests(std::string_view bytes, TBlockPrints& blocks) {
  for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(blocks.blockSize))
    blocks.digests.push_back(BlockDigest(bytes.substr(at, blocks.blockSize)));
}

// Adds the bytes to the whole text's digest and, in blocks, to the block prints; false when the
// library refused. The block prints of a large run are taken on a thread of their own meanwhile:
// a page's save waits for both before it changes the file.
bool AddBytes(TSha256& whole, std::string_view bytes, long long& size, TBlockPrints* blocks) {
  std::future<void> blocked;
  if (blocks)
    blocked =
        std::async(bytes.size() >= kBlocksApartFrom ? std::launch::async : std::launch::deferred,
                   AddBlockDigests, bytes, std::ref(*blocks));
  const bool added = whole.Add(bytes);
  if (blocked.valid()) blocked.get();
  if (!added) return false;
  size += static_cast<long long>(bytes.size());
  return true;
}

TTextPrint Finished(TSha256& whole, long long size) {
  std::string hex = whole.Hex();
  if (hex.empty()) return {};
  return {size, std::move(hex)};
}

}  // namespace

long long BlockSizeFor(long long size) {
  long long block = kPage;
  while (size > block * kMostBlocks) block *= 2;
  return block;
}

TTextPrint PrintOf(int fd, TBlockPrints* blocks) {
  struct stat info {};
  if (blocks) {
    if (fstat(fd, &info) != 0) return {};
    *blocks = {BlockSizeFor(info.st_size), {}};
  }
  // Reads of whole blocks, each a multiple of the block size.
  const size_t read =
      static_cast<size_t>(std::max<long long>(1 << 20, blocks ? blocks->blockSize : 0));
  std::string block(read, '\0');
  TSha256 hash;
  long long size = 0;
  for (;;) {
    size_t got = 0;
    while (got < read) {
      const ssize_t n =
          pread(fd, block.data() + got, read - got, size + static_cast<long long>(got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return {};
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == 0) break;
    if (!AddBytes(hash, std::string_view(block.data(), got), size, blocks)) return {};
    if (got < read) break;
  }
  return Finished(hash, size);
}

TTextPrint PrintOfBytes(std::string_view bytes, TBlockPrints* blocks) {
  if (blocks) *blocks = {BlockSizeFor(static_cast<long long>(bytes.size())), {}};
  TSha256 hash;
  long long size = 0;
  if (!AddBytes(hash, bytes, size, blocks)) return {};
  return Finished(hash, size);
}

std::string RecordText(const TKeptRecord& record) {
  std::ostringstream out;
  out << "device " << record.device << "\ninode " << record.inode << "\nbefore "
      << record.before.size << ' ' << record.before.digest << "\nmeant " << record.meant.size << ' '
      << record.meant.digest << "\n";
  if (record.meantBlocks.blockSize > 0) {
    out << "blocks " << record.meantBlocks.blockSize;
    for (const std::string& digest : record.meantBlocks.digests) out << ' ' << digest;
    out << "\n";
  }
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
  if (!in || device != "device" || inode != "inode" || before != "before" || meant != "meant" ||
      !whole(record.before) || !whole(record.meant))
    return false;
  record.meantBlocks = {};
  std::string blocks;
  if (!(in >> blocks)) return true;  // written by a run before the block prints
  TBlockPrints& prints = record.meantBlocks;
  if (blocks != "blocks" || !(in >> prints.blockSize) ||
      prints.blockSize != BlockSizeFor(record.meant.size))
    return false;
  const long long count = (record.meant.size + prints.blockSize - 1) / prints.blockSize;
  for (std::string digest; static_cast<long long>(prints.digests.size()) < count && in >> digest;)
    prints.digests.push_back(digest);
  return static_cast<long long>(prints.digests.size()) == count &&
         std::all_of(prints.digests.begin(), prints.digests.end(),
                     [](const std::string& d) { return d.size() == kBlockDigit; });
}

bool CutByTheWrite(int file, int copy, const TKeptRecord& record) {
  const TBlockPrints& prints = record.meantBlocks;
  struct stat info {};
  if (prints.digests.empty() || fstat(file, &info) != 0) return false;
  const long long size = info.st_size, old = record.before.size, meant = record.meant.size;
  const long long block = prints.blockSize;
  // The write only grows the file, and only with new text.
  if (size < old || (size > old && size > meant)) return false;
  // The new text from the start, block by block, as far as the file holds it.
  long long verified = 0;
  std::string bytes, kept;
  for (const std::string& digest : prints.digests) {
    const long long length = std::min(block, meant - verified);
    if (verified + length > size || !ReadAt(file, verified, length, bytes) ||
        BlockDigest(bytes) != digest)
      break;
    verified += length;
  }
  if (verified == 0) return false;
  // Then the old text, but for what the write put of the block where it stopped.
  long long differs = verified;
  if (size == old) {
    for (long long at = verified; at < size; at += kPage) {
      const long long length = std::min(kPage, size - at);
      if (!ReadAt(file, at, length, bytes) || !ReadAt(copy, at, length, kept)) return false;
      if (bytes != kept) differs = at + length;
    }
  } else if (verified != size) {
    // Beyond the old end there is only new text, up to a page's end where the write stopped.
    if (size % kPage != 0) return false;
    differs = size;
  }
  return differs - verified <= block - kPage;
}

}  // namespace fileio
