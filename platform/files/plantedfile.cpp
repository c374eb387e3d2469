/*
 * Looks up account names by user id and checks a file's owner against the effective user.
 */
#include "platform/files/plantedfile.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files.h"

namespace files {

std::string LoginOf(unsigned uid) {
  passwd entry{}, *found = nullptr;
  std::string buffer(16384, '\0');
  getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found);
  return found ? std::string(found->pw_name) : std::to_string(uid);
}

bool UsersOwnFile(std::string_view winPath) {
  struct stat file {};
  // stat follows links, so the target's owner counts; a failed lookup gives false.
  return !winPath.empty() && stat(ToNative(winPath).c_str(), &file) == 0 &&
         file.st_uid == geteuid();
}

}  // namespace files
