#pragma once
// "Upload file": asks for the remote folder a single file goes to, with the remote browser as a
// picker. The caller sets FInfo and the folder text, runs it modally and reads Folder().
#include <QDialog>
#include <string>

#include "project/model/projectmodel.h"

class QLineEdit;

class TSaveWebFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TSaveWebFrm(QWidget* parent = nullptr);

  TFTPInfo FInfo;
  void SetFolder(const std::string& folder);
  std::string Folder() const;

  void PathBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* URLEd;
};
