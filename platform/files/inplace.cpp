#include "platform/files/inplace.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <future>
#include <utility>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/keptcopy.h"
#include "platform/files/keptrecord.h"
#include "platform/files/wholetarget.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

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

// Starts writing the file's changed pages in [from, from + size) to the disk without waiting for
// them (size 0: to the end): work done meanwhile overlaps the disk's, and the fsync that follows
// waits for what is left.
void StartWriteback(int fd, off_t from = 0, off_t size = 0) {
  sync_file_range(fd, from, size, SYNC_FILE_RANGE_WRITE);
}

// Blocks in which new bytes go to the disk while the rest are written.
constexpr size_t kWritebackBlock = size_t(4) << 20;

// The rest of the open file in after out's bytes, each block started to the disk as it is in
// when sync asks for the disk.
bool CopyRestWrittenBack(int in, int out, bool sync) {
  if (!sync) return CopyRest(in, out);
  for (;;) {
    const off_t at = lseek(out, 0, SEEK_CUR);
    const ssize_t moved = at < 0 ? -1 : sendfile(out, in, nullptr, kWritebackBlock);
    if (moved < 0 && errno == EINTR) continue;
    if (moved < 0) return at >= 0 && (errno == EINVAL || errno == ENOSYS) && CopyRest(in, out);
    if (moved == 0) return true;
    StartWriteback(out, at, moved);
  }
}

// The open file's bytes from its start into the empty copy, then the copy's print, taken while
// the disk writes the copy when sync asks for it. The print; size -1 with error set when the
// bytes could not be copied, read or written to the disk.
TTextPrint CopyPrinted(int from, int copy, bool sync, int& error) {
  if (!CopyRest(from, copy)) {
    error = errno ? errno : EIO;
    return {};
  }
  // The print and its failure's cause, taken on a thread of its own while this one waits.
  auto printed = std::async(sync ? std::launch::async : std::launch::deferred, [copy] {
    TTextPrint print = PrintOf(copy);
    const int cause = errno ? errno : EIO;
    return std::pair(std::move(print), cause);
  });
  const bool synced = !sync || fsync(copy) == 0;
  const int syncError = errno ? errno : EIO;
  auto [print, printError] = printed.get();
  if (print.size < 0) {
    error = printError;
    return {};
  }
  if (synced) return print;
  error = syncError;
  return {};
}

// The temporary of the slot renamed over its file.
bool NameSlotPart(const std::string& slot, const std::string& name) {
  const std::string final = slot + "/" + name, part = final + ".part";
  return rename(part.c_str(), final.c_str()) == 0;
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

// A write in place: what fills the new text, its size when known before (-1 otherwise), the new
// bytes themselves where the caller holds them (else null), the file's mode (see GiveMode for
// shown), whether it waits for the disk; once staged, the new text's descriptor (-1 for held
// bytes), print and block prints.
struct TWrite {
  const std::function<bool(int)>& fill;
  long long size;
  const std::string_view* held;
  mode_t mode;
  ShownToOthers shown;
  bool sync;
  int staged = -1;
  TTextPrint meant;
  TBlockPrints meantBlocks;
};

// The new text staged (held bytes stay where they are) and printed; false with errno.
bool StageNewText(TWrite& write) {
  if (write.held) {
    write.meant = PrintOfBytes(*write.held, &write.meantBlocks);
  } else {
    write.staged = Staged(write.fill, write.size);
    if (write.staged < 0) return false;
    write.meant = PrintOf(write.staged, &write.meantBlocks);
  }
  if (write.meant.size < 0) errno = EIO;
  return write.meant.size >= 0;
}

// The new bytes over the open file's from its start: the held ones or the staged ones, each block
// started to the disk as it is in when the write waits for the disk.
bool PutNewBytes(int fd, const TWrite& write) {
  if (!write.held) return Rewind(write.staged) && CopyRestWrittenBack(write.staged, fd, write.sync);
  for (std::string_view rest = *write.held; !rest.empty();) {
    const std::string_view block = rest.substr(0, kWritebackBlock);
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (at < 0 || !WriteAll(fd, block)) return false;
    if (write.sync) StartWriteback(fd, at, static_cast<off_t>(block.size()));
    rest.remove_prefix(block.size());
  }
  return true;
}

// The open file's bytes copied into the temporary copy of the slot while the new text is staged
// and printed; the open temporary with the old bytes' print (before), or -1. stagingFailed tells
// which side failed: the new text (errno its cause), or the copy (copyError its cause).
int CopyWhileStaging(int fd, const std::string& slot, TWrite& text, TTextPrint& before,
                     int& copyError, bool& stagingFailed) {
  const std::string part = slot + "/" + kKeptText + ".part";
  const int copy = open(part.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (copy < 0 || !GiveMode(copy, 0600) || !Rewind(fd)) {
    copyError = errno;
    if (copy >= 0) close(copy);
    return -1;
  }
  std::future<TTextPrint> copied = std::async(
      std::launch::async,
      [fd, copy, sync = text.sync, &copyError] { return CopyPrinted(fd, copy, sync, copyError); });
  stagingFailed = !StageNewText(text);
  const int stagingError = errno;
  before = copied.get();
  if (before.size >= 0 && !stagingFailed) return copy;
  close(copy);
  errno = stagingError;
  return -1;
}

// The open copy in the temporary of the slot (on the disk already where sync asks for it) with
// the record of the write (meant: the print of the new text) beside it, waited for on the disk,
// then the record and the copy named, the copy last: a copy under its name always has the record
// of its own write. The open copy, or -1 with errno (the copy deleted).
int NameOldBytes(int copy, TKeptRecord record, const std::string& slot, bool sync) {
  const int recordPart = WriteSlotPart(slot, kKeptRecord, RecordText(record));
  bool ok = recordPart >= 0 && (!sync || fsync(recordPart) == 0);
  const int error = errno;
  if (recordPart >= 0) close(recordPart);
  errno = error;
  if (ok) Step(InPlaceStep::CopyWritten);
  ok = ok && NameSlotPart(slot, kKeptRecord);
  if (ok) Step(InPlaceStep::RecordWritten);
  ok = ok && NameSlotPart(slot, kKeptText) && (!sync || SyncFolder(slot));
  if (ok) {
    Step(InPlaceStep::CopyNamed);
    return copy;
  }
  const int failure = errno;
  DropCopy(slot);
  close(copy);
  errno = failure ? failure : EIO;
  return -1;
}

// Room for size bytes from the file's start, without changing its size or bytes: the write that
// follows cannot run out of disk. A file system that cannot reserve is written without.
bool Reserve(int fd, long long size) {
  if (size <= 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
  return errno == EOPNOTSUPP || errno == ENOSYS;
}

// The bytes put (into the open file from its start) over the old ones, then the old tail cut;
// meanwhile runs while the disk takes the bytes.
bool Overwrite(int fd, const std::function<bool(int)>& put, bool sync,
               const std::function<void()>& meanwhile = {}) {
  if (!Rewind(fd) || !put(fd)) return false;
  Step(InPlaceStep::Overwritten);
  const off_t end = lseek(fd, 0, SEEK_CUR);
  if (end < 0 || ftruncate(fd, end) != 0) return false;
  Step(InPlaceStep::Cut);
  if (meanwhile) meanwhile();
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

// The regular file at name in the folder opened, for writing in place, with its status; -1 with
// the refusal noted otherwise. Not blocking: a pipe put there meanwhile would wait for a reader.
int OpenInPlace(int folder, const std::string& name, struct stat& info) {
  const int fd = openat(folder, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    Refuse(errno);
    return -1;
  }
  struct stat place {};
  int error = fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : ENODEV;
  const bool linked =
      !error && info.st_nlink > 1 && fstat(folder, &place) == 0 && OthersMayWrite(place);
  if (!error && !linked && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  if (!error && !linked) return fd;
  close(fd);
  if (linked)
    files::NoteWriteRefusal(
        "у файла есть другие имена (жёсткая ссылка) в папке, куда могут писать другие"_w);
  else
    Refuse(error);
  return -1;
}

// A file of another user is never made the user's alone (its owner still reads it).
bool ModeRefused(const struct stat& info, mode_t mode) {
  return (info.st_mode & 07777) != mode && (mode & 077) == 0 && info.st_uid != geteuid();
}

// The open file takes the mode of the write; false with errno when refused.
bool TakeMode(int fd, const struct stat& info, const TWrite& write) {
  return (info.st_mode & 07777) == write.mode || GiveMode(fd, write.mode, write.shown);
}

// The old bytes of the open file fd (before: its status) in the named copy of the slot, the new
// text staged and the file given its mode meanwhile; the open copy, or -1 with the failure noted.
int KeepOldBytes(int fd, const struct stat& before, const std::string& folder,
                 const std::string& slot, TWrite& write) {
  TTextPrint old;
  int copyError = 0;
  bool stagingFailed = false;
  int copy = CopyWhileStaging(fd, slot, write, old, copyError, stagingFailed);
  if (copy < 0 && stagingFailed) Refuse(errno);
  if (copy < 0 && !stagingFailed) KeptFolderFailed(folder, copyError);
  if (copy < 0) return -1;
  if (!TakeMode(fd, before, write)) {
    Refuse(errno);
    close(copy);
    return -1;
  }
  copy = NameOldBytes(copy, {before.st_dev, before.st_ino, old, write.meant, write.meantBlocks},
                      slot, write.sync);
  if (copy < 0) KeptFolderFailed(folder, errno);
  return copy;
}

// The write of the open file fd (before: its status) in place, its old bytes kept in the slot
// of the kept folder meanwhile.
bool WriteKept(int fd, const struct stat& before, const std::string& folder,
               const std::string& slot, TWrite& write) {
  const int lock = LockSlot(folder, slot);
  if (lock < 0) return errno == EBUSY ? Refuse(EBUSY) : KeptFolderFailed(slot, errno);
  Step(InPlaceStep::SlotLocked);
  const int copy = ClearLeftCopy(slot, fd) ? KeepOldBytes(fd, before, folder, slot, write) : -1;
  bool ok = copy >= 0;
  if (copy >= 0) {
    ok = Reserve(fd, write.meant.size);
    if (ok) Step(InPlaceStep::Reserved);
    // While the disk takes the new bytes, the memory of the staged text and of the copy (on
    // the disk since it was named) is given back, so that little is left for the end.
    ok = ok && Overwrite(
                   fd, [&](int out) { return PutNewBytes(out, write); }, write.sync,
                   [&] {
                     if (write.staged >= 0) close(std::exchange(write.staged, -1));
                     if (write.sync) posix_fadvise(copy, 0, 0, POSIX_FADV_DONTNEED);
                   });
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

}  // namespace

void SetInPlaceStepHook(std::function<void(InPlaceStep)> hook) { StepHook() = std::move(hook); }

bool WriteInPlace(int folder, const std::string& name, mode_t mode, bool sync, long long size,
                  const std::function<bool(int)>& fill, ShownToOthers shown,
                  const std::string_view* held) {
  const std::string kept = KeptBytesFolder();
  const int folderError = errno;
  struct stat before {};
  const int fd = OpenInPlace(folder, name, before);
  bool ok = fd >= 0;
  if (ok && ModeRefused(before, mode)) ok = Refuse(EACCES);
  TWrite write{fill, size, held, mode, shown, sync, -1, {}, {}};
  if (ok && kept.empty())
    ok = KeptFolderFailed(KeptFolderName(), folderError);
  else if (ok)
    ok = WriteKept(fd, before, kept, KeptSlot(kept, PathIn(folder, name)), write);
  if (fd >= 0 && close(fd) != 0 && ok) ok = Refuse(errno);
  if (write.staged >= 0) close(write.staged);
  return ok;
}

bool PutBackInPlace(int folder, const std::string& name, int copy, bool sync) {
  struct stat opened {};
  const int fd = OpenInPlace(folder, name, opened);
  if (fd < 0) return false;
  struct stat info {};
  const auto put = [&](int out) { return Rewind(copy) && CopyRestWrittenBack(copy, out, sync); };
  bool ok = fstat(copy, &info) == 0 && Reserve(fd, info.st_size) && Overwrite(fd, put, sync);
  const int error = errno;
  if (close(fd) != 0 && ok) ok = false;
  if (!ok) files::NoteWriteError(error ? error : EIO);
  return ok;
}

bool OnlyFileWritable(int folder, const std::string& name, int error) {
  struct stat info {};
  return (error == EACCES || error == EPERM) &&
         fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
         faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace fileio
