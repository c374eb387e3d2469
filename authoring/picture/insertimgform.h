#pragma once
// The picture dialog: a picture chosen in a folder tree and a filtered file list is previewed
// with its size, may be converted through the image optimizer, and goes into the page as an IMG
// element. From a project page the picture is copied into a place of the project, made a
// project file and linked relatively.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TDir;
class TProjectRoot;
class TShellTree;
namespace gifctrl {
class TAuxGIFAnimator;
}

// Name unchanged when it has an extension or ext is empty, else Name + "." + ext.
std::string AddDefaultExtension(const std::string& name, const std::string& ext);

class TInsertImgForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInsertImgForm(QWidget* parent = nullptr);

  // Before showing: the language file, the project place from the presets (or the " Project "
  // tab disabled) and "Copy file" from the user's option.
  void FormShow();

  // Points the list at the folder (Windows form); a folder that cannot be read leaves the list.
  void ShowFolder(const std::string& folder);
  void ShellTree1Change();
  const std::string& ListFolder() const { return FListFolder; }
  // Selects the list entry with the name; false when the list has none.
  bool SelectFile(const std::string& name);
  void RemoveDuplicateFiles();

  void FileListBoxClick();
  // Shows the picture scaled into the box; notes whether it is damaged.
  void ShowScaledPreview(const std::string& path);
  void ImageClick();
  void GIFAnimatorClick();
  // Double click and "Convert Bitmap...": a bitmap is offered to the optimizer, another file
  // opens in its program.
  void FileListBoxDblClick();
  void NewfromclipMClick();
  void RootBoxChange();
  void DirBoxChange();
  void NewDirBtnClick();
  void NewSubDirBtnClick();
  void NextBtnClick();
  // Places the picture and inserts the element; false when the dialog stays open (a refused
  // overwrite).
  bool InsertImageTag(const std::string& sourcePath, const std::string& targetName);
  // The element for the SRC value and the dialog's fields.
  std::string BuildImgTag(const std::string& src) const;

  bool FProjectMode = false;
  TProjectRoot* FRoot = nullptr;
  TDir* FDir = nullptr;
  std::string FSubDir;

  std::uint16_t FBoxWidth = 304, FBoxHeight = 131;
  std::uint16_t FPicWidth = 0, FPicHeight = 0, FPicBits = 0;
  double FPicSize = 0;
  bool FPicDamaged = false;  // the picture info says so under the size

  TShellTree* ShellTree1;
  QListWidget* FileListBox;
  QMenu* FilePopup;
  QAction *ConverttoM, *NewfromclipM;
  QComboBox* FilterBox;
  QLabel* PictureLbl;
  QFrame* PictureBox;
  QLabel* Image;
  gifctrl::TAuxGIFAnimator* GIFAnimator;
  QTabWidget* Tabs;
  QComboBox* AlignBox;
  QSpinBox* BorderSpn;
  QLineEdit *AltEd, *TitleEd, *ClassEd, *IdEd;
  QCheckBox* AndNameChk;
  QWidget* NewPUGrp;
  QComboBox *RootBox, *DirBox, *SubDirBox;
  QPushButton *NewDirBtn, *NewSubDirBtn;
  QLineEdit* FNEd;
  QComboBox* FEBox;
  QCheckBox* CopyChk;
  QPushButton *NextBtn, *CancelBtn, *HelpBtn;

 protected:
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  QWidget* BuildImagePage();
  QWidget* BuildProjectPage();
  void FillFilterBox();
  void ReadFileList();
  // The file whose entry is selected; "" when none.
  std::string SelectedPath() const;
  // Runs the optimizer on a file in the list's folder; the written file, "" after Cancel.
  std::string Optimize(const std::string& path, const std::string& sizeText,
                       const class QImage* loaded = nullptr);
  // The page's ALT text for a picture file: its lower-cased name and size text.
  std::string AltTextOf(const std::string& path) const;
  void ShowPictureInfo();
  void AltEdEdited(const QString& now);
  TProjectRoot* SelectedRoot() const;
  void PickNewFolder(bool subFolder);

  std::string FListFolder;
  std::string FShownPath;  // the file the fields describe
  std::string FAutoAlt;    // the ALT text the selection put there
};

// Creates the dialog preset from the active page, with file (when it exists) selected, shows it
// modally and releases it.
int RunPictureDialog(const std::string& file);
