#include "platform/files/fileio.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/memory/hugepages.h"

namespace fileio {

bool BeyondSystemLength(std::string_view path) { return path.size() >= PATH_MAX; }

bool StatOf(std::string_view path, struct stat& info) {
  return !path.empty() && !BeyondSystemLength(path) &&
         stat(files::ToNative(path).c_str(), &info) == 0;
}

TDateTime ModifiedTime(const struct stat& info) {
  const qint64 ms = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
  return FromQDateTime(QDateTime::fromMSecsSinceEpoch(ms));
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

ssize_t ReadUpTo(int fd, char* block, size_t size) {
  size_t have = 0;
  while (have < size) {
    const ssize_t got = read(fd, block + have, size - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(have);
}

bool ReadAll(int fd, off_t size, std::string& bytes) {
  bool failed = false;
  bytes = LargeString(static_cast<size_t>(size), [&](char* block) {
    PopulatePages(block, static_cast<size_t>(size));
    const ssize_t have = ReadUpTo(fd, block, static_cast<size_t>(size));
    failed = have < 0;
    return failed ? 0 : static_cast<size_t>(have);
  });
  if (failed) return false;
  if (bytes.size() < static_cast<size_t>(size)) return true;
  char more[4096];
  for (;;) {
    const ssize_t got = ReadUpTo(fd, more, sizeof more);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(more, static_cast<size_t>(got));
  }
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool CopyRest(int in, int out) {
  // In the system first (no copy through the process; a shared block where the disk has them),
  // by reads and writes where it cannot.
  for (;;) {
    const ssize_t moved = copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
    if (moved < 0 && errno == EINTR) continue;
    if (moved == 0) return true;
    if (moved < 0) {
      if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP &&
          errno != EBADF)
        return false;
      break;
    }
  }
  // Across file systems (a memory file into a disk's file), still in the system.
  for (;;) {
    const ssize_t moved = sendfile(out, in, nullptr, size_t(1) << 30);
    if (moved < 0 && errno == EINTR) continue;
    if (moved == 0) return true;
    if (moved < 0) {
      if (errno != EINVAL && errno != ENOSYS) return false;
      break;
    }
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    if (!WriteAll(out, std::string_view(buffer, static_cast<size_t>(got)))) return false;
  }
}

bool GiveMode(int fd, mode_t mode, ShownToOthers shown) {
  if (fchmod(fd, mode) == 0) return true;
  const int error = errno;
  struct stat info {};
  // A mode of the user's own file refused: the disk's refusal, not a right missing.
  const bool keepsNone = (error == ENOSYS || error == EOPNOTSUPP || error == EPERM) &&
                         fstat(fd, &info) == 0 && info.st_uid == geteuid();
  if (keepsNone &&
      ((mode & 077) != 0 || (info.st_mode & 077) == 0 || shown == ShownToOthers::FillDecides))
    return true;
  errno = keepsNone ? EACCES : error;
  return false;
}

bool UserAlone(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

bool Refuse(int error) {
  files::NoteWriteError(error);
  return false;
}

namespace {

// The file held as a place (O_PATH) opened for reading: the same file, reached through its
// descriptor, not by a name.
int ReopenForReading(int place) {
  const std::string held = "/proc/self/fd/" + std::to_string(place);
  return open(held.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

int OpenRegular(const std::string& native, int& error, off_t* size) {
  // The name is looked up once, as a place: nothing of a device or a pipe is opened. What it
  // reached is judged by fstat and opened for reading from that place.
  const int place = open(native.c_str(), O_PATH | O_CLOEXEC);
  struct stat info {};
  error = place < 0 || fstat(place, &info) != 0 ? errno
          : S_ISDIR(info.st_mode)               ? EISDIR
          : S_ISREG(info.st_mode)               ? 0
                                                : ENODEV;
  const int fd = error ? -1 : ReopenForReading(place);
  if (!error && fd < 0) error = errno;
  if (place >= 0) close(place);
  if (fd >= 0 && size) *size = info.st_size;
  return fd;
}

}  // namespace fileio
