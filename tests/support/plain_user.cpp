/*
 * Prepares everything that needs root before giving root up: the folders are made and handed over
 * first, then the groups, the group id and last the user id are changed. Started without root, it
 * skips the handover and keeps the current user.
 */
#include "tests/support/plain_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace testenv {

std::string BecomePlainUser(const std::string& prefix, PlainUserPlace& place,
                            const std::vector<gid_t>& groups) {
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return "no user nobody";
  std::string base = "/tmp/" + prefix + "-XXXXXX";
  if (!mkdtemp(base.data())) return "no folder";
  place = {base, base + "/site", base + "/data"};
  std::filesystem::create_directories(place.Folder);
  std::filesystem::create_directories(place.Data);
  // mkdtemp makes the folder 0700; others need to pass through it to reach what is below.
  chmod(base.c_str(), 0755);
  if (geteuid() == 0) {
    for (const std::string& path : {place.Base, place.Folder, place.Data})
      if (chown(path.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return "not given away";
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(nobody->pw_gid) != 0 ||
        setuid(nobody->pw_uid) != 0)
      return "privileges kept";
  }
  // Set only once all steps before it have succeeded.
  setenv("XDG_DATA_HOME", place.Data.c_str(), 1);
  return "";
}

}  // namespace testenv
