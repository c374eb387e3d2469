#pragma once
// Files reached by descriptor: a folder opened once and kept with its device and inode, and a
// file opened beneath it, judged by fstat on what was opened, never on a name looked up again.
// What is sent to a server or shown from a site is opened here and handed on opened.
#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/time/datetime.h"

// An open file or folder; owns its descriptor. Name is the Windows-form path it was opened by,
// for messages only: nothing opens it again.
class TOpenedFile {
 public:
  TOpenedFile() = default;
  TOpenedFile(int fd, std::string name);  // takes fd; its status is read at once
  ~TOpenedFile();
  TOpenedFile(TOpenedFile&& other) noexcept;
  TOpenedFile& operator=(TOpenedFile&& other) noexcept;
  TOpenedFile(const TOpenedFile&) = delete;
  TOpenedFile& operator=(const TOpenedFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  const std::string& Name() const { return name_; }
  // The status of what was opened, read when it was opened.
  const struct stat& Info() const { return info_; }
  long long Size() const { return info_.st_size; }
  // The same device and inode as the status given.
  bool Is(const struct stat& other) const;

 private:
  int fd_ = -1;
  std::string name_;
  struct stat info_ {};
};

namespace files {

// Opens a folder to reach files beneath it (links on its own path followed). False with why in
// words for the user.
bool OpenFolder(std::string_view winPath, TOpenedFile& folder, std::string& why);

// Opens the file at winFile, which names something inside folder, for reading what is sent or
// shown from it: every step stays beneath the folder as opened (a link that leaves it, or "..",
// is refused; one that stays beneath it is followed), what was opened must be a regular file,
// and where the folder holding the name may be written by others, a file of another owner there,
// or one with other names too (a hard link), is refused. False with why in words.
bool OpenBeneath(const TOpenedFile& folder, std::string_view winFile, TOpenedFile& file,
                 std::string& why);

// Makes a new file of the user's alone (0600) at name in folder; a name that anything stands at
// is refused. False with why in words.
bool MakeNewFileIn(const TOpenedFile& folder, std::string_view name, TOpenedFile& file,
                   std::string& why);

// The bytes of an opened file from its start.
bool ReadOpened(const TOpenedFile& file, std::string& bytes);
// The user the program runs as (a user id): the owner of what is the user's own.
unsigned UserUid();

// Its last-write time when it was opened, local.
TDateTime ModifiedTimeOf(const TOpenedFile& file);

}  // namespace files
