#include "platform/files/keptcopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/files.h"
#include "platform/files/inplace.h"
#include "platform/files/nativepath.h"
#include "platform/keptcopies.h"
#include "platform/useronly.h"
#include "platform/writefailure.h"

namespace fileio {
namespace {

// The file's own path: the one its writes reach through links.
std::string RealTarget(std::string_view winPath) {
  char resolved[PATH_MAX];
  return realpath(files::ToNative(winPath).c_str(), resolved) ? resolved : std::string();
}

// True when the kept copy is there (in the user's private folder) and no running write holds it.
bool LeftBehind(const std::string& kept) {
  const int fd = open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool left =
      fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_SH | LOCK_NB) == 0;
  close(fd);
  return left;
}

}  // namespace

std::string KeptFolderName() { return (files::NativeUserDataDir() + "/kept").toStdString(); }

std::string KeptBytesFolder() {
  const std::string folder = KeptFolderName();
  if (!MakeUserOnlyFolders(folder)) {
    if (!errno) errno = EACCES;
    return {};
  }
  return chmod(folder.c_str(), 0700) == 0 ? folder : std::string();
}

std::string KeptCopyName(const std::string& folder, const std::string& target) {
  return folder + target;
}

bool MakeKeptFolders(const std::string& folder, const std::string& kept) {
  const size_t slash = kept.rfind('/');
  return slash <= folder.size() || MakeUserOnlyFolders(kept.substr(0, slash));
}

void RemoveKeptCopy(const std::string& folder, const std::string& kept) {
  unlink(kept.c_str());
  for (size_t slash = kept.rfind('/'); slash > folder.size() && slash != std::string::npos;
       slash = kept.rfind('/', slash - 1))
    if (rmdir(kept.substr(0, slash).c_str()) != 0) break;
}

void DropKeptCopy(const std::string& folder, const std::string& kept) {
  const int fd = open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) RemoveKeptCopy(folder, kept);
  close(fd);
}

void DropKeptCopyOf(const std::string& target) {
  const std::string folder = KeptFolderName();
  DropKeptCopy(folder, KeptCopyName(folder, target));
}

}  // namespace fileio

std::string files::KeptCopyOf(std::string_view winPath) {
  const std::string target = fileio::RealTarget(winPath);
  if (target.empty()) return {};
  const std::string kept = fileio::KeptCopyName(fileio::KeptFolderName(), target);
  return fileio::LeftBehind(kept) ? kept : std::string();
}

bool files::PutBackKeptCopy(std::string_view winPath) {
  const std::string target = fileio::RealTarget(winPath);
  if (target.empty() || KeptCopyOf(winPath).empty()) {
    NoteWriteError(ENOENT);
    return false;
  }
  // Where no new file can be made beside it, the file takes the copy in place: its present
  // bytes, from the write that never finished, are not kept over the copy.
  if (access(target.substr(0, target.rfind('/') + 1).c_str(), W_OK | X_OK) != 0)
    return fileio::PutBackInPlace(target, true);
  std::string bytes;
  if (!ReadFileBytes(FromNative(KeptCopyOf(winPath)), bytes)) {
    NoteWriteError(errno ? errno : EIO);
    return false;
  }
  return WriteFileBytes(winPath, bytes);  // a write that completes drops the copy
}
