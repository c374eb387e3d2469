#include "platform/files/wholetarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "platform/files.h"
#include "platform/files/fileio.h"
#include "platform/plantedfile.h"
#include "platform/strangerat.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

namespace fileio {
namespace {

// Links followed one after another before the write gives up, as the system does.
constexpr int kMaxHops = 40;

std::string FolderPart(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string NamePart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

bool Refused(const std::string& what) {
  files::NoteWriteRefusal("на месте файла теперь "_w + what);
  errno = EINVAL;
  return false;
}

// The text of the link at name in folder, read from the link opened itself, and its status.
bool ReadLinkAt(int folder, const std::string& name, struct stat& link, std::string& text) {
  const int fd = openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char bytes[PATH_MAX];
  const ssize_t size = fstat(fd, &link) == 0 && S_ISLNK(link.st_mode)
                           ? readlinkat(fd, "", bytes, sizeof bytes)
                           : (errno = EAGAIN, -1);
  const int error = errno;
  close(fd);
  errno = size == ssize_t(sizeof bytes) ? ENAMETOOLONG : error;
  if (size < 0 || size == ssize_t(sizeof bytes)) return false;
  text.assign(bytes, size_t(size));
  return true;
}

}  // namespace

std::string PathIn(int folder, const std::string& name) {
  const std::string path = PathOfFolder(folder);
  return (path == "/" ? "" : path) + "/" + name;
}

std::string PathOfFolder(int folder) {
  char path[PATH_MAX];
  const std::string proc = "/proc/self/fd/" + std::to_string(folder);
  const ssize_t size = readlink(proc.c_str(), path, sizeof path);
  return size > 0 && size < ssize_t(sizeof path) && path[0] == '/' ? std::string(path, size_t(size))
                                                                   : std::string();
}

bool OthersMayWrite(const struct stat& folder) {
  return (folder.st_uid != geteuid() && folder.st_uid != 0) ||
         (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

TWholeTarget::~TWholeTarget() {
  if (folder_ >= 0) close(folder_);
}

bool TWholeTarget::Writable() const {
  return faccessat(folder_, name_.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
}

bool TWholeTarget::Judge(const struct stat& at, NameRule rule) {
  if (S_ISDIR(at.st_mode)) return Refuse(EISDIR);
  exists_ = !S_ISLNK(at.st_mode);
  info_ = at;
  if (rule == NameRule::UsersOwn && exists_ && at.st_uid != geteuid())
    return Refused("файл пользователя "_w + files::LoginOf(at.st_uid));
  return true;
}

bool TWholeTarget::Reach(const std::string& native, NameRule rule) {
  const std::string place = FolderPart(native);
  folder_ = open(place.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) return Refuse(errno);
  name_ = NamePart(native);
  path_ = PathOfFolder(folder_).empty() ? native : PathIn(folder_, name_);
  // The folder and name first met: a link followed that leads to no file is replaced there.
  int folder = folder_;
  std::string name = name_;
  const auto done = [&](bool ok) {
    if (folder >= 0 && folder != folder_) close(folder);
    return ok;
  };
  for (int hop = 0;; ++hop) {
    struct stat at {};
    if (fstatat(folder, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) != 0)
      return done(errno == ENOENT || Refuse(errno));
    if (!S_ISLNK(at.st_mode) || rule == NameRule::Replaced) {
      if (hop > 0) {
        close(folder_);
        folder_ = std::exchange(folder, -1);
        name_ = name;
        path_ = PathIn(folder_, name_);
      }
      return done(Judge(at, rule));
    }
    std::string text;
    if (!ReadLinkAt(folder, name, at, text)) return done(Refuse(errno));
    // Another user's link is refused, named with where it leads and whose that file is.
    if (at.st_uid != geteuid() && at.st_uid != 0) {
      const std::string stranger =
          files::StrangerAtName(files::FromNative(PathIn(folder, name)), nullptr);
      return done(Refused(stranger.empty() ? "ссылка"_w : stranger));
    }
    if (hop == kMaxHops) return done(Refuse(ELOOP));
    const std::string leads = NamePart(text);
    if (leads.empty() || leads == "." || leads == "..") return done(Refuse(EISDIR));
    const int next = openat(folder, FolderPart(text).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // A link to nothing: the name itself takes the new file, as before.
    if (next < 0) return done(errno == ENOENT || Refuse(errno));
    if (folder != folder_) close(folder);
    folder = next;
    name = leads;
  }
}

}  // namespace fileio
