/*
 * Keeps curItemIndex_, the entry being previewed, apart from the item's ItemIndex. Stepping and
 * hovering over the list change only the preview through SetCurItemIndex; Enter and Tab hand it to
 * the item. Typed text takes the other way: EditTextChanged calls SyncListWithEditor, which finds
 * the nearest entry and moves the open list to it.
 */
#include "bars/controls/combolistcontrol.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "bars/controls/dropdownlist.h"
#include "bars/items/edititems.h"
#include "platform/text/wintext.h"

TbxBarCustomCombo& TbxBarComboControl::ListCombo() const {
  return static_cast<TbxBarCustomCombo&>(*Item());
}

bool TbxBarComboControl::IsEntry(int index) const {
  return index >= 0 && index < static_cast<int>(ListCombo().Items().size());
}

std::string TbxBarComboControl::EntryText(int index) const {
  return IsEntry(index) ? ListCombo().Items()[index] : ListCombo().Text();
}

void TbxBarComboControl::SetCurItemIndex(int index) {
  curItemIndex_ = index;
  SetEditText(EntryText(index));
  if (HidesEditor()) Repaint();
}

void TbxBarComboControl::SetFocused(bool value) {
  // Each editing starts from the item's entry, dropping an earlier preview. It is set before the
  // base call, so LoadEditText and ValueText already find it there.
  if (value && !Focused()) curItemIndex_ = ListCombo().ItemIndex();
  TCustombxBarComboControl::SetFocused(value);
}

void TbxBarComboControl::SetDroppedDown(bool value) {
  QPointer<TbxBarComboControl> self(this);
  TCustombxBarComboControl::SetDroppedDown(value);
  if (self && value && DroppedDown()) SyncListWithEditor();
}

void TbxBarComboControl::LoadEditText() { SetEditText(EntryText(curItemIndex_)); }

std::string TbxBarComboControl::ValueText() const {
  return Focused() ? EntryText(curItemIndex_) : TCustombxBarComboControl::ValueText();
}

void TbxBarComboControl::EditTextChanged() {
  QPointer<TbxBarComboControl> self(this);
  TCustombxBarComboControl::EditTextChanged();
  if (self) SyncListWithEditor();
}

void TbxBarComboControl::SyncListWithEditor() {
  const std::string text = GetEditText();
  const auto& items = ListCombo().Items();
  int index = curItemIndex_;
  // An entry that still equals the text stays current without a search. With equal entries at 2
  // and 5, index 5 is therefore not lost to the other one.
  if (index < 0 || items.empty() || !IsEntry(index) || items[index] != text)
    index = ListCombo().FindNearestItemIndex(text);
  curItemIndex_ = index;
  if (!DroppedDown()) return;
  TbxBarDropDownListBox& list = ListCombo().ListBox();
  // Only an entry that matches the text is selected. A merely nearest one is scrolled to the top
  // unselected, and -1 for no entry ends up as top row 0.
  if (index >= 0 && wintext::SameText(items[index], text)) {
    list.SetItemIndex(index);
  } else {
    list.SetItemIndex(-1);
    list.SetTopIndex(index);
  }
}

void TbxBarComboControl::StepEntry(int delta) {
  // Stops at the ends instead of wrapping. From -1 a step down reaches entry 0, while a step up
  // gives -2 and does nothing.
  const int index = curItemIndex_ + delta;
  if (IsEntry(index)) SetCurItemIndex(index);
}

bool TbxBarComboControl::EditEvent(QEvent& event) {
  if (event.type() == QEvent::Wheel) {
    const int delta = static_cast<QWheelEvent&>(event).angleDelta().y();
    if (delta != 0) {
      if (DroppedDown())
        ListCombo().ListBox().ScrollLines(delta < 0 ? 1 : -1);
      else
        StepEntry(delta < 0 ? 1 : -1);
    }
    return TCustombxBarComboControl::EditEvent(event);
  }
  if (event.type() != QEvent::KeyPress) return TCustombxBarComboControl::EditEvent(event);
  const auto& key = static_cast<const QKeyEvent&>(event);
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (enter || key.key() == Qt::Key_Tab) {
    // Typed text that differs from the current entry is left to the base class to commit.
    if (!IsEntry(curItemIndex_) || EntryText(curItemIndex_) != GetEditText())
      return TCustombxBarComboControl::EditEvent(event);
    QPointer<TbxBarComboControl> self(this);
    ListCombo().SetItemIndex(curItemIndex_);
    // Choosing the entry may destroy this control or hide its editor; then the key has done its
    // work and must not go further.
    if (!self || !EditWindow() || !EditWindow()->isVisible()) return true;
    return TCustombxBarComboControl::EditEvent(event);
  }
  const bool step = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
  // Arrows with a modifier go on to the base class, which needs Alt+Up and Alt+Down; with the list
  // open, plain arrows reach the list that way.
  if (DroppedDown() || !step ||
      (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
    return TCustombxBarComboControl::EditEvent(event);
  StepEntry(key.key() == Qt::Key_Up ? -1 : 1);
  return true;
}
