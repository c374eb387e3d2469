#pragma once
// A combo box whose items have one owner-drawn height that follows the font: at least 9 pixels
// and the font's text height + 1, or what a descendant's MinItemHeight asks. Style is the
// combo kind: an editable drop-down, an editable box (Qt has no always-open list, so it is a
// drop-down too) or a drop-down list.
#include <QComboBox>

namespace auxctrls {

enum TOwnerDrawComboStyle { csDropDown, csSimple, csDropDownList };

class TOwnerDrawComboBox : public QComboBox {
 public:
  explicit TOwnerDrawComboBox(QWidget* parent = nullptr);

  TOwnerDrawComboStyle Style() const { return style_; }
  void SetStyle(TOwnerDrawComboStyle value);
  int ItemHeight() const { return MinItemHeight(); }

 protected:
  virtual int MinItemHeight() const;

 private:
  TOwnerDrawComboStyle style_ = csDropDownList;
};

}  // namespace auxctrls
