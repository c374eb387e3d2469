// A profiles file decides who logs in: it is read only when the file, every folder above it and
// every link on the way are owned by root or the user and none may be written by anyone else (a
// sticky folder keeps others to their own entries). Another user's file in a 1777 folder at the
// name the machine settings give, a folder or link of theirs on the way, or a folder anybody may
// write is refused: said once with its path and owner, and the planter's password opens nothing.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/files/files.h"
#include "platform/hashes/passwordhash.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/settings/loginpassword.h"
#include "project/settings/user.h"
#include "tests/project/settings_fixture.h"

namespace {

class FilesByDescriptorProfiles : public SettingsTest {};

std::string OwnerSection(const std::string& password) {
  return std::string("[") + kOwnerSection +
         "]\r\nAlias=owner\r\nPassword=" + passwordhash::Make(password) + "\r\n";
}

TEST_F(FilesByDescriptorProfiles, AFileOrFolderOfAnotherUserOnTheWayIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "a second local user needs root";
  const passwd* other = getpwnam("daemon");
  ASSERT_NE(other, nullptr);
  const uid_t daemon = other->pw_uid;
  const std::string base = files::ToNative(testenv::FreshDir("fd-profiles"));
  ASSERT_EQ(chmod(base.c_str(), 0755), 0);
  const auto folder = [&](const std::string& name, mode_t mode, uid_t owner) {
    const std::string path = base + "/" + name;
    return mkdir(path.c_str(), mode) == 0 && chmod(path.c_str(), mode) == 0 &&
           chown(path.c_str(), owner, 0) == 0;
  };
  // The profiles file at path, holding the owner's password, of the owner given.
  const auto profiles = [&](const std::string& path, uid_t owner, const std::string& password) {
    return WriteFileBytes(files::FromNative(path), OwnerSection(password)) &&
           chmod(path.c_str(), 0644) == 0 && chown(path.c_str(), owner, 0) == 0;
  };
  const auto link = [&](const std::string& name, const std::string& target, uid_t owner) {
    const std::string path = base + "/" + name;
    return symlink(target.c_str(), path.c_str()) == 0 && lchown(path.c_str(), owner, 0) == 0;
  };

  struct Case {
    const char* name;
    std::function<bool()> make;
    std::string file;   // native
    std::string said;   // native: what the refusal names, "" when the file is read
    const char* whose;  // and whose it is
  };
  const Case cases[] = {
      {"another user's file in a 1777 folder",
       [&] { return folder("tmp", 01777, 0) && profiles(base + "/tmp/p.ini", daemon, "planted"); },
       base + "/tmp/p.ini", base + "/tmp/p.ini", "daemon"},
      {"the user's own file in a 1777 folder",
       [&] { return folder("tmp2", 01777, 0) && profiles(base + "/tmp2/p.ini", 0, "mine"); },
       base + "/tmp2/p.ini", "", ""},
      {"the user's file in another user's folder",
       [&] {
         return folder("theirs", 0755, daemon) && profiles(base + "/theirs/p.ini", 0, "planted");
       },
       base + "/theirs/p.ini", base + "/theirs", "daemon"},
      {"the user's file in a folder anybody may write",
       [&] { return folder("open", 0777, 0) && profiles(base + "/open/p.ini", 0, "planted"); },
       base + "/open/p.ini", base + "/open", "root"},
      {"another user's link on the way",
       [&] {
         return folder("real", 0755, 0) && profiles(base + "/real/p.ini", 0, "planted") &&
                link("via", base + "/real", daemon);
       },
       base + "/via/p.ini", base + "/via", "daemon"},
      {"the user's own link on the way",
       [&] {
         return folder("real2", 0755, 0) && profiles(base + "/real2/p.ini", 0, "mine") &&
                link("via2", "real2", 0);
       },
       base + "/via2/p.ini", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.make());
    const std::string file = files::FromNative(c.file);
    testenv::Desktop().Clear();
    const bool read = !ReadProfilesFile(file)->ReadSections().empty();
    EXPECT_EQ(read, c.said.empty());
    EXPECT_EQ(PasswordMatches(file, "owner", "owner", "mine"), c.said.empty());
    EXPECT_FALSE(PasswordMatches(file, "owner", "owner", "planted"));
    if (c.said.empty()) {
      EXPECT_TRUE(testenv::Desktop().shown.empty());
      continue;
    }
    ASSERT_EQ(testenv::Desktop().shown.size(), 1u);  // said once
    const std::string& shown = testenv::Desktop().shown[0].text;
    EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Warning);
    EXPECT_NE(shown.find(files::ShownPathText(file)), std::string::npos) << shown;
    EXPECT_NE(shown.find(files::ShownPathText(files::FromNative(c.said))), std::string::npos)
        << shown;
    EXPECT_NE(shown.find(c.whose), std::string::npos) << shown;
    // Nor is it written.
    TMemIniFile ini(file);
    EXPECT_THROW(GuardProfilesFile(ini), EIniFileError);
  }
}

}  // namespace
