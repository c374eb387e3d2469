/*
 * Writes each page's text as a header, the bytes and a closing CRC-32 line, and reads such files
 * back once their run has ended. The constructor opens the folder and then locks a file named
 * after the run; Write, Left and Adopt fail or come back empty unless both worked. Left checks
 * what ended runs wrote, sets damaged files aside and then clears leftover temporaries and locks.
 * ReadText, Adopt and Discard work on the names it returns.
 */
#include "platform/files/recoveryfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/tempnames.h"
#include "platform/files/useronly.h"

namespace recovery {

namespace {

using fileio::WriteAll;

// A file that does not begin with these bytes counts as damaged, so changing them sets aside what
// earlier runs kept.
constexpr std::string_view kMagic = "BPX4 recovery 1\n";
constexpr std::string_view kTextEnd = ".rec";
constexpr std::string_view kTempEnd = ".tmp";
constexpr std::string_view kLockEnd = ".lock";
constexpr std::string_view kDamagedEnd = ".damaged";
constexpr size_t kWriteChunk = 1 << 20;

bool EndsWith(std::string_view name, std::string_view end) { return name.ends_with(end); }

// The run part of a file's name: up to the "-<page>" before its end, or the lock's name.
std::string_view RunOf(std::string_view name) {
  // A lock's name has no page, so cutting at the last dash would lose the random part.
  // "12-345-abc.lock" and "12-345-abc-3.rec.tmp" both give "12-345-abc".
  if (EndsWith(name, kLockEnd)) return name.substr(0, name.size() - kLockEnd.size());
  const size_t dash = name.rfind('-');
  return dash == std::string_view::npos ? std::string_view() : name.substr(0, dash);
}

// The bytes of an open file, as many as fstat says.
bool ReadAll(int fd, std::string& bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  bytes.resize(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes before the end means the file shrank after fstat, which counts as a failed read.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Puts pieces into a file through a buffer, with the checksum of what went in.
class TChecksummedFile {
 public:
  explicit TChecksummedFile(int fd) : fd_(fd) { buffer_.reserve(kWriteChunk); }
  bool Put(std::string_view piece) {
    crc_ = crc32_z(crc_, reinterpret_cast<const Bytef*>(piece.data()), piece.size());
    // Flushing first keeps the order of the bytes when the piece below goes straight to the file.
    if (buffer_.size() + piece.size() > kWriteChunk && !Flush()) return false;
    if (piece.size() >= kWriteChunk) return WriteAll(fd_, piece);
    buffer_ += piece;
    return true;
  }
  bool Flush() {
    const bool ok = WriteAll(fd_, buffer_);
    buffer_.clear();
    return ok;
  }
  uLong Crc() const { return crc_; }

 private:
  int fd_;
  std::string buffer_;
  uLong crc_ = crc32_z(0, nullptr, 0);
};

std::string CrcLine(uLong crc) {
  char hex[9];
  // uLong may be wider than 32 bits, hence the mask. The digits are padded to eight: 0x1a2b gives
  // "crc32 00001a2b".
  std::snprintf(hex, sizeof hex, "%08lx", crc & 0xffffffffUL);
  return std::string("crc32 ") + hex + "\n";
}

// Reads "<key> <number>\n" at pos.
bool ReadNumber(std::string_view bytes, size_t& pos, std::string_view key, std::uint64_t& number) {
  if (bytes.substr(pos, key.size() + 1) != std::string(key) + " ") return false;
  pos += key.size() + 1;
  const char* end = bytes.data() + bytes.size();
  // Parsing into an unsigned number refuses a sign, a leading space and a value over 64 bits.
  const auto [at, error] = std::from_chars(bytes.data() + pos, end, number);
  if (error != std::errc() || at == end || *at != '\n') return false;
  pos = static_cast<size_t>(at - bytes.data()) + 1;
  return true;
}

// Reads "<key> <length>\n<bytes>\n" at pos.
bool ReadField(std::string_view bytes, size_t& pos, std::string_view key, std::string_view& field) {
  std::uint64_t length = 0;
  // The length must leave room for the closing newline: with 10 bytes left, 9 is the most.
  // Comparing with what is left, not adding to pos, cannot overflow, and pos never passes the end.
  if (!ReadNumber(bytes, pos, key, length) || length >= bytes.size() - pos) return false;
  field = bytes.substr(pos, length);
  pos += length;
  return bytes[pos++] == '\n';
}

// What a file holds; false when it is damaged (about holds what could be read).
bool ParseFile(std::string_view bytes, TKeptPage& about, std::string_view* text) {
  if (!bytes.starts_with(kMagic)) return false;
  size_t pos = kMagic.size();
  std::string_view fileName, body;
  std::uint64_t keptAt = 0;
  if (!ReadField(bytes, pos, "file", fileName)) return false;
  // Filled in before the checksum is known, so that a damaged file can still tell which page it
  // was.
  about.FileName = std::string(fileName);
  if (!ReadNumber(bytes, pos, "time", keptAt)) return false;
  about.KeptAt = static_cast<std::int64_t>(keptAt);
  if (!ReadField(bytes, pos, "text", body)) return false;
  const uLong crc =
      crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), pos);
  // Compares everything up to the end, so bytes after the checksum line fail the file too.
  if (bytes.substr(pos) != CrcLine(crc)) return false;
  // A view into bytes, good only as long as the caller keeps them.
  if (text) *text = body;
  return true;
}

// "<pid>-<start>-": the start of this process's runs, the start in clock ticks since boot.
std::string ProcessStamp() {
  std::ifstream stat("/proc/self/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the name, which is in parentheses; the start is the 22nd field.
  std::string start = "0";
  // The process name may itself hold spaces and parentheses, so only the last one ends it.
  const size_t close = line.rfind(')');
  if (close != std::string::npos) {
    size_t pos = close + 2;
    // Each pass moves to the start of the next field, 19 passes from field 3 to 22; a line that is
    // too short leaves the start "0".
    for (int field = 3; field < 22 && pos != std::string::npos; ++field) {
      pos = line.find(' ', pos);
      if (pos != std::string::npos) ++pos;
    }
    if (pos != std::string::npos) start = line.substr(pos, line.find(' ', pos) - pos);
  }
  // The closing dash keeps start 345 from matching a run whose start is 3456.
  return std::to_string(getpid()) + "-" + start + "-";
}

bool PidLives(std::string_view run) {
  int pid = 0;
  const auto [at, error] = std::from_chars(run.data(), run.data() + run.size(), pid);
  if (error != std::errc() || pid <= 0) return false;
  // Signal 0 only asks whether the process exists; EPERM means it does but belongs to another
  // user.
  return kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

std::string TRecoveryStore::DefaultFolder() {
  return files::ToNative(files::UserDataDir()) + "recovery";
}

TRecoveryStore::TRecoveryStore(const std::string& nativeFolder) : process_(ProcessStamp()) {
  if (OpenFolder(nativeFolder)) TakeRunLock();
}

TRecoveryStore::~TRecoveryStore() {
  if (lock_ >= 0) {
    // The name goes while the lock is still held. Other processes then find no lock file and take
    // the run as ended, so texts left behind can be offered.
    unlinkat(folder_, (run_ + std::string(kLockEnd)).c_str(), 0);
    close(lock_);
  }
  if (folder_ >= 0) close(folder_);
}

bool TRecoveryStore::OpenFolder(const std::string& nativeFolder) {
  folderName_ = nativeFolder;
  if (!MakeUserOnlyFolders(nativeFolder)) return false;
  const int fd = open(nativeFolder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  // The user's own folder, entered by them alone.
  if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
      ((info.st_mode & 077) != 0 && fchmod(fd, 0700) != 0)) {
    close(fd);
    return false;
  }
  // Set only after the checks passed, since Ok and the destructor go by it.
  folder_ = fd;
  return true;
}

bool TRecoveryStore::TakeRunLock() {
  std::string random;
  RandomName(8, random);
  // The random part tells apart several stores of one process, which share the stamp.
  run_ = process_ + random;
  const std::string name = run_ + std::string(kLockEnd);
  const int fd =
      openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    unlinkat(folder_, name.c_str(), 0);
    return false;
  }
  lock_ = fd;
  return true;
}

std::string TRecoveryStore::NameOf(int page) const {
  return run_ + "-" + std::to_string(page) + std::string(kTextEnd);
}

bool TRecoveryStore::Write(int page, const TKeptPage& about, size_t size, const TFillText& fill) {
  if (!Ok()) return false;
  const std::string name = NameOf(page);
  const std::string temp = name + std::string(kTempEnd);
  // A temporary left by a broken write would make O_EXCL fail.
  unlinkat(folder_, temp.c_str(), 0);
  const int fd =
      openat(folder_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat info {};
  TChecksummedFile file(fd);
  // The umask may have taken bits from the mode given to openat, so it is set again.
  bool ok = fchmod(fd, 0600) == 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == geteuid();
  ok = ok && file.Put(kMagic) &&
       file.Put("file " + std::to_string(about.FileName.size()) + "\n" + about.FileName + "\n") &&
       file.Put("time " + std::to_string(about.KeptAt) + "\n") &&
       file.Put("text " + std::to_string(size) + "\n");
  size_t written = 0;
  ok = ok && fill([&](std::string_view piece) {
         written += piece.size();
         // The header already states size, so a longer text stops here and a shorter one fails
         // below.
         return written <= size && file.Put(piece);
       });
  ok = ok && written == size && file.Put("\n");
  // The checksum line is written past the buffer, so the buffer must be emptied first.
  ok = ok && file.Flush();
  // The checksum line goes after everything it covers.
  ok = ok && WriteAll(fd, CrcLine(file.Crc())) && fsync(fd) == 0;
  // The close comes first in the expression so that it runs after a failure too.
  ok = close(fd) == 0 && ok;
  ok = ok && renameat(folder_, temp.c_str(), folder_, name.c_str()) == 0;
  if (!ok) {
    unlinkat(folder_, temp.c_str(), 0);
    return false;
  }
  // Brings the rename itself to disk; the new file is already in place, so a failure here does not
  // fail the write.
  fsync(folder_);
  return true;
}

void TRecoveryStore::Remove(int page) {
  if (Ok()) unlinkat(folder_, NameOf(page).c_str(), 0);
}

bool TRecoveryStore::RunLives(std::string_view run) const {
  // Any store of this process counts as living, even one already destroyed, so its files wait for
  // a later process.
  if (run.starts_with(process_)) return true;
  const int fd = openat(folder_, (std::string(run) + std::string(kLockEnd)).c_str(),
                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared lock fails only against the run's exclusive one, so two processes asking at once do
  // not take each other for the run.
  const bool free = flock(fd, LOCK_SH | LOCK_NB) == 0;
  close(fd);
  return !free;
}

std::string TRecoveryStore::SetAside(const std::string& name) {
  const std::string aside = name + std::string(kDamagedEnd);
  // The new name no longer ends in ".rec", so Left and Discard pass it by. If the rename fails,
  // the old name still finds the file.
  return renameat(folder_, name.c_str(), folder_, aside.c_str()) == 0 ? aside : name;
}

std::vector<TLeftText> TRecoveryStore::Left() {
  std::vector<TLeftText> left;
  if (!Ok()) return left;
  std::vector<std::string> names;
  // closedir closes the descriptor it was given, so the listing gets its own and folder_ stays
  // open.
  const int listed = openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!dir) {
    if (listed >= 0) close(listed);
    return left;
  }
  while (const dirent* entry = readdir(dir)) names.emplace_back(entry->d_name);
  closedir(dir);
  for (const std::string& name : names) {
    if (!EndsWith(name, kTextEnd) || RunLives(RunOf(name))) continue;
    // O_NONBLOCK keeps a pipe under such a name from hanging the open.
    const int fd = openat(folder_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    TLeftText found{name, {}, false};
    std::string bytes;
    struct stat info {};
    const bool own = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid();
    found.Damaged = own && !(ReadAll(fd, bytes) && ParseFile(bytes, found.About, nullptr));
    close(fd);
    if (!own) continue;  // not a file of the user's: neither offered nor touched
    if (found.Damaged) found.Name = SetAside(name);
    left.push_back(std::move(found));
  }
  // The names were listed before any was set aside, so the lock of a run whose only text was just
  // found damaged stays until a later call.
  RemoveEndedRunsLeftovers(names);
  return left;
}

void TRecoveryStore::RemoveEndedRunsLeftovers(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const std::string_view run = RunOf(name);
    // Names without a dash, such as "." and "..", give an empty run.
    if (run.empty() || run == run_) continue;
    if (EndsWith(name, kTempEnd) && !RunLives(run)) unlinkat(folder_, name.c_str(), 0);
    // A lock is taken right after its file is made: its run's pid tells a run starting.
    if (EndsWith(name, kLockEnd) && !RunLives(run) && !PidLives(run)) {
      // The lock file stays as long as a text of its run was listed.
      const bool textsLeft = std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return EndsWith(n, kTextEnd) && RunOf(n) == run;
      });
      if (!textsLeft) unlinkat(folder_, name.c_str(), 0);
    }
  }
}

bool TRecoveryStore::ReadText(const std::string& name, std::string& text, std::string* setAside) {
  const int fd = openat(folder_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  TKeptPage about;
  std::string_view body;
  struct stat info {};
  // A file that could not be read whole is not set aside here, only one that was read and fails
  // the check.
  const bool read = fstat(fd, &info) == 0 && info.st_uid == geteuid() && ReadAll(fd, bytes);
  close(fd);
  if (read && ParseFile(bytes, about, &body)) {
    text.assign(body);
    return true;
  }
  if (read) {
    const std::string aside = SetAside(name);
    if (setAside) *setAside = aside;
  }
  return false;
}

bool TRecoveryStore::Adopt(const std::string& name, int page) {
  // Replaces a file the page already has in this run; from then on this run's lock covers the
  // text.
  return Ok() && renameat(folder_, name.c_str(), folder_, NameOf(page).c_str()) == 0;
}

void TRecoveryStore::Discard(const std::string& name) {
  // The check on the ending keeps damaged files from being deleted.
  if (Ok() && EndsWith(name, kTextEnd)) unlinkat(folder_, name.c_str(), 0);
}

}  // namespace recovery
