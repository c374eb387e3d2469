// The flat combo box as an assistive technology reads and drives it.
#include <QAccessible>
#include <QLabel>

#include "flatcombo/valueedit.h"
#include "tests/flatcombo/fixture.h"

namespace {

using FlatComboAccess = TFlatComboTest;

// Asks a combo in a shown window for its accessibility interface and checks that what the
// interface reports follows the widget. The name comes from the buddy label, the value from the
// current text, and the state from the style, the list and the enabled flag. The show-menu action
// drives the same list as the widget's own calls and toggles it. An interface fetched once stays
// in use while the widget changes under it.
TEST_F(FlatComboAccess, AComboBoxNamedByItsLabelWithItsTextAsValue) {
  Fill({"Arial", "Courier New"});
  auto* label = new QLabel("&Шрифт:", window_.get());
  label->setBuddy(combo_);
  Show();
  combo_->SetItemIndex(1);
  QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(combo_);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->role(), QAccessible::ComboBox);
  // The ampersand marks the label's mnemonic and is not part of the name.
  EXPECT_EQ(combo->text(QAccessible::Name), "Шрифт:");
  EXPECT_EQ(combo->text(QAccessible::Value), "Courier New");
  EXPECT_TRUE(combo->state().editable);
  combo_->SetStyle(dcsDropDownList);
  EXPECT_FALSE(combo->state().editable);
  EXPECT_EQ(combo->text(QAccessible::Value), "Courier New");
}

TEST_F(FlatComboAccess, ShowMenuOpensAndClosesTheList) {
  Fill({"one", "two"});
  Show();
  QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(combo_);
  QAccessibleActionInterface* actions = combo->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
  EXPECT_TRUE(combo->state().collapsed);
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(combo_->DroppedDown());
  EXPECT_TRUE(combo->state().expanded);
  EXPECT_FALSE(combo->state().collapsed);
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_TRUE(combo->state().collapsed);

  // A disabled combo offers no actions, and a client that still calls one by a remembered name
  // must not open the list.
  combo_->setEnabled(false);
  EXPECT_TRUE(combo->state().disabled);
  EXPECT_TRUE(actions->actionNames().isEmpty());
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_FALSE(combo_->DroppedDown());
}

}  // namespace
