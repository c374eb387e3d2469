#pragma once
// "File Properties": type, place, name, upload flag, access rights, dates and sizes of a project
// file; OK applies the changes and moves or renames the file, "&Copy file" copies it to another
// place of the project.
#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TUnit;

class TFilePropForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFilePropForm(TUnit& unit, QWidget* parent = nullptr);

  void OkBtnClick();
  void CopyBtnClick();
  void CalcBtnClick();
  void FixDatesBtnClick();
  void NewFolderBtnClick();
  void NewSubFolderBtnClick();
  // The file after OK (it is a new one once moved); nullptr when it left the project.
  TUnit* Unit() const { return FUnit; }

  QLabel* HeadLbl;
  QComboBox* TypeBox;
  QComboBox* RootBox;
  QComboBox* DirBox;
  QComboBox* SubDirBox;
  QPushButton* NewDirBtn;
  QPushButton* NewSubDirBtn;
  QLineEdit* NameEd;
  QComboBox* ExtBox;
  QCheckBox* UploadChk;
  QComboBox* ChmodBox;
  QLabel* PathLbl;
  QLabel* CreatedLbl;
  QLabel* ModifiedLbl;
  QLabel* SentLbl;
  QLabel* FileModifiedLbl;
  QLabel* SizeLbl;
  QLabel* FullSizeLbl;
  QLabel* Load33Lbl;
  QLabel* Load56Lbl;
  QPushButton* CalcBtn;
  QPushButton* FixDatesBtn;
  bool FCopyMode = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowUnit();
  void ShowSizes(double size);
  void FillExtensions();
  void FillFolders();
  void FillSubFolders();
  void ApplyProperties();
  bool ApplyAndMove();
  // The typed name and extension name a file of the chosen place; says why not otherwise.
  bool NameIsPlain();

  TUnit* FUnit;
};

// Runs the dialog modally on a file of the current project; its modal result.
int RunFilePropForm(TUnit& unit);
