#include <QLineEdit>
#include <QTest>

#include "bars/controls/editcontrol.h"
#include "bars/controls/framework.h"
#include "bars/edititems.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

// A docked toolbar with a button and two edit items, and a line edit of the form with the focus.
class BarWindowEditOnToolbar : public barstest::ToolbarForm {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    formEdit = new QLineEdit(form.get());
    formEdit->setGeometry(100, 150, 100, 20);
    formEdit->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    formEdit->setFocus();
    TbxBar& bar = MakeBar({"Один"}, {});
    edit = new TbxBarEdit(form.get());
    edit->SetText("old");
    edit->OnChange = [this](TbxBarItem&) { ++changes; };
    bar.ItemLinks().AddItem(edit);
    next = new TbxBarEdit(form.get());
    bar.ItemLinks().AddItem(next);
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
    window = &WindowOf(bar);
    control = qobject_cast<TbxBarEditControl*>(ControlOf(bar, 1));
    ASSERT_NE(control, nullptr);
    Grab(*window);  // painting places the editor
  }
  // The editor is reached as the program reaches it: the toolbar selects the control and it is
  // executed by key.
  QLineEdit* BeginEditing() {
    window->SelectItemControl(control);
    control->ExecuteByKey(false);
    return control->EditWindow();
  }

  TbxBarFramework framework;
  QLineEdit* formEdit = nullptr;
  TbxBarEdit* edit = nullptr;
  TbxBarEdit* next = nullptr;
  TbxBarControl* window = nullptr;
  TbxBarEditControl* control = nullptr;
  int changes = 0;
};

TEST_F(BarWindowEditOnToolbar, TheEditorOpensInPlaceAndEnterCommitsAndGivesTheFocusBack) {
  QLineEdit* editor = BeginEditing();
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->parentWidget(), window);
  EXPECT_TRUE(ItemRect(*window, control).ToQRect().contains(editor->geometry()));
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(editor->selectedText(), "old");
  QTest::keyClicks(editor, "new");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(edit->Text(), "new");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(window->SelectedControl(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), formEdit);
}

TEST_F(BarWindowEditOnToolbar, EscapeKeepsTheTextAndSelectsTheControlAgain) {
  QLineEdit* editor = BeginEditing();
  QTest::keyClicks(editor, "new");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_EQ(edit->Text(), "old");
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(window->SelectedControl(), control);
  EXPECT_EQ(QApplication::focusWidget(), formEdit);
}

TEST_F(BarWindowEditOnToolbar, InMenuModeTabCommitsAndMovesToTheNextControl) {
  window->EnterMenuMode(control);
  control->ExecuteByKey(false);
  QLineEdit* editor = control->EditWindow();
  ASSERT_TRUE(editor->isVisible());
  QTest::keyClicks(editor, "new");
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(edit->Text(), "new");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(window->SelectedControl(), next->GetLink(0)->Control());
}

}  // namespace
