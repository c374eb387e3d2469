#include "platform/files/inplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files/fileio.h"
#include "platform/files/keptcopy.h"
#include "platform/writefailure.h"

namespace fileio {
namespace {

bool Rewind(int fd) { return lseek(fd, 0, SEEK_SET) == 0; }

}  // namespace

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

bool OnlyFileWritable(const std::string& target, int error) {
  struct stat info {};
  return (error == EACCES || error == EPERM) && lstat(target.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode) && access(target.c_str(), W_OK) == 0;
}

}  // namespace fileio
