// What a name that is a symbolic link leads to, whose that file is, and what a write over the file
// at a name meets there that was not there when the file was read.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/plantedfile.h"
#include "platform/strangerat.h"
#include "platform/wintext.h"

namespace {

std::string OwnerName(uid_t owner) { return files::LoginOf(owner); }

// The file a native name leads to, every link followed; "" when none.
std::string ReachedFile(const std::string& native) {
  char resolved[PATH_MAX];
  return realpath(native.c_str(), resolved) ? std::string(resolved) : std::string();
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
  struct stat info {};
  if (winPath.empty() || stat(ToNative(winPath).c_str(), &info) != 0) return seen;
  seen.exists = true;
  seen.link = LinkTextOf(winPath);
  seen.target = ReachedFile(ToNative(winPath));
  seen.owner = info.st_uid;
  return seen;
}

std::string StrangerAtName(std::string_view winPath, const NameSeen* seen) {
  if (winPath.empty() || (seen && seen->replace)) return {};
  const std::string native = ToNative(winPath);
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
