#pragma once
// The new file wizard: a page template chosen from the catalogue is made into a file of the
// project (root, folder, subfolder, name, extension) or of a disk folder, with its resource
// files, opened in a page, and its script run in the console. An HTML wizard template runs the
// HTML file wizard instead. Callers preset FRoot, FDir, FSubDir.
#include <QDialog>
#include <string>
#include <vector>

#include "authoring/newfile/templatecatalog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TDir;
class TProjectRoot;

class TNewFileForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TNewFileForm2(QWidget* parent = nullptr);

  int LoadTemplateList();
  bool IsTargetValid() const;
  bool CreateFromTemplate();
  // The entry of the selected list row; nullptr when none.
  const TTemplateEntry* SelectedEntry() const;
  // Selects the row with the caption; false when the list has none.
  bool SelectCaption(const std::string& caption);

  void NextBtnClick();
  void BackBtnClick();
  void FileExtTabChange();
  void ListViewSelectItem();
  void ListViewClick(QTreeWidgetItem* item);
  void ListPopUpPopup();
  void LIViewBtnClick();
  void SIViewBtnClick();
  void TVViewBtnClick();
  void AddFavBtnClick();
  void DelFavBtnClick();
  void DelTemplMClick();
  void EditTViewBtnClick();
  void BrowsePathBtnClick();
  void NewDirBtnClick();
  void NewSubDirBtnClick();
  void RootBoxChange();
  void DirBoxChange();

  TProjectRoot* FRoot = nullptr;
  TDir* FDir = nullptr;
  std::string FSubDir;

  QLabel* TitleLbl;
  QStackedWidget* Notebook;
  QTabBar* FileExtTab;
  QTreeWidget* ListView;
  QPushButton* AddFavBtn;
  QPushButton* DelFavBtn;
  QPushButton* EditTViewBtn;
  QLabel* InfoImg;
  QLabel* PreviewLbl;
  QPlainTextEdit* InfoMemo;
  QCheckBox* ToProjChk;
  QComboBox* RootBox;
  QComboBox* DirBox;
  QComboBox* SubDirBox;
  QLineEdit* FNEd;
  QComboBox* FEBox;
  QLineEdit* IPathEd;
  QLineEdit* IFNEd;
  QComboBox* IFEBox;
  QMenu* ListPopUp;
  QPushButton* BackBtn;
  QPushButton* NextBtn;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildTemplatePage();
  QWidget* BuildProjectPage();
  QWidget* BuildDiskPage();
  TProjectRoot* SelectedRoot() const;
  TDir* SelectedDir() const;
  std::string ProjectTarget() const;
  std::string DiskTarget() const;
  void FillExtensions(QComboBox* box, const TTemplateEntry& entry, bool unitTypeFallback);
  void ListDirs(TProjectRoot* root);
  void ListSubDirs();
  void PickNewFolder(bool subFolder);
  bool MakeHtmlWizardPage(const TTemplateEntry& entry);
  // The template's file at target: a page in the encoding of the project (of the chosen root when
  // into the project), any other file as it is.
  bool CopyTemplate(const TTemplateEntry& entry, const std::string& target, bool intoProject) const;
  void CopyResources(const TTemplateEntry& entry, bool intoProject);
  bool MakeProjectFile(const TTemplateEntry& entry, const std::string& target);
  void RunTemplateScript(const std::string& script);
  void FillRootBox();

  std::vector<TTemplateEntry> FEntries;
  QTreeWidgetItem* FClickedBefore = nullptr;
  QAction* FRemoveFavM;
  QAction* FAddFavM;
  QAction* FDelTemplM;
  QAction* FEditTemplM;
};

// Opens the wizard at a place of the project (all may be empty); the modal result.
int RunNewFileForm(TProjectRoot* root, TDir* dir, const std::string& subDir);
