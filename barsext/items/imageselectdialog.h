#pragma once
// The "Select item" dialog of an image combo: its entries in a list drawn and measured as the
// combo draws them, DropDownCount rows high (never lower than the buttons) and as wide as its
// drop-down, the combo's entry selected. A double click or OK gives the combo the selection.
#include "barsext/items/selectdialog.h"

class QListWidget;
class TbxBarImageCombo;

class TbxBarImageSelectDialog : public TbxBarSelectDialog {
  Q_OBJECT

 public:
  explicit TbxBarImageSelectDialog(TbxBarImageCombo& combo);

  QListWidget& List() const { return *list_; }
  // Runs the dialog; true when an entry was chosen.
  bool Run();

 private:
  TbxBarImageCombo& combo_;
  QListWidget* list_;
};
