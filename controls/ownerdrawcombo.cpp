#include "controls/ownerdrawcombo.h"

#include <QFontMetrics>
#include <algorithm>

namespace auxctrls {

TOwnerDrawComboBox::TOwnerDrawComboBox(QWidget* parent) : QComboBox(parent) { setEditable(false); }

void TOwnerDrawComboBox::SetStyle(TOwnerDrawComboStyle value) {
  if (value == style_) return;
  style_ = value;
  setEditable(value != csDropDownList);
}

int TOwnerDrawComboBox::MinItemHeight() const { return std::max(9, fontMetrics().height() + 1); }

}  // namespace auxctrls
