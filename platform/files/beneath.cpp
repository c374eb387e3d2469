// Files opened beneath a folder kept open, and judged on what was opened.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/files/fileio.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/files/plantedfile.h"
#include "platform/files/wholetarget.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"

// Takes ownership of fd and records its status once, so later checks judge the file that was
// opened. A failed fstat leaves a zeroed status, whose mode is neither folder nor regular file, so
// OpenBeneath refuses it.
TOpenedFile::TOpenedFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  if (fd_ >= 0 && fstat(fd_, &info_) != 0) info_ = {};
}

TOpenedFile::~TOpenedFile() {
  if (fd_ >= 0) close(fd_);
}

// The source is left with -1, so its destructor closes nothing and the descriptor keeps one owner.
TOpenedFile::TOpenedFile(TOpenedFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), info_(other.info_) {}

TOpenedFile& TOpenedFile::operator=(TOpenedFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    name_ = std::move(other.name_);
    info_ = other.info_;
  }
  return *this;
}

bool TOpenedFile::Is(const struct stat& other) const {
  return IsOpen() && fileio::SameFile(info_, other);
}

namespace {

// openat2 with every step kept beneath dirfd; -1 with errno.
int OpenBeneathFd(int dirfd, const std::string& relative, int flags) {
  open_how how{};
  how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
  // A ".." or a link that would leave dirfd fails with EXDEV, which BeneathFailure puts into
  // words; links that stay inside are followed.
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  for (;;) {
    const long fd = syscall(SYS_openat2, dirfd, relative.c_str(), &how, sizeof how);
    if (fd >= 0 || errno != EINTR) return static_cast<int>(fd);
  }
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool Refused(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

// Why a file beneath a folder could not be opened; for a step that would leave the folder, what
// the name itself meets (a loop, a device) when that says more.
std::string BeneathFailure(int error, const std::string& native) {
  if (error == EXDEV) {
    // O_PATH looks the name up without opening a device or pipe for reading, and the descriptor
    // serves only to choose the message: ELOOP for a loop, ENODEV for what is not a regular file.
    const int fd = open(native.c_str(), O_PATH | O_CLOEXEC);
    struct stat info {};
    const int met = fd < 0 ? errno : fstat(fd, &info) == 0 && !S_ISREG(info.st_mode) ? ENODEV : 0;
    if (fd >= 0) close(fd);
    if (met == ELOOP || met == ENODEV) return files::ReadFailureReason(met);
    return "ссылка или \"..\" в пути ведёт за пределы папки сайта"_w;
  }
  if (error == ENOSYS) return "система не умеет открывать файлы только внутри папки"_w;
  return files::ReadFailureReason(error);
}

}  // namespace

namespace files {

bool OpenFolder(std::string_view winPath, TOpenedFile& folder, std::string& why) {
  if (winPath.empty()) return Refused(why, ReadFailureReason(ENOENT));
  const int fd = open(ToNative(winPath).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Refused(why, ReadFailureReason(errno));
  folder = TOpenedFile(fd, std::string(winPath));
  return true;
}

bool OpenBeneath(const TOpenedFile& folder, std::string_view winFile, TOpenedFile& file,
                 std::string& why) {
  const std::string root = WithoutTrailingSlash(ToNative(folder.Name()));
  const std::string native = ToNative(winFile);
  // The slash closes the prefix: with root "/home/u/site", "/home/u/site2/a.html" does not match,
  // while "/home/u/site/img/a.png" leaves "img/a.png", whose holder is "img".
  const std::string prefix = root == "/" ? root : root + "/";
  if (!folder.IsOpen() || !native.starts_with(prefix) || native.size() == prefix.size())
    return Refused(why, "файл лежит вне папки сайта "_w + ShownPathText(folder.Name()));
  const std::string relative = native.substr(prefix.size());
  const size_t slash = relative.rfind('/');
  // The folder that holds the name decides who may have put something there.
  int holder = folder.Fd();
  // Kept apart from holder so that only a descriptor opened here is closed, never the one folder
  // owns.
  int opened = -1;
  if (slash != std::string::npos) {
    opened = OpenBeneathFd(folder.Fd(), relative.substr(0, slash), O_PATH | O_DIRECTORY);
    if (opened < 0) return Refused(why, BeneathFailure(errno, native));
    holder = opened;
  }
  struct stat place {};
  const bool placeSeen = fstat(holder, &place) == 0;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  if (opened >= 0) close(opened);
  if (!placeSeen) return Refused(why, ReadFailureReason(error));
  // O_NONBLOCK keeps the open from waiting on a pipe with no writer; the type is checked only
  // afterwards.
  const int fd = OpenBeneathFd(folder.Fd(), relative, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Refused(why, BeneathFailure(errno, native));
  TOpenedFile candidate(fd, std::string(winFile));
  const struct stat& info = candidate.Info();
  if (S_ISDIR(info.st_mode)) return Refused(why, ReadFailureReason(EISDIR));
  if (!S_ISREG(info.st_mode)) return Refused(why, ReadFailureReason(ENODEV));
  if (fileio::OthersMayWrite(place) && info.st_uid != geteuid())
    return Refused(why, "файл пользователя "_w + LoginOf(info.st_uid) +
                            " в папке, куда могут писать другие"_w);
  // A hard link shows the owner of the file itself, so the owner test above passes for the user's
  // own file linked here under a second name.
  if (fileio::OthersMayWrite(place) && info.st_nlink > 1)
    return Refused(
        why, "у файла есть другие имена (жёсткая ссылка) в папке, куда могут писать другие"_w);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The caller's file changes only here; a refusal before this leaves it as it was, and candidate
  // closes its descriptor.
  file = std::move(candidate);
  return true;
}

bool MakeNewFileIn(const TOpenedFile& folder, std::string_view name, TOpenedFile& file,
                   std::string& why) {
  const std::string native(name);
  if (!folder.IsOpen() || native.empty() || native.find('/') != std::string::npos)
    return Refused(why, ReadFailureReason(ENOENT));
  // O_EXCL makes an existing name, even a dangling link, fail with EEXIST, so nothing already
  // there is opened or overwritten.
  const int fd = openat(folder.Fd(), native.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, fileio::kOwnFileMode);
  if (fd < 0) return Refused(why, WriteFailureReason(errno));
  file = TOpenedFile(fd, IncludeTrailingBackslash(folder.Name()) + FromNative(native));
  return true;
}

// Rewinds the descriptor's own offset, so repeated calls start from the first byte, and asks for
// the size again because the one recorded at opening may be out of date.
bool ReadOpened(const TOpenedFile& file, std::string& bytes) {
  if (!file.IsOpen() || lseek(file.Fd(), 0, SEEK_SET) != 0) return false;
  struct stat info {};
  return fstat(file.Fd(), &info) == 0 && fileio::ReadAll(file.Fd(), info.st_size, bytes);
}

unsigned UserUid() { return geteuid(); }

// The time recorded at opening; later writes do not show in it.
TDateTime ModifiedTimeOf(const TOpenedFile& file) { return fileio::ModifiedTime(file.Info()); }

}  // namespace files
