// Files and folders as entries of folders: whether they are there, made, renamed, deleted, listed.
#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/files/casenames.h"
#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/namerefusal.h"
#include "platform/files/nativepath.h"
#include "platform/files/pathinside.h"
#include "platform/files/spelling.h"
#include "platform/files/tempnames.h"
#include "platform/text/backslashname.h"
#include "platform/text/utf8chars.h"
#include "platform/text/wintext.h"

using fileio::ModifiedTime;
using fileio::StatOf;
using files::Access;
using files::ToNative;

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

namespace {

bool Renamed(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0 || fileio::Refuse(errno);
}

// A new spelling of a name on a disk that ignores letter case, where a rename to it would find
// the file itself at the target: the file goes to a name of its own in its folder first, and
// comes back to that name when the second rename fails. Either name holds the file throughout.
bool RenameThroughOwnName(const std::string& from, const std::string& to) {
  const size_t slash = from.rfind('/') + 1;
  std::string own = from.substr(0, slash) + ".~";
  RandomName(6, own);
  if (from.size() - slash + own.size() - slash + 1 <= NAME_MAX) own += "-" + from.substr(slash);
  struct stat taken {};
  if (lstat(own.c_str(), &taken) == 0) return fileio::Refuse(EEXIST);
  if (!Renamed(from, own)) return false;
  if (Renamed(own, to)) return true;
  rename(own.c_str(), from.c_str());  // the cause noted stays the failed rename's
  return false;
}

}  // namespace

bool RenameFile(std::string_view from, std::string_view to) {
  const std::string src = ToNative(from);
  const std::string dst = ToNative(to, Access::Write);
  if (src.empty()) return fileio::Refuse(ENOENT);
  if (fileio::RefusedName(dst)) return false;
  struct stat existing {};
  if (src != dst && lstat(dst.c_str(), &existing) == 0)
    return files::OneEntryInTwoSpellings(src, dst) ? RenameThroughOwnName(src, dst)
                                                   : fileio::Refuse(EEXIST);
  return Renamed(src, dst);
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

// One character of a mask against one of a name, without regard to case; a byte that is no
// UTF-8 character matches only itself.
bool SameMaskChar(std::string_view a, size_t at, std::string_view b, size_t bt) {
  const size_t la = utf8::CharLength(a, at), lb = utf8::CharLength(b, bt);
  if (a.substr(at, la) == b.substr(bt, lb)) return true;
  const auto stray = [](std::string_view s, size_t i, size_t length) {
    return length == 1 && static_cast<unsigned char>(s[i]) >= 0x80;
  };
  if (stray(a, at, la) || stray(b, bt, lb)) return false;
  return wintext::LowerChar(utf8::CharAt(a, at)) == wintext::LowerChar(utf8::CharAt(b, bt));
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || SameMaskChar(mask, m, name, n))) {
      n = utf8::NextChar(name, n);
      m = utf8::NextChar(mask, m);
    } else if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = starN = utf8::NextChar(name, starN);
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
  // The user's copies, lower-cased: each hides the installed entry of its name. Two names of one
  // folder are two entries, whatever their letter case.
  std::unordered_set<std::string> copies;
  const std::string folders[] = {files::UserCopy(dir), files::ResolveCase(files::Translate(dir))};
  for (const std::string& native : folders) {
    if (native.empty()) continue;
    const bool installed = &native != &folders[0];
    for (const std::string& entry : files::EntryNames(native)) {
      std::string name = files::NameFromDisk(entry);
      if (mask != "*.*" && !MatchesMask(name, mask)) continue;
      if (!installed)
        copies.insert(wintext::LowerCase(name));
      else if (copies.contains(wintext::LowerCase(name)))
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
