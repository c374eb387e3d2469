/*
 * Reaches the target once and then picks one of three writes: a new file where none stands, a
 * replacement given the old owner and group, or the bytes put into the existing file.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/inplace.h"
#include "platform/files/sharedfile.h"
#include "platform/files/wholetarget.h"

using fileio::Refuse;

bool WriteSharedFileBytes(std::string_view path, std::string_view data) {
  if (path.empty()) return Refuse(ENOENT);
  fileio::TWholeTarget target;
  if (!target.Reach(files::ToNative(path, files::Access::Write), fileio::NameRule::Shared))
    return false;
  const auto put = [&](int fd) { return fileio::WriteAll(fd, data); };
  const long long size = static_cast<long long>(data.size());
  if (!target.Exists())
    return fileio::PutInPlace(target, fileio::NewFileMode(), true, false, put, size);
  const struct stat& info = target.Info();
  if (!S_ISREG(info.st_mode)) return Refuse(ENODEV);
  if (!target.Writable()) return Refuse(errno);
  if (info.st_uid == geteuid() || geteuid() == 0) {
    bool given = true;
    const auto owned = [&](int fd) {
      // Ownership is given before the bytes, and given remembers whether this step was the one
      // that failed.
      given = fchown(fd, info.st_uid, info.st_gid) == 0;
      return given && put(fd);
    };
    if (fileio::PutInPlace(target, info.st_mode & 07777, true, false, owned, size)) return true;
    // Other failures, such as a full disk, are final; only a refused fchown goes on to write in
    // place.
    if (given) return false;
  }
  return fileio::WriteInPlace(target.Folder(), target.Name(), info.st_mode & 07777, true, size, put,
                              fileio::ShownToOthers::Refused, &data);
}
