// A profiles file several people share: a save leaves nobody's password in the old reversible
// form, and a file another person planted (a link to a file of theirs, or one anybody may write)
// is neither read nor written; that is said once with its name and whose it is, and the
// defaults stand.
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/hashes/passwordhash.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/settings/appowner.h"
#include "project/settings/currentuser.h"
#include "project/settings/loginpassword.h"
#include "project/settings/user.h"
#include "tests/project/settings_fixture.h"
#include "tests/support/fresh_child.h"
#include "tests/support/old_password.h"
#include "tests/support/other_user.h"

namespace {

namespace fs = std::filesystem;

constexpr gid_t kTeam = 100;  // "users": the group of the shared folder

std::string Cp1251(std::string_view text) { return wintext::ToCp1251(text).TakeBytes(); }

std::string Section(const std::string& name, const std::string& password) {
  return "[" + name + "]\r\nAlias=" + name + "\r\nPassword=" + password + "\r\n";
}

std::string NativeBytes(const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StrangerProofProfiles : public SettingsTest {
 protected:
  std::string PlantedFilesAreRefused();
};

struct TPeople {
  const char* section;
  std::string typed;  // the password's text
  std::string old;    // its old stored form
};

// Whoever saves, every old scrambled password in the file becomes a hash of its text.
TEST_F(StrangerProofProfiles, ASaveHashesEveryOldPasswordInTheFile) {
  const TPeople people[] = {
      {kOwnerSection, "owner-pw", testenv::OldStoredPassword("owner-pw")},
      {"anna", "пароль", testenv::OldStoredPassword(Cp1251("пароль"))},
      {"clara", "raw-form", TPassword::Scramble("raw-form")},  // the older, unmarked form
  };
  const std::string boris = passwordhash::Make("boris-pw");
  const std::function<bool(const std::string&)> saves[] = {
      [](const std::string& file) {
        TCurrentUser user(file, "boris");
        user.LoadProfile();
        return user.SaveProfile();
      },
      [](const std::string& file) { return SaveProfilePassword(file, "boris", TPassword("neu")); },
      [](const std::string& file) {
        TAppOnwer owner;
        owner.SetProfilesFile(file);
        owner.LoadFromIni(*ReadProfilesFile(file), kOwnerSection);
        return owner.SaveSettings(true);
      },
  };
  int road = 0;
  for (const auto& save : saves) {
    SCOPED_TRACE(++road);
    const std::string file = FreshProfiles("strangerproof-hash");
    std::string text = Section("boris", boris);
    for (const TPeople& p : people) text += Section(p.section, p.old);
    ASSERT_TRUE(WriteFileBytes(file, text));
    ASSERT_TRUE(save(file));
    const std::string saved = ReadBytes(file);
    for (const TPeople& p : people) {
      SCOPED_TRACE(p.section);
      const std::string stored = ReadProfilePassword(file, p.section);
      EXPECT_TRUE(passwordhash::IsHash(stored)) << stored;
      EXPECT_TRUE(passwordhash::Matches(p.typed, stored));
      EXPECT_EQ(saved.find(p.old), std::string::npos);
    }
  }
}

// Runs in a fresh process: the user "nobody" shares a profiles file in a folder of the group
// "users", where the user "daemon" (also of that group) puts a link to a profiles file of its
// own at the name, then a file of its own that anybody may write. Neither is read (the planted
// owner's password opens nothing) nor written; each is said once, naming it and daemon.
std::string StrangerProofProfiles::PlantedFilesAreRefused() {
  const std::string base = "/tmp/bp-strangerproof-profiles-" + std::to_string(getppid());
  if (mkdir(base.c_str(), 0755) != 0) return "no folder";
  chmod(base.c_str(), 0755);
  const std::string team = base + "/team", theirs = base + "/daemon";
  const std::string planted = theirs + "/profiles.ini";
  fs::create_directories(team);
  fs::create_directories(theirs);
  const std::string plantedText = Section(kOwnerSection, passwordhash::Make("planted"));
  std::ofstream(planted) << plantedText;
  const passwd* nobody = getpwnam("nobody");
  const passwd* daemon = getpwnam("daemon");
  if (!nobody || !daemon) return "no users nobody and daemon";
  chmod(team.c_str(), 02775);
  if (chown(team.c_str(), nobody->pw_uid, kTeam) != 0 ||
      chown(theirs.c_str(), daemon->pw_uid, daemon->pw_gid) != 0 ||
      chown(planted.c_str(), daemon->pw_uid, daemon->pw_gid) != 0)
    return "not given away";
  const auto shared = [&](int step) { return team + "/profiles" + std::to_string(step) + ".ini"; };
  for (int step : {1, 2}) {
    std::ofstream(shared(step)) << Section(kOwnerSection, passwordhash::Make("mine"));
    if (chown(shared(step).c_str(), nobody->pw_uid, kTeam) != 0) return "not given away";
  }

  testenv::OtherUser daemonUser("daemon", {kTeam}, [&](int step) {
    const std::string name = shared(step);
    if (unlink(name.c_str()) != 0) return false;
    if (step == 1) return symlink(planted.c_str(), name.c_str()) == 0;
    std::ofstream(name) << plantedText;
    return chmod(name.c_str(), 0666) == 0;
  });
  if (!daemonUser.Started()) return daemonUser.Why();
  if (std::string why = testenv::BecomeUser("nobody", {kTeam}); !why.empty()) return why;

  std::string wrong;
  for (int step : {1, 2}) {
    if (!daemonUser.Run(step)) return "nothing was planted";
    const std::string file = files::FromNative(shared(step));
    const std::string before = NativeBytes(shared(step));
    testenv::Desktop().shown.clear();
    if (PasswordMatches(file, "owner", "owner", "planted"))
      wrong += "the planter's password opens; ";
    if (!ReadProfilesFile(file)->ReadSections().empty()) wrong += "the file was read; ";
    TCurrentUser user(file, "owner");
    user.LoadProfile();
    if (user.SaveProfile() || SaveProfilePassword(file, kOwnerSection, TPassword("x")))
      wrong += "the file was written; ";
    if (NativeBytes(shared(step)) != before) wrong += "the planted file changed; ";
    int said = 0;  // the refusal to read; each refused save says why too
    for (const auto& shown : testenv::Desktop().shown) {
      if (shown.text.find("мог подложить"_w) == std::string::npos) continue;
      said += shown.icon == desktop::Icon::Warning;
      if (shown.text.find(files::ShownPathText(file)) == std::string::npos ||
          shown.text.find("daemon") == std::string::npos)
        wrong += "said as '" + shown.text + "'; ";
    }
    if (said != 1) wrong += "said " + std::to_string(said) + " times; ";
  }
  return wrong;
}

TEST_F(StrangerProofProfiles, AFileAnotherUserPlantedIsNeitherReadNorWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "a second local user needs root";
  EXPECT_EQ(freshchild::RunStep(1, [this] { return PlantedFilesAreRefused(); }), "");
  std::error_code error;
  fs::remove_all("/tmp/bp-strangerproof-profiles-" + std::to_string(getpid()), error);
}

}  // namespace
