// Where the main window offers its commands: the menu and the bar of each, the Edit menu's groups,
// the File menu's order, the keyboard-layout fixes, and the project tree menu's program lists.
#include <algorithm>

#include "bars/items/button.h"
#include "bars/items/subitem.h"
#include "bars/menu/popupmenu.h"
#include "bars/model/bar.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "platform/text/wintext.h"
#include "shell/commands/commandicons.h"
#include "shellapi/runwith.h"
#include "tests/shell/barlinks.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

// Starts a real main window without pages for each test, and afterwards undoes what the tests
// change outside it. The tests compare the links of the window's menus and bars with expected
// lists of object names.
class CommandPlaces : public ShellTest {
 protected:
  // The base set-up comes first because the window is started in the environment it prepares.
  void SetUp() override {
    ShellTest::SetUp();
    form = StartWithoutPages();
  }
  // Runs in the reverse order of the set-up: the program lists, which outlive the window, are
  // emptied, then the pages are dropped, and the window is closed before the base fixture cleans
  // up.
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
  // A command with two empty places, such as FTPToolsM, must still exist as an item; it is just
  // offered in neither the menu bar nor a toolbar.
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
    TbxBarButton* action = form->Action(c.id);
    ASSERT_NE(action, nullptr);
    if (*c.menu) {
      // Stops the test when the path finds no menu, since the next line dereferences the result.
      ASSERT_NE(form->MenuOf(c.menu), nullptr);
      EXPECT_TRUE(HasItem(form->MenuOf(c.menu)->ItemLinks(), action));
    } else {
      // An empty menu name rules out the whole menu bar, not just one menu. Popup menus are
      // outside this check.
      EXPECT_FALSE(InMainMenu(form->BarManager(), action));
    }
    const std::vector<TbxBar*> bars = BarsHolding(form->BarManager(), action);
    // A command named for a bar must be on exactly one. A second bar holding it fails here even
    // when the expected one is among them.
    ASSERT_EQ(bars.size(), *c.bar ? 1u : 0u);
    if (*c.bar) {
      EXPECT_EQ(bars[0]->Name(), c.bar);
    }
  }
}

// The recent lists follow the open commands and "Send To" follows publishing, not atop the menu.
TEST_F(CommandPlaces, EditAndFileMenusKeepTheirGroupsAndOrder) {
  // The whole list is compared, so adding, moving or regrouping a command means changing it here
  // too. A "-" marks the start of a new group.
  EXPECT_EQ(LinkNames(form->MenuOf("Edit")->ItemLinks()),
            (std::vector<std::string>{"UndoEditM", "RedoEditM", "-", "CopyEditM", "PasteEditM",
                                      "CutEditM", "DeleteEditM", "SelectAllEditM", "-",
                                      "FindReplaceEditM", "FindNextEditM", "ExFindReplaceEditM",
                                      "-", "WWBtn"}));
  EXPECT_EQ(LinkNames(form->MenuOf("File")->ItemLinks()),
            (std::vector<std::string>{"NewFileM",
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
  // The path is made of captions, ampersand included, while the results are object names: "Send
  // &To" is the entry listed above as SendToSM.
  EXPECT_EQ(LinkNames(form->MenuOf("File/Send &To")->ItemLinks()),
            (std::vector<std::string>{"SentEmailDX", "SendDiskADX", "FTPListM"}));
}

TEST_F(CommandPlaces, KeyboardLayoutFixesShowInRussianAndRetypeTheSelection) {
  // The menu is found by its English path although the caption checked below is Russian, so the
  // lookup does not depend on the language in use.
  TCustombxBarSubItem* fixes = form->MenuOf("Format/Keyboard Layout");
  ASSERT_NE(fixes, nullptr);
  EXPECT_TRUE(HasItem(form->MenuOf("Format")->ItemLinks(), fixes));
  EXPECT_EQ(fixes->Visible(), ivAlways);
  EXPECT_EQ(fixes->objectName(), "QwertySM");
  EXPECT_EQ(fixes->Caption(), "&Исправление раскладки"_w);
  EXPECT_EQ(LinkNames(fixes->ItemLinks()), (std::vector<std::string>{"FromQwerty", "ToQwerty"}));

  TMyEdit* page = form->Pages().NewEditorPage();
  // These are the keys of the Russian word for "hi" struck with the Latin layout on: g, h, b, d, t
  // and n sit where the Russian layout has п, р, и, в, е and т.
  page->SetText("ghbdtn");
  page->SelectAll();
  form->Action("FromQwerty")->DirectClick();
  EXPECT_EQ(page->GetText(), "привет"_w);
  // Selected afresh, so the way back covers the whole text whatever selection the first fix left.
  page->SelectAll();
  form->Action("ToQwerty")->DirectClick();
  EXPECT_EQ(page->GetText(), "ghbdtn");
}

// Our own drawings stand in for every command picture when no icon theme can be found.
TEST_F(CommandPlaces, EveryCommandPictureIsDrawnWithOrWithoutAnIconTheme) {
  // Counts the pixels that are more than half opaque. A missing icon gives an image without pixels
  // and an empty one gives only clear pixels; both count 0 and fail the limit of 20.
  const auto drawn = [](const QIcon& icon) {
    const QImage image = icon.pixmap(16, 16).toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
    return opaque > 20;
  };
  // The icon theme names belong to the whole process, so they are kept and put back for later
  // tests. The checks in between do not end the test early, so the restoring lines are reached.
  const QString theme = QIcon::themeName(), fallback = QIcon::fallbackThemeName();
  QIcon::setThemeName("no-such-theme");
  // The fallback must be missing as well, or it could supply the pictures and hide a drawing that
  // is not there.
  QIcon::setFallbackThemeName("no-such-theme");
  for (int picture = 0; picture < kCommandIconCount; ++picture) {
    // The general lookup has to arrive at a drawing without a theme; the next line asks for our
    // own drawing directly.
    EXPECT_TRUE(drawn(CommandIcon(picture))) << picture;
    EXPECT_TRUE(drawn(OwnCommandIcon(picture))) << picture;
  }
  QIcon::setThemeName(theme);
  QIcon::setFallbackThemeName(fallback);
}

using ProgramListPaletteGlyph = CommandPlaces;

// The entries of "Browse with" and "Run with" show the browser's and the program's pictures on
// their bars and in their menus.
TEST_F(ProgramListPaletteGlyph, EntriesShowTheListsPictures) {
  RunWithHooks().Browsers = {{"Browser", "/usr/bin/browser", "", ""}};
  RunWithHooks().Apps = {{"Editor", "/usr/bin/editor", "", ""}};
  // The announcement comes after both lists are filled, so the window's entries are made from the
  // new contents. With one program in each list, both entries have index 0.
  RunWithHooks().ListsChanged();
  for (const auto& [name, picture] :
       {std::pair{"BrowserItem0", kBrowserPicture}, std::pair{"RunItem0", kProgramPicture}}) {
    SCOPED_TRACE(name);
    // Searches the window's own children only, so an item of the same name deeper in the tree
    // would not be taken for it.
    auto* item = form->findChild<TbxBarButton*>(name, Qt::FindDirectChildrenOnly);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ImageIndex(), picture);
  }
}

// One pair of program lists, the Tools menu's own, between the mirror's and the server's items.
TEST_F(CommandPlaces, TreeMenuOffersTheToolsMenusProgramListsOnce) {
  const std::vector<std::string> items = LinkNames(form->Bars().Popup(kTreePopup)->ItemLinks());
  const std::vector<std::string> expected = {"ModMirrorM", "-", "RunToolsSM", "RunToolsSM2",
                                             "FTPConnect"};
  // Looks for the five names as one unbroken run, so an entry slipped in between them fails the
  // test, while entries before and after are free to change.
  const auto at = std::search(items.begin(), items.end(), expected.begin(), expected.end());
  EXPECT_NE(at, items.end());
  // The search above stops at the first run it finds, so a second pair of lists elsewhere in the
  // menu would be missed without this count.
  for (const char* list : {"RunToolsSM", "RunToolsSM2"})
    EXPECT_EQ(std::count(items.begin(), items.end(), list), 1) << list;
  const TbxBarItemLinks& links = form->Bars().Popup(kTreePopup)->ItemLinks();
  // Compares with the Tools menu's own items: the popup has to link to those very objects, not to
  // lists of the same name.
  EXPECT_TRUE(HasItem(links, form->MenuOf("Tools/&Browse with")));
  EXPECT_TRUE(HasItem(links, form->MenuOf("Tools/&Run with")));
}

}  // namespace
}  // namespace shelltest
