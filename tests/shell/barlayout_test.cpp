// The main window's toolbars on the screen: the first-start rows of the top dock, bars without
// buttons, and the user's saved layout at the next start.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "project/programstate.h"
#include "project/settings/currentuser.h"
#include "shellapi/runwith.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

class BarLayoutTest : public ShellTest {
 protected:
  void TearDown() override {
    RunWithHooks() = TRunWithHooks();
    ShellTest::TearDown();
  }
  // The window's own bars (the palette's package bars lie inside the tag palette).
  static QList<QToolBar*> VisibleBars(const TMainForm& form) {
    QList<QToolBar*> bars;
    for (QToolBar* bar : form.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly))
      if (bar->isVisible()) bars.append(bar);
    return bars;
  }
  static bool Checked(TMainForm& form, const char* id) {
    emit form.MenuOf("View/Toolbars")->aboutToShow();
    return form.Action(id)->isChecked();
  }
  static void SetLists(std::vector<TRunWithEntry> browsers, std::vector<TRunWithEntry> apps) {
    RunWithHooks().Browsers = std::move(browsers);
    RunWithHooks().Apps = std::move(apps);
    RunWithHooks().ListsChanged();
  }
};

TEST_F(BarLayoutTest, FreshProfileShowsEveryButtonOfEveryBarAtTheWindowsOwnSize) {
  auto form = StartAtOwnSize();
  Pump(50);
  const QList<QToolBar*> bars = VisibleBars(*form);
  ASSERT_GE(bars.size(), 7);
  for (QToolBar* bar : bars) {
    SCOPED_TRACE(bar->objectName().toStdString());
    ASSERT_FALSE(bar->actions().isEmpty());  // an empty bar would be a bare handle
    auto* chevron = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_TRUE(chevron == nullptr || !chevron->isVisible());
    for (QAction* action : bar->actions()) {
      QWidget* button = bar->widgetForAction(action);
      EXPECT_TRUE(button && button->isVisible()) << action->objectName().toStdString();
    }
    EXPECT_TRUE(form->rect().contains(bar->geometry())) << bar->geometry().width();
    for (QToolBar* other : bars) {
      if (other != bar) EXPECT_FALSE(bar->geometry().intersects(other->geometry()));
    }
  }
  // The tag palette has its row to itself.
  QToolBar* palette = form->Bar("Tags Bar");
  ASSERT_TRUE(palette->isVisible());
  for (QToolBar* bar : bars) {
    if (bar != palette && form->toolBarArea(bar) == Qt::TopToolBarArea)
      EXPECT_GT(bar->geometry().top(), palette->geometry().bottom());
  }
  // Without buttons the format, browse and run bars show nothing, whatever the user's choice.
  for (const char* name : {"Format", "Browse Bar", "Run Bar"}) {
    EXPECT_TRUE(form->Bar(name)->isHidden()) << name;
    EXPECT_FALSE(form->Bar(name)->toggleViewAction()->isVisible()) << name;
  }
  EXPECT_TRUE(Checked(*form, "ShowFormatTBM"));
  EXPECT_TRUE(Checked(*form, "ShowRunTBM"));
  DropPages(*form);
  EXPECT_TRUE(Close(form));
}

TEST_F(BarLayoutTest, EmptyBarsAppearWithTheirButtonsAndKeepTheUsersChoice) {
  auto form = StartWithoutPages();
  QToolBar* browse = form->Bar("Browse Bar");
  QToolBar* run = form->Bar("Run Bar");
  SetLists({{"Plain", "/usr/bin/plain", "", ""}}, {});
  EXPECT_TRUE(browse->isVisible());
  EXPECT_TRUE(browse->toggleViewAction()->isVisible());
  ASSERT_EQ(browse->actions().size(), 1);
  EXPECT_EQ(browse->actions()[0], form->MenuOf("Tools/&Browse with")->actions().value(0));
  EXPECT_TRUE(run->isHidden());

  // Switched on while empty: nothing shows, the choice stays, and the first button shows it.
  form->Action("ShowRunTBM2")->trigger();
  EXPECT_TRUE(run->isHidden());
  EXPECT_TRUE(Checked(*form, "ShowRunTBM2"));
  EXPECT_TRUE(Program().CurrentUser->MainWindowOpt.ShowRunBar);
  SetLists({{"Plain", "/usr/bin/plain", "", ""}}, {{"Editor", "/usr/bin/editor", "", ""}});
  EXPECT_TRUE(run->isVisible());

  // Closed by hand, a bar stays closed when its buttons are made anew.
  browse->close();
  SetLists({{"Plain", "/usr/bin/plain", "", ""}, {"Other", "/usr/bin/other", "", ""}}, {});
  EXPECT_TRUE(browse->isHidden());
  EXPECT_EQ(browse->actions().size(), 2);
  EXPECT_FALSE(Checked(*form, "ShowRunTBM"));
  EXPECT_TRUE(run->isHidden());  // empty again
  EXPECT_TRUE(Checked(*form, "ShowRunTBM2"));
  EXPECT_TRUE(Close(form));
}

TEST_F(BarLayoutTest, TheNextStartRestoresTheUsersLayout) {
  auto form = StartWithoutPages();
  form->addToolBar(Qt::BottomToolBarArea, form->Bar("Help"));
  form->addToolBar(Qt::LeftToolBarArea, form->Bar("File Bar"));
  ASSERT_TRUE(Close(form));

  form = StartWithoutPages();
  EXPECT_EQ(form->toolBarArea(form->Bar("Help")), Qt::BottomToolBarArea);
  EXPECT_EQ(form->toolBarArea(form->Bar("File Bar")), Qt::LeftToolBarArea);
  EXPECT_EQ(form->toolBarArea(form->Bar("Edit Bar")), Qt::TopToolBarArea);
  EXPECT_EQ(form->toolBarArea(form->Bar("Channel")), Qt::LeftToolBarArea);
  EXPECT_TRUE(Close(form));
}

}  // namespace
}  // namespace shelltest
