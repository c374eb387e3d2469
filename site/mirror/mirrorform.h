#pragma once
// The "Root Mirror" dialog: creates a mirror of a project root (a root without files of its own
// that publishes the mirrored root's files to another server) or edits one.
#include <QDialog>
#include <string>

#include "project/model/projectmodel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TMirrorForm : public QDialog {
  Q_OBJECT
 public:
  // mirror: the mirror to edit; nullptr to create one. The project is the current one.
  explicit TMirrorForm(TProjectRoot* mirror, QWidget* parent = nullptr);

  // Selects the root the new mirror is made for and proposes its alias.
  void PresetFor(const TProjectRoot& root);
  void OkBtnClick();
  void FtpBtnClick();
  // The edited mirror; after OK also the created one.
  TProjectRoot* Mirror() const { return FMirror; }

  TFTPInfo FFtpInfo;

  QLabel* HeadLbl;
  QLineEdit* DescrEd;
  QLineEdit* AliasEd;
  QLineEdit* URLEd;
  QComboBox* RootBox;
  QComboBox* CharsetBox;
  QCheckBox* AddCharsetChk;
  QCheckBox* ConvertChk;
  QPushButton* FtpBtn;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowMirror();
  void StoreInto(TProjectRoot& mirror, const TProjectRoot& mirrored) const;

  TProject& FProject;
  TProjectRoot* FMirror;
};

// Runs the dialog modally on the current project: edits mirror, or creates a mirror (of
// presetRoot when given). The modal result; cancel without a project.
int RunMirrorForm(TProjectRoot* mirror, const TProjectRoot* presetRoot);
