#include "platform/files/nativepath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include <sys/stat.h>

#include <climits>

#include "platform/files/casenames.h"
#include "platform/files/files.h"
#include "platform/files/useronly.h"
#include "platform/shown/shownname.h"
#include "platform/text/backslashname.h"
#include "platform/text/textutil.h"
#include "platform/text/wintext.h"

namespace files {
namespace {

std::string& ProgramDirStore() {
  static std::string dir;
  return dir;
}

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

bool OnDisk(const std::string& native) {
  struct stat info {};
  return stat(native.c_str(), &info) == 0;
}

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

}  // namespace

// Native path of a Windows-form path, before case resolution and redirection.
std::string Translate(std::string_view win) {
  std::string slashed(win);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::string p = NameToDisk(slashed);
  if (p.size() >= 2 && p[1] == ':' && wintext::AsciiUpper(p[0]) >= 'A' &&
      wintext::AsciiUpper(p[0]) <= 'Z') {
    std::string rest = p.substr(2);
    while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    std::string home = QDir::homePath().toStdString();
    return rest.empty() ? home : home + "/" + rest;
  }
  return p;
}

std::string Below(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Matches each missing component ignoring letter case against what is on disk. Names are
// compared as bytes, so that a disk name that is not UTF-8 is found and kept exactly. A path the
// system cannot take stays as it is: no component's case can make it one, and building it
// component by component would cost the square of its length.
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

namespace {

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

}  // namespace

std::string UserCopy(std::string_view winPath, Access access) {
  const std::string& prog = ProgramDirStore();
  if (prog.empty() || !StartsWithText(winPath, prog)) return {};
  return Resolved(Translate(UserDataDir() + std::string(winPath.substr(prog.size()))), access);
}

QString NativeUserDataDir() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
  return base + "/brindlepress";
}

namespace {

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
  std::string p = NameFromDisk(nativePath);
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

QString ShownPath(std::string_view winPath) { return NativeNameToQt(ShownPart(winPath)); }

std::string ShownPathText(std::string_view winPath) { return NativeNameText(ShownPart(winPath)); }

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

std::string TempDir() { return FromNative((QDir::tempPath() + "/").toStdString()); }
std::string HomeDir() { return FromNative((QDir::homePath() + "/").toStdString()); }

std::string FindProgram(std::string_view name) {
  if (name.empty()) return {};
  const QString found = QStandardPaths::findExecutable(Q(std::string(name)));
  return found.isEmpty() ? std::string() : FromNative(found.toStdString());
}

}  // namespace files
