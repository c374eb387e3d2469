/*
 * Walks a path one name at a time from "/" and returns the file's bytes or why there are none. Run
 * keeps a queue of names still to visit; a link's text goes to its front, so where a link leads
 * passes the same checks. A wrong owner ends the walk at once, while an entry others may write is
 * only remembered, and refused once the last name is open. A missing name or an error met before
 * that is reported instead.
 */
#include "platform/files/trustedfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>

#include "platform/files/files.h"
#include "platform/files/plantedfile.h"

namespace files {
namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows at most

// A descriptor closed when it goes.
class TFd {
 public:
  explicit TFd(int fd = -1) : fd_(fd) {}
  ~TFd() { Reset(-1); }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  void Reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int Get() const { return fd_; }

 private:
  int fd_;
};

bool OwnedByUs(const struct stat& info) { return info.st_uid == 0 || info.st_uid == geteuid(); }

// Others may write it: a folder's sticky bit keeps them to their own entries.
bool OthersWrite(const struct stat& info) {
  // 022 is the write bit of group and of others: a folder of mode 0775 counts, one of 01777 does
  // not. On a file the sticky bit excuses nothing.
  return (info.st_mode & 022) && !(S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX));
}

// The names go ahead of those still waiting, in their own order: with "c" left, the link text
// "../x/" makes "..", "x", "c". Empty names from doubled or trailing slashes are dropped.
void Push(std::deque<std::string>& parts, const std::string& path) {
  std::deque<std::string> front;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) front.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  parts.insert(parts.begin(), front.begin(), front.end());
}

// The walk, with the first entry others may write kept aside: an entry of another owner met
// later on the way is the one to name.
class TWalk {
 public:
  TTrustedRead Run(const std::string& native) {
    if (native.empty() || native.front() != '/') return Failed(EINVAL);
    if (!OpenRoot()) return Failed(errno);
    std::deque<std::string> parts;
    Push(parts, native);
    int links = 0;
    while (!parts.empty()) {
      const std::string name = parts.front();
      parts.pop_front();
      if (name == ".") continue;
      const std::string path = at_ + "/" + name;
      struct stat entry {};
      if (fstatat(dir_.Get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Missing() : Failed(errno);
      if (!OwnedByUs(entry)) return Refused(path, entry, false, parts.empty());
      if (S_ISLNK(entry.st_mode)) {
        std::string text(PATH_MAX, '\0');
        const ssize_t size = readlinkat(dir_.Get(), name.c_str(), text.data(), text.size());
        // The count is for the whole walk, so links that lead to each other end in ELOOP.
        if (size <= 0 || ++links > kMaxLinks) return Failed(size <= 0 ? errno : ELOOP);
        text.resize(size_t(size));
        // A relative text goes on from the folder holding the link, which dir_ still is.
        if (text.front() == '/' && !OpenRoot()) return Failed(errno);
        Push(parts, text);
        continue;
      }
      const bool last = parts.empty();
      // O_NONBLOCK keeps a FIFO at the last name from blocking the open; folders on the way need
      // only O_PATH, which asks no read permission on them.
      TFd opened(
          openat(dir_.Get(), name.c_str(),
                 (last ? O_RDONLY | O_NONBLOCK : O_PATH | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC));
      struct stat info {};
      if (opened.Get() < 0 || fstat(opened.Get(), &info) != 0) return Failed(errno);
      // What was judged by its name is what was opened.
      if (info.st_dev != entry.st_dev || info.st_ino != entry.st_ino) return Failed(EAGAIN);
      Judge(path, info, last);
      if (last) return Read(opened.Get(), info);
      // opened closes its own descriptor at the end of this turn, so dir_ needs a duplicate.
      dir_.Reset(dup(opened.Get()));
      // From "/a/b" the name ".." gives "/a", from "/a" it gives "", and at the root it stays "".
      at_ = name == ".." ? at_.substr(0, at_.rfind('/')) : path;
    }
    // The names ran out before a last one was opened, as for "/" or a path ending in "/.".
    return Failed(EISDIR);
  }

 private:
  bool OpenRoot() {
    dir_.Reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    at_.clear();
    struct stat info {};
    if (dir_.Get() < 0 || fstat(dir_.Get(), &info) != 0) return false;
    Judge("/", info, false);
    return true;
  }
  void Judge(const std::string& path, const struct stat& info, bool file) {
    if (writable_.empty() && OthersWrite(info)) {
      writable_ = path;
      writableInfo_ = info;
      writableFile_ = file;
    }
  }
  TTrustedRead Read(int fd, const struct stat& info) {
    if (!writable_.empty()) return Refused(writable_, writableInfo_, true, writableFile_);
    if (!S_ISREG(info.st_mode)) return Failed(S_ISDIR(info.st_mode) ? EISDIR : ENODEV);
    TTrustedRead read;
    for (char buffer[65536];;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return Failed(errno);
      if (got == 0) break;
      read.bytes.append(buffer, size_t(got));
    }
    read.kind = TTrustedRead::Kind::Read;
    return read;
  }
  static TTrustedRead Refused(const std::string& path, const struct stat& info, bool othersWrite,
                              bool file) {
    TTrustedRead read;
    read.file = file;
    read.kind = TTrustedRead::Kind::Refused;
    read.entry = FromNative(path);
    read.owner = LoginOf(info.st_uid);
    read.othersWrite = othersWrite;
    return read;
  }
  static TTrustedRead Missing() {
    TTrustedRead read;
    read.kind = TTrustedRead::Kind::Missing;
    return read;
  }
  static TTrustedRead Failed(int error) {
    TTrustedRead read;
    // An errno of 0 would leave the failure without a cause.
    read.error = error ? error : EIO;
    return read;
  }

  TFd dir_;
  std::string at_;  // the native path of dir_ as walked ("" for "/")
  std::string writable_;
  struct stat writableInfo_ {};
  bool writableFile_ = false;
};

}  // namespace

TTrustedRead ReadTrustedFile(std::string_view winPath) { return TWalk().Run(ToNative(winPath)); }

}  // namespace files
