#include <QUrl>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "platform/files/files.h"
#include "platform/files/nativepath.h"
#include "platform/files/privatecopies.h"
#include "platform/files/tempnames.h"
#include "platform/files/useronly.h"

namespace files {
namespace {

constexpr int kRandomLength = 6;

std::string CopiesFolder() { return (NativeUserDataDir() + "/copies").toStdString(); }

std::string Folder(const std::string& native) { return native.substr(0, native.rfind('/') + 1); }

bool Digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

bool Random(std::string_view text) {
  return text.size() == kRandomLength && std::all_of(text.begin(), text.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c));
         });
}

// The "<pid>-<random>" of a copy's name part: the pid, or 0 when the part is no such name.
pid_t OwnerOf(std::string_view part) {
  const size_t dash = part.find('-');
  if (dash == std::string_view::npos || !Digits(part.substr(0, dash)) ||
      !Random(part.substr(dash + 1, kRandomLength)) || dash > 9)
    return 0;
  return static_cast<pid_t>(std::stol(std::string(part.substr(0, dash))));
}

// The copies this program wrote, each held open under a shared lock while it lives: a program
// in another pid space (a container, a sandbox) has pids this one cannot see, but its lock is
// seen by every process.
std::map<std::string, int>& HeldCopies() {
  static std::map<std::string, int> held;
  return held;
}

// A program holds the file open under its lock.
bool Held(const std::string& native) {
  const int fd = open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);  // which ends a lock taken here
  return held;
}

// A file below the folder held by a program.
bool HeldBelow(const std::string& folder) {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file(error) && Held(it->path().string())) return true;
  return error.value() != 0;  // a folder not looked through whole is kept
}

// The copy's program is gone: its pid names no process here and no program holds the copy.
bool Gone(pid_t pid, const std::string& native, bool folder) {
  return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH &&
         !(folder ? HeldBelow(native) : Held(native));
}

// A file or folder of this user.
bool Mine(const std::string& native) {
  struct stat info {};
  return lstat(native.c_str(), &info) == 0 && info.st_uid == geteuid();
}

std::string OwnPart() {
  std::string part = std::to_string(getpid()) + "-";
  RandomName(kRandomLength, part);
  return part;
}

// Where the base element goes: after the head's start tag, else the html's, else at the start
// (after a byte-order mark and a document type). npos when the page names a base itself.
size_t BasePlace(std::string_view bytes) {
  std::string lower(bytes.substr(0, std::min<size_t>(bytes.size(), 1 << 16)));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  const auto tag = [&lower](std::string_view name) {
    for (size_t at = lower.find(name); at != std::string::npos; at = lower.find(name, at + 1)) {
      const size_t after = at + name.size();
      if (after < lower.size() &&
          (lower[after] == '>' || std::isspace(static_cast<unsigned char>(lower[after]))))
        return at;
    }
    return std::string::npos;
  };
  if (tag("<base") != std::string::npos) return std::string::npos;
  for (const std::string_view name : {"<head", "<html"})
    if (const size_t at = tag(name); at != std::string::npos) {
      const size_t end = lower.find('>', at);
      if (end != std::string::npos) return end + 1;
    }
  size_t start = lower.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  if (lower.compare(start, 9, "<!doctype") == 0 && lower.find('>', start) != std::string::npos)
    start = lower.find('>', start) + 1;
  return start;
}

// The folder takes a new file of that name.
bool TakesNewFile(const std::string& folder, const std::string& name) {
  const char* const native = folder.empty() ? "." : folder.c_str();
  const long longest = pathconf(native, _PC_NAME_MAX);
  return access(native, W_OK | X_OK) == 0 &&
         name.size() <= static_cast<size_t>(longest > 0 ? longest : NAME_MAX);
}

}  // namespace

std::string PrivateCopyName(std::string_view winPath) {
  const std::string page = ToNative(winPath);
  const std::string folder = Folder(page);
  const std::string beside =
      std::string(kPrivateCopyPrefix) + OwnPart() + "-" + page.substr(folder.size());
  if (TakesNewFile(folder, beside)) return FromNative(folder + beside);
  const std::string copies = CopiesFolder();
  MakeUserOnlyFolders(copies, true);
  return FromNative(copies + "/" + OwnPart() + std::filesystem::absolute(page).string());
}

std::string PrivateCopyBytes(std::string_view winCopy, std::string_view winPage,
                             std::string_view bytes) {
  if (!ToNative(winCopy).starts_with(CopiesFolder() + "/")) return std::string(bytes);
  const size_t place = BasePlace(bytes);
  if (place == std::string::npos) return std::string(bytes);
  const std::string page = std::filesystem::absolute(ToNative(winPage)).string();
  const std::string base = "<base href=\"" +
                           QUrl::fromLocalFile(QString::fromStdString(Folder(page)))
                               .toString(QUrl::FullyEncoded)
                               .toStdString() +
                           "\"/>";  // closed, as an XHTML page needs it
  std::string out(bytes.substr(0, place));
  out += base;
  out += bytes.substr(place);
  return out;
}

std::string PageOfPrivateCopy(std::string_view nativeCopy) {
  const std::string copies = CopiesFolder() + "/";
  if (nativeCopy.starts_with(copies)) {
    const std::string_view rest = nativeCopy.substr(copies.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !OwnerOf(rest.substr(0, slash))) return {};
    return std::string(rest.substr(slash));
  }
  const size_t slash = nativeCopy.rfind('/') + 1;
  std::string_view name = nativeCopy.substr(slash);
  if (!name.starts_with(kPrivateCopyPrefix)) return {};
  name.remove_prefix(kPrivateCopyPrefix.size());
  const size_t dash = name.find('-');
  if (!OwnerOf(name) || name.size() < dash + kRandomLength + 3 ||
      name[dash + kRandomLength + 1] != '-')
    return {};
  return std::string(nativeCopy.substr(0, slash)) +
         std::string(name.substr(dash + kRandomLength + 2));
}

void HoldPrivateCopy(std::string_view winCopy) {
  const std::string copy = ToNative(winCopy);
  const int fd = open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    close(fd);
    return;
  }
  if (const auto [at, added] = HeldCopies().emplace(copy, fd); !added) {
    close(at->second);
    at->second = fd;
  }
}

void DeletePrivateCopy(std::string_view winCopy) {
  const std::string copy = ToNative(winCopy);
  const bool deleted = unlink(copy.c_str()) == 0;
  if (const auto held = HeldCopies().find(copy); held != HeldCopies().end()) {
    close(held->second);
    HeldCopies().erase(held);
  }
  if (!deleted) return;
  const std::string copies = CopiesFolder() + "/";
  if (!copy.starts_with(copies)) return;
  for (size_t slash = copy.rfind('/'); slash > copies.size(); slash = copy.rfind('/', slash - 1))
    if (rmdir(copy.substr(0, slash).c_str()) != 0) break;
}

void RemoveOrphanedPrivateCopies(std::string_view winPath) {
  const std::string folder = Folder(ToNative(winPath));
  if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      const std::string path = folder + entry->d_name;
      if (name.starts_with(kPrivateCopyPrefix) && !PageOfPrivateCopy(path).empty() && Mine(path) &&
          Gone(OwnerOf(name.substr(kPrivateCopyPrefix.size())), path, false))
        unlink(path.c_str());
    }
    closedir(dir);
  }
  const std::string copies = CopiesFolder();
  if (DIR* dir = opendir(copies.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string path = copies + "/" + entry->d_name;
      if (std::string_view(entry->d_name).find('/') == std::string_view::npos &&
          Random(std::string_view(entry->d_name)
                     .substr(std::string_view(entry->d_name).find('-') + 1)) &&
          Mine(path) && Gone(OwnerOf(entry->d_name), path, true)) {
        std::error_code error;
        std::filesystem::remove_all(path, error);
      }
    }
    closedir(dir);
  }
}

}  // namespace files
