#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/casenames.h"
#include "platform/filethrough.h"
#include "platform/hugepages.h"
#include "platform/mappedblock.h"
#include "platform/ownfiles.h"
#include "platform/pathinside.h"
#include "platform/tempcleanup.h"
#include "platform/textutil.h"
#include "platform/useronly.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

namespace files {
namespace {

std::string& ProgramDirStore() {
  static std::string dir;
  return dir;
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// Native path of a Windows-form path, before case resolution and redirection.
std::string Translate(std::string_view win) {
  std::string slashed(win);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::string p = wintext::ToUtf8Name(slashed);
  if (p.size() >= 2 && p[1] == ':' && wintext::AsciiUpper(p[0]) >= 'A' &&
      wintext::AsciiUpper(p[0]) <= 'Z') {
    std::string rest = p.substr(2);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    std::string home = QDir::homePath().toStdString();
    return rest.empty() ? home : home + "/" + rest;
  }
  return p;
}

bool OnDisk(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0;
}

std::string Below(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Matches each missing component ignoring letter case against what is on disk. Names are
// compared as bytes, so that a disk name that is not UTF-8 is found and kept exactly. A path the
// system cannot take stays as it is: no component's case can make it one, and building it
// component by component would cost the square of its length.
// The path's components, each with where it ends in the path.
std::vector<std::pair<std::string, size_t>> Components(const std::string& path) {
  std::vector<std::pair<std::string, size_t>> parts;
  for (size_t start = 0; start < path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start), end);
    start = end + 1;
  }
  return parts;
}

// How many of the first components lie on disk as written. A start on disk has all its own
// starts on disk, so the count is found by halves, a few looks for a deep path.
size_t ComponentsOnDisk(const std::string& path,
                        const std::vector<std::pair<std::string, size_t>>& parts) {
  size_t found = 0, missing = parts.size();
  while (missing - found > 1) {
    const size_t mid = (found + missing) / 2;
    if (OnDisk(path.substr(0, parts[mid - 1].second)))
      found = mid;
    else
      missing = mid;
  }
  return found;
}

std::string ResolveCase(const std::string& path) {
  if (path.empty() || path.size() >= PATH_MAX || OnDisk(path)) return path;
  const std::vector<std::pair<std::string, size_t>> parts = Components(path);
  const size_t known = ComponentsOnDisk(path, parts);
  std::string cur = path[0] == '/' ? "/" : "";
  bool onDisk = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i].first;
    std::string next = Below(cur, part);
    if (i >= known && onDisk && part != "." && part != ".." && !OnDisk(next)) {
      onDisk = false;
      if (wintext::IsUtf8(part)) {
        if (const std::string name = NameIgnoringCase(cur, part); !name.empty()) {
          next = Below(cur, name);
          onDisk = true;
        }
      }
    }
    cur = next;
  }
  if (path.back() == '/' && (cur.empty() || cur.back() != '/')) cur += '/';
  return cur;
}

// A path to write: its folders are found ignoring letter case as for reading, but a file's own
// name is taken in its own letter case, since on Linux another case is another file. Only a disk
// name in Windows-1251 bytes spelling it exactly stands for it.
std::string ResolveFolderCase(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  if (slash + 1 == path.size()) return ResolveCase(path);
  const std::string folder = ResolveCase(path.substr(0, slash + 1));
  const std::string name = path.substr(slash + 1);
  if (OnDisk(folder + name) || !wintext::IsUtf8(name)) return folder + name;
  const std::string listed = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
  const std::string found = NameInWindowsBytes(listed, name);
  return folder + (found.empty() ? name : found);
}

std::string Resolved(const std::string& path, Access access) {
  return access == Access::Write ? ResolveFolderCase(path) : ResolveCase(path);
}

// The native path of the user's copy of a path inside the installation folder; "" for others.
std::string UserCopy(std::string_view winPath, Access access = Access::Read) {
  const std::string& prog = ProgramDirStore();
  if (prog.empty() || !StartsWithText(winPath, prog)) return {};
  return Resolved(Translate(UserDataDir() + std::string(winPath.substr(prog.size()))), access);
}

// The user's data folder, native, without a trailing "/".
QString NativeUserDataDir() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
  return base + "/brindlepress";
}

// A path longer than the system takes is shown by its start, so that a message naming it stays
// small.
std::string ShownPart(std::string_view winPath) {
  if (winPath.size() < PATH_MAX) return Translate(winPath);
  return Translate(winPath.substr(0, PATH_MAX)) + "...";
}

}  // namespace

std::string ToNative(std::string_view winPath, Access access) {
  if (std::string user = UserCopy(winPath, access); !user.empty()) {
    if (access == Access::Write) {
      MakeUserOnlyFolders(QFileInfo(Q(user)).absolutePath().toStdString());
      return user;
    }
    if (OnDisk(user)) return user;
  }
  return Resolved(Translate(winPath), access);
}

std::string FromNative(std::string_view nativePath) {
  std::string p = wintext::FromUtf8Name(nativePath);
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

QString ShownPath(std::string_view winPath) { return Q(ShownPart(winPath)); }

std::string ShownPathText(std::string_view winPath) {
  return wintext::FromUtf8(ShownPart(winPath));
}

std::string TypedPath(const QString& typed) {
  return FromNative(QString(typed).replace('\\', '/').toStdString());
}

const std::string& ProgramDir() { return ProgramDirStore(); }

void SetProgramDir(std::string_view winPath) {
  std::string p(winPath);
  if (!p.empty() && p.back() != '\\') p += '\\';
  ProgramDirStore() = p;
}

std::string UserDataDir() { return FromNative((NativeUserDataDir() + "/").toStdString()); }

FileStamp StampOf(std::string_view winPath) {
  struct stat st {};
  if (winPath.empty() || stat(ToNative(winPath).c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size,
          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

bool SameEntry(std::string_view a, std::string_view b) {
  const FileStamp first = StampOf(a), second = StampOf(b);
  return first.exists && second.exists && first.device == second.device &&
         first.inode == second.inode;
}

bool SameFileName(std::string_view a, std::string_view b) { return a == b || SameEntry(a, b); }

std::string TempDir() { return FromNative((QDir::tempPath() + "/").toStdString()); }
std::string HomeDir() { return FromNative((QDir::homePath() + "/").toStdString()); }

std::string FindProgram(std::string_view name) {
  if (name.empty()) return {};
  const QString found = QStandardPaths::findExecutable(Q(wintext::ToUtf8Name(name)));
  return found.isEmpty() ? std::string() : FromNative(found.toStdString());
}

}  // namespace files

using files::Access;
using files::ToNative;

namespace {
// Too long for the system whatever its native form: refused before that form is made.
bool BeyondSystemLength(std::string_view path) { return path.size() >= PATH_MAX; }

// The status of a file by the exact bytes of its native name.
bool StatOf(std::string_view path, struct stat& info) {
  return !path.empty() && !BeyondSystemLength(path) && stat(ToNative(path).c_str(), &info) == 0;
}

// The last-write time of a status, local.
TDateTime ModifiedTime(const struct stat& info) {
  const qint64 ms = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
  return FromQDateTime(QDateTime::fromMSecsSinceEpoch(ms));
}

}  // namespace

bool FileExists(std::string_view path) {
  struct stat info {};
  return StatOf(path, info) && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(std::string_view path) {
  struct stat info {};
  return StatOf(path, info) && S_ISDIR(info.st_mode);
}

bool FileExistsByAttributes(std::string_view name) {
  return !name.empty() && (FileExists(name) || DirectoryExists(name));
}

bool ForceDirectories(std::string_view path) {
  if (path.empty()) return false;
  const std::string native = ToNative(path, Access::Write);
  for (size_t end = native.find('/', 1);; end = native.find('/', end + 1)) {
    const std::string folder = native.substr(0, end);
    if (!folder.empty() && mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateDir(std::string_view path) {
  return !path.empty() && mkdir(ToNative(path, Access::Write).c_str(), 0777) == 0;
}

bool RemoveDir(std::string_view path) {
  return !path.empty() && rmdir(ToNative(path).c_str()) == 0;
}

bool DeleteFile(std::string_view path) {
  if (path.empty()) return false;
  const std::string native = ToNative(path);
  struct stat info {};
  if (stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return false;
  return unlink(native.c_str()) == 0;
}

bool RenameFile(std::string_view from, std::string_view to) {
  const std::string src = ToNative(from);
  const std::string dst = ToNative(to, Access::Write);
  struct stat existing {};
  if (src != dst && lstat(dst.c_str(), &existing) == 0) return false;
  return !src.empty() && rename(src.c_str(), dst.c_str()) == 0;
}

namespace {

// Reads from fd into block until size bytes are in or the file ends: the bytes read, -1 on an
// error.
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

// The bytes of an open file, expected to hold size bytes (a file that grows is read to its end).
// The buffer is mapped in one call before the read fills it.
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

// Copies the rest of the open file in to the open file out.
bool CopyRest(int in, int out) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    if (!WriteAll(out, std::string_view(buffer, static_cast<size_t>(got)))) return false;
  }
}

// The temporary files of a write: files::kTemporaryPrefix and six letters or digits (mkostemp's),
// in the target's folder. The write holds a lock on its file until it is renamed: one without a
// lock was left by a write that never finished.
constexpr std::string_view kTempPrefix = files::kTemporaryPrefix;
constexpr size_t kTempRandom = 6;

bool IsTemporaryName(std::string_view name) {
  return name.size() == kTempPrefix.size() + kTempRandom && name.starts_with(kTempPrefix) &&
         std::all_of(name.begin() + kTempPrefix.size(), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new locked temporary file beside target; -1 with errno when none can be made.
int MakeLockedTemporary(const std::string& target, std::string& temp) {
  constexpr int kTries = 4;
  for (int tried = 1;; ++tried) {
    temp = target.substr(0, target.rfind('/') + 1) + std::string(kTempPrefix) +
           std::string(kTempRandom, 'X');
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    flock(fd, LOCK_EX);  // a file system without locks: unlocked, and never cleaned up
    // A clean-up may have taken the new file before it was locked: then another one.
    struct stat opened {
    }, named{};
    if (tried == kTries ||
        (fstat(fd, &opened) == 0 && lstat(temp.c_str(), &named) == 0 && SameFile(opened, named)))
      return fd;
    close(fd);
  }
}

// Notes the cause of a refusal; false.
bool Refuse(int error) {
  files::NoteWriteError(error);
  return false;
}

// The private folder (mode 0700) under the user's data folder where the old bytes of a file
// rewritten in place wait; "" when it cannot be made.
std::string KeptBytesFolder() {
  const std::string folder = (files::NativeUserDataDir() + "/kept").toStdString();
  if (!QDir().mkpath(QString::fromStdString(folder)) || chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

bool Rewind(int fd) { return lseek(fd, 0, SEEK_SET) == 0; }

// Writes fill's bytes into the existing native file itself, for a folder where no new file may be
// made although the file may be written. Its old bytes are first kept in the user's data folder
// and put back when the write fails; the copy goes once the file holds the new or the old bytes.
bool WriteInPlace(const std::string& target, bool sync, const std::function<bool(int)>& fill) {
  const std::string folder = KeptBytesFolder();
  if (folder.empty()) return Refuse(errno ? errno : EACCES);
  constexpr size_t kNameKept = 200;  // room for the random part within a name's length
  std::string kept =
      folder + "/" + target.substr(target.rfind('/') + 1).substr(0, kNameKept) + ".XXXXXX";
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Refuse(errno);
  const int copy = mkostemp(kept.data(), O_CLOEXEC);
  if (copy < 0 || !CopyRest(fd, copy) || fsync(copy) != 0) {
    const int error = errno;
    if (copy >= 0) {
      close(copy);
      unlink(kept.c_str());
    }
    close(fd);
    return Refuse(error ? error : EIO);
  }
  bool ok = Rewind(fd) && ftruncate(fd, 0) == 0 && fill(fd) && (!sync || fsync(fd) == 0);
  const int error = errno;
  bool whole = ok;  // the file holds whole bytes, new or old
  if (!ok)
    whole =
        Rewind(fd) && ftruncate(fd, 0) == 0 && Rewind(copy) && CopyRest(copy, fd) && fsync(fd) == 0;
  close(copy);
  if (close(fd) != 0 && ok) ok = whole = false;
  if (whole) unlink(kept.c_str());
  if (ok) return true;
  files::NoteWriteError(error ? error : EIO);
  return false;
}

// True when a new file cannot be made beside target although target itself may be written.
bool OnlyFileWritable(const std::string& target, int error) {
  struct stat info {};
  return (error == EACCES || error == EPERM) && lstat(target.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode) && access(target.c_str(), W_OK) == 0;
}

// Makes the native file target through a new file beside it, which fill writes and which is
// renamed over target only when it is complete and closed: the target holds its old or its new
// bytes, never a mix, and a failure leaves it as it was. sync waits for the disk; noReplace
// refuses an existing target. Where the folder takes no new file but the file may be written,
// the file is written in place (see WriteInPlace). The cause of a failure is noted
// (LastWriteError).
bool PutInPlace(const std::string& target, mode_t mode, bool sync, bool noReplace,
                const std::function<bool(int)>& fill) {
  std::string temp;
  const int fd = MakeLockedTemporary(target, temp);
  if (fd < 0) {
    const int error = errno;
    if (!noReplace && OnlyFileWritable(target, error)) return WriteInPlace(target, sync, fill);
    files::NoteWriteError(error);
    return false;
  }
  bool ok = fchmod(fd, mode) == 0 && fill(fd) && (!sync || fsync(fd) == 0);
  int error = errno;
  const int lock = dup(fd);  // keeps the lock until the rename is done
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    ok = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(),
                   noReplace ? RENAME_NOREPLACE : 0) == 0;
    // A file system without the flag: the check and the rename are two steps there.
    if (!ok && errno == EINVAL && noReplace) {
      struct stat existing {};
      errno = EEXIST;
      ok = lstat(target.c_str(), &existing) != 0 && rename(temp.c_str(), target.c_str()) == 0;
    }
    error = errno;
  }
  if (!ok) unlink(temp.c_str());
  if (lock >= 0) close(lock);
  if (ok) return true;
  files::NoteWriteError(error ? error : EIO);
  return false;
}

}  // namespace

void files::RemoveStaleTemporaries(std::string_view path) {
  const std::string native = ToNative(path);
  const std::string folder = native.substr(0, native.rfind('/') + 1);
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string name = folder + entry->d_name;
    const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {
    }, named{};
    // Only a file of this user that no running write holds, and still under that name.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        opened.st_nlink == 1 && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(name.c_str(), &named) == 0 && SameFile(opened, named))
      unlink(name.c_str());
    close(fd);
  }
  closedir(dir);
}

bool files::InsideFolder(std::string_view winPath, std::string_view winFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path path = fs::weakly_canonical(ToNative(winPath), error);
  if (error) return false;
  const fs::path folder = fs::weakly_canonical(ToNative(winFolder), error);
  if (error) return false;
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

namespace {

// A descriptor of the regular file at the native path, opened for reading, or -1 with the error:
// EISDIR for a folder, ENODEV for anything else that is not a regular file (a pipe, a device),
// which is never opened for long nor read. size, when given, takes the file's size.
int OpenRegular(const std::string& native, int& error, off_t* size = nullptr) {
  struct stat info {};
  if (stat(native.c_str(), &info) != 0) {
    error = errno;
    return -1;
  }
  const auto refused = [&error](const struct stat& st) {
    error = S_ISDIR(st.st_mode) ? EISDIR : S_ISREG(st.st_mode) ? 0 : ENODEV;
    return error != 0;
  };
  if (refused(info)) return -1;
  // Not blocking: a pipe put in the file's place meanwhile would wait for a writer.
  const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (fstat(fd, &info) != 0 || refused(info) || fcntl(fd, F_SETFL, 0) != 0) {
    if (!error) error = errno;
    close(fd);
    return -1;
  }
  if (size) *size = info.st_size;
  return fd;
}

// Copies the open source into a new file of the mode put in place of the native target (see
// PutInPlace).
bool CopyOpenFile(int in, const std::string& target, bool noReplace, mode_t mode) {
  return PutInPlace(target, mode, true, noReplace, [&](int out) { return CopyRest(in, out); });
}

// What the program makes for itself holds a user's text: only the user reads it.
constexpr mode_t kOwnFileMode = 0600;

}  // namespace

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  int error = 0;
  const int in = OpenRegular(ToNative(from), error);
  if (in < 0) return Refuse(error);
  std::string target = ToNative(to, Access::Write);
  char resolved[PATH_MAX];
  struct stat source {
  }, existing{};
  bool ok = fstat(in, &source) == 0;
  mode_t mode = source.st_mode & 07777;
  if (ok && stat(target.c_str(), &existing) == 0) {
    const bool itself = existing.st_dev == source.st_dev && existing.st_ino == source.st_ino;
    if (failIfExists || itself || S_ISDIR(existing.st_mode))
      ok = Refuse(S_ISDIR(existing.st_mode) ? EISDIR : EEXIST);
    else if (realpath(target.c_str(), resolved))
      target = resolved;              // a link keeps pointing at its file
    mode = existing.st_mode & 07777;  // a file replaced keeps who may read it
  }
  ok = ok && CopyOpenFile(in, target, failIfExists, mode);
  close(in);
  return ok;
}

namespace {

// The native target of a file of the program's own, whose name itself is replaced (a link there
// is not followed); "" with the cause noted when a folder stands there.
std::string OwnTarget(std::string_view path) {
  std::string target = ToNative(path, Access::Write);
  struct stat existing {};
  if (lstat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
    Refuse(EISDIR);
    return {};
  }
  return target;
}

}  // namespace

bool CopyToOwnFile(std::string_view from, std::string_view to) {
  int error = 0;
  const int in = OpenRegular(ToNative(from), error);
  if (in < 0) return Refuse(error);
  const std::string target = OwnTarget(to);
  const bool ok = !target.empty() && CopyOpenFile(in, target, false, kOwnFileMode);
  close(in);
  return ok;
}

namespace {

// A descriptor of the regular file opened for reading, or -1 with the error.
int OpenReadable(std::string_view path, int& error) {
  if (path.empty()) {
    error = ENOENT;
    return -1;
  }
  return OpenRegular(files::ToNative(path), error);
}

bool Refused(int error, std::string* reason) {
  if (reason) *reason = files::ReadFailureReason(error);
  return false;
}

}  // namespace

bool files::OpenForReading(std::string_view path, QFile& file, std::string* reason) {
  int error = 0;
  const int fd = OpenReadable(path, error);
  if (fd < 0) return Refused(error, reason);
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  close(fd);
  return Refused(error, reason);
}

bool files::CanRead(std::string_view path, std::string* reason) {
  int error = 0;
  const int fd = OpenReadable(path, error);
  if (fd < 0) return Refused(error, reason);
  close(fd);
  return true;
}

std::string files::ReadFailureReason(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return "файл не найден"_w;
    case EACCES:
    case EPERM:
      return "нет прав на чтение"_w;
    case EISDIR:
      return "это папка"_w;
    case ENODEV:
      return "это не обычный файл (канал или устройство)"_w;
    case ENAMETOOLONG:
      return "слишком длинное имя"_w;
    case ELOOP:
      return "ссылка по пути ведёт сама на себя"_w;
    case EIO:
      return "ошибка ввода-вывода на диске"_w;
    default:
      return "ошибка системы "_w + std::to_string(error);
  }
}

namespace {

// A regular file opened for reading with its size; -1 with errno for one that cannot be read.
int OpenToRead(std::string_view path, off_t& size) {
  if (BeyondSystemLength(path)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int error = 0;
  const int fd = OpenRegular(ToNative(path), error, &size);
  errno = error;
  return fd;
}

}  // namespace

bool ReadFileBytes(std::string_view path, std::string& out) {
  off_t size = 0;
  const int fd = OpenToRead(path, size);
  if (fd < 0) return false;
  std::string bytes;
  const bool ok = ReadAll(fd, size, bytes);
  close(fd);
  if (ok) out = std::move(bytes);
  return ok;
}

bool TFileBytes::Read(std::string_view path) {
  off_t size = 0;
  const int fd = OpenToRead(path, size);
  if (fd < 0) return false;
  // One byte more than the size, so that the end shows without another block; a file that grew
  // moves to a block twice as large.
  TMappedBlock block(static_cast<size_t>(size) + 1);
  size_t have = 0;
  bool ok = false;
  for (;;) {
    const ssize_t got = ReadUpTo(fd, block.Data() + have, block.Size() - have);
    if (got < 0) break;
    have += static_cast<size_t>(got);
    ok = have < block.Size();
    if (ok) break;
    TMappedBlock larger(2 * block.Size());
    std::memcpy(larger.Data(), block.Data(), have);
    block = std::move(larger);
  }
  close(fd);
  if (ok) {
    block_ = std::move(block);
    size_ = have;
  }
  return ok;
}

namespace {

// The mode of a new file: everything the process's umask allows, without execution.
mode_t NewFileMode() {
  static const mode_t mask = [] {
    mode_t value = 022;
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
      if (line.rfind("Umask:", 0) == 0) value = mode_t(std::strtoul(line.c_str() + 6, nullptr, 8));
    return value;
  }();
  return 0666 & ~mask;
}

// Puts data in place of the native file target (see PutInPlace).
bool ReplaceFile(const std::string& target, std::string_view data, mode_t mode, bool sync) {
  return PutInPlace(target, mode, sync, false, [&](int fd) { return WriteAll(fd, data); });
}

// The native file a whole-file write makes and the mode it gets: an existing file keeps its mode
// (a link, its target); a read-only one is refused. False with the cause noted when refused.
bool WholeFileTarget(std::string_view path, std::string& target, mode_t& mode) {
  if (path.empty()) return Refuse(ENOENT);
  target = ToNative(path, Access::Write);
  char resolved[PATH_MAX];
  struct stat info {};
  mode = NewFileMode();
  if (stat(target.c_str(), &info) != 0) return true;
  if (S_ISDIR(info.st_mode)) return Refuse(EISDIR);
  if (access(target.c_str(), W_OK) != 0 || !realpath(target.c_str(), resolved))
    return Refuse(errno);
  target = resolved;
  mode = info.st_mode & 07777;
  return true;
}

// The bytes in a file of the program's own at path (see OwnTarget); sync waits for the disk.
bool WriteOwnFile(std::string_view path, std::string_view data, bool sync) {
  if (path.empty()) return Refuse(ENOENT);
  const std::string target = OwnTarget(path);
  return !target.empty() && ReplaceFile(target, data, kOwnFileMode, sync);
}

}  // namespace

bool WriteFileBytes(std::string_view path, std::string_view data, FileReaders readers) {
  std::string target;
  mode_t mode = 0;
  if (!WholeFileTarget(path, target, mode)) return false;
  return ReplaceFile(target, data, readers == FileReaders::UserOnly ? kOwnFileMode : mode, true);
}

bool WriteFileThrough(std::string_view path,
                      const std::function<bool(const TPutBytes& put)>& fill) {
  std::string target;
  mode_t mode = 0;
  if (!WholeFileTarget(path, target, mode)) return false;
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

bool RewriteFileBytes(std::string_view path, std::string_view data) {
  char target[PATH_MAX];
  struct stat info {};
  errno = 0;
  // Only an existing file is rewritten: the one a read of the same name finds.
  if (!realpath(ToNative(path).c_str(), target) || stat(target, &info) != 0 ||
      !S_ISREG(info.st_mode) || !(info.st_mode & 0222) || access(target, W_OK) != 0)
    return Refuse(errno ? errno : EACCES);
  return ReplaceFile(target, data, info.st_mode & 07777, false);
}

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
  size = S_ISDIR(info.st_mode) ? -1 : info.st_size;
  return true;
}

bool SetFileAge(std::string_view path, TDateTime t) {
  // As a write would, the date is set only on a file that may be written.
  const int fd = path.empty() ? -1 : open(ToNative(path).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const qint64 ms = ToQDateTime(t).toMSecsSinceEpoch();
  const qint64 seconds = ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
  const timespec times[2] = {{0, UTIME_OMIT}, {seconds, (ms - seconds * 1000) * 1000000}};
  const bool set = futimens(fd, times) == 0;
  close(fd);
  return set;
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || wintext::Lower(mask[m]) == wintext::Lower(name[n]))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// A folder inside the installation folder lists the user's copies and the installed entries
// they do not replace.
std::vector<TSearchRec> ListDirectory(std::string_view dir, std::string_view mask) {
  std::vector<TSearchRec> out;
  std::unordered_set<std::string> listed;  // names lower-cased: a user copy hides the installed one
  for (const std::string& native :
       {files::UserCopy(dir), files::ResolveCase(files::Translate(dir))}) {
    if (native.empty()) continue;
    for (const std::string& entry : files::EntryNames(native)) {
      std::string name = wintext::FromUtf8Name(entry);
      if ((mask != "*.*" && !MatchesMask(name, mask)) ||
          !listed.insert(wintext::LowerCase(name)).second)
        continue;
      const std::string path = files::Below(native, entry);
      struct stat info {};
      if (stat(path.c_str(), &info) != 0 && lstat(path.c_str(), &info) != 0) continue;
      const bool folder = S_ISDIR(info.st_mode);
      out.push_back({name, folder ? 0 : info.st_size, ModifiedTime(info), folder});
    }
  }
  std::sort(out.begin(), out.end(), [](const TSearchRec& a, const TSearchRec& b) {
    return wintext::CompareText(a.Name, b.Name) < 0;
  });
  return out;
}

std::string ExtractFilePath(std::string_view path) {
  size_t p = path.find_last_of("\\:");
  return p == std::string_view::npos ? std::string() : std::string(path.substr(0, p + 1));
}

std::string ExtractFileDir(std::string_view path) {
  size_t p = path.find_last_of("\\:");
  if (p == std::string_view::npos) return {};
  if (p > 0 && path[p] == '\\' && path[p - 1] != ':' && path[p - 1] != '\\')
    return std::string(path.substr(0, p));
  return std::string(path.substr(0, p + 1));
}

std::string ExtractFileName(std::string_view path) {
  size_t p = path.find_last_of("\\:");
  return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string ExtractFileExt(std::string_view path) {
  size_t p = path.find_last_of(".\\:");
  if (p == std::string_view::npos || path[p] != '.') return {};
  return std::string(path.substr(p));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  size_t p = path.find_last_of(".\\:");
  std::string base(p != std::string_view::npos && path[p] == '.' ? path.substr(0, p) : path);
  return base + std::string(ext);
}

std::string ExtractFileDrive(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  return {};
}

std::string IncludeTrailingBackslash(std::string_view path) {
  std::string p(path);
  if (p.empty() || p.back() != '\\') p += '\\';
  return p;
}

std::string ExcludeTrailingBackslash(std::string_view path) {
  std::string p(path);
  if (!p.empty() && p.back() == '\\') p.pop_back();
  return p;
}

std::string ExpandFileName(std::string_view path) {
  if (path.empty()) return {};
  std::string drive = ExtractFileDrive(path);
  std::string rest(path.substr(drive.size()));
  std::string prefix;
  if (!drive.empty()) {
    prefix = drive;
  } else if (rest.empty() || rest[0] != '\\') {
    std::string cwd = files::FromNative(QDir::currentPath().toStdString());
    rest = cwd + "\\" + rest;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t e = rest.find('\\', start);
    if (e == std::string::npos) e = rest.size();
    std::string part = rest.substr(start, e - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = e + 1;
  }
  std::string out = prefix;
  for (const auto& part : parts) out += "\\" + part;
  if (!rest.empty() && rest.back() == '\\') out += "\\";
  return out.empty() ? "\\" : out;
}
