// The tree-view combo's drop-down and its "Select item" dialog.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "bars/model/strings.h"
#include "barsext/customize/barstringslanguage.h"
#include "barsext/items/startup.h"
#include "barsext/items/treedropdown.h"
#include "barsext/items/treeselectdialog.h"
#include "barsext/items/treeviewcombo.h"
#include "barsext/items/treeviewcombocontrol.h"
#include "items_fixture.h"
#include "look/resstrings.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"
#include "project/tags/languagefile.h"
#include "tests/bars/control_fakes.h"
#include "tests/support/test_env.h"
#include "treecombo_fixture.h"

namespace barsexttest {
namespace {

// The tree combo shown on a bar of the fake window, fully expanded.
struct TreeDropForm : TreeComboForm<barstest::ControlForm> {
  TbxBarExtItems extended;
  TbxBarTreeViewComboControl* control = nullptr;

  // The combo has to be shown before At can find its control, and the control needs a rectangle in
  // the fake window, which lays nothing out by itself for it here.
  TreeDropForm() {
    combo->FullExpand = true;
    Show({combo});
    control = At<TbxBarTreeViewComboControl>(0);
    window.rects[control] = {0, 0, 150, 22};
    window.widget.show();
  }
  // Takes the focus away while the combo and the window still exist: the base with both is
  // destroyed only after this body has run.
  ~TreeDropForm() {
    if (control) control->SetFocused(false);
  }
  // Focuses the control and then drops it down. The window comes from the combo and outlives its
  // closing, so tests may keep the reference and ask whether it is still visible.
  TbxBarTreeDropDown& DropDown() {
    control->SetFocused(true);
    control->SetDroppedDown(true);
    return combo->DropDownWindow();
  }
  // Needs the drop-down open and the node's parents expanded, as visualItemRect is empty for a
  // node that is not shown. A double click is sent after a plain click at the same point, so the
  // tree sees the single click first, as it does with a real mouse.
  void Click(QTreeWidgetItem* node, bool twice) {
    TbxBarTreeView& tree = combo->Tree();
    const QPoint at = tree.visualItemRect(node).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
  }
};

TEST(BarExtItemsTreeDropDown, ShowsTheTreeWithTheCurrentNodeSelectedInsideItsFrame) {
  TreeDropForm f;
  f.combo->SetText("pear");
  TbxBarTreeDropDown& dropDown = f.DropDown();
  ASSERT_TRUE(dropDown.isVisible());
  EXPECT_TRUE(dropDown.windowFlags() & Qt::Popup);
  EXPECT_EQ(f.combo->Tree().currentItem(), f.pear);
  EXPECT_TRUE(f.pear->isSelected());
  EXPECT_EQ(dropDown.focusWidget(), &f.combo->Tree());  // the keys go to the tree
  // The tree keeps its size inside the border and the band of the sizable frame.
  EXPECT_EQ(f.combo->Tree().size(), QSize(200, 150));
  // A border of 1 pixel on each side makes 202 by 152 out of 200 by 150; the band for resizing
  // adds its height below or above that.
  EXPECT_EQ(dropDown.size(), QSize(202, 152 + GetDropDownBandHeight()));
  EXPECT_TRUE(f.control->DroppedDown());
  // Escape closes it and leaves the value.
  QTest::keyClick(&f.combo->Tree(), Qt::Key_Escape);
  EXPECT_FALSE(dropDown.isVisible());
  EXPECT_FALSE(f.control->DroppedDown());
  EXPECT_EQ(f.combo->Text(), "pear");
  EXPECT_EQ(f.changes, 1);  // the SetText above
}

TEST(BarExtItemsTreeDropDown, WithoutAMatchTheFirstNodeIsCurrentButNotSelected) {
  TreeDropForm f;
  f.combo->AllowResizing = false;
  TbxBarTreeDropDown& dropDown = f.DropDown();
  // With AllowResizing off there is no band, so only the border is added to the tree's size.
  EXPECT_EQ(dropDown.size(), QSize(202, 152));
  // Being current gives the arrow keys a place to start from; not being selected keeps Enter from
  // choosing a node the user never pointed at.
  EXPECT_EQ(f.combo->Tree().currentItem(), f.fruit);
  EXPECT_FALSE(f.fruit->isSelected());
  QTest::keyClick(&f.combo->Tree(), Qt::Key_Return);  // nothing selected: nothing chosen
  EXPECT_TRUE(dropDown.isVisible());
  EXPECT_EQ(f.changes, 0);
}

TEST(BarExtItemsTreeDropDown, MovingInTheTreeShowsTheNodeInTheEditor) {
  TreeDropForm f;
  f.DropDown();
  f.combo->Tree().setCurrentItem(f.trees);
  // Moving is only a preview: the editor follows the tree, while the item's own text waits until a
  // node is chosen.
  EXPECT_EQ(f.control->GetEditText(), "Trees");
  EXPECT_EQ(f.combo->Text(), "");
  EXPECT_EQ(f.changes, 0);
}

TEST(BarExtItemsTreeDropDown, ChoosingANodeSetsTheTextAndFiresTheChangeOnce) {
  struct Case {
    bool byDblClick;  // ChooseByDblClick
    bool twice;       // double click, else click
    bool chosen;
  };
  // A single click chooses only when ChooseByDblClick is off; with it on, the click leaves the
  // drop-down open and the double click chooses. Each case has a form of its own, so its counters
  // start at 0.
  for (const Case& c :
       {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
    TreeDropForm f;
    f.combo->ChooseByDblClick = c.byDblClick;
    TbxBarTreeDropDown& dropDown = f.DropDown();
    f.Click(f.apple, c.twice);
    EXPECT_EQ(f.combo->Text(), c.chosen ? "Apple" : "") << c.byDblClick << c.twice;
    EXPECT_EQ(f.combo->SelectedNode(), c.chosen ? f.apple : nullptr);
    EXPECT_EQ(f.changes, c.chosen ? 1 : 0);
    EXPECT_EQ(dropDown.isVisible(), !c.chosen);
    // Choosing a node also closes the chain of menus, once; a click that chooses nothing leaves
    // the chain alone.
    EXPECT_EQ(f.window.chainCloses, c.chosen ? 1 : 0);
  }
  TreeDropForm f;
  f.DropDown();
  // setCurrentItem selects the node as well, so Enter has something to choose here, unlike on the
  // first node of a freshly opened tree without a match.
  f.combo->Tree().setCurrentItem(f.pear);
  QTest::keyClick(&f.combo->Tree(), Qt::Key_Return);
  EXPECT_EQ(f.combo->Text(), "Pear");
  EXPECT_EQ(f.changes, 1);
}

TEST(BarExtItemsTreeDropDown, RefusedNodesKeepTheDropDownOpenAndTheValue) {
  TreeDropForm f;
  f.combo->SetText("Apple");
  // Setting the text counted as a change; from here on the counter shows only what the drop-down
  // does.
  f.changes = 0;
  std::vector<QTreeWidgetItem*> asked;
  f.combo->OnCanSelectNode = [&](TbxBarItem&, QTreeWidgetItem* node, bool& allow) {
    asked.push_back(node);
    allow = node == f.pear;
  };
  TbxBarTreeDropDown& dropDown = f.DropDown();
  f.combo->Tree().setCurrentItem(f.fruit);
  QTest::keyClick(&f.combo->Tree(), Qt::Key_Return);
  f.Click(f.trees, true);
  EXPECT_TRUE(dropDown.isVisible());
  EXPECT_EQ(f.combo->Text(), "Apple");
  EXPECT_EQ(f.combo->SelectedNode(), f.apple);
  EXPECT_EQ(f.changes, 0);
  // One question for each attempt to choose: Enter on Fruit and the double click on Trees. Opening
  // the drop-down, moving to a node and the first click of the pair ask nothing.
  EXPECT_EQ(asked, (std::vector<QTreeWidgetItem*>{f.fruit, f.trees}));
  // After two refusals the same open drop-down still accepts a node that is allowed.
  f.combo->Tree().setCurrentItem(f.pear);
  QTest::keyClick(&f.combo->Tree(), Qt::Key_Return);
  EXPECT_EQ(f.combo->Text(), "Pear");
  EXPECT_FALSE(dropDown.isVisible());
}

TEST(BarExtItemsTreeDropDown, TheGripResizesTheTreeNotBelowItsLeastSize) {
  TreeDropForm f;
  TbxBarTreeDropDown& dropDown = f.DropDown();
  // The rectangle is in the drop-down's own coordinates, as the mouse events below need it.
  const TRect grip = dropDown.GripRect();
  ASSERT_FALSE(grip.IsEmpty());
  const QPoint from = grip.ToQRect().center();
  QTest::mousePress(&dropDown, Qt::LeftButton, {}, from);
  QTest::mouseMove(&dropDown, from + QPoint(40, 30));
  QTest::mouseRelease(&dropDown, Qt::LeftButton, {}, from + QPoint(40, 30));
  // The drag of 40 and 30 pixels goes to the tree's size: 200 + 40 = 240 and 150 + 30 = 180.
  EXPECT_EQ(f.combo->DropDownWidth(), 240);
  EXPECT_EQ(f.combo->DropDownHeight(), 180);
  // The grip has moved with the corner of the larger window, so its rectangle is asked for again.
  QTest::mousePress(&dropDown, Qt::LeftButton, {}, dropDown.GripRect().ToQRect().center());
  QTest::mouseMove(&dropDown, QPoint(-300, -300));
  QTest::mouseRelease(&dropDown, Qt::LeftButton, {}, QPoint(-300, -300));
  // A drag far past the top left corner would give a negative size; both sides stop at 100.
  EXPECT_EQ(f.combo->DropDownWidth(), 100);
  EXPECT_EQ(f.combo->DropDownHeight(), 100);
}

TEST(BarExtItemsTreeDropDown, TheCloseButtonClosesTheMenus) {
  TreeDropForm f;
  TbxBarTreeDropDown& dropDown = f.DropDown();
  const QPoint close = dropDown.CloseRect().ToQRect().center();
  ASSERT_FALSE(dropDown.CloseRect().IsEmpty());
  // Press and release both fall inside the button, which makes a full click.
  QTest::mousePress(&dropDown, Qt::LeftButton, {}, close);
  QTest::mouseRelease(&dropDown, Qt::LeftButton, {}, close);
  EXPECT_EQ(f.window.chainCloses, 1);
  EXPECT_EQ(f.changes, 0);
}

class BarExtItemsTreeSelectDialog : public testing::Test {
 protected:
  void SetUp() override { testenv::Desktop().Clear(); }
  void TearDown() override {
    // The translation is global to the process; without this reset the Russian captions would
    // carry over into later tests that expect "Select item".
    SetResStringTranslation({}, {});
    testenv::Desktop().Clear();
  }
};

TEST_F(BarExtItemsTreeSelectDialog, OffersCopiesOfTheNodesWithTheTextsNodeCurrent) {
  TreeDropForm f;
  f.combo->SetText("PEAR");
  f.changes = 0;
  bool asked = false;
  // The answer has to be queued before Click: it stands in for the user while the modal dialog
  // runs, and its return value becomes the dialog's result. The flag shows that it was really
  // called, since otherwise the checks inside would be skipped unnoticed.
  testenv::Desktop().modalAnswers.push_back([&](QDialog& dialog) {
    auto& select = static_cast<TbxBarTreeSelectDialog&>(dialog);
    asked = true;
    TbxBarTreeView& tree = select.Tree();
    EXPECT_EQ(dialog.windowTitle(), "Select item");
    EXPECT_EQ(tree.topLevelItemCount(), 2);
    // The dialog's tree holds copies, so its nodes are never the combo's own, even where the texts
    // agree.
    EXPECT_NE(tree.topLevelItem(0), f.fruit);
    EXPECT_EQ(tree.currentItem()->text(0), "Pear");
    EXPECT_EQ(tree.size(), QSize(200, 150));
    // OK and Cancel at the right, M from the tree.
    EXPECT_LT(tree.geometry().right(), select.OkButton().geometry().left());
    EXPECT_LT(select.OkButton().geometry().bottom(), select.CancelButton().geometry().top());
    tree.setCurrentItem(tree.topLevelItem(1));
    return int(QDialog::Accepted);
  });
  f.combo->Click();
  EXPECT_TRUE(asked);
  EXPECT_EQ(f.combo->Text(), "Trees");
  // The node picked was a copy, yet the combo ends with its own node Trees selected.
  EXPECT_EQ(f.combo->SelectedNode(), f.trees);
  EXPECT_EQ(f.changes, 1);
  // Cancelled: nothing changes; with OnClick no dialog opens.
  testenv::Desktop().modalAnswers.push_back([](QDialog&) { return int(QDialog::Rejected); });
  f.combo->Click();
  EXPECT_EQ(f.combo->Text(), "Trees");
  f.combo->OnClick = [](TbxBarItem&) {};
  f.combo->Click();
  // The cancelled dialog used up the one queued answer.
  EXPECT_TRUE(testenv::Desktop().modalAnswers.empty());
}

TEST_F(BarExtItemsTreeSelectDialog, EnterChoosesOnlyANodeThatMayBeChosen) {
  TreeDropForm f;
  f.combo->OnCanSelectNode = [](TbxBarItem&, QTreeWidgetItem* node, bool& allow) {
    allow = node->text(0) != "Fruit";
  };
  TbxBarTreeSelectDialog dialog(*f.combo);
  TbxBarTreeView& tree = dialog.Tree();
  tree.setCurrentItem(tree.topLevelItem(0));
  QTest::keyClick(&tree, Qt::Key_Return);
  // Rejected is also the result a dialog starts with, so this shows that Enter on Fruit did not
  // accept it.
  EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
  // The first child of Fruit is the copy of Apple, which the handler allows.
  tree.setCurrentItem(tree.topLevelItem(0)->child(0));
  QTest::keyClick(&tree, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
}

TEST_F(BarExtItemsTreeSelectDialog, CaptionsAreRussianWithTheProgramsLanguage) {
  const std::unique_ptr<TMemIniFile> ini = OpenLanguageFile("Russian.ini");
  // Stops the test before the pointer is dereferenced if the language file can't be opened.
  ASSERT_TRUE(ini);
  InstallBarStringsTranslation(*ini);
  TreeDropForm f;
  TbxBarTreeSelectDialog dialog(*f.combo);
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Выбор элемента"));
  EXPECT_EQ(dialog.OkButton().text(), QString::fromUtf8("ОК"));
  EXPECT_EQ(dialog.CancelButton().text(), QString::fromUtf8("Отмена"));
}

}  // namespace
}  // namespace barsexttest
