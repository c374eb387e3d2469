#include <QLineEdit>
#include <QTest>

#include "bars/controls/editcontrol.h"
#include "bars/controls/framework.h"
#include "bars/edititems.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

using BarWindowEditOnToolbar = barstest::ToolbarForm;

// A docked toolbar with a button and an edit item, and a line edit of the form with the focus.
struct EditBar {
  TbxBarFramework framework;
  QLineEdit* formEdit;
  TbxBarEdit* edit;
  int changes = 0;

  EditBar(TbxBar& bar, QWidget& form) {
    formEdit = new QLineEdit(&form);
    formEdit->setGeometry(100, 150, 100, 20);
    formEdit->show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    formEdit->setFocus();
    edit = new TbxBarEdit(&form);
    edit->SetText("old");
    edit->OnChange = [this](TbxBarItem&) { ++changes; };
    bar.ItemLinks().AddItem(edit);
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
  }
};

// The editor is reached as the program reaches it (FocusEditor): the toolbar selects the
// control and it is executed by key.
QLineEdit* BeginEditing(TbxBarControl& window, TbxBarEditControl& control) {
  window.SelectItemControl(&control);
  control.ExecuteByKey(false);
  return control.EditWindow();
}

TEST_F(BarWindowEditOnToolbar, TheEditorOpensInPlaceAndEnterCommitsAndGivesTheFocusBack) {
  TbxBar& bar = MakeBar({"Один"}, {});
  EditBar e(bar, *form);
  TbxBarControl& window = WindowOf(bar);
  auto* control = qobject_cast<TbxBarEditControl*>(ControlOf(bar, 1));
  ASSERT_NE(control, nullptr);
  Grab(window);  // painting places the editor
  QLineEdit* editor = BeginEditing(window, *control);
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->parentWidget(), &window);
  EXPECT_TRUE(ItemRect(window, control).ToQRect().contains(editor->geometry()));
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(editor->selectedText(), "old");
  QTest::keyClicks(editor, "new");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(e.edit->Text(), "new");
  EXPECT_EQ(e.changes, 1);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(window.SelectedControl(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), e.formEdit);
}

TEST_F(BarWindowEditOnToolbar, EscapeKeepsTheTextAndSelectsTheControlAgain) {
  TbxBar& bar = MakeBar({"Один"}, {});
  EditBar e(bar, *form);
  TbxBarControl& window = WindowOf(bar);
  auto* control = qobject_cast<TbxBarEditControl*>(ControlOf(bar, 1));
  ASSERT_NE(control, nullptr);
  Grab(window);
  QLineEdit* editor = BeginEditing(window, *control);
  QTest::keyClicks(editor, "new");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(e.edit->Text(), "old");
  EXPECT_EQ(e.changes, 0);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(window.SelectedControl(), control);
  EXPECT_EQ(QApplication::focusWidget(), e.formEdit);
}

}  // namespace
