// Texts the settings store and the profiles file give are bounded: a store string at the longest
// path the system takes, a profile value at what the profile routines read; a longer one is cut
// and the message list names the file and the key.
#include <algorithm>
#include <functional>

#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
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

// A long value is cut and measured as the whole text it reads as, though only its start is made:
// letters of the code page and escapes stored in fewer or more bytes than they read, a file of
// UTF-8, and a path, cut in its stored bytes.
TEST_F(BoundedSaidSettings, ALongValueIsCutAndMeasuredAsTheTextItReadsAs) {
  using Read = std::function<std::string(const TMemIniFile&, const std::string&)>;
  const Read text = [](const TMemIniFile& ini, const std::string& file) {
    return ReadProfileText(ini, "site", "Author", "", file);
  };
  const Read path = [](const TMemIniFile& ini, const std::string& file) {
    return ReadProfilePath(ini, "site", "Author", "", file);
  };
  const auto repeat = [](std::string_view part, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += part;
    return out;
  };
  const std::string cp = wintext::ToCp1251("я").TakeBytes();
  struct Case {
    const char* name;
    TIniCode code;
    std::string stored;
    Read read;
    std::string cut;
    const char* size;
  };
  const Case cases[] = {
      {"code page letters", TIniCode::Stored, repeat(cp, 3u << 20), text, repeat("я", 1023),
       "6291456"},
      {"escapes", TIniCode::Stored, repeat("<2713>", 600000), text, repeat("✓", 682), "1800000"},
      {"letters after ASCII", TIniCode::Stored, std::string(3u << 20, 'a') + cp + cp, text,
       std::string(kMaxProfileText, 'a'), "3145732"},
      {"UTF-8 file", TIniCode::Utf8, repeat("ж", 2u << 20), text, repeat("ж", 1023), "4194304"},
      {"path", TIniCode::Stored, repeat(cp, 3u << 20), path, repeat("я", kMaxProfileText),
       "3145728"},
  };
  const std::string file = "/tmp/bounded.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.messages.clear();
    TMemIniFile ini(c.code);
    ini.SetText("[site]\r\nAuthor=" + c.stored + "\r\n");
    EXPECT_EQ(c.read(ini, file), c.cut);
    EXPECT_TRUE(Said(window, files::ShownPathText(file) + ": значение [site] Author длиной "_w +
                                 c.size + " байт обрезано до 2047 байт."_w));
  }
}

}  // namespace
