// Stamps of files on disk: identity, size and times.
#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/spelling.h"
#include "platform/files/stampfailure.h"

using fileio::ModifiedTime;
using fileio::StatOf;
using files::ToNative;

namespace files {

FileStamp StampOf(std::string_view winPath) {
  int error = 0;
  return StampOf(winPath, error);
}

FileStamp StampOf(std::string_view winPath, int& error) {
  struct stat st {};
  const bool found = !winPath.empty() && stat(ToNative(winPath).c_str(), &st) == 0;
  // An empty name never reaches stat, so errno would hold a stale value and the cause is set by
  // hand.
  error = found ? 0 : winPath.empty() ? ENOENT : errno;
  if (!found) return {};
  return {true,
          st.st_dev,
          st.st_ino,
          st.st_size,
          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec,
          st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec};
}

FileStamp StampAfterFailedWrite(std::string_view winPath, const FileStamp& before,
                                const FileStamp& seen) {
  // The file had already changed before the write, and keeping the older stamp lets that change
  // still be noticed.
  if (before != seen) return seen;
  FileStamp now = StampOf(winPath);
  // A failed write may move the change time alone, so it is left out of the comparison. If all
  // else matches, a fresh stamp with the real change time is returned; otherwise the difference
  // stays visible through seen.
  now.ctimeNs = before.ctimeNs;
  return now == before ? StampOf(winPath) : seen;
}

bool SameEntry(std::string_view a, std::string_view b) {
  const FileStamp first = StampOf(a), second = StampOf(b);
  // Two missing files would have equal empty stamps, yet are not one entry.
  if (!first.exists || !second.exists) return false;
  return (first.device == second.device && first.inode == second.inode) ||
         OneEntryInTwoSpellings(ToNative(a), ToNative(b));
}

// Equal names match even when no file stands there.
bool SameFileName(std::string_view a, std::string_view b) { return a == b || SameEntry(a, b); }

}  // namespace files

long long FileSizeOf(std::string_view path) {
  struct stat info {};
  return StatOf(path, info) && !S_ISDIR(info.st_mode) ? info.st_size : -1;
}

bool FileAgeOf(std::string_view path, TDateTime& out) {
  struct stat info {};
  if (!StatOf(path, info)) return false;
  out = ModifiedTime(info);
  return true;
}

bool FileAgeAndSizeOf(std::string_view path, TDateTime& age, long long& size) {
  struct stat info {};
  if (!StatOf(path, info)) return false;
  age = ModifiedTime(info);
  // A folder gets size -1 but still has its age, so the call succeeds.
  size = S_ISDIR(info.st_mode) ? -1 : info.st_size;
  return true;
}

bool SetFileAge(std::string_view path, TDateTime t) {
  // As a write would, the date is set only on a file that may be written.
  const int fd = path.empty() ? -1 : open(ToNative(path).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const qint64 ms = ToQDateTime(t).toMSecsSinceEpoch();
  // Rounds down, because the nanoseconds must not be negative: -1500 ms becomes -2 seconds and
  // 500000000 ns.
  const qint64 seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
  // The access time is left as it is.
  const timespec times[2] = {{0, UTIME_OMIT}, {seconds, (ms - seconds * 1000) * 1000000}};
  const bool set = futimens(fd, times) == 0;
  close(fd);
  return set;
}
