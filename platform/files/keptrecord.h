#pragma once
// What an in-place write notes beside the kept copy of a file's old bytes before it changes the
// file: the file's identity, and the length and digest of the text it held and of the text the
// write meant to put there. The next opening tells by it a write that completed, one that
// changed nothing and a file left cut.
#include <sys/types.h>

#include <string>

namespace fileio {

// The length of a text and its SHA-256 (hex).
struct TTextPrint {
  long long size = -1;
  std::string digest;
  bool operator==(const TTextPrint&) const = default;
};

struct TKeptRecord {
  dev_t device = 0;
  ino_t inode = 0;
  TTextPrint before, meant;
};

// The print of the open file's bytes from its start; size -1 when they cannot be read.
TTextPrint PrintOf(int fd);
std::string RecordText(const TKeptRecord& record);
// False for a text that is no whole record.
bool ParseRecord(const std::string& text, TKeptRecord& record);

}  // namespace fileio
