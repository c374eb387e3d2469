#pragma once
// What an in-place write notes beside the kept copy of a file's old bytes before it changes the
// file: the file's identity, the length and digest of the text it held and of the text the write
// meant to put there, and a short digest of each block of that new text. The next opening tells
// by it a write that completed, one that changed nothing and a file left cut, also where the
// file's identity changed since (a disk mounted again).
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace fileio {

// The length of a text and its SHA-256 (hex).
struct TTextPrint {
  long long size = -1;
  std::string digest;
  bool operator==(const TTextPrint&) const = default;
};

// The text in blocks of a size: the first 16 hex digits of each block's SHA-256, in order.
struct TBlockPrints {
  long long blockSize = 0;
  std::vector<std::string> digests;
};

struct TKeptRecord {
  dev_t device = 0;
  ino_t inode = 0;
  TTextPrint before, meant;
  TBlockPrints meantBlocks;  // none in a record of an older run
};

// The block size for a text of size bytes: a page, doubled until there are at most 4096 blocks.
long long BlockSizeFor(long long size);
// The print of the open file's bytes from its start; size -1 when they cannot be read. With
// blocks, their block prints too.
TTextPrint PrintOf(int fd, TBlockPrints* blocks = nullptr);
// The same of bytes held in memory.
TTextPrint PrintOfBytes(std::string_view bytes, TBlockPrints* blocks = nullptr);
std::string RecordText(const TKeptRecord& record);
// False for a text that is no whole record.
bool ParseRecord(const std::string& text, TKeptRecord& record);
// Whether the open file holds what the record's write leaves when it stops half-way: its new
// text up to where it got (known by the block prints), then the old text of the open copy, to
// the old end or to where the new text went beyond it. A record without block prints knows none.
bool CutByTheWrite(int file, int copy, const TKeptRecord& record);

}  // namespace fileio
