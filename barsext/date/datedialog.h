#pragma once
// The "Select the date" dialog of a date item: an edit with the item's date as the item shows
// it, the month calendar below it, OK and Cancel, and the item's "Today" and "Clear" buttons.
// A text typed in the edit that reads as a date (or an empty one: no date) is selected in the
// calendar, other texts leave the calendar alone; a date chosen in the calendar, or by "Today"
// and "Clear", is written into the edit; a double click on a date is OK.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TbxBarDateCombo;
class TbxBarDateNavigator;

class TbxBarDateDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TbxBarDateDialog(const TbxBarDateCombo& combo);

  QLineEdit& Edit() const { return *edit_; }
  TbxBarDateNavigator& Navigator() const { return *navigator_; }
  QPushButton& OKButton() const { return *ok_; }
  QPushButton& CancelButton() const { return *cancel_; }
  // 1 "Today", 2 "Clear"; nullptr while the item hides it.
  QPushButton* Button(int tag) const { return tag == 1 ? today_ : clear_; }
  // The date the edit reads as; the null date for none.
  double Date() const;

 private:
  QPushButton* AddButton(const std::string& caption);
  void LayOut();
  void EditChanged();
  void WriteSelection();

  const TbxBarDateCombo& combo_;
  QLineEdit* edit_;
  TbxBarDateNavigator* navigator_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* today_ = nullptr;
  QPushButton* clear_ = nullptr;
};
