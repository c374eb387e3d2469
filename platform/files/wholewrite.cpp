// Whole writes: a new file beside the target renamed over it once complete; copies; the
// clean-up of writes that never finished.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/filethrough.h"
#include "platform/files/inplace.h"
#include "platform/files/keptcopy.h"
#include "platform/files/namerefusal.h"
#include "platform/files/ownfiles.h"
#include "platform/files/spelling.h"
#include "platform/files/strangerat.h"
#include "platform/files/tempcleanup.h"
#include "platform/files/wholetarget.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

using fileio::CopyRest;
using fileio::kOwnFileMode;
using fileio::NameRule;
using fileio::NoStrangerAt;
using fileio::OpenRegular;
using fileio::PutInPlace;
using fileio::Refuse;
using fileio::SameFile;
using fileio::TWholeTarget;
using fileio::UserAlone;
using fileio::WriteAll;
using files::Access;
using files::ToNative;

namespace {

// The temporary files of a write: files::kTemporaryPrefix and six random letters or digits,
// in the target's folder. The write holds a lock on its file until it is renamed: one without a
// lock was left by a write that never finished.
constexpr std::string_view kTempPrefix = files::kTemporaryPrefix;
constexpr size_t kTempRandom = 6;

bool IsTemporaryName(std::string_view name) {
  return name.size() == kTempPrefix.size() + kTempRandom && name.starts_with(kTempPrefix) &&
         std::all_of(name.begin() + kTempPrefix.size(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A new locked temporary file in the folder; -1 with errno when none can be made.
int MakeLockedTemporary(int folder, std::string& temp) {
  constexpr int kTries = 4;
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int tried = 1;; ++tried) {
    temp = std::string(kTempPrefix);
    for (size_t i = 0; i < kTempRandom; ++i) temp += kLetters[random() % kLetters.size()];
    const int fd = openat(folder, temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          kOwnFileMode);
    if (fd < 0 && errno == EEXIST && tried < kTries) continue;
    if (fd < 0) return -1;
    flock(fd, LOCK_EX);  // a file system without locks: unlocked, and never cleaned up
    // A clean-up may have taken the new file before it was locked: then another one.
    struct stat opened {
    }, named{};
    if (tried == kTries || (fstat(fd, &opened) == 0 &&
                            fstatat(folder, temp.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                            SameFile(opened, named)))
      return fd;
    close(fd);
  }
}

}  // namespace

namespace fileio {

bool NoStrangerAt(std::string_view path, const files::NameSeen* seen) {
  const std::string stranger = files::StrangerAtName(path, seen);
  if (stranger.empty()) return true;
  files::NoteWriteRefusal("на месте файла теперь "_w + stranger);
  errno = EINVAL;
  return false;
}

bool PutInFolder(int folder, const std::string& name, const std::string& target, mode_t mode,
                 bool sync, bool noReplace, const std::function<bool(int)>& fill, long long size,
                 ShownToOthers shown, const std::string_view* held) {
  if (RefusedName(target)) return false;
  std::string temp;
  const int fd = MakeLockedTemporary(folder, temp);
  if (fd < 0) {
    const int error = errno;
    if (!noReplace && OnlyFileWritable(folder, name, error))
      return WriteInPlace(folder, name, mode, sync, size, fill, shown, held);
    NoteWriteErrorOf(target, error);
    return false;
  }
  bool ok = GiveMode(fd, mode, shown) && fill(fd) && (!sync || fsync(fd) == 0);
  int error = errno;
  const int lock = dup(fd);  // keeps the lock until the rename is done
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    ok = renameat2(folder, temp.c_str(), folder, name.c_str(), noReplace ? RENAME_NOREPLACE : 0) ==
         0;
    // A file system without the flag: the check and the rename are two steps there.
    if (!ok && errno == EINVAL && noReplace) {
      struct stat existing {};
      errno = EEXIST;
      ok = fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) != 0 &&
           renameat(folder, temp.c_str(), folder, name.c_str()) == 0;
    }
    error = errno;
  }
  if (!ok) unlinkat(folder, temp.c_str(), 0);
  if (lock >= 0) close(lock);
  if (ok) return true;
  NoteWriteErrorOf(target, error ? error : EIO);
  return false;
}

bool PutInPlace(const TWholeTarget& target, mode_t mode, bool sync, bool noReplace,
                const std::function<bool(int)>& fill, long long size, ShownToOthers shown,
                const std::string_view* held) {
  return PutInFolder(target.Folder(), target.Name(), target.Path(), mode, sync, noReplace, fill,
                     size, shown, held);
}

}  // namespace fileio

void files::RemoveStaleTemporaries(std::string_view path) {
  const std::string native = ToNative(path);
  const std::string folder = native.substr(0, native.rfind('/') + 1);
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  // Each name is reached in the folder listed, never by its path again.
  const int held = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const int fd = openat(held, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    // Only a file of this user that no running write holds, and still under that name.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        opened.st_nlink == 1 && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        fstatat(held, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
      unlinkat(held, entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

namespace {

// Copies the open source into a new file of the mode put in place of the target (see
// PutInPlace).
bool CopyOpenFile(int in, const TWholeTarget& target, bool noReplace, mode_t mode) {
  struct stat info {};
  const long long size = fstat(in, &info) == 0 ? info.st_size : -1;
  return PutInPlace(
      target, mode, true, noReplace, [&](int out) { return CopyRest(in, out); }, size);
}

}  // namespace

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  int error = 0;
  const std::string native = ToNative(from);
  const int in = OpenRegular(native, error);
  if (in < 0) return Refuse(error);
  const std::string written = ToNative(to, Access::Write);
  struct stat source {};
  TWholeTarget target;
  // A link of the user's keeps pointing at its file, which takes the copy.
  bool ok = fstat(in, &source) == 0 && target.Reach(written, NameRule::Shared);
  mode_t mode = source.st_mode & 07777;
  if (ok && target.Exists()) {
    const bool itself =
        SameFile(target.Info(), source) || files::OneEntryInTwoSpellings(native, written);
    if (failIfExists || itself) ok = Refuse(EEXIST);
    mode = target.Info().st_mode & 07777;  // a file replaced keeps who may read it
  }
  ok = ok && CopyOpenFile(in, target, failIfExists, mode);
  close(in);
  return ok;
}

bool CopyToOwnFile(std::string_view from, std::string_view to, bool failIfExists) {
  int error = 0;
  const int in = OpenRegular(ToNative(from), error);
  if (in < 0) return Refuse(error);
  TWholeTarget target;
  const bool ok = target.Reach(ToNative(to, Access::Write), NameRule::Replaced) &&
                  CopyOpenFile(in, target, failIfExists, kOwnFileMode);
  close(in);
  return ok;
}
// The mode of a new file: everything the process's umask allows, without execution.
mode_t fileio::NewFileMode() {
  static const mode_t mask = [] {
    mode_t value = 022;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Umask:", 0) == 0) value = mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
    return value;
  }();
  return 0666 & ~mask;
}

namespace {

// Puts data in place of the file target (see PutInPlace).
bool ReplaceFile(const TWholeTarget& target, std::string_view data, mode_t mode, bool sync) {
  return PutInPlace(
      target, mode, sync, false, [&](int fd) { return WriteAll(fd, data); }, data.size(),
      fileio::ShownToOthers::Refused, &data);
}

// The file a whole-file write makes, reached once (see TWholeTarget), and the mode it gets: an
// existing file keeps its mode (a link of the user's, its target's); a read-only one is refused.
// What stands at the name is met as the readers' rule says: a file of the user alone gets
// kOwnFileMode and replaces whatever stands there. False with the cause noted when refused.
bool WholeFileTarget(std::string_view path, FileReaders readers, TWholeTarget& target,
                     mode_t& mode) {
  if (path.empty()) return Refuse(ENOENT);
  const bool own = readers == FileReaders::UserOnly;
  const NameRule rule = own                                   ? NameRule::Replaced
                        : readers == FileReaders::OwnAsBefore ? NameRule::UsersOwn
                                                              : NameRule::Shared;
  if (!target.Reach(ToNative(path, Access::Write), rule)) return false;
  mode = own ? kOwnFileMode : fileio::NewFileMode();
  if (!target.Exists()) return true;
  if (!target.Writable()) return Refuse(errno);
  if (!own) mode = target.Info().st_mode & 07777;
  return true;
}

// The bytes in a file of the program's own at path, whose name itself is replaced (a link there
// is not followed; a folder there is refused); sync waits for the disk.
bool WriteOwnFile(std::string_view path, std::string_view data, bool sync) {
  if (path.empty()) return Refuse(ENOENT);
  TWholeTarget target;
  return target.Reach(ToNative(path, Access::Write), NameRule::Replaced) &&
         ReplaceFile(target, data, kOwnFileMode, sync);
}

}  // namespace

bool WriteFileBytes(std::string_view path, std::string_view data, FileReaders readers) {
  TWholeTarget target;
  mode_t mode = 0;
  if (!WholeFileTarget(path, readers, target, mode)) return false;
  return ReplaceFile(target, data, mode, true);
}

bool WriteSecretFileBytes(std::string_view path, std::string_view data,
                          const std::function<std::string()>& shared, bool& userAlone) {
  TWholeTarget target;
  mode_t mode = 0;
  if (!WholeFileTarget(path, FileReaders::UserOnly, target, mode)) return false;
  // The file's own mode decides, once it has the one asked; what goes in is never longer than
  // data.
  return PutInPlace(
      target, mode, true, false,
      [&](int fd) {
        userAlone = UserAlone(fd);
        return userAlone ? WriteAll(fd, data) : WriteAll(fd, shared());
      },
      static_cast<long long>(data.size()), fileio::ShownToOthers::FillDecides);
}

bool WriteFileThrough(std::string_view path,
                      const std::function<bool(const TPutBytes& put)>& fill) {
  TWholeTarget target;
  mode_t mode = 0;
  if (!WholeFileTarget(path, FileReaders::AsBefore, target, mode)) return false;
  return PutInPlace(target, mode, true, false, [&fill](int fd) {
    int error = 0;
    const bool filled = fill([fd, &error](std::string_view piece) {
      if (WriteAll(fd, piece)) return true;
      error = errno;
      return false;
    });
    // The cause of a refused piece outlives whatever the filler did after it.
    if (!filled) errno = error ? error : EIO;
    return filled;
  });
}

bool WriteOwnFileBytes(std::string_view path, std::string_view data) {
  return WriteOwnFile(path, data, true);
}

bool WritePrivateFileBytes(std::string_view path, std::string_view data) {
  return WriteOwnFile(path, data, false);
}

int files::WriteBlocker(std::string_view path, bool makesFolders) {
  if (path.empty()) return ENOENT;
  const std::string target = ToNative(path, Access::Write);
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    // A file that may be written is written in place where its folder takes no new file.
    return access(target.c_str(), W_OK) == 0 ? 0 : errno;
  }
  // The new bytes go to a new file beside it, in the folder or in the first one that exists.
  const auto parent = [](const std::string& p) {
    const size_t slash = p.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : p.substr(0, slash);
  };
  std::string folder = parent(target);
  while (makesFolders && folder != "/" && stat(folder.c_str(), &info) != 0 && errno == ENOENT)
    folder = parent(folder);
  if (stat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

bool CanWriteFile(std::string_view path) { return files::WriteBlocker(path) == 0; }

namespace {

// Every refusal of RewriteFileBytes, noted with its cause, for the file it reaches (target): what
// a caller counts as written is what it writes. 0 when none.
int RewriteRefusal(std::string_view path, TWholeTarget& target) {
  const auto blocked = [](int error) {
    Refuse(error);
    return error;
  };
  // Only an existing file is rewritten: the one a read of the same name finds.
  if (path.empty()) return blocked(ENOENT);
  if (!target.Reach(ToNative(path), NameRule::Shared)) return files::LastWriteError();
  if (!target.Exists()) return blocked(ENOENT);
  const struct stat& info = target.Info();
  if (!S_ISREG(info.st_mode)) return blocked(ENODEV);
  if (!(info.st_mode & 0222)) return blocked(EACCES);
  if (!target.Writable()) return blocked(errno);
  // A file an unfinished save left cut is not rewritten: it waits for its opening, where the user
  // decides about its old text, as the save's own road does.
  return fileio::NoLeftCopyWaits(target.Folder(), target.Name()) ? 0 : files::LastWriteError();
}

}  // namespace

int files::RewriteBlocker(std::string_view path) {
  TWholeTarget target;
  return RewriteRefusal(path, target);
}

bool RewriteFileBytes(std::string_view path, std::string_view data) {
  TWholeTarget target;
  return RewriteRefusal(path, target) == 0 &&
         ReplaceFile(target, data, target.Info().st_mode & 07777, false);
}
