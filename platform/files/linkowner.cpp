// What a name that is a symbolic link leads to, and whose that file is.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/files.h"

namespace files {

std::string LinkTextOf(std::string_view winPath) {
  if (winPath.empty()) return {};
  const std::string native = ToNative(winPath);
  struct stat info {};
  if (lstat(native.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
  std::string text(PATH_MAX, '\0');
  const ssize_t size = readlink(native.c_str(), text.data(), text.size());
  text.resize(size > 0 ? size_t(size) : 0);
  return text;
}

bool LinkedFileOf(std::string_view winPath, std::string& file, std::string& owner) {
  char resolved[PATH_MAX];
  struct stat info {};
  if (winPath.empty() || !realpath(ToNative(winPath).c_str(), resolved) ||
      stat(resolved, &info) != 0)
    return false;
  file = FromNative(resolved);
  passwd entry{}, *found = nullptr;
  std::string buffer(16384, '\0');
  getpwuid_r(info.st_uid, &entry, buffer.data(), buffer.size(), &found);
  owner = found ? std::string(found->pw_name) : std::to_string(info.st_uid);
  return true;
}

}  // namespace files
