#include "platform/plantedfile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace files {

std::string LoginOf(unsigned uid) {
  passwd entry{}, *found = nullptr;
  std::string buffer(16384, '\0');
  getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
  return found ? std::string(found->pw_name) : std::to_string(uid);
}

std::optional<std::string> PlantedBy(std::string_view winPath) {
  if (winPath.empty()) return std::nullopt;
  const std::string native = ToNative(winPath);
  struct stat name {
  }, file{};
  if (lstat(native.c_str(), &name) != 0) return std::nullopt;
  if (S_ISLNK(name.st_mode) && name.st_uid != 0 && name.st_uid != geteuid())
    return LoginOf(name.st_uid);
  if (stat(native.c_str(), &file) != 0) return std::nullopt;
  if (S_ISREG(file.st_mode) && (file.st_mode & S_IWOTH)) return LoginOf(file.st_uid);
  return std::nullopt;
}

bool UsersOwnFile(std::string_view winPath) {
  struct stat file {};
  return !winPath.empty() && stat(ToNative(winPath).c_str(), &file) == 0 &&
         file.st_uid == geteuid();
}

}  // namespace files
