/*
 * Checks the helpers around the spell checker: the version text, path macros, folder creation and
 * file probing, a keyed callback list and the arithmetic that keeps a form on its monitor. Macro
 * tests set environment variables through ScopedEnv, and file tests work in a fresh directory.
 * Placement is tested first on plain rectangles with worked numbers, then on a real widget and its
 * screen.
 */
#include "spell/support/spellutils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QScreen>
#include <QWidget>
#include <cstdlib>

#include "platform/files/files.h"
#include "spell/support/formplacement.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_env.h"

TEST(SpellUtilsTest, VersionText) { EXPECT_EQ(GetVersionText(), "3.4.3 Pro"); }

TEST(SpellUtilsTest, PathMacros) {
  // The expected paths bring their own separator, so the one at the end is removed.
  std::string appDir = RemoveTrailingBackslash(files::ProgramDir());
  testenv::ScopedEnv env;
  env.Set("USER", "anna");
  env.Set("BP_SPELL_VAR", "value");
  env.Set("BP_SPELL_MISSING", nullptr);
  struct Case {
    std::string text, expanded;
  };
  // Macro names are case-sensitive, a repeated macro is expanded once, and a name without a value
  // stays in the text as written.
  const Case cases[] = {
      {"%AppDir%\\Init\\%UserName%_sp.adl", appDir + "\\Init\\anna_sp.adl"},
      {"%appdir%\\x", "%appdir%\\x"},
      {"%AppDir%;%AppDir%", appDir + ";%AppDir%"},
      {"%BP_SPELL_VAR%\\%BP_SPELL_MISSING%", "value\\%BP_SPELL_MISSING%"},
      {"%MyDocuments%", GetSpecialFolder(kFolderMyDocuments)},
      {"no macros", "no macros"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandPathMacros(c.text), c.expanded) << c.text;
  EXPECT_EQ(ExpandPathMacros("%AppName%"), "spell_tests");
  // The user name falls back to "default" when both variables are empty.
  env.Set("USER", "");
  env.Set("LOGNAME", "");
  EXPECT_EQ(ExpandAppMacros("%UserName%"), "default");
  EXPECT_EQ(ReplaceFirstMacro("%A%", "1", "%A%%A%"), "1%A%");
}

TEST(SpellUtilsTest, ForceFoldersAndCanCreateFile) {
  std::string dir = testenv::FreshDir("utils_files");
  ForceFolders(dir + "a\\b\\c\\");
  EXPECT_TRUE(DirectoryExists(dir + "a\\b\\c"));

  std::string existing = dir + "existing.txt";
  ASSERT_TRUE(WriteFileBytes(existing, "keep me"));
  // The second argument decides whether a file created by the probe is deleted again. A file that
  // was there before must survive either way.
  EXPECT_TRUE(CanCreateFile(existing, true));
  EXPECT_TRUE(CanCreateFile(existing, false));
  EXPECT_EQ(testenv::Slurp(existing), "keep me");  // neither deleted nor truncated

  EXPECT_TRUE(CanCreateFile(dir + "probe.txt", true));
  EXPECT_FALSE(FileExists(dir + "probe.txt"));
  EXPECT_TRUE(CanCreateFile(dir + "left.txt", false));
  EXPECT_EQ(FileSizeOf(dir + "left.txt"), 0);
  // The probe does not create a missing folder.
  EXPECT_FALSE(CanCreateFile(dir + "missing\\x.txt", true));

  std::string locked = dir + "locked";
  ASSERT_TRUE(CreateDir(locked));
  chmod(files::ToNative(locked).c_str(), 0500);
  // Root may write despite the permission bits, so the refusal can be tested only for other users.
  if (geteuid() != 0) {
    EXPECT_FALSE(CanCreateFile(locked + "\\x.txt", true));
  }
  // Restores write access, so no read-only folder is left behind.
  chmod(files::ToNative(locked).c_str(), 0700);
}

TEST(SpellUtilsTest, EventList) {
  TEventList list;
  std::string calls;
  int a = 0, b = 0;
  list.Add(&a, [&](void*) { calls += "a"; });
  list.Add(&b, [&](void*) { calls += "b"; });
  list.Notify(nullptr);
  list.Remove(&a);
  // This key was never added; removing it must change nothing.
  list.Remove(&calls);
  list.Notify(nullptr);
  // The first Notify gives "ab" in the order of adding, the second only "b".
  EXPECT_EQ(calls, "abb");
  EXPECT_EQ(list.Count(), 1);
}

TEST(FormPlacementTest, Geometry) {
  const QRect monitor(0, 0, 1000, 800);
  struct Case {
    QPoint clamped, expected;
  };
  const QSize form(300, 200);
  // A 300 by 200 form on this monitor can start at most at x = 1000 - 300 = 700 and y = 800 - 200
  // = 600; negative positions go to 0.
  for (const Case& c : {Case{{-5, -5}, {0, 0}}, Case{{800, 100}, {700, 100}},
                        Case{{100, 700}, {100, 600}}, Case{{900, 900}, {700, 600}}})
    EXPECT_EQ(ClampToMonitor(monitor, form, c.clamped.x(), c.clamped.y()), c.expected);

  // A 300 pixels high form for a word 100 pixels above the bottom edge goes above the word.
  QRect word(50, 680, 40, 20);
  // Below the word the form would span 700 to 1000, past the bottom at 800, so it goes above: 680
  // - 300 = 380.
  EXPECT_EQ(PlaceBesideRect(monitor, QRect(QPoint(10, 10), QSize(200, 300)), word, true, true),
            QPoint(50, 380));
  QRect high(900, 100, 40, 20);
  // There is room below, at 100 + 20 = 120, but 900 + 200 exceeds the width, so x moves back to
  // 800.
  EXPECT_EQ(PlaceBesideRect(monitor, QRect(QPoint(10, 10), QSize(200, 300)), high, true, true),
            QPoint(800, 120));
  // With both flags off the form keeps its own position.
  EXPECT_EQ(PlaceBesideRect(monitor, QRect(QPoint(10, 10), QSize(200, 300)), high, false, false),
            QPoint(10, 10));
  // A second monitor to the right.
  EXPECT_EQ(ClampToMonitor(QRect(1000, 0, 800, 600), form, 900, -10), QPoint(1000, 0));
}

TEST(FormPlacementTest, WidgetStaysOnItsMonitor) {
  QWidget form;
  form.resize(300, 200);
  QRect monitor = form.screen()->geometry();
  ClampFormToMonitor(&form, monitor.right() + 50, monitor.bottom() + 50);
  EXPECT_LE(form.frameGeometry().right(), monitor.right());
  EXPECT_LE(form.frameGeometry().bottom(), monitor.bottom());
  PlaceFormBesideRect(&form, QRect(monitor.x() + 10, monitor.y() + 10, 20, 10), true, true);
  // Left edges line up, and the top is the rectangle's lower edge: 10 + 10 = 20.
  EXPECT_EQ(form.pos(), QPoint(monitor.x() + 10, monitor.y() + 20));
}
