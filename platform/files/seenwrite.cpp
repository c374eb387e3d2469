// The write over a file that was read: by the folder descriptor opened when it was read, as a new
// file renamed over the name there; what stands at the name is judged on what fstatat finds.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/files/plantedfile.h"
#include "platform/files/strangerat.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

using fileio::Refuse;

namespace {

std::string FolderOfNative(const std::string& native) {
  const size_t slash = native.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

// Refuses what a race put at the name after the check by name passed: a link, or a file of
// another owner than the one seen.
bool Raced(const std::string& what) {
  files::NoteWriteRefusal("на месте файла теперь "_w + what);
  errno = EINVAL;
  return false;
}

}  // namespace

bool WriteSeenFileBytes(std::string_view path, std::string_view data, const files::NameSeen& seen,
                        files::NameSeen* after) {
  if (path.empty()) return Refuse(ENOENT);
  const std::string native = files::ToNative(path, files::Access::Write);
  if (!fileio::NoStrangerAt(path, &seen)) return false;
  // The folder seen, and the file's name in it; a new file of the user's goes where the user
  // chose to replace what stands at the name, into the folder now at its path. A name the program
  // maps elsewhere to write (the installation folder) and a folder missing when the name was seen
  // are opened now.
  std::shared_ptr<const TOpenedFile> folder = seen.fileFolder;
  std::string name = seen.fileName;
  const std::string place = FolderOfNative(native);
  // The folder now at the path: one the user's own that stands where the seen one stood (a disk
  // mounted again, accepted above) is written into, and a read-only mount there takes no write
  // through a descriptor opened before it.
  struct stat at {};
  struct statvfs disk {};
  const bool there = stat(place.c_str(), &at) == 0;
  if (there && statvfs(place.c_str(), &disk) == 0 && (disk.f_flag & ST_RDONLY))
    return Refuse(EROFS);
  const bool remounted =
      there && seen.folder && seen.folder == seen.fileFolder && !seen.folder->Is(at);
  if (seen.replace || !folder || remounted || native != files::ToNative(path)) {
    const int fd = open(place.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Refuse(errno);
    folder = std::make_shared<const TOpenedFile>(fd, files::FromNative(place));
    name = native.substr(native.rfind('/') + 1);
  }
  const int dir = folder->Fd();
  mode_t mode = fileio::NewFileMode();
  struct stat now {};
  if (fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && !seen.replace) {
    if (S_ISLNK(now.st_mode)) return Raced("ссылка"_w);
    if (S_ISDIR(now.st_mode)) return Refuse(EISDIR);
    if (now.st_uid != geteuid() && (!seen.exists || now.st_uid != seen.owner))
      return Raced("файл пользователя "_w + files::LoginOf(now.st_uid));
    if (faccessat(dir, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
      return Refuse(errno);
    mode = now.st_mode & 07777;
  } else if (S_ISDIR(now.st_mode)) {
    return Refuse(EISDIR);
  }
  const std::string target = files::ToNative(folder->Name()) + "/" + name;
  if (!fileio::PutInFolder(
          dir, name, target, mode, true, false, [&](int fd) { return fileio::WriteAll(fd, data); },
          static_cast<long long>(data.size()), fileio::ShownToOthers::Refused, &data))
    return false;
  if (after) {
    *after = seen;
    after->replace = false;
    after->exists = true;
    after->owner = geteuid();
    after->fileFolder = folder;
    after->fileName = name;
    if (seen.replace || !seen.folder) {
      after->folder = folder;
      after->link.clear();
      after->target = target;
    }
  }
  return true;
}
