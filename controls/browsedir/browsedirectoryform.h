#pragma once
// The window of the folder-browse dialog (controls/browsedir/browsedirectorydlg.h): a title, the
// folder tree, the status line, the edit box, OK and Cancel. It reads and reports through its
// dialog component.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class TBrowseDirectoryDlg;
class TShellTree;

class TBrowseDirectoryForm : public QDialog {
 public:
  TBrowseDirectoryForm(TBrowseDirectoryDlg& dialog, QWidget* parent);

  // The typed path when the edit box holds one (relative to the selected folder), else the
  // selected folder; "" when neither names a folder on disk.
  std::string ChosenPath() const;
  // The status line, fitted to its width.
  void ShowStatus();
  // Selects the folder in the tree.
  void ApplySelection();
  void UpdateOkButton();

  QLabel* TitleLabel;
  TShellTree* Tree;
  QLabel* StatusLabel;
  QLineEdit* EditBox;
  QPushButton *OkBtn, *CancelBtn;

 protected:
  void accept() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SelectionChanged();

  TBrowseDirectoryDlg& dialog_;
};
