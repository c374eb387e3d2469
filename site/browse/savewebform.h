#pragma once
// "Upload file": asks for the remote folder a single file goes to, with the remote browser as a
// picker. The caller sets FInfo and the folder text, runs it modally and reads Folder(); a folder
// picked in the browser and left as it is also comes as the browser's session knows it
// (ServerFolder: its bytes and code page), never through the text shown.
#include <QDialog>
#include <optional>
#include <string>

#include "project/model/projectmodel.h"
#include "site/ftp/servernames.h"

class QLineEdit;

class TSaveWebFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TSaveWebFrm(QWidget* parent = nullptr);

  TFTPInfo FInfo;
  void SetFolder(const std::string& folder);
  std::string Folder() const;
  std::optional<TServerFolder> ServerFolder() const;

  void PathBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* URLEd;
  TServerFolder FPicked;
  QString FPickedText;  // the text shown for FPicked; another text is a typed folder
  bool FHasPicked = false;
};
