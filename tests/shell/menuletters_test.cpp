// Every menu of the main window, captioned by the language file, gives each of its commands a
// letter of its own: Alt with the menu bar's letters and a letter in an open menu choose one.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bars/customize/ownedlinksmenu.h"
#include "bars/items/itemnames.h"
#include "bars/model/links.h"
#include "platform/wintext.h"
#include "project/programstate.h"
#include "tests/shell/shell_fixture.h"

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

}  // namespace
}  // namespace shelltest
