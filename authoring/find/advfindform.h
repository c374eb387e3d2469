#pragma once
// The advanced find-and-replace dialog: plain text or an expression over the files of chosen
// roots of the open project, filtered by file type; find and replace texts may span lines.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class TbxfComboBox;
class TCodeEdit;

class TAdvFindForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAdvFindForm(QWidget* parent = nullptr);

  void FormShow();
  // False when a check stopped it before anything was read.
  bool RunFindReplace(bool replace);
  void SetRootChecked(int entry, bool on);

  TCodeEdit* FindEd;
  TCodeEdit* ReplEd;
  TbxfComboBox* RootBox;
  QCheckBox* FoldersChk;
  QListWidget* TypeList;
  QCheckBox* WholeWordLChk;
  QCheckBox* CaseLChk;
  QCheckBox* RegularChk;

 private:
  bool RootChecked(int rootIndex) const;
  bool TypeChecked(int typeId) const;

  // The project root of each RootBox entry.
  std::vector<int> FRootOfEntry;
};

// Shows the dialog modally over the open project (a message without one).
int RunAdvFindForm();
