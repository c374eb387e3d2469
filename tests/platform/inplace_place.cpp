/*
 * Sets up a page that can be overwritten but not replaced, and runs work under another user's ids
 * in the same process. MakePlace needs root for its chown calls, so it comes before AsNobody. The
 * two share XDG_DATA_HOME, which stays set for the process.
 */
#include "tests/platform/inplace_place.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/files.h"

namespace inplacetest {
namespace {

namespace fs = std::filesystem;

// The folders on the way to native, and native itself, open to every user, given to nobody.
void GiveAway(const std::string& native, const passwd& nobody) {
  for (fs::path p = native; p != p.root_path(); p = p.parent_path()) {
    // "/tmp" has 4 characters, so the walk up stops there, while "/tmp/a" with 6 is still opened.
    if (p.string().size() <= 5) break;  // "/tmp" and above stay as they are
    chmod(p.c_str(), 0755);
  }
  chown(native.c_str(), nobody.pw_uid, nobody.pw_gid);
}

}  // namespace

std::vector<std::string> KeptFiles(const std::string& data) {
  std::vector<std::string> found;
  std::error_code error;
  // With the error code, a missing kept folder gives an empty list instead of an exception.
  for (const auto& entry : fs::recursive_directory_iterator(data + "/brindlepress/kept", error))
    if (!entry.is_directory()) found.push_back(entry.path().string());
  return found;
}

TPlace MakePlace(const std::string& folder, const std::string& data, const std::string& old,
                 const passwd& nobody) {
  TPlace place{folder + "/site", folder + "/site/page.html", data};
  fs::create_directories(place.folder);
  fs::create_directories(data);
  GiveAway(folder, nobody);
  GiveAway(place.folder, nobody);
  GiveAway(data, nobody);
  EXPECT_TRUE(WriteFileBytes(files::FromNative(place.page), old));
  chown(place.page.c_str(), nobody.pw_uid, nobody.pw_gid);
  // Closed last, once the page exists: 0555 stops even the owner from adding or renaming files
  // here, while the page itself stays writable.
  chmod(place.folder.c_str(), 0555);
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  return place;
}

std::string AsNobody(const passwd& nobody, const std::function<std::string()>& work) {
  // Groups go before the user id, since without root's id they could not be changed. The saved ids
  // stay 0, which permits the return below.
  if (setgroups(0, nullptr) != 0 || setresgid(nobody.pw_gid, nobody.pw_gid, 0) != 0 ||
      setresuid(nobody.pw_uid, nobody.pw_uid, 0) != 0)
    return "privileges kept";
  std::string wrong = work();
  if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0) wrong += "root not back; ";
  return wrong;
}

}  // namespace inplacetest
