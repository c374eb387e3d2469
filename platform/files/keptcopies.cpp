// What the opening of a file does with the copy an unfinished in-place write left of it.
#include "platform/files/keptcopies.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/inplace.h"
#include "platform/files/keptcopy.h"
#include "platform/files/wholetarget.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

namespace {

// The file's own path: the one its writes reach through links.
std::string RealTarget(std::string_view winPath) {
  char resolved[PATH_MAX];
  return realpath(files::ToNative(winPath).c_str(), resolved) ? resolved : std::string();
}

std::string SlotOf(std::string_view winPath) {
  const std::string target = RealTarget(winPath);
  return target.empty() ? target : fileio::KeptSlot(fileio::KeptFolderName(), target);
}

// The copy's bytes over the cut file target, from the open copy; false with the cause noted.
bool PutBack(const fileio::TWholeTarget& target, int copy) {
  // Where no new file can be made beside it, the file takes the copy in place: its present
  // bytes, from the write that never finished, are not kept over the copy.
  if (faccessat(target.Folder(), ".", W_OK | X_OK, AT_EACCESS) != 0)
    return fileio::PutBackInPlace(target.Folder(), target.Name(), copy, true);
  struct stat info {};
  std::string bytes;
  if (fstat(copy, &info) != 0 || !fileio::ReadAll(copy, info.st_size, bytes))
    return fileio::Refuse(errno ? errno : EIO);
  if (target.Exists() && !target.Writable()) return fileio::Refuse(errno);
  const mode_t mode = target.Exists() ? target.Info().st_mode & 07777 : fileio::NewFileMode();
  return fileio::PutInPlace(
      target, mode, true, false, [&](int fd) { return fileio::WriteAll(fd, bytes); },
      static_cast<long long>(bytes.size()));
}

}  // namespace

files::TKeptCopy files::CheckKeptCopy(std::string_view winPath) {
  const std::string slot = SlotOf(winPath);
  struct stat info {};
  if (slot.empty() || lstat(slot.c_str(), &info) != 0) return {};
  const std::string folder = fileio::KeptFolderName();
  // A file that cannot be read now is judged when it can.
  const int page = open(RealTarget(winPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (page < 0) return {};
  const int lock = fileio::LockSlot(folder, slot);
  if (lock < 0) {  // a running write holds it
    close(page);
    return {};
  }
  TKeptCopy found;
  const std::string copy = slot + "/" + fileio::kKeptText;
  switch (fileio::JudgeLeftCopy(slot, page)) {
    case fileio::LeftCopy::None:  // a record without its copy may be there
    case fileio::LeftCopy::Whole:
      fileio::DropCopy(slot);
      break;
    case fileio::LeftCopy::Cut:
      found = {KeptKind::Cut, copy};
      break;
    case fileio::LeftCopy::Other: {
      const std::string aside = fileio::AsideName(slot);
      found = {KeptKind::Other, fileio::SetAside(slot, aside) ? aside : copy};
      break;
    }
  }
  close(page);
  fileio::FreeSlot(folder, slot, lock);
  return found;
}

std::string files::KeptAsideName(std::string_view winPath) {
  const std::string slot = SlotOf(winPath);
  return slot.empty() ? slot : fileio::AsideName(slot);
}

bool files::SetKeptCopyAside(std::string_view winPath, const std::string& aside) {
  const std::string slot = SlotOf(winPath);
  const std::string folder = fileio::KeptFolderName();
  const int lock = slot.empty() ? -1 : fileio::LockSlot(folder, slot);
  if (lock < 0) return false;
  const bool ok = fileio::SetAside(slot, aside);
  const int error = errno;
  fileio::FreeSlot(folder, slot, lock);
  errno = error;
  return ok;
}

bool files::PutBackKeptCopy(std::string_view winPath) {
  fileio::TWholeTarget target;
  const std::string slot = SlotOf(winPath);
  const std::string folder = fileio::KeptFolderName();
  const int lock = slot.empty() ? -1 : fileio::LockSlot(folder, slot);
  if (lock < 0) return fileio::Refuse(slot.empty() ? ENOENT : errno);
  const int copy =
      open((slot + "/" + fileio::kKeptText).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  fileio::TKeptRecord record;
  bool ok = copy >= 0 || fileio::Refuse(errno);
  // Only a copy that still holds what the record says goes over the file.
  if (ok && (!fileio::ReadRecord(slot, record) || !(fileio::PrintOf(copy) == record.before))) {
    NoteWriteRefusal("копия прежнего текста повреждена"_w);
    ok = false;
  }
  ok = ok && target.Reach(files::ToNative(winPath), fileio::NameRule::Shared) &&
       PutBack(target, copy);
  if (ok) fileio::DropCopy(slot);
  if (copy >= 0) close(copy);
  fileio::FreeSlot(folder, slot, lock);
  return ok;
}
