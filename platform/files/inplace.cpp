#include "platform/files/inplace.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <future>

#include "platform/files.h"
#include "platform/files/fileio.h"
#include "platform/files/keptcopy.h"
#include "platform/files/keptrecord.h"
#include "platform/wintext.h"
#include "platform/writefailure.h"

namespace fileio {
namespace {

std::function<void(InPlaceStep)>& StepHook() {
  static std::function<void(InPlaceStep)> hook;
  return hook;
}

void Step(InPlaceStep step) {
  if (StepHook()) StepHook()(step);
}

bool Rewind(int fd) { return lseek(fd, 0, SEEK_SET) == 0; }

std::string Shown(const std::string& native) {
  return files::ShownPathText(files::FromNative(native));
}

// The first of path and the folders above it that stands as something else than a folder; "".
std::string NoFolderOnTheWay(std::string path) {
  for (; path.size() > 1; path.resize(path.rfind('/'))) {
    struct stat info {};
    if (lstat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? std::string() : path;
  }
  return {};
}

// Notes a failure of the kept folder (native) with its name and cause; false.
bool KeptFolderFailed(const std::string& folder, int error) {
  const std::string standing = error == ENOTDIR ? NoFolderOnTheWay(folder) : std::string();
  if (!standing.empty())
    files::NoteWriteRefusal("прежний текст файла не сохранён: на месте папки "_w + Shown(standing) +
                            " стоит файл"_w);
  else
    files::NoteWriteRefusal("прежний текст файла не сохранён в папке "_w + Shown(folder) + ": "_w +
                            files::WriteFailureReason(error ? error : EIO));
  return false;
}

bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool ok = fd >= 0 && fsync(fd) == 0;
  if (fd >= 0) close(fd);
  return ok;
}

// The text in the temporary of a small file of the slot; the open temporary, or -1.
int WriteSlotPart(const std::string& slot, const std::string& name, const std::string& text) {
  const std::string part = slot + "/" + name + ".part";
  const int fd = open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0 || WriteAll(fd, text)) return fd;
  const int error = errno;
  close(fd);
  errno = error;
  return -1;
}

// The temporary written by WriteSlotPart (closed here) renamed over the file once on the disk.
bool NameSlotPart(int fd, const std::string& slot, const std::string& name, bool sync) {
  const std::string final = slot + "/" + name, part = final + ".part";
  const bool written = !sync || fsync(fd) == 0;
  const int error = errno;
  close(fd);
  errno = error;
  return written && rename(part.c_str(), final.c_str()) == 0;
}

// Starts writing the file's changed pages to the disk without waiting for them: work done
// meanwhile overlaps the disk's, and the fsync that follows waits for what is left.
void StartWriteback(int fd) { sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

// A copy left by a write that never finished: deleted where the file holds the text from before
// or after that write; otherwise it waits for the file's opening, and the write is refused.
bool ClearLeftCopy(const std::string& slot, int fd) {
  switch (JudgeLeftCopy(slot, fd)) {
    case LeftCopy::None:
      return true;
    case LeftCopy::Whole:
      DropCopy(slot);
      return true;
    default:
      files::NoteWriteRefusal(
          "прежний текст файла от прерванного сохранения ещё не просмотрен (он в "_w +
          Shown(slot + "/" + kKeptText) + "): откройте файл, чтобы решить, что с ним делать"_w);
      return false;
  }
}

// A complete copy of the open file's bytes in the slot, with the record of the write (meant: the
// print of staged, the new text), named last: a copy under its name always has the record of its
// own write. The prints are taken side by side while the copy goes to the disk, and the record is
// written before the copy is waited for, so that one wait of the disk's journal takes both. The
// open copy, or -1 with errno.
int KeepOldBytes(int fd, const struct stat& before, int staged, TTextPrint& meant,
                 const std::string& slot, bool sync) {
  const std::string name = slot + "/" + kKeptText, part = name + ".part";
  const int copy = open(part.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (copy < 0) return -1;
  std::future<TTextPrint> meantPrint =
      std::async(std::launch::async, [staged] { return PrintOf(staged); });
  TKeptRecord record{before.st_dev, before.st_ino, {}, {}};
  bool ok = GiveMode(copy, 0600) && Rewind(fd) && CopyRest(fd, copy);
  if (ok && sync) StartWriteback(copy);
  ok = ok && (record.before = PrintOf(copy)).size >= 0;
  ok = (record.meant = meant = meantPrint.get()).size >= 0 && ok;
  const int recordPart = ok ? WriteSlotPart(slot, kKeptRecord, RecordText(record)) : -1;
  ok = ok && recordPart >= 0 && (!sync || fsync(copy) == 0);
  if (ok) {
    Step(InPlaceStep::CopyWritten);
  } else if (recordPart >= 0) {
    const int error = errno;
    close(recordPart);
    errno = error;
  }
  ok = ok && NameSlotPart(recordPart, slot, kKeptRecord, sync);
  if (ok) Step(InPlaceStep::RecordWritten);
  ok = ok && rename(part.c_str(), name.c_str()) == 0 && (!sync || SyncFolder(slot));
  if (ok) {
    Step(InPlaceStep::CopyNamed);
    return copy;
  }
  const int error = errno;
  DropCopy(slot);
  close(copy);
  errno = error ? error : EIO;
  return -1;
}

// Room for size bytes from the file's start, without changing its size or bytes: the write that
// follows cannot run out of disk. A file system that cannot reserve is written without.
bool Reserve(int fd, long long size) {
  if (size <= 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
  return errno == EOPNOTSUPP || errno == ENOSYS;
}

// The bytes of the open file from over the old ones from the start, then the old tail cut.
bool Overwrite(int fd, int from, bool sync) {
  if (!Rewind(fd) || !Rewind(from) || !CopyRest(from, fd)) return false;
  Step(InPlaceStep::Overwritten);
  const off_t end = lseek(fd, 0, SEEK_CUR);
  if (end < 0 || ftruncate(fd, end) != 0) return false;
  Step(InPlaceStep::Cut);
  if (sync && fsync(fd) != 0) return false;
  Step(InPlaceStep::Synced);
  return true;
}

// The old bytes and times back from the copy.
bool Restore(int fd, int copy, const struct stat& before) {
  const timespec times[2] = {before.st_atim, before.st_mtim};
  return Rewind(copy) && Rewind(fd) && CopyRest(copy, fd) && ftruncate(fd, before.st_size) == 0 &&
         futimens(fd, times) == 0 && fsync(fd) == 0;
}

// The new bytes, made first in memory (size of them announced; -1 when not known): their
// record is written before the file changes.
int Staged(const std::function<bool(int)>& fill, long long size) {
  const int fd = memfd_create("bpx4-staged", MFD_CLOEXEC);
  if (fd < 0) return -1;
  const bool room = size <= 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0;
  if (room && fill(fd) && Rewind(fd)) return fd;
  const int error = errno;
  close(fd);
  errno = error ? error : EIO;
  return -1;
}

// The write of the open file fd (before: its status) in place, its old bytes kept in the slot
// of the kept folder meanwhile.
bool WriteKept(int fd, const struct stat& before, const std::string& folder,
               const std::string& slot, int staged, bool sync) {
  const int lock = LockSlot(folder, slot);
  if (lock < 0) return errno == EBUSY ? Refuse(EBUSY) : KeptFolderFailed(slot, errno);
  Step(InPlaceStep::SlotLocked);
  TTextPrint meant;
  bool ok = ClearLeftCopy(slot, fd);
  const int copy = ok ? KeepOldBytes(fd, before, staged, meant, slot, sync) : -1;
  if (ok && copy < 0) ok = KeptFolderFailed(folder, errno);
  if (copy >= 0) {
    ok = Reserve(fd, meant.size);
    if (ok) Step(InPlaceStep::Reserved);
    ok = ok && Overwrite(fd, staged, sync);
    const int error = errno;
    // Where the old bytes cannot be put back, the copy holding them stays and is named.
    const bool whole = ok || Restore(fd, copy, before);
    if (whole) DropCopy(slot);
    if (ok) Step(InPlaceStep::CopyDropped);
    if (!ok && whole) files::NoteWriteError(error ? error : EIO);
    if (!ok && !whole)
      files::NoteWriteFailure(error ? error : EIO, "; прежний текст файла сохранён в "_w +
                                                       Shown(slot + "/" + kKeptText));
    close(copy);
  }
  FreeSlot(folder, slot, lock);
  return ok;
}

// The open file takes the mode asked; a file of another user is never made the user's alone
// (its owner still reads it). False with errno when refused.
bool TakeMode(int fd, const struct stat& info, mode_t mode, ShownToOthers shown) {
  if ((info.st_mode & 07777) == mode) return true;
  if ((mode & 077) == 0 && info.st_uid != geteuid()) {
    errno = EACCES;
    return false;
  }
  return GiveMode(fd, mode, shown);
}

}  // namespace

void SetInPlaceStepHook(std::function<void(InPlaceStep)> hook) { StepHook() = std::move(hook); }

bool WriteInPlace(const std::string& target, mode_t mode, bool sync, long long size,
                  const std::function<bool(int)>& fill, ShownToOthers shown) {
  const int staged = Staged(fill, size);
  if (staged < 0) return Refuse(errno);
  const std::string folder = KeptBytesFolder();
  const int folderError = errno;
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  struct stat before {};
  bool ok = fd >= 0 && fstat(fd, &before) == 0 && TakeMode(fd, before, mode, shown);
  if (!ok)
    Refuse(errno);
  else if (folder.empty())
    ok = KeptFolderFailed(KeptFolderName(), folderError);
  else
    ok = WriteKept(fd, before, folder, KeptSlot(folder, target), staged, sync);
  if (fd >= 0 && close(fd) != 0 && ok) ok = Refuse(errno);
  close(staged);
  return ok;
}

bool PutBackInPlace(const std::string& target, int copy, bool sync) {
  struct stat info {};
  const int fd = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  bool ok =
      fd >= 0 && fstat(copy, &info) == 0 && Reserve(fd, info.st_size) && Overwrite(fd, copy, sync);
  const int error = errno;
  if (fd >= 0 && close(fd) != 0 && ok) ok = false;
  if (!ok) files::NoteWriteError(error ? error : EIO);
  return ok;
}

bool OnlyFileWritable(const std::string& target, int error) {
  struct stat info {};
  return (error == EACCES || error == EPERM) && lstat(target.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode) && access(target.c_str(), W_OK) == 0;
}

}  // namespace fileio
