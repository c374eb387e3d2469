/*
 * Takes the in-place editors of an edit item and a combo through keys, focus changes and mouse
 * events, and checks what reaches the item and where the focus goes. Typed text stays in the line
 * edit until Enter, Tab, a click in the list or, with AlwaysSaveText, leaving the editor commits
 * it; the changes counter shows how often OnChange ran. EditForm shows, places and paints the
 * controls before Begin selects and presses one. The bar window around them records the selection,
 * forwarded keys, right clicks and chain closings, which the tests read back.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include "bars/controls/combolistcontrol.h"
#include "bars/controls/dropdownlist.h"
#include "bars/controls/editcontrol.h"
#include "bars/items/edititems.h"
#include "control_fakes.h"

namespace barstest {
namespace {

// A shown bar window with an edit item and a string-list combo, and a line edit of the form
// that has the focus before editing.
struct EditForm {
  // Has to stay the first member: the initialisers below build the line edit on its window and the
  // items through Make.
  ControlForm f;
  QLineEdit* formEdit = new QLineEdit(&f.window.widget);
  TbxBarEdit* edit = f.Make<TbxBarEdit>("Find", "Find");
  TbxBarCombo* combo = f.Make<TbxBarCombo>("Size", "Size");
  int changes = 0;

  EditForm() {
    edit->SetText("old");
    combo->SetItems({"one", "two", "three"});
    combo->SetItemIndex(0);
    edit->OnChange = combo->OnChange = [this](TbxBarItem&) { ++changes; };
    changes = 0;
    f.Show({edit, combo});
    formEdit->setGeometry(0, 40, 100, 20);
    f.window.widget.show();
    f.window.widget.activateWindow();
    // Qt reports no focus widget while the application has no active window, so without this wait
    // the focus checks would fail.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f.window.widget));
    formEdit->setFocus();
    // The rectangles go in before Paint, which asks the window for them; the two controls lie side
    // by side, 150 pixels each.
    f.window.rects[Edit()] = {0, 0, 150, 22};
    f.window.rects[Combo()] = {150, 0, 300, 22};
    Paint(Edit());
    Paint(Combo());
  }
  TbxBarEditControl* Edit() { return f.At<TbxBarEditControl>(0); }
  TbxBarComboControl* Combo() { return f.At<TbxBarComboControl>(1); }
  // Paints into an image that is thrown away; what counts is that the control measures its parts
  // for the rectangle it is given.
  void Paint(TbxBarItemControl* control) {
    QImage image(300, 22, QImage::Format_RGB32);
    QPainter painter(&image);
    TDC dc(painter);
    control->Paint(dc, f.window.ControlRect(*control), ptHorizontal);
  }
  // The bar selects and presses the control, as a click on it does.
  QLineEdit* Begin(TbxBarWinControl* control) {
    // The selection is set before the press, so the control is already the window's selected one
    // when its editor opens.
    f.window.selected = control;
    control->ControlPress(true);
    return control->EditWindow();
  }
  void Key(TbxBarWinControl* control, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(control->EditWindow(), key, modifiers);
  }
};

TEST(BarWindowEditControl, EscapeKeepsTheTextAndGivesTheFocusBack) {
  // Escape also takes the focus from the editor, and AlwaysSaveText must not treat that as leaving
  // with a text to save.
  for (bool alwaysSave : {false, true}) {
    EditForm e;
    e.f.manager->Options.AlwaysSaveText = alwaysSave;
    QLineEdit* editor = e.Begin(e.Edit());
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->text(), "old");
    QTest::keyClicks(editor, "new");
    e.Key(e.Edit(), Qt::Key_Escape);
    EXPECT_EQ(e.edit->Text(), "old") << alwaysSave;
    EXPECT_EQ(e.changes, 0);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(e.Edit()->Active());
    EXPECT_EQ(e.f.window.selected, e.Edit());  // selected again, not active
    EXPECT_EQ(QApplication::focusWidget(), e.formEdit);
  }
}

TEST(BarWindowEditControl, FocusEditorSelectsTheFirstShownEditorAndFocusesIt) {
  EditForm e;
  e.combo->FocusEditor(true);
  EXPECT_EQ(e.f.window.selected, e.Combo());
  ASSERT_TRUE(e.Combo()->Focused());
  EXPECT_EQ(QApplication::focusWidget(), e.Combo()->EditWindow());
  EXPECT_EQ(e.Combo()->EditWindow()->text(), "one");
  // Ends this editing so that the focus seen on the hidden window below comes from the new
  // request.
  e.Key(e.Combo(), Qt::Key_Escape);
  // On a hidden window only a request that does not ask for a visible one focuses it.
  e.f.window.widget.hide();
  e.edit->FocusEditor(true);
  EXPECT_FALSE(e.Edit()->Focused());
  e.edit->FocusEditor(false);
  EXPECT_EQ(e.f.window.selected, e.Edit());
  EXPECT_TRUE(e.Edit()->Focused());
  // Closes the editor but leaves the selection on the edit control, which the last check relies on
  // to see that nothing moved.
  e.Edit()->ControlInactivate(true);
  // An item without shown links has nothing to focus.
  e.f.Make<TbxBarEdit>("Unshown")->FocusEditor(false);
  EXPECT_EQ(e.f.window.selected, e.Edit());
}

TEST(BarWindowEditControl, EnterCommitsOnceAndEndsTheEditing) {
  for (bool alwaysSave : {false, true}) {
    EditForm e;
    e.f.manager->Options.AlwaysSaveText = alwaysSave;
    QLineEdit* editor = e.Begin(e.Edit());
    // With the old text selected, typing replaces it, so the item gets "new" and not a mix of
    // both.
    editor->selectAll();
    QTest::keyClicks(editor, "new");
    e.Key(e.Edit(), Qt::Key_Return);
    EXPECT_EQ(e.edit->Text(), "new") << alwaysSave;
    // Enter commits, and the focus then leaves the editor, which with AlwaysSaveText is a second
    // occasion to save. One change in both runs shows the text is not committed twice.
    EXPECT_EQ(e.changes, 1) << alwaysSave;
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(e.f.window.selected, nullptr);
    EXPECT_GE(e.f.window.chainCloses, 1);
    EXPECT_EQ(QApplication::focusWidget(), e.formEdit);
  }
}

TEST(BarWindowEditControl, TabCommitsAndHandsTheKeyToTheBar) {
  EditForm e;
  QLineEdit* editor = e.Begin(e.Edit());
  editor->selectAll();
  QTest::keyClicks(editor, "next");
  e.Key(e.Edit(), Qt::Key_Tab);
  EXPECT_EQ(e.edit->Text(), "next");
  EXPECT_EQ(e.changes, 1);
  // The bar gets the key after the commit, so it can move on to another control.
  EXPECT_EQ(e.f.window.forwardedKeys, std::vector<TKeyCode>{VK_TAB});
}

TEST(BarWindowEditControl, LeavingForAnotherWidgetCommitsOnlyWithAlwaysSaveText) {
  for (bool alwaysSave : {false, true}) {
    EditForm e;
    e.f.manager->Options.AlwaysSaveText = alwaysSave;
    QLineEdit* editor = e.Begin(e.Edit());
    editor->selectAll();
    QTest::keyClicks(editor, "typed");
    // Moves the focus as a click elsewhere would, with neither Enter nor Escape to say what
    // becomes of the text.
    e.formEdit->setFocus();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(e.edit->Text(), alwaysSave ? "typed" : "old") << alwaysSave;
    EXPECT_EQ(QApplication::focusWidget(), e.formEdit);  // the user's choice stands
  }
}

TEST(BarWindowEditControl, ALongTextReadsBackWhole) {
  EditForm e;
  e.Begin(e.Edit());
  // 300 characters are more than a length byte or a buffer of 256 could hold, so a cut on the way
  // in or out would show.
  const std::string text(300, 'x');
  e.edit->SetCurText(text);
  EXPECT_EQ(e.Edit()->GetEditText(), text);
  EXPECT_EQ(e.edit->GetCurText(), text);
  e.Key(e.Edit(), Qt::Key_Return);
  EXPECT_EQ(e.edit->Text(), text);
}

TEST(BarWindowEditControl, TheEditorSitsInsideTheFrameAndARightClickGoesToTheBar) {
  EditForm e;
  QLineEdit* editor = e.Begin(e.Edit());
  const QRect frame = e.f.window.ControlRect(*e.Edit()).ToQRect();
  EXPECT_TRUE(frame.contains(editor->geometry()));
  EXPECT_FALSE(editor->geometry().isEmpty());
  QTest::mouseClick(editor, Qt::RightButton, {}, {3, 4});
  ASSERT_EQ(e.f.window.rightClicks.size(), 1u);
  // The click at (3, 4) in the editor has to arrive in the window's coordinates, moved by the
  // editor's own position.
  EXPECT_EQ(e.f.window.rightClicks[0], editor->mapTo(&e.f.window.widget, QPoint(3, 4)));
}

TEST(BarWindowEditControl, TheValueAreaStartsWhereTheMeasuredCaptionPartEnds) {
  // After the caption part the look's frame: two pixels in the classic looks, one in the flat.
  const struct {
    TbxBarManagerStyle style;
    int frame;
  } cases[] = {{bmsStandard, 2}, {bmsFlat, 1}, {bmsOffice11, 1}};
  for (const auto& c : cases) {
    EditForm e;
    e.f.manager->Look().SetStyle(c.style);
    e.edit->SetShowCaption(true);
    // The constructor painted without a caption, so CaptionPartWidth is only right after this
    // second painting. The control starts at 0: with a caption part of 60 pixels the value would
    // start at 62 in the standard style and at 61 in the flat one.
    e.Paint(e.Edit());
    const int left = e.f.window.ControlRect(*e.Edit()).Left + e.Edit()->CaptionPartWidth();
    EXPECT_EQ(e.Edit()->GetEditRect().Left, left + c.frame) << c.style;
  }
}

TEST(BarWindowEditControl, AnItemDestroyedWhileEditedGivesTheFocusBackAndTakesNoText) {
  for (bool combo : {false, true}) {
    EditForm e;
    // Saving on leaving is on, so the focus change during destruction would commit the text if
    // nothing held it back.
    e.f.manager->Options.AlwaysSaveText = true;
    TbxBarWinControl* control = combo ? static_cast<TbxBarWinControl*>(e.Combo()) : e.Edit();
    QLineEdit* editor = e.Begin(control);
    QTest::keyClicks(editor, "typed");
    // The combo is destroyed with its list open as well as its editor.
    if (combo) e.Key(control, Qt::Key_F4);
    int exits = 0;
    e.edit->OnExit = e.combo->OnExit = [&](TbxBarItem&) { ++exits; };
    // The control goes away with its item, so the window must not keep pointing at it.
    e.f.window.selected = nullptr;
    if (combo)
      delete e.combo;
    else
      delete e.edit;
    EXPECT_EQ(QApplication::focusWidget(), e.formEdit) << combo;
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(e.changes, 0);
  }
}

TEST(BarWindowComboControl, F4AndAltArrowsOpenAndCloseTheList) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {{Qt::Key_F4, {}}, {Qt::Key_Down, Qt::AltModifier}, {Qt::Key_Up, Qt::AltModifier}};
  for (const Case& c : cases) {
    EditForm e;
    e.Begin(e.Combo());
    e.Key(e.Combo(), c.key, c.modifiers);
    EXPECT_TRUE(e.Combo()->DroppedDown()) << c.key;
    EXPECT_TRUE(e.combo->ListBox().isVisible());
    EXPECT_EQ(e.combo->ListBox().ItemIndex(), 0);  // the list follows the editor
    // The same key closes the list, and the editor keeps the focus, so the editing goes on.
    e.Key(e.Combo(), c.key, c.modifiers);
    EXPECT_FALSE(e.Combo()->DroppedDown()) << c.key;
    EXPECT_FALSE(e.combo->ListBox().isVisible());
    EXPECT_TRUE(e.Combo()->Focused());
  }
}

TEST(BarWindowComboControl,
     ThePressThatFindsTheListClosedOpensItAndTheReleaseAfterAnOpenPressClosesIt) {
  EditForm e;
  e.Begin(e.Combo());
  const TRect button = e.Combo()->ButtonRect();
  ASSERT_FALSE(button.IsEmpty());
  const QPoint centre((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
  e.Combo()->EditorMouse(QEvent::MouseButtonPress, centre);
  EXPECT_TRUE(e.Combo()->DroppedDown());
  e.Combo()->EditorMouse(QEvent::MouseButtonRelease, centre);
  // This release belongs to the press that opened the list, so it must not close it again. The
  // next press finds the list open and changes nothing; its release is what closes it.
  EXPECT_TRUE(e.Combo()->DroppedDown());
  e.Combo()->EditorMouse(QEvent::MouseButtonPress, centre);
  EXPECT_TRUE(e.Combo()->DroppedDown());
  e.Combo()->EditorMouse(QEvent::MouseButtonRelease, centre);
  EXPECT_FALSE(e.Combo()->DroppedDown());
  // Beside the button nothing drops down.
  e.Combo()->EditorMouse(QEvent::MouseButtonPress, {button.Left - 30, centre.y()});
  EXPECT_FALSE(e.Combo()->DroppedDown());
}

TEST(BarWindowComboControl, AReadOnlyComboNeverDropsDown) {
  EditForm e;
  // Set before the editing begins, so F4 meets a combo that is already read-only.
  e.combo->ReadOnly = true;
  e.Begin(e.Combo());
  e.Key(e.Combo(), Qt::Key_F4);
  EXPECT_FALSE(e.Combo()->DroppedDown());
  EXPECT_FALSE(e.combo->ListBox().isVisible());
}

TEST(BarWindowComboControl, UpAndDownStepAClosedComboWithoutChoosingUntilEnter) {
  EditForm e;
  QLineEdit* editor = e.Begin(e.Combo());
  EXPECT_EQ(editor->text(), "one");
  e.Key(e.Combo(), Qt::Key_Down);
  e.Key(e.Combo(), Qt::Key_Down);
  EXPECT_EQ(editor->text(), "three");
  e.Key(e.Combo(), Qt::Key_Down);  // stays on the last entry
  EXPECT_EQ(editor->text(), "three");
  e.Key(e.Combo(), Qt::Key_Up);
  EXPECT_EQ(editor->text(), "two");
  // The control steps its own index from 0 to 2, stays there and goes back to 1, while the item
  // keeps index 0 and the text "one" until Enter hands over the new entry.
  EXPECT_EQ(e.Combo()->CurItemIndex(), 1);
  EXPECT_EQ(e.combo->ItemIndex(), 0);
  EXPECT_EQ(e.combo->Text(), "one");
  EXPECT_EQ(e.changes, 0);
  e.Key(e.Combo(), Qt::Key_Return);
  EXPECT_EQ(e.combo->ItemIndex(), 1);
  EXPECT_EQ(e.combo->Text(), "two");
  EXPECT_EQ(e.changes, 1);
}

TEST(BarWindowComboControl, WhileOpenTheArrowsMoveTheListAndAClickChoosesAnEntry) {
  EditForm e;
  QLineEdit* editor = e.Begin(e.Combo());
  e.Key(e.Combo(), Qt::Key_F4);
  e.Key(e.Combo(), Qt::Key_Down);
  TbxBarDropDownListBox& list = e.combo->ListBox();
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(editor->text(), "two");
  EXPECT_EQ(e.combo->ItemIndex(), 0);
  // Two whole rows down and a few pixels more, which is inside the third entry, index 2.
  const QPoint third(10, 2 + 2 * list.RowHeight() + 1);
  QTest::mouseClick(&list, Qt::LeftButton, {}, third);
  EXPECT_EQ(e.combo->ItemIndex(), 2);
  EXPECT_EQ(e.combo->Text(), "three");
  EXPECT_EQ(e.changes, 1);
  EXPECT_FALSE(list.isVisible());
  EXPECT_FALSE(e.Combo()->DroppedDown());
  // Choosing by click ends the editing as Enter does, while moving with the arrows only changed
  // the editor's text.
  EXPECT_FALSE(e.Combo()->Focused());
}

TEST(BarWindowComboControl, TypedTextThatIsNoEntryIsCommittedAsText) {
  EditForm e;
  QLineEdit* editor = e.Begin(e.Combo());
  editor->selectAll();
  QTest::keyClicks(editor, "tw");
  EXPECT_EQ(e.Combo()->CurItemIndex(), 1);  // the nearest entry
  e.Key(e.Combo(), Qt::Key_Return);
  EXPECT_EQ(e.combo->Text(), "tw");
  // The typed "tw" begins "two", which is enough to point at entry 1 while typing, but the commit
  // keeps the text as typed and matches no entry.
  EXPECT_EQ(e.combo->ItemIndex(), -1);
  EXPECT_EQ(e.changes, 1);
}

}  // namespace
}  // namespace barstest
