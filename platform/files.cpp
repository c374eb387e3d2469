#include "platform/files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/textutil.h"
#include "platform/wintext.h"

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

// Matches each missing component ignoring letter case against what is on disk.
std::string ResolveCase(const std::string& path) {
  if (path.empty() || QFileInfo::exists(Q(path))) return path;
  const QStringList parts = Q(path).split('/', Qt::KeepEmptyParts);
  QString cur = path[0] == '/' ? QStringLiteral("/") : QString();
  auto below = [&cur](const QString& name) {
    return cur.isEmpty() ? name : (cur.endsWith('/') ? cur + name : cur + "/" + name);
  };
  bool onDisk = true;
  for (const QString& part : parts) {
    if (part.isEmpty()) continue;
    QString next = below(part);
    if (onDisk && !QFileInfo::exists(next) && part != "." && part != "..") {
      QDir dir(cur.isEmpty() ? QStringLiteral(".") : cur);
      const QStringList entries =
          dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
      auto it = std::find_if(entries.begin(), entries.end(), [&](const QString& e) {
        return e.compare(part, Qt::CaseInsensitive) == 0;
      });
      if (it != entries.end())
        next = below(*it);
      else
        onDisk = false;
    }
    cur = next;
  }
  if (path.back() == '/' && !cur.endsWith('/')) cur += '/';
  return cur.toStdString();
}

// The native path of the user's copy of a path inside the installation folder; "" for others.
std::string UserCopy(std::string_view winPath) {
  const std::string& prog = ProgramDirStore();
  if (prog.empty() || !StartsWithText(winPath, prog)) return {};
  return ResolveCase(Translate(UserDataDir() + std::string(winPath.substr(prog.size()))));
}

}  // namespace

std::string ToNative(std::string_view winPath, Access access) {
  if (std::string user = UserCopy(winPath); !user.empty()) {
    if (access == Access::Write) {
      QDir().mkpath(QFileInfo(Q(user)).absolutePath());
      return user;
    }
    if (QFileInfo::exists(Q(user))) return user;
  }
  return ResolveCase(Translate(winPath));
}

std::string FromNative(std::string_view nativePath) {
  std::string p = wintext::FromUtf8Name(nativePath);
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

const std::string& ProgramDir() { return ProgramDirStore(); }

void SetProgramDir(std::string_view winPath) {
  std::string p(winPath);
  if (!p.empty() && p.back() != '\\') p += '\\';
  ProgramDirStore() = p;
}

std::string UserDataDir() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
  return FromNative((base + "/brindlepress/").toStdString());
}

FileStamp StampOf(std::string_view winPath) {
  struct stat st {};
  if (winPath.empty() || stat(ToNative(winPath).c_str(), &st) != 0) return {};
  return {true, st.st_dev, st.st_ino, st.st_size,
          st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
}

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
QString N(std::string_view p, Access a = Access::Read) {
  return QString::fromStdString(ToNative(p, a));
}
}  // namespace

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  QFileInfo fi(N(path));
  return fi.exists() && !fi.isDir();
}

bool DirectoryExists(std::string_view path) {
  if (path.empty()) return false;
  return QFileInfo(N(path)).isDir();
}

bool FileExistsByAttributes(std::string_view name) {
  return !name.empty() && (FileExists(name) || DirectoryExists(name));
}

bool ForceDirectories(std::string_view path) {
  if (path.empty()) return false;
  return QDir().mkpath(N(path, Access::Write));
}

bool CreateDir(std::string_view path) {
  return !path.empty() && QDir().mkdir(N(path, Access::Write));
}

bool RemoveDir(std::string_view path) { return !path.empty() && QDir().rmdir(N(path)); }

bool DeleteFile(std::string_view path) {
  if (path.empty()) return false;
  QString n = N(path);
  return !QFileInfo(n).isDir() && QFile::remove(n);
}

bool RenameFile(std::string_view from, std::string_view to) {
  QString src = N(from), dst = N(to, Access::Write);
  if (QFileInfo::exists(dst)) {
    if (src != dst) return false;
    // The new name differs only in letter case, so it resolved to the file itself.
    dst = QFileInfo(dst).dir().filePath(
        QString::fromStdString(wintext::ToUtf8Name(ExtractFileName(to))));
  }
  return QFile::rename(src, dst);
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  QString src = N(from), dst = N(to, Access::Write);
  if (!QFileInfo(src).isFile()) return false;
  if (QFileInfo::exists(dst)) {
    if (failIfExists) return false;
    if (!QFile::remove(dst)) return false;
  }
  return QFile::copy(src, dst);
}

namespace {

// The bytes of an open file, expected to hold size bytes (a file that grows is read to its end).
bool ReadAll(int fd, off_t size, std::string& bytes) {
  bytes.resize(static_cast<size_t>(size));
  size_t have = 0;
  char more[4096];
  for (;;) {
    const bool full = have == bytes.size();
    const ssize_t got =
        full ? read(fd, more, sizeof more) : read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    if (full) bytes.append(more, static_cast<size_t>(got));
    have += static_cast<size_t>(got);
  }
  bytes.resize(have);
  return true;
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

}  // namespace

bool ReadFileBytes(std::string_view path, std::string& out) {
  const int fd = open(ToNative(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::string bytes;
  const bool ok =
      fstat(fd, &info) == 0 && !S_ISDIR(info.st_mode) && ReadAll(fd, info.st_size, bytes);
  close(fd);
  if (ok) out = std::move(bytes);
  return ok;
}

bool WriteFileBytes(std::string_view path, std::string_view data) {
  QSaveFile f(N(path, Access::Write));
  if (!f.open(QIODevice::WriteOnly)) return false;
  // The flush is checked here: a failure while the buffer is flushed inside commit() goes unseen.
  if (f.write(data.data(), static_cast<qint64>(data.size())) != static_cast<qint64>(data.size()) ||
      !f.flush()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool RewriteFileBytes(std::string_view path, std::string_view data) {
  char target[PATH_MAX];
  struct stat info {};
  if (!realpath(ToNative(path, Access::Write).c_str(), target) || stat(target, &info) != 0 ||
      !S_ISREG(info.st_mode) || !(info.st_mode & 0222) || access(target, W_OK) != 0)
    return false;
  const std::string_view name(target);
  std::string temp = std::string(name.substr(0, name.rfind('/') + 1)) + ".bpXXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool written = fchmod(fd, info.st_mode & 07777) == 0 && WriteAll(fd, data);
  written = close(fd) == 0 && written;
  if (written && rename(temp.c_str(), target) == 0) return true;
  unlink(temp.c_str());
  return false;
}

long long FileSizeOf(std::string_view path) {
  QFileInfo fi(N(path));
  return fi.exists() && !fi.isDir() ? fi.size() : -1;
}

bool FileAgeOf(std::string_view path, TDateTime& out) {
  QFileInfo fi(N(path));
  if (!fi.exists()) return false;
  out = FromQDateTime(fi.lastModified());
  return true;
}

bool SetFileAge(std::string_view path, TDateTime t) {
  QFile f(N(path));
  if (!f.open(QIODevice::ReadWrite)) return false;
  return f.setFileTime(ToQDateTime(t), QFileDevice::FileModificationTime);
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
    const auto infos =
        QDir(QString::fromStdString(native))
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& fi : infos) {
      std::string name = wintext::FromUtf8Name(fi.fileName().toStdString());
      if ((mask != "*.*" && !MatchesMask(name, mask)) ||
          !listed.insert(wintext::LowerCase(name)).second)
        continue;
      out.push_back(
          {name, fi.isDir() ? 0 : fi.size(), FromQDateTime(fi.lastModified()), fi.isDir()});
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
