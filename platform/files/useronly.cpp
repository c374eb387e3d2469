/*
 * Makes folders with mode 0700, from the topmost missing one down.
 */
#include "platform/files/useronly.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/files.h"

bool MakeUserOnlyFolders(const std::string& nativePath, bool narrow) {
  std::string path = nativePath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return false;
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode)) {
      errno = ENOTDIR;
      return false;
    }
    // The mask drops the setuid, setgid and sticky bits too: 02755 becomes 0700.
    if (narrow && (info.st_mode & 077) != 0) chmod(path.c_str(), info.st_mode & 0700);
    return true;
  }
  const std::size_t slash = path.rfind('/');
  // narrow is not passed on, so folders above that already exist keep their mode.
  if (slash != std::string::npos && slash > 0 && !MakeUserOnlyFolders(path.substr(0, slash)))
    return false;
  // On EEXIST, another process may have made the folder since the stat.
  return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool ForceUserOnlyDirectories(std::string_view path, bool narrow) {
  return !path.empty() && MakeUserOnlyFolders(files::ToNative(path, files::Access::Write), narrow);
}
