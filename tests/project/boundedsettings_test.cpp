// Texts the settings store and the profiles file give are bounded: a store string at the longest
// path the system takes, a profile value at what the profile routines read; a longer one is cut
// and the message list names the file and the key.
#include <algorithm>

#include "platform/inifile.h"
#include "platform/wintext.h"
#include "project/settings/storedtext.h"
#include "project/settings/sysuser.h"
#include "project/settings/user.h"
#include "project/settings/windowopt.h"
#include "settings_fixture.h"

namespace {

using BoundedSaidSettings = SettingsTest;

bool Said(const testenv::FakeMainWindow& window, const std::string& text) {
  return std::any_of(window.messages.begin(), window.messages.end(),
                     [&](const auto& line) { return line.text.find(text) != std::string::npos; });
}

TEST_F(BoundedSaidSettings, AStoreStringLongerThanAPathIsCutAndNamed) {
  const std::string huge(1u << 20, 'p'), longest(kMaxStoreText, 'q');
  TSysUser saved;
  saved.NCPath = huge;
  saved.IEPath = longest;
  saved.RecentProjects = {huge + ".bpj"};
  ASSERT_TRUE(saved.SaveToRegistry());
  TSysUser loaded;
  loaded.LoadFromRegistry();
  EXPECT_EQ(loaded.NCPath, std::string(kMaxStoreText, 'p'));
  EXPECT_EQ(loaded.IEPath, longest);
  ASSERT_EQ(loaded.RecentProjects.size(), 1u);
  EXPECT_EQ(loaded.RecentProjects[0].size(), kMaxStoreText);
  const std::string file = files::ShownPathText(regstore::FileName(RegRoot::CurrentUser));
  const std::string key = std::string(kUserKey).substr(1);
  EXPECT_TRUE(Said(window, file + ": значение \\"_w + key + "\\Apps\\NCPath длиной 1048576 байт"_w +
                               " обрезано до 4095 байт."_w));
  EXPECT_TRUE(Said(window, key + "\\Rescent\\project0 длиной 1048580 байт"_w));
  EXPECT_FALSE(Said(window, "IEPath"));
}

TEST_F(BoundedSaidSettings, AProfileValueLongerThanAProfileReadIsCutAndNamed) {
  const std::string file = FreshProfiles("bounded-profiles");
  {
    TMemIniFile ini(file);
    ini.WriteString("ivan", "First_Name", std::string(3u << 20, 'f'));
    ini.WriteString("ivan", "Last_Name", std::string(kMaxProfileText, 'l'));
    ini.UpdateFile();
  }
  const TMemIniFile ini(file);
  TUser user;
  user.LoadFromIni(ini, "ivan");
  EXPECT_EQ(user.First_Name, std::string(kMaxProfileText, 'f'));
  EXPECT_EQ(user.Last_Name, std::string(kMaxProfileText, 'l'));
  EXPECT_TRUE(Said(window, files::ShownPathText(file) +
                               ": значение [ivan] First_Name длиной 3145728 байт обрезано до "
                               "2047 байт."_w));
  EXPECT_FALSE(Said(window, "Last_Name"));
  DeleteFile(file);
}

}  // namespace
