#pragma once
// The control of a string-list combo: the editor shows the entry at CurItemIndex, which Up and
// Down (with the list closed) and the mouse wheel step through without choosing it; Enter and
// Tab choose it, or commit the typed text when that is no entry. The list follows the editor.
#include "bars/controls/combocontrol.h"

class TbxBarCustomCombo;

class TbxBarComboControl : public TCustombxBarComboControl {
  Q_OBJECT

 public:
  using TCustombxBarComboControl::TCustombxBarComboControl;

  TbxBarCustomCombo& ListCombo() const;
  // The entry the editor shows, not yet the item's ItemIndex.
  int CurItemIndex() const { return curItemIndex_; }
  // The editor shows the entry (or the item's text for an index outside the entries).
  void SetCurItemIndex(int index);

  void SetFocused(bool value) override;
  // An opened list follows the editor.
  void SetDroppedDown(bool value) override;

 protected:
  bool EditEvent(QEvent& event) override;
  void LoadEditText() override;
  std::string ValueText() const override;
  void EditTextChanged() override;

 private:
  std::string EntryText(int index) const;
  bool IsEntry(int index) const;
  void StepEntry(int delta);
  // The nearest entry becomes current; the open list selects it or scrolls to it.
  void SyncListWithEditor();

  int curItemIndex_ = -1;
};
