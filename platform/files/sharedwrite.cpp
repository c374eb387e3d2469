#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/files/fileio.h"
#include "platform/files/inplace.h"
#include "platform/sharedfile.h"

using fileio::Refuse;

bool WriteSharedFileBytes(std::string_view path, std::string_view data) {
  if (path.empty()) return Refuse(ENOENT);
  const std::string named = files::ToNative(path, files::Access::Write);
  struct stat link {};
  if (lstat(named.c_str(), &link) != 0) return WriteFileBytes(path, data);
  if (!fileio::NoStrangerAt(path, nullptr)) return false;
  char resolved[PATH_MAX];
  struct stat info {};
  if (!realpath(named.c_str(), resolved) || stat(resolved, &info) != 0) return Refuse(errno);
  if (S_ISDIR(info.st_mode)) return Refuse(EISDIR);
  if (!S_ISREG(info.st_mode)) return Refuse(ENODEV);
  if (access(resolved, W_OK) != 0) return Refuse(errno);
  const std::string target = resolved;
  const auto put = [&](int fd) { return fileio::WriteAll(fd, data); };
  const long long size = static_cast<long long>(data.size());
  if (info.st_uid == geteuid() || geteuid() == 0) {
    bool given = true;
    const auto owned = [&](int fd) {
      given = fchown(fd, info.st_uid, info.st_gid) == 0;
      return given && put(fd);
    };
    if (fileio::PutInPlace(target, info.st_mode & 07777, true, false, owned, size)) return true;
    if (given) return false;
  }
  return fileio::WriteInPlace(target, info.st_mode & 07777, true, size, put,
                              fileio::ShownToOthers::Refused, &data);
}
