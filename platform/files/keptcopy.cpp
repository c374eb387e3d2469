/*
 * Keeps the old text that in-place writes leave behind, in one folder (slot) per file, and decides
 * what becomes of it. A slot is used between LockSlot and FreeSlot: JudgeLeftCopy compares the
 * record with the open file, and ClearLeftCopy deletes the copy or notes a refusal.
 * NoLeftCopyWaits runs that whole sequence itself. A copy is renamed or deleted before its record,
 * so a crash between the two leaves a record alone, which counts as no copy.
 */
#include "platform/files/keptcopy.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/keptrecord.h"
#include "platform/files/nativepath.h"
#include "platform/files/useronly.h"
#include "platform/files/wholetarget.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

namespace fileio {
namespace {

constexpr char kLock[] = "lock";

std::string In(const std::string& slot, std::string_view name) {
  return slot + "/" + std::string(name);
}

// A copy an older run kept as a file at the slot's own name becomes the slot's copy, without a
// record.
bool MoveOlderCopy(const std::string& folder, const std::string& slot) {
  // The file must leave the slot's name before a folder can be made there; the process id keeps
  // two running programs from picking the same passing name. JudgeLeftCopy later calls such a copy
  // Other.
  const std::string moving = folder + "/.older-" + std::to_string(getpid());
  if (rename(slot.c_str(), moving.c_str()) != 0) return false;
  return MakeUserOnlyFolders(slot) && rename(moving.c_str(), In(slot, kKeptText).c_str()) == 0;
}

// The name cut to at most size bytes, not inside a UTF-8 character.
std::string CutName(std::string name, size_t size) {
  // name[size] is the first byte dropped; while it continues a character, the cut moves back. "a"
  // and a two-byte letter, cut to 2 bytes, leave "a".
  if (name.size() <= size) return name;
  while (size > 0 && (static_cast<unsigned char>(name[size]) & 0xC0) == 0x80) --size;
  name.resize(size);
  return name;
}

}  // namespace

bool ReadRecord(const std::string& slot, TKeptRecord& record) {
  const int fd = open(In(slot, kKeptRecord).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text(size_t(1) << 17, '\0');  // the block prints of the largest text fit
  const ssize_t got = ReadUpTo(fd, text.data(), text.size());
  close(fd);
  // A read that fills the buffer may have missed the end, so it counts as no record. 4096 digests
  // of 16 digits, each with a blank, take 69632 of the 131072 bytes.
  if (got <= 0 || got == static_cast<ssize_t>(text.size())) return false;
  text.resize(static_cast<size_t>(got));
  return ParseRecord(text, record);
}

std::string KeptFolderName() { return (files::NativeUserDataDir() + "/kept").toStdString(); }

std::string KeptBytesFolder() {
  const std::string folder = KeptFolderName();
  if (!MakeUserOnlyFolders(folder)) {
    if (!errno) errno = EACCES;
    return {};
  }
  return chmod(folder.c_str(), 0700) == 0 ? folder : std::string();
}

std::string KeptSlot(const std::string& folder, const std::string& target) {
  return folder + target;
}

int LockSlot(const std::string& folder, const std::string& slot) {
  struct stat info {};
  if (lstat(slot.c_str(), &info) == 0 && S_ISREG(info.st_mode) && !MoveOlderCopy(folder, slot))
    return -1;
  if (!MakeUserOnlyFolders(slot)) return -1;
  const std::string name = In(slot, kLock);
  constexpr int kTries = 4;
  for (int tried = 0; tried < kTries; ++tried) {
    const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno == EWOULDBLOCK ? EBUSY : errno;
      close(fd);
      errno = error;
      return -1;
    }
    // A write that ended may have deleted the lock before it was taken: then a new one.
    struct stat opened {
    }, named{};
    if (fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 && SameFile(opened, named))
      return fd;
    close(fd);
  }
  errno = EBUSY;
  return -1;
}

void FreeSlot(const std::string& folder, const std::string& slot, int lock) {
  for (const std::string& part :
       {std::string(kKeptText) + ".part", std::string(kKeptRecord) + ".part"})
    unlink(In(slot, part).c_str());
  // The name goes while the lock is still held: a process that opened this file and locks it after
  // the close sees in LockSlot that the name has gone, and tries again.
  unlink(In(slot, kLock).c_str());
  close(lock);
  // Goes up from the slot and stops before folder itself: for kept/home/u/a.html it tries a.html,
  // u, home. rmdir fails on a folder that holds anything, so a waiting copy keeps its slot.
  for (std::string dir = slot; dir.size() > folder.size(); dir.resize(dir.rfind('/')))
    if (rmdir(dir.c_str()) != 0) break;
}

void DropCopy(const std::string& slot) {
  unlink(In(slot, kKeptText).c_str());
  unlink(In(slot, kKeptRecord).c_str());
}

LeftCopy JudgeLeftCopy(const std::string& slot, int page) {
  struct stat copy {};
  if (lstat(In(slot, kKeptText).c_str(), &copy) != 0) return LeftCopy::None;
  TKeptRecord record;
  struct stat file {};
  if (!ReadRecord(slot, record) || page < 0 || fstat(page, &file) != 0) return LeftCopy::Other;
  const TTextPrint now = PrintOf(page);
  // The digests are asked before the identity, because a completed write leaves the same device
  // and inode as a cut one.
  if (now.size >= 0 && (now == record.before || now == record.meant)) return LeftCopy::Whole;
  if (file.st_dev == record.device && file.st_ino == record.inode) return LeftCopy::Cut;
  // The file may be the one written under another identity (its disk mounted again): its bytes
  // tell.
  const int old = open(In(slot, kKeptText).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  const bool cut = old >= 0 && CutByTheWrite(page, old, record);
  if (old >= 0) close(old);
  return cut ? LeftCopy::Cut : LeftCopy::Other;
}

bool ClearLeftCopy(const std::string& slot, int fd) {
  switch (JudgeLeftCopy(slot, fd)) {
    case LeftCopy::None:
      return true;
    case LeftCopy::Whole:
      DropCopy(slot);
      return true;
    // Cut and Other both end here: the copy may be the last of the old text, so it is not deleted
    // without the user.
    default:
      files::NoteWriteRefusal(
          "прежний текст файла от прерванного сохранения ещё не просмотрен (он в "_w +
          files::ShownPathText(files::FromNative(In(slot, kKeptText))) +
          "): откройте файл, чтобы решить, что с ним делать"_w);
      return false;
  }
}

bool NoLeftCopyWaits(int dir, const std::string& name) {
  const std::string folder = KeptFolderName();
  const std::string slot = KeptSlot(folder, PathIn(dir, name));
  struct stat info {};
  // Asked before LockSlot, which would otherwise make a slot for a file that has none.
  if (lstat(slot.c_str(), &info) != 0) return true;
  const int fd = openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  const int lock = fd < 0 ? -1 : LockSlot(folder, slot);
  // A file that cannot be read, or whose copy a running write holds, is left to its writer.
  const bool clear = lock >= 0 ? ClearLeftCopy(slot, fd) : Refuse(errno ? errno : EIO);
  if (lock >= 0) FreeSlot(folder, slot, lock);
  if (fd >= 0) close(fd);
  return clear;
}

std::string AsideName(const std::string& slot) {
  char date[32];
  const time_t now = time(nullptr);
  struct tm local {};
  strftime(date, sizeof date, "%Y-%m-%d %H-%M-%S", localtime_r(&now, &local));
  const std::string name = slot.substr(slot.rfind('/') + 1);
  for (int number = 1;; ++number) {
    const std::string stamp =
        std::string(date) + (number > 1 ? " (" + std::to_string(number) + ")" : "") + " ";
    // The date and its blank take 20 bytes, leaving 235 of the 255 in NAME_MAX for the name; "
    // (2)" on the second try takes 4 more.
    const std::string aside = In(slot, stamp + CutName(name, NAME_MAX - stamp.size()));
    struct stat info {};
    if (lstat(aside.c_str(), &info) != 0) return aside;
  }
}

bool SetAside(const std::string& slot, const std::string& aside) {
  // rename replaces a file already at aside, so the name should come fresh from AsideName.
  if (rename(In(slot, kKeptText).c_str(), aside.c_str()) != 0) return false;
  unlink(In(slot, kKeptRecord).c_str());
  return true;
}

}  // namespace fileio
