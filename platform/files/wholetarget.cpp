#include "platform/files/wholetarget.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/plantedfile.h"
#include "platform/files/strangerat.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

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

// The text of the link opened itself (O_PATH); false with errno.
bool TextOfLink(int link, std::string& text) {
  char bytes[PATH_MAX];
  const ssize_t size = readlinkat(link, "", bytes, sizeof bytes);
  if (size == ssize_t(sizeof bytes)) errno = ENAMETOOLONG;
  if (size < 0 || size == ssize_t(sizeof bytes)) return false;
  text.assign(bytes, size_t(size));
  return true;
}

// The text of the link at name in folder, read from the link opened itself, and its status.
bool ReadLinkAt(int folder, const std::string& name, struct stat& link, std::string& text) {
  const int fd = openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fstat(fd, &link) == 0 && (S_ISLNK(link.st_mode) || (errno = EAGAIN, false)) &&
                  TextOfLink(fd, text);
  const int error = errno;
  close(fd);
  errno = error;
  return ok;
}

int WalkToFolder(int start, const std::string& path, int& hops);

// The folder reached from the entry opened (O_PATH, not following) at step in folder, which it
// takes: itself when a folder, where it leads when a link of the user's or the system's; -1 with
// the refusal noted (a link another user made is named).
int FolderOfStep(int folder, const std::string& step, int entry, int& hops) {
  struct stat info {};
  const int kind = fstat(entry, &info) != 0                         ? errno
                   : S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode) ? 0
                                                                    : ENOTDIR;
  if (!kind && S_ISDIR(info.st_mode)) return entry;
  const bool stranger = !kind && info.st_uid != geteuid() && info.st_uid != 0;
  std::string text;
  const bool read = !kind && !stranger && ++hops <= kMaxHops && TextOfLink(entry, text);
  const int error = kind ? kind : hops > kMaxHops ? ELOOP : errno;
  close(entry);
  if (stranger)
    files::NoteWriteRefusal("в пути к файлу ссылка "_w +
                            files::ShownPathText(files::FromNative(PathIn(folder, step))) +
                            " пользователя "_w + files::LoginOf(info.st_uid));
  else if (!read)
    Refuse(error);
  return read ? WalkToFolder(folder, text, hops) : -1;
}

// Opens the folder at path from the folder start (AT_FDCWD: the current one; an absolute path
// from "/"), each step without following a link, so that every link on the way is judged by its
// owner (see FolderOfStep); hops counts the links followed. -1 with the refusal noted.
int WalkToFolder(int start, const std::string& path, int& hops) {
  int fd = openat(start, path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Refuse(errno);
  for (size_t at = 0; fd >= 0 && at < path.size();) {
    const size_t slash = std::min(path.find('/', at), path.size());
    const std::string step = path.substr(at, slash - at);
    at = slash + 1;
    if (step.empty() || step == ".") continue;
    const int entry = openat(fd, step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0) Refuse(errno);
    const int reached = entry < 0 ? -1 : FolderOfStep(fd, step, entry, hops);
    close(fd);
    fd = reached;
  }
  return fd;
}

// The folder at path from start as the rule reaches it: every link on the way judged (see
// WalkToFolder) for a file of the user's own or the program's, followed by the system for a
// shared one. -1 with errno (the refusal noted when it was judged).
int OpenFolderFor(NameRule rule, int start, const std::string& path, int& hops) {
  if (rule != NameRule::Shared) return WalkToFolder(start, path, hops);
  return openat(start, path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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
  int hops = 0;
  folder_ = OpenFolderFor(rule, AT_FDCWD, FolderPart(native), hops);
  // A walked folder's refusal is noted by the walk.
  if (folder_ < 0) return rule == NameRule::Shared && Refuse(errno);
  name_ = NamePart(native);
  path_ = PathOfFolder(folder_).empty() ? native : PathIn(folder_, name_);
  // The folder and name first met: a link followed that leads to no file is replaced there.
  int folder = folder_;
  std::string name = name_;
  const auto done = [&](bool ok) {
    if (folder >= 0 && folder != folder_) close(folder);
    return ok;
  };
  for (bool first = true;; first = false) {
    struct stat at {};
    if (fstatat(folder, name.c_str(), &at, AT_SYMLINK_NOFOLLOW) != 0)
      return done(errno == ENOENT || Refuse(errno));
    if (!S_ISLNK(at.st_mode) || rule == NameRule::Replaced) {
      if (!first) {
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
    if (++hops > kMaxHops) return done(Refuse(ELOOP));
    const std::string leads = NamePart(text);
    if (leads.empty() || leads == "." || leads == "..") return done(Refuse(EISDIR));
    // A link to nothing: the name itself takes the new file, as before.
    const int next = OpenFolderFor(rule, folder, FolderPart(text), hops);
    if (next < 0) return done(errno == ENOENT || (rule == NameRule::Shared && Refuse(errno)));
    if (folder != folder_) close(folder);
    folder = next;
    name = leads;
  }
}

}  // namespace fileio
