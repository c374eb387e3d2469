// F1 in an open menu asks for help over the bar items: the selected item's help context, else
// the context of the item that opened each menu up the chain, else the head window's own; the
// chain closes and the key reaches nothing else.
#include "platform/desktop/contexthelp.h"
#include "tests/bars/menus_form.h"
#include "tests/support/test_env.h"

namespace barstest {
namespace {

// A main menu bar with "&Файл" holding "&Сохранить" and the sub-menu "&Недавние" with "Первый";
// a toolbar button has the short cut F1.
class WholeBarMenusHelp : public MenusForm {
 protected:
  void SetUp() override {
    MenusForm::SetUp();
    TbxBar& menu = AddBar("Главное меню", true);
    file = &AddSubItem(menu.ItemLinks(), "&Файл");
    save = &AddButton(file->ItemLinks(), "&Сохранить");
    recent = &AddSubItem(file->ItemLinks(), "&Недавние");
    first = &AddButton(recent->ItemLinks(), "Первый");
    menuBar = &Show(menu);
    TbxBar& standard = AddBar("Стандартная");
    AddButton(standard.ItemLinks(), "Справка", VK_F1);
    Show(standard);
  }

  TbxBarSubItem *file = nullptr, *recent = nullptr;
  TbxBarButton *save = nullptr, *first = nullptr;
  TbxBarControl* menuBar = nullptr;
};

TEST_F(WholeBarMenusHelp, F1ShowsTheNearestContextUpTheChainAndClosesIt) {
  const struct {
    const char* name;
    int file, save, recent, first, menuBar;  // help contexts
    std::vector<int> keys;                   // after Alt
    std::vector<int> shown;
  } rows[] = {
      {"the selected item's own", 1, 2, 3, 4, 0, {Qt::Key_Down}, {2}},
      {"in a sub-menu", 1, 2, 3, 4, 0, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}, {4}},
      {"the opener of the sub-menu",
       1,
       2,
       3,
       0,
       0,
       {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right},
       {3}},
      {"the menu title", 1, 0, 3, 0, 0, {Qt::Key_Down}, {1}},
      {"a title without a menu open", 1, 2, 3, 4, 0, {}, {1}},
      {"the head window's own", 0, 0, 0, 0, 9, {}, {9}},
      {"the opened menu does not reach the menu bar's own", 0, 0, 0, 0, 9, {Qt::Key_Down}, {}},
      {"none at all", 0, 0, 0, 0, 0, {Qt::Key_Down}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    file->SetHelpContext(row.file);
    save->SetHelpContext(row.save);
    recent->SetHelpContext(row.recent);
    first->SetHelpContext(row.first);
    contexthelp::SetContext(menuBar, row.menuBar);
    testenv::Desktop().Clear();
    Tap(Qt::Key_Alt);
    for (int key : row.keys) Tap(key);
    ASSERT_NE(ActiveBarControl(), nullptr);
    Tap(Qt::Key_F1);
    EXPECT_EQ(testenv::Desktop().helpShown, row.shown);
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_EQ(clicks["Справка"], 0) << "F1 in a menu is no short cut";
    EXPECT_EQ(editor->toPlainText(), "Текст");
  }
  // Outside the menus F1 stays the button's short cut.
  Tap(Qt::Key_F1);
  EXPECT_EQ(clicks["Справка"], 1);
  EXPECT_TRUE(testenv::Desktop().helpShown.empty());
}

TEST_F(WholeBarMenusHelp, F1WithAModifierIsNoHelpRequest) {
  save->SetHelpContext(2);
  Tap(Qt::Key_Alt);
  Tap(Qt::Key_Down);
  for (Qt::KeyboardModifier modifier : {Qt::ShiftModifier, Qt::ControlModifier}) {
    Tap(Qt::Key_F1, modifier);
    EXPECT_TRUE(testenv::Desktop().helpShown.empty());
    EXPECT_EQ(Selected(), "&Сохранить");
  }
  Tap(Qt::Key_Escape);
  Tap(Qt::Key_Escape);
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace
}  // namespace barstest
