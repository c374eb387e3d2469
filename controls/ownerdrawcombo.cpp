/*
 * Switches a combo box between its drop-down list and editable styles and sets the least height of
 * its rows.
 */
#include "controls/ownerdrawcombo.h"

#include <algorithm>

#include "platform/style/textrows.h"

namespace auxctrls {

TOwnerDrawComboBox::TOwnerDrawComboBox(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void TOwnerDrawComboBox::SetStyle(TOwnerDrawComboStyle value) {
  if (value == style_) return;
  style_ = value;
  setEditable(value != csDropDownList);
}

// A text row of 14 gives 15; tiny fonts still get 9.
int TOwnerDrawComboBox::MinItemHeight() const { return std::max(9, TextRowHeight(font()) + 1); }

}  // namespace auxctrls
