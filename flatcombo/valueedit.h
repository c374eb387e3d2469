#pragma once
// The frameless edit inside a flat combo box. Its keys go to the combo first; Return, Escape,
// Up and Down never reach the edit itself. After each key release it remembers its text and
// selection length, against which the combo's search compares the next key.
#include <QLineEdit>
#include <string>

class TbxfCustomComboBox;

class TValueEdit : public QLineEdit {
 public:
  explicit TValueEdit(TbxfCustomComboBox& combo);

  const std::string& LastText() const { return lastText_; }
  int LastSelectionLength() const { return lastSelectionLength_; }
  void Remember();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TbxfCustomComboBox& combo_;
  std::string lastText_;
  int lastSelectionLength_ = 0;
};
