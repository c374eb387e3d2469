#include "platform/folders/folderentries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace files {
namespace {

enum Right : unsigned { kRead = 4, kWrite = 2, kSearch = 1 };

// The user and groups whose rights the mode bits give.
struct TCredentials {
  uid_t uid = geteuid();
  std::vector<gid_t> groups = [] {
    std::vector<gid_t> ids(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
    ids.resize(
        static_cast<size_t>(std::max(getgroups(static_cast<int>(ids.size()), ids.data()), 0)));
    ids.push_back(getegid());
    return ids;
  }();

  bool Grants(const struct stat& info, unsigned rights) const {
    const unsigned mode = info.st_mode;
    unsigned granted;
    if (uid == 0)
      granted = (mode | mode >> 3 | mode >> 6) & 7;
    else if (info.st_uid == uid)
      granted = mode >> 6 & 7;
    else if (std::find(groups.begin(), groups.end(), info.st_gid) != groups.end())
      granted = mode >> 3 & 7;
    else
      granted = mode & 7;
    return (granted & rights) == rights;
  }
};

bool IsDots(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Network file systems (NFS, SMB, CIFS, AFS, Ceph, 9P, FUSE mounts such as sshfs).
bool OnNetwork(int folder) {
  struct statfs fs {};
  if (fstatfs(folder, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:
    case 0x517B:
    case 0xFF534D42:
    case 0xFE534D42:
    case 0x5346414F:
    case 0x00C36400:
    case 0x01021997:
    case 0x65735546:
      return true;
    default:
      return false;
  }
}

// Stops at the first folder among the entries of the folder `name` inside `parent`.
bool ProbeSubfolder(int parent, const char* name) {
  const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return false;
  }
  bool found = false;
  while (const dirent* entry = readdir(dir)) {
    if (IsDots(entry->d_name)) continue;
    struct stat info {};
    found = entry->d_type == DT_DIR ||
            (entry->d_type == DT_UNKNOWN &&
             fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode));
    if (found) break;
  }
  closedir(dir);
  return found;
}

// The entry `name` of the open folder `parent`; `type` is the folder's d_type for it.
std::optional<TFolderEntry> ReadEntry(int parent, const char* name, unsigned char type,
                                      const TCredentials& user, bool network) {
  struct stat info {};
  TFolderEntry entry;
  entry.name = name;
  entry.hidden = name[0] == '.';
  entry.link = type == DT_LNK;
  if (type == DT_UNKNOWN) {
    if (fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    entry.link = S_ISLNK(info.st_mode);
  }
  if ((type != DT_UNKNOWN || entry.link) && fstatat(parent, name, &info, 0) != 0) {
    if (!entry.link) return std::nullopt;
    return entry;  // a link to nothing
  }
  entry.folder = S_ISDIR(info.st_mode);
  entry.size = info.st_size;
  entry.mtimeNs = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
  if (!entry.folder) return entry;
  entry.readable = user.Grants(info, kRead | kSearch);
  // A folder's link count on most file systems is 2 plus its subfolders; below 2 it tells
  // nothing.
  if (entry.readable)
    entry.hasSubfolder =
        network || info.st_nlink > 2 || (info.st_nlink < 2 && ProbeSubfolder(parent, name));
  return entry;
}

// The folder opened for listing, or -1 when this process may not list it.
int OpenListable(const std::string& folder, const TCredentials& user) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat info {};
  if (fd >= 0 && (fstat(fd, &info) != 0 || !user.Grants(info, kRead | kSearch))) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<std::vector<TFolderEntry>> ReadFolderEntries(const std::string& folder) {
  const TCredentials user;
  const int fd = OpenListable(folder, user);
  if (fd < 0) return std::nullopt;
  const bool network = OnNetwork(fd);
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return std::nullopt;
  }
  std::vector<TFolderEntry> entries;
  while (const dirent* found = readdir(dir)) {
    if (IsDots(found->d_name)) continue;
    if (auto entry = ReadEntry(fd, found->d_name, found->d_type, user, network))
      entries.push_back(std::move(*entry));
  }
  closedir(dir);
  return entries;
}

std::optional<TFolderEntry> ReadFolderEntry(const std::string& path) {
  std::string_view item(path);
  while (item.size() > 1 && item.back() == '/') item.remove_suffix(1);
  const size_t slash = item.find_last_of('/');
  if (slash == std::string_view::npos) return std::nullopt;
  // "/" has no name in a parent: it is read as "." of itself.
  const bool root = item == "/";
  const std::string parent(root || slash == 0 ? std::string_view("/") : item.substr(0, slash));
  const std::string name(root ? std::string_view(".") : item.substr(slash + 1));
  const int fd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto entry = ReadEntry(fd, name.c_str(), DT_UNKNOWN, TCredentials(), OnNetwork(fd));
  close(fd);
  if (entry && root) entry->name = "/", entry->hidden = false;
  return entry;
}

bool FolderWritable(const std::string& folder) {
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         TCredentials().Grants(info, kWrite | kSearch) && access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace files
