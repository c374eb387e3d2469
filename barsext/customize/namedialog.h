#pragma once
// The name dialog of the Toolbars page: asks the caption of a new or renamed toolbar (or a
// category's name). OK stays disabled while the name is empty; a toolbar caption that another
// bar of the manager has keeps the dialog open with a message. Runs as the desktop's modal
// window.
#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;
class TbxBar;
class TbxBarManager;

class TbxBarNameEd : public QDialog {
  Q_OBJECT

 public:
  enum TMode { nmAdd, nmRename };
  TbxBarNameEd(TbxBarManager& manager, TbxBar* renamed, TMode mode, const std::string& name,
               const QFont& font, QWidget* parent);

  QLineEdit& NameEdit() const { return *edit_; }
  QPushButton& OKButton() const { return *ok_; }
  std::string Name() const;

  void accept() override;

 private:
  TbxBarManager& manager_;
  TbxBar* renamed_;
  QLineEdit* edit_;
  QPushButton* ok_;
};

// Asks for a toolbar caption; true and `name` set on OK. `bar` is the bar being renamed
// (nullptr when adding).
bool ExecuteNameEditor(std::string& name, TbxBarNameEd::TMode mode, TbxBar* bar,
                       TbxBarManager& manager, const QFont& font, QWidget* parent);
