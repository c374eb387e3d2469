#pragma once
// "New Remote Directory": asks for a folder name; OK hands it (text) to MakeDir, which makes the
// folder on the server, in the server's code page, and tells whether it did. The dialog closes only
// once it was made.
#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

class TNewFTPDirForm : public QDialog {
  Q_OBJECT

 public:
  explicit TNewFTPDirForm(std::function<bool(const std::string&)> makeDir,
                          QWidget* parent = nullptr);

  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::function<bool(const std::string&)> MakeDir;
  QLineEdit* DirEd;
};
