#pragma once
// The "Directory import dialog": scans a folder tree to a depth, lists every folder and file
// found with its place in the project, then makes the project folders and copies the files into
// a root, adding their files and tree nodes; names lower-cased, the links of the pages copied
// follow them. The log grows with every OK; the dialog stays open.
#include <QDialog>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "site/dirimport/importleftout.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TProjectRoot;
class TDir;

// One scanned entry.
struct TAddedRec {
  std::string SourceFolder;  // where it was found
  std::string Folder;        // project folder of its place
  std::string SubFolder;     // project subfolder of its place; deeper levels keep their "\"
  std::string Name;
  std::string DiskName;  // the name in the source folder
  bool IsFile = false;
};

class TDirImportForm : public QDialog {
  Q_OBJECT
 public:
  explicit TDirImportForm(QWidget* parent = nullptr);

  void OkBtnClick();
  void RootBoxChange();
  void DirBoxChange();
  void SubDirBoxChange();
  void PathBtnClick();
  void UpdateDepthLimit();
  // Appends the entries of folder (and, below maxDepth, of its folders) to FEntries; true when a
  // file was found. What it does not take is counted in FLeftOut; the destination is left out.
  bool ScanImportFolder(std::string folder, int depth, int maxDepth);
  void AddScanEntry(const std::string& folder, const std::string& name, bool isFile);
  // False when nothing could be imported; the model's file limit ends the import.
  bool ImportEntries();
  // Makes the place (folder, subfolder) exist on disk, in the project and in the tree; false
  // when it cannot.
  bool EnsureFolder(const std::string& folderName, const std::string& subName);
  // Copies the file (named diskName in sourceDir) into place as name and adds it to the project;
  // the reason when it was left out.
  std::optional<TLeftOutReason> ImportFile(const std::string& sourceDir, const std::string& diskName,
                                           const std::string& name, const std::string& subFolder,
                                           const std::string& folder);

  TProjectRoot* FRoot = nullptr;
  TDir* FDir = nullptr;
  std::string FSubDir;
  std::string FSourcePath;
  std::vector<TAddedRec> FEntries;
  TImportLeftOut FLeftOut;  // of the last OK

  QLineEdit* PathEd;
  QSpinBox* DepthSpn;
  QCheckBox* SubChk;
  QCheckBox* LowerChk;
  QCheckBox* EmptyChk;
  QComboBox* RootBox;
  QComboBox* DirBox;
  QComboBox* SubDirBox;
  QPlainTextEdit* Memo1;
  QPushButton* OkBtn;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildLayout();
  void Log(const std::string& line);
  std::string Lower(const std::string& text) const;
  std::string TargetPath(const std::string& folder, const std::string& subFolder,
                         const std::string& name) const;
  // Two entries lower-cased to names the disk takes for one (letter case ignored) at one place
  // would overwrite each other: the later is named "name_2.ext" (or _3, ...), a folder's files
  // go into it, and the log says so.
  void KeepApart(TAddedRec& entry);
  // The links of the pages copied follow the names their files and folders were given.
  void RelinkImportedPages();
  // The folder is where the import writes (the place chosen in the boxes).
  bool IsDestination(const std::string& path) const;
  // Counts the entry, and all that a folder holds, as left out for the reason; the destination
  // is counted as such wherever it lies. Links are not followed.
  void LeaveOut(const std::string& path, bool isFolder, TLeftOutReason reason);
  void LeaveOutContents(const std::string& folder, TLeftOutReason reason);
  int FDepthLimit = 3;
  TProjectRoot* FTarget = nullptr;  // the root of the running import
  std::string FDestination;         // the folder of the running scan's destination
  std::set<QString> FPlaces;        // "folder|subfolder|name" of the running scan's entries, folded
  std::map<std::string, std::string> FRenamedFolders;  // source path: the name kept apart
  std::vector<size_t> FCopied;  // the file entries of the running import copied into place
};

// Opens the dialog at a place of the project tree; the modal result.
int RunDirImportForm(TProjectRoot* root, TDir* dir, const std::string& subDir);
