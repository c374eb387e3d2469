#pragma once
// "File properties" of a page's file outside the project: renames it by saving the page under
// the new name (the old file stays).
#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

class TFilePropForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TFilePropForm2(const std::string& fileName, QWidget* parent = nullptr);

  void OkBtnClick();
  // The path the page was saved under; empty while none.
  const std::string& SavedPath() const { return FSavedPath; }

  QLabel* HeadLbl;
  QLineEdit* NameEd;
  QComboBox* ExtBox;
  QLabel* SizeLbl;
  QLabel* ModifiedLbl;
  QLabel* PathLbl;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string FFileName;
  std::string FSavedPath;
};

// Runs the dialog modally on the active page's file; its modal result.
int RunFilePropForm2(const std::string& fileName);
