// Where the main window offers its commands: the menu and the bar of each, the Edit menu's groups,
// the File menu's order, the keyboard-layout fixes, and the project tree menu's program lists.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>

#include "platform/wintext.h"
#include "shell/commands/commandicons.h"
#include "shellapi/runwith.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// The object names of a menu's items, "-" for a separator.
std::vector<std::string> Items(const QMenu& menu) {
  std::vector<std::string> names;
  for (QAction* action : menu.actions()) {
    const QObject* named = action->menu() ? static_cast<QObject*>(action->menu()) : action;
    names.push_back(action->isSeparator() ? "-" : named->objectName().toStdString());
  }
  return names;
}

bool InMenuBar(const QList<QAction*>& actions, const QAction* wanted) {
  for (QAction* action : actions) {
    if (action == wanted) return true;
    if (action->menu() && InMenuBar(action->menu()->actions(), wanted)) return true;
  }
  return false;
}

class CommandPlaces : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
  }
  void TearDown() override {
    RunWithHooks().Browsers.clear();
    RunWithHooks().Apps.clear();
    DropPages(*form);
    Close(form);
    ShellTest::TearDown();
  }

  std::unique_ptr<TMainForm> form;
};

TEST_F(CommandPlaces, EachCommandStandsInItsMenuAndOnItsBar) {
  struct Case {
    const char* id;
    const char* menu;  // "": in no menu of the menu bar
    const char* bar;   // "": on no bar
  };
  const Case cases[] = {
      {"FromQwerty", "Format/Keyboard Layout", ""},
      {"ToQwerty", "Format/Keyboard Layout", ""},
      {"Propertyes1", "File", "File Bar"},
      {"Sendfile1", "File", "Project Bar"},
      {"Send1", "Project", "Project Bar"},
      {"SaveAsTemplFileM", "File", ""},
      {"FTPToolsM", "", ""},
      {"AddIndentBtn", "", "Edit Bar"},
      {"WWBtn", "Edit", "Edit Bar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QAction* action = form->Action(c.id);
    ASSERT_NE(action, nullptr);
    if (*c.menu) {
      ASSERT_NE(form->MenuOf(c.menu), nullptr);
      EXPECT_TRUE(form->MenuOf(c.menu)->actions().contains(action));
    } else {
      EXPECT_FALSE(InMenuBar(form->menuBar()->actions(), action));
    }
    int bars = 0;
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
      if (!bar->actions().contains(action)) continue;
      ++bars;
      EXPECT_EQ(bar->objectName().toStdString(), c.bar);
    }
    EXPECT_EQ(bars, *c.bar ? 1 : 0);
  }
}

// The recent lists follow the open commands and "Send To" follows publishing, not atop the menu.
TEST_F(CommandPlaces, EditAndFileMenusKeepTheirGroupsAndOrder) {
  EXPECT_EQ(Items(*form->MenuOf("Edit")),
            (std::vector<std::string>{"UndoEditM", "RedoEditM", "-", "CopyEditM", "PasteEditM",
                                      "CutEditM", "DeleteEditM", "SelectAllEditM", "-",
                                      "FindReplaceEditM", "FindNextEditM", "ExFindReplaceEditM",
                                      "-", "WWBtn"}));
  EXPECT_EQ(Items(*form->MenuOf("File")), (std::vector<std::string>{"NewFileM",
                                                                    "NewBlankFM",
                                                                    "NewProjectFileM",
                                                                    "-",
                                                                    "OpenFileM",
                                                                    "OpenProjectFileM",
                                                                    "OpenFromWebFM",
                                                                    "RescentProjectList",
                                                                    "RescentFileList",
                                                                    "-",
                                                                    "SaveFileM",
                                                                    "SaveAsFileM",
                                                                    "SaveAllFileM",
                                                                    "-",
                                                                    "CloseFileM",
                                                                    "CloseAllFileM",
                                                                    "-",
                                                                    "PrintFileM",
                                                                    "Propertyes1",
                                                                    "Sendfile1",
                                                                    "SendToSM",
                                                                    "-",
                                                                    "SaveAsTemplFileM",
                                                                    "ExitFileM"}));
  EXPECT_EQ(Items(*form->MenuOf("File/Send &To")),
            (std::vector<std::string>{"SentEmailDX", "SendDiskADX"}));
}

TEST_F(CommandPlaces, KeyboardLayoutFixesShowInRussianAndRetypeTheSelection) {
  QMenu* fixes = form->MenuOf("Format/Keyboard Layout");
  ASSERT_NE(fixes, nullptr);
  EXPECT_TRUE(form->MenuOf("Format")->actions().contains(fixes->menuAction()));
  EXPECT_TRUE(fixes->menuAction()->isVisible());
  EXPECT_EQ(fixes->objectName(), "QwertySM");
  EXPECT_EQ(wintext::FromQt(fixes->title()), "&Исправление раскладки"_w);
  EXPECT_EQ(Items(*fixes), (std::vector<std::string>{"FromQwerty", "ToQwerty"}));

  TMyEdit* page = form->NewEditorPage();
  page->SetText("ghbdtn");
  page->SelectAll();
  form->Action("FromQwerty")->trigger();
  EXPECT_EQ(page->GetText(), "привет"_w);
  page->SelectAll();
  form->Action("ToQwerty")->trigger();
  EXPECT_EQ(page->GetText(), "ghbdtn");
}

// Every button of the bars shows a picture, the entries of the program lists too; our own
// drawings stand in for every picture when no icon theme can be found.
TEST_F(CommandPlaces, EveryBarButtonShowsAPictureWithOrWithoutAnIconTheme) {
  const auto drawn = [](const QIcon& icon) {
    const QImage image = icon.pixmap(16, 16).toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
    return opaque > 20;
  };
  RunWithHooks().Browsers = {{"Browser", "/usr/bin/browser", "", ""}};
  RunWithHooks().Apps = {{"Editor", "/usr/bin/editor", "", ""}};
  RunWithHooks().ListsChanged();
  int buttons = 0;
  for (QToolBar* bar : form->findChildren<QToolBar*>()) {
    for (QAction* action : bar->actions()) {
      if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
      ++buttons;
      EXPECT_TRUE(drawn(action->icon())) << action->objectName().toStdString();
    }
  }
  EXPECT_GT(buttons, 22);

  const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
  QIcon::setThemeName("no-such-theme");
  QIcon::setFallbackThemeName("no-such-theme");
  for (int picture = 0; picture < kCommandIconCount; ++picture) {
    EXPECT_TRUE(drawn(CommandIcon(picture))) << picture;
    EXPECT_TRUE(drawn(OwnCommandIcon(picture))) << picture;
  }
  QIcon::setThemeName(theme);
  QIcon::setFallbackThemeName(fallback);
}

// One pair of program lists, the Tools menu's own, between the mirror's and the server's items.
TEST_F(CommandPlaces, TreeMenuOffersTheToolsMenusProgramListsOnce) {
  const std::vector<std::string> items = Items(*form->TreePopup());
  const std::vector<std::string> expected = {"ModMirrorM", "-", "RunToolsSM", "RunToolsSM2",
                                             "FTPConnect"};
  const auto at = std::search(items.begin(), items.end(), expected.begin(), expected.end());
  EXPECT_NE(at, items.end());
  for (const char* list : {"RunToolsSM", "RunToolsSM2"})
    EXPECT_EQ(std::count(items.begin(), items.end(), list), 1) << list;
  const QList<QAction*> actions = form->TreePopup()->actions();
  EXPECT_TRUE(actions.contains(form->MenuOf("Tools/&Browse with")->menuAction()));
  EXPECT_TRUE(actions.contains(form->MenuOf("Tools/&Run with")->menuAction()));
}

}  // namespace
}  // namespace shelltest
