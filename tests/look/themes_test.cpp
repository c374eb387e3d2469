/*
 * Checks how theme handles are opened, kept and closed, with a recording layer installed in place
 * of a real one. The tests ask for handles by class, then read the layer's log and counters to see
 * which calls reached it. The installed layer and the open handles are shared by the whole
 * process, so each test starts with a fresh recorder and closes its handles at the end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <stdexcept>

#include "look/thememanager.h"
#include "tests/support/fake_visual_style.h"
#include "tests/support/posted_events.h"
#include "tests/support/test_env.h"

namespace {

class LookThemes : public testing::Test {
 protected:
  void SetUp() override { InstallVisualStyle(&fake_); }
  // The handles are closed while a layer is still installed; the layer is then removed, before
  // fake_ is destroyed and the installed pointer would dangle.
  void TearDown() override {
    CloseAllThemeHandles();
    InstallVisualStyle(nullptr);
  }
  TRecordingVisualStyle fake_;
};

TEST_F(LookThemes, WithoutALayerOrWithThemesOffNothingOpens) {
  InstallVisualStyle(nullptr);
  EXPECT_FALSE(CanUseThemes());
  TbxThemeChangedNotificator subscriber;
  bool called = false;
  subscriber.OnThemeChanged = [&] { called = true; };
  ThemeChanged();
  EXPECT_FALSE(called);
  EXPECT_EQ(GetThemeHandle(tcToolBar), 0);
  TRecordingVisualStyle off;
  off.active = false;
  InstallVisualStyle(&off);
  EXPECT_FALSE(CanUseThemes());
  for (int type = 0; type < tcThemeClassCount; ++type)
    EXPECT_EQ(GetThemeHandle(static_cast<TbxThemeClass>(type)), 0);
  EXPECT_EQ(off.Count("open"), 0);
  // Closing a class that has no open handle still reports success.
  EXPECT_EQ(CloseThemeHandle(tcButton), 1);
}

TEST_F(LookThemes, OneOpenPerClassListAndCaseOnlyDifferencesReuseIt) {
  HTHEME first = GetThemeHandle(tcToolBar);
  ASSERT_NE(first, 0);
  EXPECT_EQ(GetThemeHandle(tcToolBar), first);
  // Differs from the default list in letter case alone, so the handle already open is returned.
  QString sameList = "TOOLBAR";
  EXPECT_EQ(GetThemeHandle(tcToolBar, &sameList), first);
  EXPECT_EQ(fake_.Count("open"), 1);
  QString other = "Explorer::ToolBar";
  HTHEME second = GetThemeHandle(tcToolBar, &other);
  EXPECT_NE(second, 0);
  // A class keeps one handle at a time: asking with another list closes the first, which leaves
  // one open.
  EXPECT_EQ(fake_.Count("close " + std::to_string(first)), 1);
  EXPECT_EQ(fake_.opens["Explorer::ToolBar"], 1);
  EXPECT_EQ(fake_.openHandles, 1);
}

TEST_F(LookThemes, ClassesThatFailToOpenMakeTheSetUnusable) {
  fake_.missingClasses = {tcSpin};
  EXPECT_TRUE(CanUseThemes());
  EXPECT_TRUE(CanUseThemes(ThemeClasses({tcButton, tcToolBar})));
  EXPECT_FALSE(CanUseThemes(ThemeClasses({tcComboBox, tcSpin, tcWindow})));
  EXPECT_EQ(fake_.opens.count("Window"), 0u);  // the loop stopped at the first failure
}

TEST_F(LookThemes, ChangeClosesHandlesAndReopensLazilyWithTheListUsedBefore) {
  QString list = "Explorer::ToolBar";
  GetThemeHandle(tcToolBar, &list);
  GetThemeHandle(tcButton);
  ThemeChanged();
  EXPECT_EQ(fake_.openHandles, 0);
  // The two opens are those made above; the change itself opens nothing.
  EXPECT_EQ(fake_.Count("open"), 2);
  EXPECT_NE(GetThemeHandle(tcToolBar), 0);
  // This request named no list, yet the one given before the change was opened again.
  EXPECT_EQ(fake_.opens["Explorer::ToolBar"], 2);
  // Themes switched off meanwhile: nothing more is opened.
  fake_.active = false;
  ThemeChanged();
  EXPECT_FALSE(CanUseThemes());
  EXPECT_EQ(GetThemeHandle(tcButton), 0);
}

TEST_F(LookThemes, AThrowingSubscriberDoesNotStopTheNext) {
  int calls = 0;
  TbxThemeChangedNotificator first, second, third;
  first.OnThemeChanged = [&] { ++calls; };
  second.OnThemeChanged = [&] {
    ++calls;
    throw std::runtime_error("painter");
  };
  third.OnThemeChanged = [&] { ++calls; };
  // The exception reaches the caller only after the third subscriber has been called.
  EXPECT_THROW(ThemeChanged(), std::runtime_error);
  EXPECT_EQ(calls, 3);
}

TEST_F(LookThemes, ApplicationStyleChangeNotifiesSubscribersOnce) {
  int calls = 0;
  TbxThemeChangedNotificator subscriber;
  subscriber.OnThemeChanged = [&] { ++calls; };
  GetThemeHandle(tcButton);
  QEvent change(QEvent::StyleChange);
  QApplication::sendEvent(qApp, &change);
  // A second event before the first is handled must not add a notification. Posted events are
  // delivered once more below, so that a late second call would be counted.
  QEvent again(QEvent::ThemeChange);
  QApplication::sendEvent(qApp, &again);
  EXPECT_TRUE(testenv::WaitFor([&] { return calls > 0; }));
  testenv::DeliverPosted();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fake_.openHandles, 0);
}

TEST_F(LookThemes, ClassListsNameTheirFirstKnownClass) {
  EXPECT_EQ(ThemeClassFromList("Explorer::ToolBar;ToolBar"), tcToolBar);
  // Unknown names are skipped and letter case is ignored.
  EXPECT_EQ(ThemeClassFromList("bogus;button"), tcButton);
  EXPECT_EQ(ThemeClassFromList("Nothing"), -1);
}

}  // namespace
