// What a name that is a symbolic link leads to, whose that file is, and what a write over the file
// at a name meets there that was not there when the file was read.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/files/plantedfile.h"
#include "platform/files/strangerat.h"
#include "platform/text/wintext.h"

namespace {

std::string OwnerName(uid_t owner) { return files::LoginOf(owner); }

std::string FolderOfNative(const std::string& native) {
  const size_t slash = native.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : native.substr(0, slash);
}

// The folder holding the native name, opened (links on its path followed); null when none.
std::shared_ptr<const TOpenedFile> OpenedFolderOf(const std::string& native) {
  const std::string folder = FolderOfNative(native);
  const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_shared<const TOpenedFile>(fd, files::FromNative(folder));
}

// The file a native name leads to, every link followed; "" when none.
std::string ReachedFile(const std::string& native) {
  char resolved[PATH_MAX];
  return realpath(native.c_str(), resolved) ? std::string(resolved) : std::string();
}

// Another folder than the one seen at the path of the folder holding the native name: where it
// leads now and whose it is, in words; "" when it is the same, or none is there (the write says
// why it fails).
std::string OtherFolderAt(const std::string& native, const TOpenedFile& seen) {
  const std::string folder = FolderOfNative(native);
  struct stat now {};
  if (stat(folder.c_str(), &now) != 0 || seen.Is(now)) return {};
  const std::string reached = ReachedFile(folder);
  // The user's own folder at the same path, reached through no link and writable by no one else
  // (a disk mounted again), is the page's place still: the write opens it anew.
  if (reached == folder && now.st_uid == geteuid() && !(now.st_mode & (S_IWGRP | S_IWOTH)))
    return {};
  return "другая папка: "_w + files::ShownPathText(files::FromNative(folder)) + " ведёт в "_w +
         files::ShownPathText(files::FromNative(reached.empty() ? folder : reached)) +
         ", папку пользователя "_w + OwnerName(now.st_uid);
}

}  // namespace

namespace files {

std::string LinkTextOf(std::string_view winPath) {
  if (winPath.empty()) return {};
  const std::string native = ToNative(winPath);
  struct stat info {};
  if (lstat(native.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {};
  std::string text(PATH_MAX, '\0');
  const ssize_t size = readlink(native.c_str(), text.data(), text.size());
  text.resize(size > 0 ? size_t(size) : 0);
  return text;
}

bool LinkedFileOf(std::string_view winPath, std::string& file, std::string& owner) {
  char resolved[PATH_MAX];
  struct stat info {};
  if (winPath.empty() || !realpath(ToNative(winPath).c_str(), resolved) ||
      stat(resolved, &info) != 0)
    return false;
  file = FromNative(resolved);
  owner = OwnerName(info.st_uid);
  return true;
}

NameSeen NameSeenAt(std::string_view winPath) {
  NameSeen seen;
  if (winPath.empty()) return seen;
  const std::string native = ToNative(winPath);
  seen.folder = OpenedFolderOf(native);
  seen.fileFolder = seen.folder;
  seen.fileName = native.substr(native.rfind('/') + 1);
  struct stat info {};
  if (!seen.folder || fstatat(seen.folder->Fd(), seen.fileName.c_str(), &info, 0) != 0) return seen;
  seen.exists = true;
  seen.link = LinkTextOf(winPath);
  seen.target = ReachedFile(native);
  seen.owner = info.st_uid;
  if (!seen.link.empty() && !seen.target.empty()) {
    seen.fileFolder = OpenedFolderOf(seen.target);
    seen.fileName = seen.target.substr(seen.target.rfind('/') + 1);
  }
  return seen;
}

NameSeen FolderSeenAt(std::string_view winPath) {
  NameSeen seen;
  if (winPath.empty()) return seen;
  const std::string native = ToNative(winPath, Access::Write);
  seen.folder = OpenedFolderOf(native);
  seen.fileFolder = seen.folder;
  seen.fileName = native.substr(native.rfind('/') + 1);
  return seen;
}

std::string StrangerAtName(std::string_view winPath, const NameSeen* seen) {
  if (winPath.empty() || (seen && seen->replace)) return {};
  const std::string native = ToNative(winPath);
  if (seen && seen->folder) {
    if (const std::string other = OtherFolderAt(native, *seen->folder); !other.empty())
      return other;
  }
  struct stat named {
  }, reached{};
  if (lstat(native.c_str(), &named) != 0) return {};
  const bool reaches = stat(native.c_str(), &reached) == 0;
  if (S_ISLNK(named.st_mode)) {
    // A link the name was read through that now leads elsewhere (a link on its way aimed anew)
    // is no longer the one seen.
    const bool strange =
        seen ? LinkTextOf(winPath) != seen->link || ReachedFile(native) != seen->target
             : named.st_uid != geteuid() && named.st_uid != 0;
    std::string file, owner;
    if (strange && !LinkedFileOf(winPath, file, owner))
      return "ссылка на "_w + ShownPathText(FromNative(LinkTextOf(winPath))) +
             " (такого файла нет)"_w;
    if (strange) return "ссылка на файл "_w + ShownPathText(file) + " пользователя "_w + owner;
  }
  if (seen && reaches && reached.st_uid != geteuid() &&
      (!seen->exists || reached.st_uid != seen->owner))
    return "файл пользователя "_w + OwnerName(reached.st_uid);
  return {};
}

}  // namespace files
