#include "platform/files/inplace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files.h"
#include "platform/files/fileio.h"
#include "platform/files/keptcopy.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

namespace fileio {
namespace {

bool Rewind(int fd) { return lseek(fd, 0, SEEK_SET) == 0; }

std::string Shown(const std::string& native) {
  return files::ShownPathText(files::FromNative(native));
}

// Notes a failure of the kept folder with its name and cause; false.
bool KeptFolderFailed(const std::string& folder, int error) {
  files::NoteWriteRefusal("прежний текст файла не сохранён в папке "_w + Shown(folder) + ": "_w +
                          files::WriteFailureReason(error ? error : EIO));
  return false;
}

// A complete copy of the open file's bytes at the name kept, locked for the write: made under
// one name beside it (which a kill leaves to the next save of the file) and renamed over it once
// complete, so that a copy left there before stays whole until then. -1 with errno when it
// cannot be made; EBUSY while another write of the file holds its copy.
int KeepOldBytes(int fd, const std::string& folder, const std::string& kept, bool sync) {
  if (!MakeKeptFolders(folder, kept)) return -1;
  if (const int running = open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      running >= 0) {
    const bool held = flock(running, LOCK_SH | LOCK_NB) != 0;
    close(running);
    if (held) {
      errno = EBUSY;
      return -1;
    }
  }
  const std::string part = kept + ".part";
  const int copy = open(part.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (copy < 0) return -1;
  if (flock(copy, LOCK_EX | LOCK_NB) != 0) {
    close(copy);
    errno = EBUSY;
    return -1;
  }
  if (fchmod(copy, 0600) == 0 && ftruncate(copy, 0) == 0 && CopyRest(fd, copy) &&
      (!sync || fsync(copy) == 0) && rename(part.c_str(), kept.c_str()) == 0)
    return copy;
  const int error = errno;
  unlink(part.c_str());
  close(copy);
  errno = error;
  return -1;
}

// Room for size bytes from the file's start, without changing its size or bytes: the write that
// follows cannot run out of disk. A file system that cannot reserve is written without.
bool Reserve(int fd, long long size) {
  if (size <= 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
  return errno == EOPNOTSUPP || errno == ENOSYS;
}

// The new bytes over the old ones from the start, then the old tail cut.
bool Overwrite(int fd, const std::function<bool(int)>& fill, bool sync) {
  if (!Rewind(fd) || !fill(fd)) return false;
  const off_t end = lseek(fd, 0, SEEK_CUR);
  return end >= 0 && ftruncate(fd, end) == 0 && (!sync || fsync(fd) == 0);
}

// The old bytes and times back from the copy.
bool Restore(int fd, int copy, const struct stat& before) {
  const timespec times[2] = {before.st_atim, before.st_mtim};
  return Rewind(copy) && Rewind(fd) && CopyRest(copy, fd) && ftruncate(fd, before.st_size) == 0 &&
         futimens(fd, times) == 0 && fsync(fd) == 0;
}

// Bytes of a length not known before, made first in memory.
int Staged(const std::function<bool(int)>& fill, long long& size) {
  const int fd = memfd_create("bpx4-staged", MFD_CLOEXEC);
  if (fd < 0) return -1;
  const off_t end = fill(fd) ? lseek(fd, 0, SEEK_CUR) : -1;
  if (end >= 0 && Rewind(fd)) {
    size = end;
    return fd;
  }
  const int error = errno;
  close(fd);
  errno = error ? error : EIO;
  return -1;
}

// The open file takes the mode asked; a file of another user is never made the user's alone
// (its owner still reads it). False with errno when refused.
bool TakeMode(int fd, const struct stat& info, mode_t mode) {
  if ((info.st_mode & 07777) == mode) return true;
  if ((mode & 077) == 0 && info.st_uid != geteuid()) {
    errno = EACCES;
    return false;
  }
  return fchmod(fd, mode) == 0;
}

}  // namespace

bool WriteInPlace(const std::string& target, mode_t mode, bool sync, long long size,
                  const std::function<bool(int)>& fill) {
  int staged = -1;
  if (size < 0 && (staged = Staged(fill, size)) < 0) return Refuse(errno);
  const auto put = [&](int out) { return staged >= 0 ? CopyRest(staged, out) : fill(out); };
  const std::string folder = KeptBytesFolder();
  const int folderError = errno;
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  struct stat before {};
  int copy = -1;
  bool ok = fd >= 0 && fstat(fd, &before) == 0 && TakeMode(fd, before, mode);
  int error = errno;
  if (ok && folder.empty()) {
    ok = KeptFolderFailed(KeptFolderName(), folderError);
  } else if (ok) {
    const std::string kept = KeptCopyName(folder, target);
    copy = KeepOldBytes(fd, folder, kept, sync);
    if (copy < 0) {
      ok = KeptFolderFailed(folder, errno);
    } else {
      ok = Reserve(fd, size) && Overwrite(fd, put, sync);
      error = errno;
      // Where the old bytes cannot be put back, the copy holding them stays and is named.
      const bool whole = ok || Restore(fd, copy, before);
      if (whole) RemoveKeptCopy(folder, kept);
      if (!ok && whole) files::NoteWriteError(error ? error : EIO);
      if (!ok && !whole)
        files::NoteWriteFailure(error ? error : EIO,
                                "; прежний текст файла сохранён в "_w + Shown(kept));
      close(copy);
    }
  } else {
    Refuse(error);
  }
  if (fd >= 0 && close(fd) != 0 && ok) ok = Refuse(errno);
  if (staged >= 0) close(staged);
  return ok;
}

bool PutBackInPlace(const std::string& target, bool sync) {
  const std::string folder = KeptBytesFolder();
  const std::string kept = KeptCopyName(folder, target);
  const int copy = folder.empty() ? -1 : open(kept.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (copy < 0) return Refuse(errno);
  struct stat info {};
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  bool ok = fd >= 0 && flock(copy, LOCK_EX | LOCK_NB) == 0 && fstat(copy, &info) == 0 &&
            Reserve(fd, info.st_size) &&
            Overwrite(
                fd, [copy](int out) { return CopyRest(copy, out); }, sync);
  const int error = errno;
  if (ok) RemoveKeptCopy(folder, kept);
  if (fd >= 0 && close(fd) != 0 && ok) ok = false;
  close(copy);
  if (!ok) files::NoteWriteError(error ? error : EIO);
  return ok;
}

bool OnlyFileWritable(const std::string& target, int error) {
  struct stat info {};
  return (error == EACCES || error == EPERM) && lstat(target.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode) && access(target.c_str(), W_OK) == 0;
}

}  // namespace fileio
