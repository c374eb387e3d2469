#pragma once
// The "Create new folder" dialog: makes a folder of a root, or a subfolder of one of its
// folders, on disk, in the project model and in the project tree. Callers preset FRoot (and
// FDir), show it, then after OK copy its folder and subfolder boxes.
#include <QDialog>

class QComboBox;
class QPushButton;
class TProjectRoot;
class TDir;

class TNewDirForm : public QDialog {
  Q_OBJECT
 public:
  explicit TNewDirForm(QWidget* parent = nullptr);

  // True when something was created; the boxes then list the root's folders again.
  bool CreateFolder();
  void NextBtnClick();
  void RootBoxChange();
  void DirBoxChange();

  QComboBox* RootBox;
  QComboBox* DirBox;
  QComboBox* SubDirBox;
  QPushButton* NextBtn;

  TProjectRoot* FRoot = nullptr;
  TDir* FDir = nullptr;
  int FDirIndex = -1;
  int FSubDirIndex = -1;
  bool FConfirmed = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool CreateSubFolder(TProjectRoot& root, TDir& dir, const std::string& name);
  // The folder, and in it the subfolder when one is named.
  bool CreateRootFolder(TProjectRoot& root, const std::string& name, const std::string& subName);
  void ListFolders(const TProjectRoot* root);
  void ListSubFolders();
};

// Opens the dialog at a place of the project tree; the modal result.
int RunNewDirForm(TProjectRoot* root, TDir* dir);
