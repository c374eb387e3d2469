// The flat combo box and its list driven by keys and the mouse.
#include <QPushButton>
#include <QSignalSpy>

#include "flatcombo/valueedit.h"
#include "tests/flatcombo/fixture.h"

namespace {

using FlatComboKeys = TFlatComboTest;

// Sends keys to the edit and mouse events to the popup, the combo or a neighbouring button, then
// checks the text, the chosen entry and the list. Keys go to the edit even while the list is open.
// Rows and entries are numbered apart: the recent section comes first, followed by all the entries
// in order, so a recent entry has two rows. Choosing an entry while the list is open and then
// closing it puts that entry into the section. ItemIndex is -1 whenever the text belongs to no
// entry.
TEST_F(FlatComboKeys, AutoSearchCompletesTheTypedPrefixAndSelectsTheTail) {
  Fill({"Abc", "abd"});
  combo_->SetAutoSearch(true);
  Show();
  QTest::keyClick(&combo_->Edit(), Qt::Key_A, Qt::NoModifier);
  // The text takes the entry's spelling, and the completed tail is selected so that the next
  // letter replaces it.
  EXPECT_EQ(combo_->Text(), "Abc");
  EXPECT_EQ(combo_->Edit().selectedText(), "bc");
  // The typed "ab" fits both entries; the first one wins.
  QTest::keyClick(&combo_->Edit(), Qt::Key_B, Qt::NoModifier);
  EXPECT_EQ(combo_->Text(), "Abc");
  EXPECT_EQ(combo_->Edit().selectedText(), "c");
  EXPECT_EQ(combo_->ItemIndex(), 0);
  // Backspace shortens the typed part by one letter, not just the selection, and completes again:
  // "Ab" becomes "A" with "bc" selected.
  QTest::keyClick(&combo_->Edit(), Qt::Key_Backspace);
  EXPECT_EQ(combo_->Text(), "Abc");
  EXPECT_EQ(combo_->Edit().selectedText(), "bc");
  // The x replaces the selected tail. No entry starts with "Ax", so it stays as typed, and the
  // choice is lost.
  QTest::keyClicks(&combo_->Edit(), "x");
  EXPECT_EQ(combo_->Text(), "Ax");
  EXPECT_EQ(combo_->ItemIndex(), -1);
}

// The typed prefix is counted in letters, though each of these takes two bytes in UTF-8. Both
// entries share the first letter, so the second one decides between them.
TEST_F(FlatComboKeys, CharactersAsSeenAutoSearchCompletesLettersBeyondAscii) {
  Fill({"Жук Mono", "Жаба Sans"});
  combo_->SetAutoSearch(true);
  Show();
  // A letter typed as a keyboard layout gives it: its text, with no Latin key code.
  auto type = [&](const char* letter) {
    QTest::sendKeyEvent(QTest::Click, &combo_->Edit(), Qt::Key_unknown, QString::fromUtf8(letter),
                        Qt::NoModifier);
  };
  type("Ж");
  EXPECT_EQ(combo_->Text(), "Жук Mono");
  EXPECT_EQ(combo_->Edit().selectedText(), "ук Mono");
  type("у");
  EXPECT_EQ(combo_->Text(), "Жук Mono");
  EXPECT_EQ(combo_->Edit().selectedText(), "к Mono");
  QTest::keyClick(&combo_->Edit(), Qt::Key_Backspace);  // the whole letter, not one of its bytes
  EXPECT_EQ(combo_->Text(), "Жук Mono");
  EXPECT_EQ(combo_->Edit().selectedText(), "ук Mono");
  // Backspace left a single typed letter, so this one makes a new two-letter prefix and moves the
  // completion to the second entry.
  type("а");
  EXPECT_EQ(combo_->Text(), "Жаба Sans");
  EXPECT_EQ(combo_->Edit().selectedText(), "ба Sans");
}

TEST_F(FlatComboKeys, TextOfNoEntryStaysWithoutSelection) {
  Fill({"Arial", "Courier New"});
  Show();
  // Text that matches an entry apart from letter case selects it and takes over its spelling.
  combo_->SetText("courier new");
  EXPECT_EQ(combo_->ItemIndex(), 1);
  EXPECT_EQ(combo_->Text(), "Courier New");
  combo_->SetText("Tahoma");
  EXPECT_EQ(combo_->ItemIndex(), -1);
  EXPECT_EQ(combo_->Text(), "Tahoma");
  // Index 2 is one past the end: it chooses nothing and leaves the typed text alone.
  combo_->SetItemIndex(2);
  EXPECT_EQ(combo_->ItemIndex(), -1);
  EXPECT_EQ(combo_->Text(), "Tahoma");
}

TEST_F(FlatComboKeys, F4AndAltDownToggleEscapeClosesArrowsStepWhileClosed) {
  Fill({"one", "two", "three"});
  Show();
  QTest::keyClick(&combo_->Edit(), Qt::Key_F4);
  EXPECT_TRUE(combo_->DroppedDown());
  QTest::keyClick(&combo_->Edit(), Qt::Key_F4);
  EXPECT_FALSE(combo_->DroppedDown());
  QTest::keyClick(&combo_->Edit(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(combo_->DroppedDown());
  QTest::keyClick(&combo_->Edit(), Qt::Key_Escape);
  EXPECT_FALSE(combo_->DroppedDown());
  // With nothing chosen, the first Down goes to entry 0 and the second to entry 1.
  QTest::keyClick(&combo_->Edit(), Qt::Key_Down);
  QTest::keyClick(&combo_->Edit(), Qt::Key_Down);
  EXPECT_EQ(combo_->ItemIndex(), 1);
  QTest::keyClick(&combo_->Edit(), Qt::Key_Up);
  // The second Up is already at the first entry and stays there without wrapping round.
  QTest::keyClick(&combo_->Edit(), Qt::Key_Up);
  EXPECT_EQ(combo_->ItemIndex(), 0);
  EXPECT_EQ(combo_->Text(), "one");
  EXPECT_FALSE(combo_->DroppedDown());
}

TEST_F(FlatComboKeys, ReturnInTheOpenListTakesTheCurrentRow) {
  Fill({"one", "two", "three"});
  Show();
  OpenList();
  // The first Down goes from no row to row 0 and the second to row 1. With no recent section, row
  // 1 is entry 1.
  QTest::keyClick(&combo_->Edit(), Qt::Key_Down);
  QTest::keyClick(&combo_->Edit(), Qt::Key_Down);
  QTest::keyClick(&combo_->Edit(), Qt::Key_Return);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->ItemIndex(), 1);
  EXPECT_EQ(combo_->Text(), "two");
}

TEST_F(FlatComboKeys, KeptTypedNameOnReturnWithNoRowChosen) {
  Fill({"Arial", "Courier New"});
  Show();
  QTest::keyClicks(&combo_->Edit(), "My Own Font");
  // The typed name matches no entry, so the list opens without a current row, and Return closes it
  // without replacing the text.
  OpenList();
  QTest::keyClick(&combo_->Edit(), Qt::Key_Return);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->Text(), "My Own Font");
  EXPECT_EQ(combo_->ItemIndex(), -1);
}

// The entries start with the characters that the virtual-key codes of F1, Delete and the arrow
// keys stand for.
TEST_F(FlatComboKeys, DropDownListSelectsOnlyByTypedCharacters) {
  Fill({"pear", ".hidden", "%percent", "&amp", "'quote", "(paren", "Melon"});
  combo_->SetStyle(dcsDropDownList);
  Show();
  for (Qt::Key key :
       {Qt::Key_F1, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down}) {
    // A release on its own types no character, so it must not start a search by its key code.
    QTest::keyRelease(&combo_->Edit(), key);
    EXPECT_EQ(combo_->ItemIndex(), -1) << key;
  }
  QTest::keyClick(&combo_->Edit(), Qt::Key_F1);
  QTest::keyClick(&combo_->Edit(), Qt::Key_Delete);
  EXPECT_EQ(combo_->ItemIndex(), -1);
  QTest::keyClicks(&combo_->Edit(), "m");
  EXPECT_EQ(combo_->ItemIndex(), 6);
  // The search ignores case and starts afresh with this letter, going back from entry 6 to entry
  // 0.
  QTest::keyClicks(&combo_->Edit(), "P");
  EXPECT_EQ(combo_->ItemIndex(), 0);
}

using FlatComboList = TFlatComboTest;

TEST_F(FlatComboList, ChoicesFillTheMRUSectionUpToItsCount) {
  Fill({"zero", "one", "two", "three"});
  combo_->SetMRUListCount(2);
  Show();
  // With room for two, the choices 1, 3, 2 leave 2 and 3 in the section; 1 falls out.
  for (int entry : {1, 3, 2}) {
    OpenList();
    combo_->SetItemIndex(entry);
    combo_->CloseUp();
  }
  TPopupWindow* popup = OpenList();
  ASSERT_EQ(popup->RowCount(), 2 + 4);
  EXPECT_EQ(popup->EntryOfRow(0), 2);
  EXPECT_EQ(popup->EntryOfRow(1), 3);
  // The main rows start after the two recent ones, and entries in the section keep their main rows
  // too.
  EXPECT_EQ(popup->EntryOfRow(2), 0);
  // Entry 2 has rows 0 and 4; the list opens on the recent one.
  EXPECT_EQ(popup->CurrentRow(), 0);
  // Row 1 ends the section and carries the separator, which takes 3 more pixels.
  EXPECT_EQ(popup->RowRect(1).Height(), popup->RowRect(0).Height() + 3);
  combo_->CloseUp();

  combo_->SetMRUListCount(0);
  popup = OpenList();
  EXPECT_EQ(popup->RowCount(), 4);
  // Without the section a row number equals its entry.
  EXPECT_EQ(popup->CurrentRow(), 2);
}

TEST_F(FlatComboList, CheckBoxClickChangesBothRowsOfAnMRUEntryAndStaysOpen) {
  Fill({"zero", "one", "two"});
  combo_->SetMRUListCount(3);
  combo_->SetShowCheckBoxes(true);
  Show();
  OpenList();
  combo_->SetItemIndex(1);
  combo_->CloseUp();
  TPopupWindow* popup = OpenList();
  ASSERT_EQ(popup->EntryOfRow(0), 1);
  // Clearing the current row before both grabs keeps the highlight out of the comparison, leaving
  // the check marks as the difference.
  popup->SetCurrentRow(-1);
  const QImage before = popup->grab().toImage();
  const TRect mruBox = combo_->CheckRects().FetchRect(0);
  // With one recent row on top, entry 1 has its main row at 1 + 1 = 2.
  const TRect mainBox = combo_->CheckRects().FetchRect(2);
  ASSERT_FALSE(mruBox.IsEmpty());
  ASSERT_FALSE(mainBox.IsEmpty());
  Click(popup, Center(mruBox));
  EXPECT_TRUE(combo_->DroppedDown());
  EXPECT_TRUE(combo_->GetItemChecked(1));
  EXPECT_EQ(combo_->ItemIndex(), 1);
  popup->SetCurrentRow(-1);
  const QImage after = popup->grab().toImage();
  EXPECT_NE(after.copy(mruBox.ToQRect()), before.copy(mruBox.ToQRect()));
  EXPECT_NE(after.copy(mainBox.ToQRect()), before.copy(mainBox.ToQRect()));
  // Both boxes stand for the same entry, so they must look alike after the click.
  EXPECT_EQ(after.copy(mruBox.ToQRect()), after.copy(mainBox.ToQRect()));

  // Row 3 is entry 2. A click beside the check box chooses the entry and closes the list.
  Click(popup, Center(popup->RowRect(3)));
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->ItemIndex(), 2);
}

TEST_F(FlatComboList, PressOutsideOnlyClosesTheList) {
  Fill({"one", "two"});
  auto* button = new QPushButton("x", window_.get());
  window_->layout()->addWidget(button);
  QSignalSpy clicked(button, &QPushButton::clicked);
  Show();
  OpenList();
  // The press that closes the list is swallowed, so the button under the mouse must not report a
  // click.
  Click(button, {5, 5});
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(clicked.count(), 0);

  OpenList();
  const QPoint comboButton(combo_->width() - 6, combo_->height() / 2);
  // The closing press must not reach the combo as well, or its button would open the list again at
  // once. The next click finds the list closed and opens it.
  Click(combo_, comboButton);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->ItemIndex(), -1);
  Click(combo_, comboButton);
  EXPECT_TRUE(combo_->DroppedDown());
}

TEST_F(FlatComboList, OpensBelowAsWideAsTheComboWithTheGripAtTheBottomRight) {
  Fill({"one"});
  Show();
  TPopupWindow* popup = OpenList();
  EXPECT_EQ(popup->CornerCode(), 3);
  EXPECT_EQ(popup->width(), combo_->width());
  // The popup's first pixel row lies directly under the combo's last one, with no gap or overlap.
  EXPECT_EQ(popup->geometry().top(), combo_->mapToGlobal(QPoint(0, combo_->height())).y());
  EXPECT_GT(popup->GripRect().Left, popup->CloseButtonRect().Left);
  EXPECT_GT(popup->GripRect().Top, popup->RowRect(0).Bottom);
}

TEST_F(FlatComboList, ListResizedByItsGripOpensWithThatSizeNextTime) {
  Fill({"one", "two"});
  Show();
  TPopupWindow* popup = OpenList();
  const QSize start = popup->size();
  const QPoint grip = Center(popup->GripRect());
  Mouse(popup, QEvent::MouseButtonPress, grip);
  // The grip is at the bottom right, so moving it by (60, 40) adds just that to the size.
  Mouse(popup, QEvent::MouseMove, grip + QPoint(60, 40));
  Mouse(popup, QEvent::MouseButtonRelease, grip + QPoint(60, 40));
  EXPECT_EQ(popup->size(), start + QSize(60, 40));
  // The grip moved along with the corner, so the second drag starts at its new place.
  Mouse(popup, QEvent::MouseButtonPress, grip + QPoint(60, 40));
  // Dragging far past the opposite corner stops at the smallest allowed size.
  Mouse(popup, QEvent::MouseMove, grip - QPoint(500, 500));
  Mouse(popup, QEvent::MouseButtonRelease, grip - QPoint(500, 500));
  EXPECT_EQ(popup->size(), QSize(combo_->MinPopupWidth(), combo_->MinPopupHeight()));
  Mouse(popup, QEvent::MouseButtonPress, Center(popup->GripRect()));
  Mouse(popup, QEvent::MouseMove, Center(popup->GripRect()) + QPoint(80, 20));
  // The grip's place is read anew for this event and has moved with the resize, so the final size
  // is taken from the popup instead of being calculated.
  Mouse(popup, QEvent::MouseButtonRelease, Center(popup->GripRect()) + QPoint(80, 20));
  const QSize resized = popup->size();
  combo_->CloseUp();
  EXPECT_EQ(combo_->PopupWidth(), resized.width());
  popup = OpenList();
  EXPECT_EQ(popup->size(), resized);
}

TEST_F(FlatComboList, EntriesRemovedWhileOpenLeaveTheListAndMRUSection) {
  Fill({"one", "two", "three"});
  combo_->SetMRUListCount(2);
  Show();
  OpenList();
  combo_->SetItemIndex(2);
  combo_->CloseUp();
  TPopupWindow* popup = OpenList();
  ASSERT_EQ(popup->RowCount(), 1 + 3);
  // The recent section and the choice still refer to entry 2 at this point; both must let go of it
  // while the list is on screen.
  combo_->Items().Clear();
  // Grabbing makes the popup paint itself, which must work with no entries left.
  popup->grab();
  EXPECT_EQ(popup->RowCount(), 0);
  EXPECT_EQ(combo_->MRUList().Count(), 0);
  EXPECT_EQ(combo_->ItemIndex(), -1);
}

TEST_F(FlatComboList, EmptyListDropsDownEmpty) {
  Show();
  TPopupWindow* popup = OpenList();
  EXPECT_EQ(popup->RowCount(), 0);
  // Down has no row to go to, and Return then closes the list without choosing anything.
  QTest::keyClick(&combo_->Edit(), Qt::Key_Down);
  QTest::keyClick(&combo_->Edit(), Qt::Key_Return);
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_EQ(combo_->ItemIndex(), -1);
}

}  // namespace
