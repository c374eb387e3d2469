/*
 * Holds the default key map and implements the bindings and their collection. The collection owns
 * each binding through its own heap object, and a binding points back to the collection so that a
 * shortcut change can be checked against the other items. Lookups scan from the front and return
 * the first match, so the order of items decides which of several bindings is found. Loading the
 * defaults and assigning from another binding write the fields directly, without the duplicate
 * check.
 */
#include "editor/keys/keybindings.h"

#include <QKeySequence>

#include "editor/control/strconst.h"
#include "platform/keys/keycodes.h"
#include "platform/keys/qtkeys.h"
#include "platform/text/wintext.h"

namespace {

struct TBinding {
  TCodeEditorCommand Command;
  TKeyCode Key;
  TShiftState Shift;
};

constexpr TShiftState ssCtrlShift = ssCtrl | ssShift;

// A command may have several rows, and the first is the one IndexOfCommand finds: for ecCopy that
// is Ctrl+Insert, not Ctrl+C. Shift states are compared for equality, so 0 means that no modifier
// may be held.
constexpr TBinding kDefaultBindings[] = {
    {ecUp, VK_UP, 0},
    {ecSelUp, VK_UP, ssShift},
    {ecScrollUp, VK_UP, ssCtrl},
    {ecDown, VK_DOWN, 0},
    {ecSelDown, VK_DOWN, ssShift},
    {ecScrollDown, VK_DOWN, ssCtrl},
    {ecLeft, VK_LEFT, 0},
    {ecSelLeft, VK_LEFT, ssShift},
    {ecWordLeft, VK_LEFT, ssCtrl},
    {ecSelWordLeft, VK_LEFT, ssCtrlShift},
    {ecRight, VK_RIGHT, 0},
    {ecSelRight, VK_RIGHT, ssShift},
    {ecWordRight, VK_RIGHT, ssCtrl},
    {ecSelWordRight, VK_RIGHT, ssCtrlShift},
    {ecPageDown, VK_NEXT, 0},
    {ecSelPageDown, VK_NEXT, ssShift},
    {ecPageBottom, VK_NEXT, ssCtrl},
    {ecSelPageBottom, VK_NEXT, ssCtrlShift},
    {ecPageUp, VK_PRIOR, 0},
    {ecSelPageUp, VK_PRIOR, ssShift},
    {ecPageTop, VK_PRIOR, ssCtrl},
    {ecSelPageTop, VK_PRIOR, ssCtrlShift},
    {ecLineStart, VK_HOME, 0},
    {ecSelLineStart, VK_HOME, ssShift},
    {ecEditorTop, VK_HOME, ssCtrl},
    {ecSelEditorTop, VK_HOME, ssCtrlShift},
    {ecLineEnd, VK_END, 0},
    {ecSelLineEnd, VK_END, ssShift},
    {ecEditorBottom, VK_END, ssCtrl},
    {ecSelEditorBottom, VK_END, ssCtrlShift},
    {ecToggleMode, VK_INSERT, 0},
    {ecCopy, VK_INSERT, ssCtrl},
    {ecCut, VK_DELETE, ssShift},
    {ecPaste, VK_INSERT, ssShift},
    {ecDeleteChar, VK_DELETE, 0},
    {ecDeleteLastChar, VK_BACK, 0},
    {ecDeleteLastChar, VK_BACK, ssShift},
    {ecDeleteLastWord, VK_BACK, ssCtrl},
    {ecUndo, VK_BACK, ssAlt},
    {ecRedo, VK_BACK, ssAlt | ssShift},
    {ecLineBreak, VK_RETURN, 0},
    {ecLineBreak, VK_RETURN, ssShift},
    {ecTab, VK_TAB, 0},
    {ecShiftTab, VK_TAB, ssShift},
    {ecContextHelp, VK_F1, 0},
    {ecSelectAll, 'A', ssCtrl},
    {ecCopy, 'C', ssCtrl},
    {ecPaste, 'V', ssCtrl},
    {ecCut, 'X', ssCtrl},
    {ecBlockIndent, 'I', ssCtrlShift},
    {ecBlockUnindent, 'U', ssCtrlShift},
    {ecLineBreak, 'M', ssCtrl},
    {ecInsertLine, 'N', ssCtrl},
    {ecDeleteWord, 'T', ssCtrl},
    {ecDeleteLine, 'Y', ssCtrl},
    {ecDeleteEOL, 'Y', ssCtrlShift},
    {ecUndo, 'Z', ssCtrl},
    {ecRedo, 'Z', ssCtrlShift},
};

}  // namespace

// The new value is checked together with the present second shortcut before any field changes, so
// a throw leaves the binding intact. While the second is still 0, the pair checked is (value, 0),
// so a sequence whose first key is already bound alone is refused at this step.
void TCodeEditKeyStroke::SetShortCut(TShortCut value) {
  if (value != 0) CheckUnique(value, GetShortCut2());
  ShortCutToKey(value, key_, shift_);
}

void TCodeEditKeyStroke::SetShortCut2(TShortCut value) {
  if (value != 0) CheckUnique(GetShortCut(), value);
  ShortCutToKey(value, key2_, shift2_);
}

// Copies the values but not collection_, so the target stays a member of its own collection.
void TCodeEditKeyStroke::Assign(const TCodeEditKeyStroke& source) {
  command_ = source.command_;
  key_ = source.key_;
  key2_ = source.key2_;
  shift_ = source.shift_;
  shift2_ = source.shift2_;
}

std::string TCodeEditKeyStroke::DisplayName() const {
  std::string name = CommandToText(command_) + " - " + ShortCutToText(GetShortCut());
  if (GetShortCut2() != 0) name.append(" ").append(ShortCutToText(GetShortCut2()));
  return name;
}

// Without a collection there is nothing to compare with. The address test lets a binding be given
// the pair it already has.
void TCodeEditKeyStroke::CheckUnique(TShortCut shortCut, TShortCut shortCut2) const {
  if (collection_ == nullptr) return;
  int index = collection_->IndexOfShortcutPair(shortCut, shortCut2);
  if (index >= 0 && &collection_->Items(index) != this) throw ECodeKeyError(kMsgShortcutExists);
}

// The returned reference survives growth of the vector, because only the owning pointers move; it
// ends when the item is deleted or the collection cleared.
TCodeEditKeyStroke& TCodeEditKeyStrokes::Add() {
  items_.push_back(std::make_unique<TCodeEditKeyStroke>(this));
  return *items_.back();
}

void TCodeEditKeyStrokes::AddBinding(TCodeEditorCommand command, TKeyCode key, TShiftState shift) {
  auto item = std::make_unique<TCodeEditKeyStroke>(this);
  item->command_ = command;
  item->key_ = key;
  item->shift_ = shift;
  items_.push_back(std::move(item));
}

// Later items move down by one, so an index obtained before the call may name another binding
// afterwards.
void TCodeEditKeyStrokes::Delete(int index) {
  if (index < 0 || index >= Count()) throw EListError(ListIndexError(index));
  items_.erase(items_.begin() + index);
}

void TCodeEditKeyStrokes::Clear() { items_.clear(); }

void TCodeEditKeyStrokes::Assign(const TCodeEditKeyStrokes& source) {
  // Without this test, Clear would empty the source before it is copied.
  if (&source == this) return;
  Clear();
  for (const auto& item : source.items_) Add().Assign(*item);
}

int TCodeEditKeyStrokes::IndexOfCommand(TCodeEditorCommand command) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i).Command() == command) return i;
  return -1;
}

// The Key2 test keeps the first key of a two-key sequence from being taken for a complete binding.
int TCodeEditKeyStrokes::IndexOfKey(TKeyCode key, TShiftState shift) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i).Key() == key && Items(i).Shift() == shift && Items(i).Key2() == 0) return i;
  return -1;
}

int TCodeEditKeyStrokes::IndexOfKeySequence(TKeyCode key, TShiftState shift, TKeyCode key2,
                                            TShiftState shift2) const {
  for (int i = 0; i < Count(); ++i) {
    const TCodeEditKeyStroke& item = Items(i);
    if (item.Key() == key && item.Shift() == shift && item.Key2() == key2 &&
        item.Shift2() == shift2)
      return i;
  }
  return -1;
}

int TCodeEditKeyStrokes::IndexOfShortcutPair(TShortCut shortCut, TShortCut shortCut2) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i).GetShortCut() == shortCut && Items(i).GetShortCut2() == shortCut2) return i;
  return -1;
}

void TCodeEditKeyStrokes::LoadDefaultBindings() {
  Clear();
  for (const TBinding& binding : kDefaultBindings)
    AddBinding(binding.Command, binding.Key, binding.Shift);
  // Relies on the ten marker commands having consecutive values: digit 3 binds ecGotoMarker0 + 3
  // to Ctrl+3. The next loop relies on the same for ecSetMarker0.
  for (int digit = 0; digit <= 9; ++digit)
    AddBinding(static_cast<TCodeEditorCommand>(ecGotoMarker0 + digit),
               static_cast<TKeyCode>('0' + digit), ssCtrl);
  for (int digit = 0; digit <= 9; ++digit)
    AddBinding(static_cast<TCodeEditorCommand>(ecSetMarker0 + digit),
               static_cast<TKeyCode>('0' + digit), ssCtrlShift);
  AddBinding(ecNormalSelect, 'N', ssCtrlShift);
  AddBinding(ecColumnSelect, 'C', ssCtrlShift);
  AddBinding(ecLineSelect, 'L', ssCtrlShift);
  AddBinding(ecMatchBracket, 'B', ssCtrlShift);
}
