#pragma once
// The "Add files to project" dialog: files picked in a folder tree and a filtered list are
// copied into a place of the project (or registered where they are), typed, hung into the
// project tree and optionally opened. Other dialogs use it as their picker: they preset FRoot,
// FDir, FSubDir and the file, show it and read FAddedPath.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class TProjectRoot;
class TShellTree;
class TDir;
class TUnit;

class TAddFileForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAddFileForm(QWidget* parent = nullptr);

  // The folder of the chosen place in the project (Windows form, with its last backslash); "" when
  // no root is chosen.
  std::string PlaceFolder() const;
  // True when a file was added or replaced.
  bool AddFileToProject(const std::string& sourcePath, const std::string& fileName);
  void RemoveDuplicateFiles();

  // The folder shown by the tree and the list (Windows form).
  void ShowFolder(const std::string& folder);
  void ShellTreeView1Change();
  const std::string& ListFolder() const { return FListFolder; }
  // Selects the list entry with the name (only it); false when the list has none.
  bool SelectFile(const std::string& name);
  void SetFilterIndex(int index);

  void RootBoxChange();
  void DirBoxChange();
  void FilterBoxChange();
  void FileListBoxClick();
  void FileListBoxDblClick();
  void ViewSrcBtnClick();
  void NewDirBtnClick();
  void NewSubDirBtnClick();
  void SelectAllClick();
  void SelectInverseClick();
  void NextBtnClick();

  TProjectRoot* FRoot = nullptr;
  TDir* FDir = nullptr;
  std::string FSubDir;
  std::string FAddedPath;

  TShellTree* ShellTreeView1;
  QListWidget* FileListBox;
  QComboBox* FilterBox;
  QComboBox* RootBox;
  QComboBox* DirBox;
  QComboBox* SubDirBox;
  QPushButton* NewDirBtn;
  QPushButton* NewSubDirBtn;
  QLineEdit* FNEd;
  QComboBox* FEBox;
  QLineEdit* SizeEd;
  QPushButton* ViewSrcBtn;
  QComboBox* TypeGrp;
  QCheckBox* OpenChk;
  QCheckBox* CopyChk;
  QPushButton* NextBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void BuildLayout();
  // Offers a bitmap to the image optimizer; path becomes the converted file. False: stay open.
  bool OfferConversion(std::string& path);
  void FillFilterBox();
  void ReadFileList();
  void LoadPlacement();
  std::vector<std::string> SelectedNames() const;
  std::string PathOf(const std::string& name) const;
  bool AddNewFile(TProjectRoot& root, const std::string& source, const std::string& target,
                  const std::string& fileName);
  bool ReplaceFile(TUnit& unit, const std::string& source, const std::string& target);

  std::string FListFolder;
};

// Opens the dialog at a place of the project tree; the modal result.
int RunAddFileForm(TProjectRoot* root, TDir* dir, const std::string& subDir);
