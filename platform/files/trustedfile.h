#pragma once
// A file that decides who may log in (the profiles file), read only where no other person can
// have put it or changed it: the file, every folder above it and every link on the way are owned
// by root or this process's user, and none may be written by anyone else. A folder others may
// write is trusted only with the sticky bit, which keeps them from removing or renaming what is
// not theirs (and all that is met there is owned by root or the user). The path is walked from
// "/" by descriptors: each folder is opened relative to the one judged before it, without
// following a link (a link's own owner is judged, then its text walked), each entry is judged by
// fstat on what was opened, and the bytes are read from the very file judged.
#include <string>
#include <string_view>

namespace files {

struct TTrustedRead {
  enum class Kind { Read, Missing, Refused, Failed };
  Kind kind = Kind::Failed;
  std::string bytes;         // Read: the file's bytes
  std::string entry;         // Refused: the file, folder or link not trusted (Windows form)
  std::string owner;         // its owner's login
  bool file = false;         // the entry is the file itself, or the link at its name
  bool othersWrite = false;  // refused for others who may write it, not for its owner
  int error = 0;             // Failed: errno
};

// The file at the path (Windows form) as above.
TTrustedRead ReadTrustedFile(std::string_view winPath);

}  // namespace files
