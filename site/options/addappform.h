#pragma once
// "Tool properties": edits one row of the browser or application list.
#include <QDialog>

#include "shellapi/runwith.h"

class QLineEdit;

class TAddAppForm : public QDialog {
 public:
  explicit TAddAppForm(QWidget* parent = nullptr);

  void SetEntry(const TRunWithEntry& entry);
  TRunWithEntry Entry() const;
  // "OK": refuses a row without a program or with a folder for one; a row without a title
  // takes the program's name.
  void OkBtnClick();
  // The program chosen in a file dialog: its folder becomes the working folder, its name the
  // title when none is given.
  void SpeedButton1Click();

  QLineEdit *TitleEd, *PathEd, *DirEd, *ParamEd;

 protected:
  void showEvent(QShowEvent* event) override;
};
