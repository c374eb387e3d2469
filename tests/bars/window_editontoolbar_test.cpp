/*
 * Repeats the editing with a real docked toolbar, where selection, focus, menu mode and layout
 * work together, and then with a main menu bar beside it. SetUp gives a line edit of the form the
 * focus first, so each test can see the focus return there. Editing starts through BeginEditing,
 * through menu mode or by a click on the toolbar, and ends by a key or by a click elsewhere. The
 * last tests send Alt keys from the editor to the menu bar, which end the editing without
 * committing.
 */
#include <QLineEdit>
#include <QTest>

#include "bars/controls/combocontrol.h"
#include "bars/controls/dropdownlist.h"
#include "bars/controls/editcontrol.h"
#include "bars/controls/framework.h"
#include "bars/items/edititems.h"
#include "bars/window/barchain.h"
#include "platform/text/wintext.h"
#include "tests/bars/toolbar_fixture.h"

namespace {

// A docked toolbar with a button, two edit items and a combo, and a line edit of the form with the
// focus.
class BarWindowEditOnToolbar : public barstest::ToolbarForm {
 protected:
  void SetUp() override {
    ToolbarForm::SetUp();
    formEdit = new QLineEdit(form.get());
    formEdit->setGeometry(100, 150, 100, 20);
    formEdit->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The widget that has the focus before editing is where the editor has to return it.
    formEdit->setFocus();
    TbxBar& bar = MakeBar({"Один"}, {});
    edit = new TbxBarEdit(form.get());
    edit->SetText("old");
    edit->OnChange = [this](TbxBarItem&) { ++changes; };
    bar.ItemLinks().AddItem(edit);
    next = new TbxBarEdit(form.get());
    bar.ItemLinks().AddItem(next);
    combo = new TbxBarCombo(form.get());
    combo->SetItems({"one", "two"});
    bar.ItemLinks().AddItem(combo);
    bar.SetDockingStyle(dsTop);
    bar.SetVisible(true);
    window = &WindowOf(bar);
    // Control 0 is the button, so the edit item added first is control 1. Controls can be asked
    // for only after the bar is shown and has its window.
    control = qobject_cast<TbxBarEditControl*>(ControlOf(bar, 1));
    ASSERT_NE(control, nullptr);
    Grab(*window);  // painting places the editor
  }
  // The editor is reached as the program reaches it: the toolbar selects the control and it is
  // executed by key.
  QLineEdit* BeginEditing() {
    // ExecuteByKey acts on the control as the toolbar's selected one, so the selection comes
    // first.
    window->SelectItemControl(control);
    control->ExecuteByKey(false);
    return control->EditWindow();
  }

  TbxBarFramework framework;
  QLineEdit* formEdit = nullptr;
  TbxBarEdit* edit = nullptr;
  TbxBarEdit* next = nullptr;
  TbxBarCombo* combo = nullptr;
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
  // The old text is selected on opening, so the typed "new" replaces it without a selectAll here.
  EXPECT_EQ(editor->selectedText(), "old");
  QTest::keyClicks(editor, "new");
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_EQ(edit->Text(), "new");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(window->SelectedControl(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), formEdit);
}

// The toolbar lays out again as the edit item's width, shown caption or caption change.
TEST_F(BarWindowEditOnToolbar, WidthAndCaptionChangesLayTheBarOutAgain) {
  const int width = ItemRect(*window, control).Width();
  edit->SetWidth(edit->Width() + 40);
  // The extra 40 pixels go to the control one for one, as no caption part takes a share.
  EXPECT_EQ(ItemRect(*window, control).Width(), width + 40);
  edit->SetCaption("Поиск:"_w);
  EXPECT_EQ(ItemRect(*window, control).Width(), width + 40);  // no caption part on a toolbar yet
  edit->SetShowCaption(true);
  const int withCaption = ItemRect(*window, control).Width();
  EXPECT_GT(withCaption, width + 40);
  // A longer caption needs more room now that it is shown, while the same kind of change above
  // left the width alone.
  edit->SetCaption("Поиск по всему проекту:"_w);
  EXPECT_GT(ItemRect(*window, control).Width(), withCaption);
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
  // EnterMenuMode has already selected the control, so it is executed directly, without
  // BeginEditing.
  control->ExecuteByKey(false);
  QLineEdit* editor = control->EditWindow();
  ASSERT_TRUE(editor->isVisible());
  QTest::keyClicks(editor, "new");
  QTest::keyClick(editor, Qt::Key_Tab);
  EXPECT_EQ(edit->Text(), "new");
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(editor->isVisible());
  // The toolbar takes the Tab after the commit and selects the edit item added behind this one.
  EXPECT_EQ(window->SelectedControl(), next->GetLink(0)->Control());
}

TEST_F(BarWindowEditOnToolbar, AClickOnTheItemEditsItAndAClickOnTheFormEndsTheEditing) {
  const TRect rect = ItemRect(*window, control);
  QTest::mouseClick(window, Qt::LeftButton, {},
                    {(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
  QLineEdit* editor = control->EditWindow();
  ASSERT_TRUE(editor->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), editor);
  QTest::keyClicks(editor, "new");
  // Switched on while the editor is already open: the option counts when the editing ends, not
  // when it starts.
  manager->Options.AlwaysSaveText = true;
  QTest::mouseClick(formEdit, Qt::LeftButton);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(edit->Text(), "new");
  EXPECT_EQ(QApplication::focusWidget(), formEdit);
}

TEST_F(BarWindowEditOnToolbar, AClickOnAComboButtonOpensTheListAndTheNextOneClosesIt) {
  auto* comboControl = qobject_cast<TCustombxBarComboControl*>(combo->GetLink(0)->Control());
  ASSERT_NE(comboControl, nullptr);
  const TRect button = comboControl->ButtonRect();
  ASSERT_FALSE(button.IsEmpty());
  const QPoint centre((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
  // One full click, press and release, leaves the list open, because the release follows the press
  // that opened it. The second click closes it on its release.
  QTest::mouseClick(window, Qt::LeftButton, {}, centre);
  EXPECT_TRUE(comboControl->Focused());
  EXPECT_TRUE(comboControl->DroppedDown());
  EXPECT_TRUE(combo->ListBox().isVisible());
  QTest::mouseClick(window, Qt::LeftButton, {}, centre);
  EXPECT_FALSE(comboControl->DroppedDown());
  EXPECT_FALSE(combo->ListBox().isVisible());
}

// Alt keys typed in an editor are the form's menu keys: the editing ends and the main menu bar
// takes them.
class BarWindowEditorAltKeys : public BarWindowEditOnToolbar {
 protected:
  void SetUp() override {
    // The toolbar and its editor come first, so the menu bar is built with the form's focus
    // already settled.
    BarWindowEditOnToolbar::SetUp();
    menuBar = &MakeBar({"&Save", "&Open"}, {});
    menuBar->SetIsMainMenu(true);
    // MakeBar appends its buttons to the shared list, so the last two are the menu bar's. They
    // show their captions, whose & marks the accelerator letters S and O.
    for (int i = 0; i < 2; ++i) buttons[buttons.size() - 1 - i]->SetPaintStyle(psCaption);
    menuBar->SetDockingStyle(dsTop);
    menuBar->SetVisible(true);
    ControlOf(*menuBar, 0)->Item()->OnClick = [this](TbxBarItem&) { ++saves; };
  }

  TbxBar* menuBar = nullptr;
  int saves = 0;
};

TEST_F(BarWindowEditorAltKeys, AltAndALetterRunTheMenuBarsAcceleratorAndEndTheEditing) {
  for (const bool menuMode : {false, true}) {
    SCOPED_TRACE(menuMode ? "in menu mode" : "executed by key");
    // In the second pass the toolbar is itself the active bar, and the key still has to get past
    // it to the menu bar.
    if (menuMode) window->EnterMenuMode(control);
    QLineEdit* editor = BeginEditing();
    QTest::keyClicks(editor, "new");
    QTest::keyClick(editor, Qt::Key_S, Qt::AltModifier);
    // The counter runs on across both passes, so one click in each gives 1 and then 2.
    EXPECT_EQ(saves, menuMode ? 2 : 1);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->text(), "new");
    // The editor still holds "new" but the item does not: an Alt key ends the editing as Escape
    // does, without a commit.
    EXPECT_EQ(edit->Text(), "old");
    EXPECT_EQ(ActiveBarControl(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), formEdit);
  }
}

TEST_F(BarWindowEditorAltKeys, AltAloneEndsTheEditingAndPutsTheMenuBarIntoMenuMode) {
  // Alt goes down in the form's line edit and comes up in the editor. A release whose press the
  // editor never saw does not count as Alt alone.
  QTest::keyPress(formEdit, Qt::Key_Alt);
  QLineEdit* editor = BeginEditing();
  QTest::keyRelease(editor, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_TRUE(editor->isVisible()) << "Alt went down before the editor opened";
  EXPECT_EQ(ActiveBarControl(), nullptr);

  QTest::keyPress(editor, Qt::Key_Alt);
  EXPECT_TRUE(editor->isVisible()) << "Alt is not yet released";
  QTest::keyRelease(editor, Qt::Key_Alt, Qt::AltModifier);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(edit->Text(), "old");
  ASSERT_EQ(ActiveBarControl(), &WindowOf(*menuBar));
  // Leaves menu mode again, so the chain holds no window of a form that is about to go.
  ActiveBarControl()->HideAll();
}

TEST_F(BarWindowEditorAltKeys, ShiftF10StaysInTheEditorAndAnAltKeyNoBarTakesEndsTheEditing) {
  QLineEdit* editor = BeginEditing();
  QTest::keyClick(editor, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), editor);
  // Neither caption has Q as its accelerator, so no click runs and no bar enters menu mode, yet
  // the editing is over.
  QTest::keyClick(editor, Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(saves, 0);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(edit->Text(), "old");
  EXPECT_EQ(ActiveBarControl(), nullptr);
}

}  // namespace
