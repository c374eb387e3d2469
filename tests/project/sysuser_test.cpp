/*
 * Checks that user settings and form placements survive a trip through the registry. A typical
 * test saves one object, or plants raw values with TRegistry, then loads a second object and
 * compares. Loading also hands the recent lists and complaints about bad values to the fixture's
 * window, where the tests look for them. The TWindowOpt tests work the same way on a form whose
 * object name picks the registry key.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <cmath>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/settings/registry.h"
#include "project/settings/sysuser.h"
#include "project/settings/windowopt.h"
#include "settings_fixture.h"

namespace {

class SysUserTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // A TODDate that is missing or refused loads as the current time, so the clock is pinned to a
    // value that can be compared exactly.
    SetClockForTesting([] { return 45000.5; });
  }
  void TearDown() override {
    SetClockForTesting({});
    SettingsTest::TearDown();
  }
  // Writes to the Apps key past TSysUser, so a test can plant any integer. A failed ASSERT_TRUE
  // leaves only this helper; the calling test runs on.
  static void WriteApps(const char* name, int value) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(std::string(kUserKey) + "\\Apps", true));
    reg.WriteInteger(name, value);
  }
};

TEST_F(SysUserTest, FirstLoadOnAnEmptyStoreGivesTheDefaults) {
  TSysUser user;
  user.LoadFromRegistry();
  TSysUser expected;
  expected.TODDate = 45000.5;
  EXPECT_EQ(user, expected);
  EXPECT_EQ(user.BufSz, 8192);
  EXPECT_TRUE(user.Backups && user.StoreSettings);
  EXPECT_EQ(user.LocalUrl, "http://localhost/");
  EXPECT_EQ(user.LocalBaseDir, files::HomeDir() + "public_html\\");
  EXPECT_EQ(window.recentProjectsUpdates, 1);
  // Reading makes no key, so that a start leaves the store as it found it.
  EXPECT_FALSE(TRegistry().KeyExists(kUserKey));
}

TEST_F(SysUserTest, ValuesOfTheWrongTypeTakeTheirDefaultsAndAreNamed) {
  TSysUser saved;
  saved.NCPath = "nc";
  saved.RecentProjects = {"C:\\a.bpj", "C:\\b.bpj"};
  ASSERT_TRUE(saved.SaveToRegistry());
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(std::string(kUserKey) + "\\Apps", true));
  // Integers replace three texts. Each gives one message, in reading order: Apps\IEPath comes
  // first and Rescent\project0 third.
  reg.WriteInteger("IEPath", 5);
  reg.WriteInteger("LocalBaseDir", 1);
  ASSERT_TRUE(reg.OpenKey(std::string(kUserKey) + "\\Rescent", true));
  reg.WriteInteger("project0", 3);

  TSysUser loaded;
  ASSERT_NO_THROW(loaded.LoadFromRegistry());
  EXPECT_EQ(loaded.NCPath, "nc");
  EXPECT_EQ(loaded.IEPath, "");
  EXPECT_EQ(loaded.BufSz, saved.BufSz);  // the step went on past the bad value
  EXPECT_EQ(loaded.LocalBaseDir, TSysUser::DefaultLocalBaseDir());
  // A bad entry is skipped and does not end the list, so project1 becomes the first entry.
  EXPECT_EQ(loaded.RecentProjects, std::vector<std::string>{"C:\\b.bpj"});
  ASSERT_EQ(window.messages.size(), 3u);
  EXPECT_NE(window.messages[0].text.find("Apps\\IEPath"), std::string::npos);
  EXPECT_NE(window.messages[2].text.find("Rescent\\project0"), std::string::npos);
}

TEST_F(SysUserTest, StoredDoublesThatAreNoNumbersOrNoDatesAreRefused) {
  // NaN and the infinities are no numbers; 1e300 and -1e7 lie outside the accepted dates. A
  // refused date also resets TODMode, here from 2 to 0.
  const double bad[] = {std::nan(""), INFINITY, -INFINITY, 1e300, -1e7};
  for (const double value : bad) {
    TSysUser saved;
    saved.TODMode = 2;
    saved.TODDate = value;
    ASSERT_TRUE(saved.SaveToRegistry());
    TSysUser loaded;
    loaded.LoadFromRegistry();
    EXPECT_EQ(loaded.TODDate, 45000.5) << value;  // now
    EXPECT_EQ(loaded.TODMode, 0) << value;
  }
  TSysUser saved;
  saved.TODDate = 41000;
  saved.FTPSpeed = std::nan("");
  ASSERT_TRUE(saved.SaveToRegistry());
  TSysUser loaded;
  loaded.LoadFromRegistry();
  EXPECT_EQ(loaded.FTPSpeed, 0);
}

TEST_F(SysUserTest, SaveThenLoadGivesAnEqualObject) {
  TSysUser saved;
  saved.NCPath = "C:\\nc.exe";
  saved.IEPath = "C:\\ie.exe";
  saved.IEint = true;
  saved.OB2Path = "ob2";
  saved.GE1Path = "ge1";
  saved.Util2Path = "u2";
  // BufSz, Backups and StoreSettings are set away from their defaults of 8192, true and true, so a
  // value that was not stored would show.
  saved.BufSz = 16384;
  saved.FTPpassive = true;
  saved.FastWeb = true;
  saved.Backups = false;
  saved.PreProcess = 2;
  saved.CompressHTML = 1;
  saved.StoreSettings = false;
  saved.TODMode = 1;
  saved.TODDate = 41000.25;
  saved.FTPSpeed = 1.5e9;
  saved.Style4041 = true;
  saved.StoreMainMenu = true;
  saved.LocalUrl = "http://127.0.0.1:8080/";
  saved.LocalBaseDir = "D:\\www\\";
  saved.RecentProjects = {"C:\\a.bpj", "C:\\b.bpj"};
  saved.RecentFiles = {"C:\\x.html"};
  ASSERT_TRUE(saved.SaveToRegistry());
  TSysUser loaded;
  loaded.LoadFromRegistry();
  EXPECT_EQ(loaded, saved);
  EXPECT_EQ(window.recentProjects, saved.RecentProjects);
  EXPECT_EQ(window.recentFiles, saved.RecentFiles);
}

// Passive unless the user chose active and that choice was stored: a new user, and one whose
// settings of an earlier version hold no choice.
TEST_F(SysUserTest, StrangerProofFtpIsPassiveUnlessTheUserChoseActive) {
  TSysUser fresh;
  fresh.LoadFromRegistry();
  EXPECT_TRUE(fresh.FTPpassive);

  TSysUser active;
  active.FTPpassive = false;
  ASSERT_TRUE(active.SaveToRegistry());
  TSysUser loaded;
  loaded.LoadFromRegistry();
  EXPECT_FALSE(loaded.FTPpassive);

  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(std::string(kUserKey) + "\\Apps", false));
    ASSERT_TRUE(reg.DeleteValue("FTPpassive"));
  }
  TSysUser older;
  older.LoadFromRegistry();
  EXPECT_TRUE(older.FTPpassive);
  EXPECT_EQ(older.BufSz, active.BufSz);  // the rest of the step was read
}

TEST_F(SysUserTest, ShorterRecentListLeavesNoOldEntries) {
  TSysUser user;
  user.RecentFiles = {"1", "2", "3"};
  ASSERT_TRUE(user.SaveToRegistry());
  // The second save has to remove the old entries, or a load would still find "2" and "3" behind
  // the new "1".
  user.RecentFiles = {"1"};
  ASSERT_TRUE(user.SaveToRegistry());
  TSysUser loaded;
  loaded.LoadFromRegistry();
  EXPECT_EQ(loaded.RecentFiles, std::vector<std::string>{"1"});
}

TEST_F(SysUserTest, BufferSizeIsValidatedByKilobytes) {
  // Stores a full set first, because a missing flag could end the Apps step before BufSz is read.
  ASSERT_TRUE(TSysUser().SaveToRegistry());
  // Pairs of stored and loaded size. The check uses whole kilobytes, but an accepted size keeps
  // its exact bytes: 5000 / 1024 gives 4, which passes, and 5000 stays. 3000 gives 2, 65536 gives
  // 64 and -8192 gives -8; these are refused and become 4096, not the default 8192.
  const std::pair<int, int> cases[] = {
      {5000, 5000}, {3000, 4096}, {65536, 4096}, {-8192, 4096}, {32768, 32768}};
  for (const auto& [stored, expected] : cases) {
    WriteApps("BufSz", stored);
    TSysUser user;
    user.LoadFromRegistry();
    EXPECT_EQ(user.BufSz, expected) << stored;
  }
}

TEST_F(SysUserTest, AMissingFlagEndsTheAppsStep) {
  TSysUser saved;
  saved.NCPath = "nc";
  saved.FastWeb = true;
  saved.BufSz = 16384;
  ASSERT_TRUE(saved.SaveToRegistry());
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(std::string(kUserKey) + "\\Apps", false));
  // NCPath and FastWeb are read before Backups and so are loaded. BufSz comes after it, so the
  // stored 16384 is never reached. A value of the wrong type, by contrast, does not stop the step.
  reg.DeleteValue("Backups");
  TSysUser user;
  user.LoadFromRegistry();
  EXPECT_EQ(user.NCPath, "nc");
  EXPECT_TRUE(user.FastWeb);
  EXPECT_EQ(user.BufSz, 8192);  // after the missing value: unchanged
}

TEST_F(SysUserTest, RecentListsMoveTopAndDropTheOldest) {
  TSysUser user;
  user.AddRecentFile("C:\\Site\\PROJECT.BPJ");
  EXPECT_EQ(user.RecentProjects, std::vector<std::string>{"C:\\Site\\PROJECT.BPJ"});
  EXPECT_TRUE(user.RecentFiles.empty());
  user.AddRecentFile("C:\\Site\\other.bpj");
  // Paths match without regard to case, so the entry moves to the top in its new spelling and
  // leaves no duplicate.
  user.AddRecentFile("c:\\site\\project.bpj");
  EXPECT_EQ(user.RecentProjects,
            (std::vector<std::string>{"c:\\site\\project.bpj", "C:\\Site\\other.bpj"}));
  EXPECT_EQ(window.recentProjects, user.RecentProjects);

  // Fills the list to its limit of 32, with f32 in front and f1 last. One more file pushes out f1,
  // which leaves f2 at the end.
  for (int i = 1; i <= 32; ++i) user.AddRecentFile("C:\\f" + std::to_string(i) + ".html");
  ASSERT_EQ(user.RecentFiles.size(), 32u);
  user.AddRecentFile("C:\\new.html");
  ASSERT_EQ(user.RecentFiles.size(), 32u);
  EXPECT_EQ(user.RecentFiles.front(), "C:\\new.html");
  EXPECT_EQ(user.RecentFiles.back(), "C:\\f2.html");
  EXPECT_EQ(window.recentFiles, user.RecentFiles);

  // Two projects are already listed, but the limit is 16, so p4 to p19 remain, newest first.
  for (int i = 0; i < 20; ++i) user.AddRecentFile("C:\\p" + std::to_string(i) + ".bpj");
  EXPECT_EQ(user.RecentProjects.size(), 16u);
  EXPECT_EQ(user.RecentProjects.front(), "C:\\p19.bpj");
}

// Gives each test a form with a known size and name. The name must be set before saving or
// loading, since it forms the subkey.
class WindowOptTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    form.setObjectName("EditForm");
    form.setGeometry(30, 40, 300, 200);
  }
  std::string FormKey() const { return std::string(kUserKey) + "\\EditForm"; }
  QWidget form;
};

TEST_F(WindowOptTest, Defaults) {
  TWindowOpt opt;
  EXPECT_EQ(opt.Left, 20);
  EXPECT_EQ(opt.Top, 10);
  EXPECT_GT(opt.Width, 0);
  EXPECT_GT(opt.Height, 0);
  EXPECT_FALSE(opt.Max);
  EXPECT_EQ(opt.ext, -2);
}

TEST_F(WindowOptTest, SaveThenLoadRestoresThePlacement) {
  TWindowOpt opt;
  opt.ext = 5;
  // An index of -2 leaves ext alone, so the 5 set above is stored; an index such as 3 would
  // replace it.
  ASSERT_TRUE(opt.SavePlacement(form, "C:\\Sites\\", -2));
  TWindowOpt loaded;
  ASSERT_TRUE(loaded.LoadPlacement(form));
  EXPECT_EQ(loaded.Left, form.x());
  EXPECT_EQ(loaded.Top, form.y());
  EXPECT_EQ(loaded.Width, 300);
  EXPECT_EQ(loaded.Height, 200);
  EXPECT_EQ(loaded.Path, "C:\\Sites\\");
  EXPECT_EQ(loaded.ext, 5);
  QWidget other;
  loaded.ApplyPlacement(other);
  EXPECT_EQ(other.size(), QSize(300, 200));
}

// A floating child shown first makes the form's native window early; the placement must still
// reach that window as the frame's position, or the form creeps by its title bar at each start.
TEST_F(WindowOptTest, PlacementReachesANativeWindowMadeBeforeTheFirstShow) {
  QWidget early;
  // Asking for winId makes Qt create the native window now, before any placement is applied.
  early.winId();
  TWindowOpt opt;
  opt.Left = 40;
  opt.Top = 30;
  opt.Width = 320;
  opt.Height = 240;
  opt.ApplyPlacement(early);
  ASSERT_NE(early.windowHandle(), nullptr);
  EXPECT_EQ(early.windowHandle()->framePosition(), QPoint(40, 30));
  EXPECT_EQ(early.windowHandle()->size(), QSize(320, 240));
  EXPECT_EQ(early.pos(), QPoint(40, 30));
}

TEST_F(WindowOptTest, EveryPathIsRememberedAndIndexOverridesExt) {
  TWindowOpt opt;
  ASSERT_TRUE(opt.SavePlacement(form, "C:\\Sites\\", 1));
  ASSERT_TRUE(opt.SavePlacement(form, "a:\\disk\\", 3));  // no drive is special here
  TWindowOpt loaded;
  ASSERT_TRUE(loaded.LoadPlacement(form));
  EXPECT_EQ(loaded.Path, "a:\\disk\\");
  EXPECT_EQ(loaded.ext, 3);
}

TEST_F(WindowOptTest, IncompleteKeyGivesFalseWithValuesReadSoFar) {
  TWindowOpt opt;
  EXPECT_FALSE(opt.LoadPlacement(form));  // no key
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(FormKey(), true));
  // Max is read before the first missing value, so it turns true although the load reports
  // failure. After false the object may be partly changed.
  reg.WriteBool("Max", true);
  EXPECT_FALSE(opt.LoadPlacement(form));
  EXPECT_TRUE(opt.Max);
}

TEST_F(WindowOptTest, FormWithoutANameIsNotStored) {
  QWidget unnamed;
  // With no name the subkey would be empty and the values would land in the user key itself, which
  // is where ext is looked for below.
  EXPECT_FALSE(TWindowOpt().SavePlacement(unnamed, "C:\\x\\", 1));
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(kUserKey, true));
  EXPECT_FALSE(reg.ValueExists("ext"));
}

}  // namespace
