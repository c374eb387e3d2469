#pragma once
// The "Project Maintenance" dialog: checks every file of the open project against the disk
// (changed after its stored date, empty, missing) and corrects, asks or reports.
#include <QDialog>

class QCheckBox;
class QRadioButton;
class TProjectRoot;
class TUnit;

class TDoctorForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDoctorForm(QWidget* parent = nullptr);

  // Mode 0 corrects, 1 asks, 2 adds a line to the message list. True when the pass ran to its
  // end, false when a question was cancelled.
  bool RunMaintenance(bool deleteBlank, bool deleteMissing, int mode, bool checkDates);
  void OkBtnClick();

  QCheckBox* BlankChk;
  QCheckBox* MissingChk;
  QCheckBox* DateChk;
  QRadioButton* AutoRadio;
  QRadioButton* PromptRadio;
  QRadioButton* ReportRadio;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Takes the file out of the project; false when its tree node is missing.
  bool RemoveFile(TUnit& unit, TProjectRoot& root);
};

int RunDoctorForm();
