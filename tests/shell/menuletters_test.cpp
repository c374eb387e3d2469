// Every menu of the main window, captioned by the language file, gives each of its commands a
// letter of its own: Alt with the menu bar's letters and a letter in an open menu choose one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <QTabWidget>

#include "bars/customize/ownedlinksmenu.h"
#include "bars/items/itemnames.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "project/tags/tagcommands.h"
#include "shell/palette/tagpalette.h"
#include "tests/shell/palette_form.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/test_env.h"

namespace shelltest {
namespace {

constexpr char kTagsMenu[] = "CommandMPM2";

// The menu's shown entries without a letter or sharing one, named by their path ("Файл/…"),
// and the same for every sub-menu below it. List entries (recent files, servers) number
// themselves and are left out; so are other unnamed entries, except in menus made by the
// program (`unnamedToo`): the toolbars popup and the tag packages' menus.
void CheckLetters(const TbxBarItemLinks& links, const QString& path, std::string& faults,
                  bool unnamedToo = false) {
  std::map<QChar, QString> taken;
  for (int i = 0; i < links.Count(); ++i) {
    const TbxBarItemLink& link = *links.Items(i);
    const TbxBarItem* item = link.Item();
    if (!link.CanBeShown() || (item->objectName().isEmpty() && !unnamedToo) ||
        dynamic_cast<const TbxBarListItem*>(item))
      continue;
    const QString caption = wintext::ToQt(link.Caption());
    const QString where = path + "/" + caption;
    const char accel = AcceleratorChar(link.Caption());
    if (accel == 0) {
      faults += (where + ": no letter\n").toStdString();
    } else {
      const QChar letter = wintext::ToQt(std::string(1, accel)).at(0).toLower();
      const auto [other, fresh] = taken.emplace(letter, caption);
      if (!fresh)
        faults += (where + ": letter " + letter + " of " + other->second + "\n").toStdString();
    }
    if (auto* sub = dynamic_cast<const TCustombxBarSubItem*>(item))
      CheckLetters(sub->ItemLinks(), where, faults, unnamedToo || item->objectName() == kTagsMenu);
  }
}

class MenuLetter : public SiteTest {};

TEST_F(MenuLetter, EveryMenuOfTheMainWindowGivesEachCommandALetterOfItsOwn) {
  ASSERT_NE(Program().LanguageIni, nullptr);
  form->Action("NewBlankFM")->DirectClick();  // a page, its tab and its editor's menus
  std::string faults;
  TbxBar* main = form->BarManager().MainMenuBar();
  ASSERT_NE(main, nullptr);
  CheckLetters(main->ItemLinks(), QString(), faults);
  // The tag packages' menus are there to be checked.
  const auto* tags = form->findChild<TCustombxBarSubItem*>(kTagsMenu);
  ASSERT_NE(tags, nullptr);
  ASSERT_GE(tags->ItemLinks().Count(), 2);
  const auto* package =
      dynamic_cast<const TCustombxBarSubItem*>(tags->ItemLinks().Items(0)->Item());
  ASSERT_NE(package, nullptr);
  EXPECT_GE(package->ItemLinks().Count(), 2);
  const auto popups = form->findChildren<TbxBarPopupMenu*>(Qt::FindDirectChildrenOnly);
  EXPECT_GE(popups.size(), 3);  // the page tabs', the project tree's and the editor's
  for (const TbxBarPopupMenu* popup : popups)
    CheckLetters(popup->ItemLinks(), popup->objectName(), faults);
  EXPECT_TRUE(faults.empty()) << faults;
}

// The toolbars popup lists the bars by their captions, which carry no letter of their own.
TEST_F(MenuLetter, TheToolbarsPopupGivesEachBarALetterOfItsOwn) {
  ASSERT_NE(Program().LanguageIni, nullptr);
  TbxOwnedLinksMenu menu(form->BarManager());
  form->BarManager().FillToolbarsMenu(menu.Links());
  ASSERT_GE(menu.Links().Count(), 10);
  std::string faults;
  CheckLetters(menu.Links(), "Toolbars", faults, true);
  EXPECT_TRUE(faults.empty()) << faults;
}

// A package's captions are the user's text: an "&" in them shows as itself in the menu, on the
// bar, on the package's tab and in the hint, and the menu letters come from the other letters.
TEST(MenuLetterTags, AnAmpersandInATagCaptionShowsAsItself) {
  const std::string savedDir = files::ProgramDir();
  const std::string dir = testenv::FreshDir("tagletters");
  ForceDirectories(dir + "packages");
  ASSERT_TRUE(WriteFileBytes(dir + "packages\\defpkg.ini",
                             "[PACKS]\r\nCount=1\r\n"
                             "[Pack1]\r\nfilename=amp.bpk\r\npackname=A&B\r\ninuse=1\r\n"));
  ASSERT_TRUE(WriteFileBytes(dir + "packages\\amp.bpk",
                             "[MAINDATA]\r\nName=A&B\r\nCompCount=3\r\n"
                             "[Comp1]\r\nShortName=amp\r\nCaption=&amp;\r\nMarco=print \"1\"\r\n"
                             "[Comp2]\r\nShortName=a\r\nCaption=a\r\nMarco=print \"2\"\r\n"
                             "[Comp3]\r\nShortName=nb\r\nLongName=Space &nbsp;\r\n"
                             "Caption=&nbsp; m\r\nMarco=print \"3\"\r\n"));
  files::SetProgramDir(dir);
  {
    PaletteForm window;
    TTagPalette built(*window.manager, *window.holder, *window.tags, [](int) {});
    TAllCmd all;
    built.BuildTagPalette(all);
    ASSERT_EQ(window.tags->ItemLinks().Count(), 1);
    const TbxBarItemLink& package = *window.tags->ItemLinks().Items(0);
    EXPECT_EQ(RemoveAmpersands(package.Caption()), "A&B");
    EXPECT_NE(AcceleratorChar(package.Caption()), 0);
    EXPECT_EQ(built.MenuPages()->tabText(0), "A&&B");  // Qt's way of showing one "&"
    auto* menu = dynamic_cast<TbxBarSubItem*>(package.Item());
    ASSERT_NE(menu, nullptr);
    const char* shown[] = {"&amp;", "a", "&nbsp; m"};
    const char letters[] = {'m', 'a', 'n'};
    ASSERT_EQ(menu->ItemLinks().Count(), 3);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const TbxBarItemLink& entry = *menu->ItemLinks().Items(i);
      EXPECT_EQ(RemoveAmpersands(entry.Caption()), shown[i]);
      EXPECT_EQ(AcceleratorChar(entry.Caption()), letters[i]);
      const TbxBarItemLink& onBar = *built.Bars()[0]->ItemLinks().Items(i);
      EXPECT_EQ(RemoveAmpersands(onBar.Caption()), shown[i]);
      EXPECT_EQ(AcceleratorChar(onBar.Caption()), 0) << "no Alt letters on the palette";
    }
    EXPECT_EQ(menu->ItemLinks().Items(2)->Item()->Hint(), "Space &nbsp;");
    built.FreeTagPalette();
  }
  files::SetProgramDir(savedDir);
}

}  // namespace
}  // namespace shelltest
