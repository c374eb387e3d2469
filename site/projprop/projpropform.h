#pragma once
// The "Project properties" dialog: the open project's alias, addresses, default FTP settings,
// insert files, keywords, description and charset handling, pushed into every root on "&Apply to
// All"; a second tab shows the project's figures.
#include <QDialog>
#include <string>

#include "project/model/projectmodel.h"
#include "site/newproject/wizardparts.h"
#include "site/projprop/projectstats.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class TProjPropForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProjPropForm(QWidget* parent = nullptr);

  void OkBtnClick();
  void ApplyAllBtnClick();
  void FtpBtnClick();

  TFTPInfo FFtpInfo;

  QTabWidget* Pages;
  QLabel* HeadLbl;
  QLineEdit* AliasEd;
  QLineEdit* URLEd;
  QLineEdit* LocalURLEd;
  QPushButton* FtpBtn;
  TCharsetControls Charset{"on publishing via &FTP"};
  QCheckBox* HeadChk;
  QLineEdit* HeadEd;
  QCheckBox* BodyChk;
  QLineEdit* BodyEd;
  QCheckBox* KeywordsChk;
  QLineEdit* KeywordsEd;
  QCheckBox* DescrChk;
  QLineEdit* DescrEd;
  QPushButton* ApplyAllBtn;
  TProjectStats Stats{this, true, "Uploadable:"};

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildPropertiesPage();
  void ShowProject();
  // False, with nothing else stored, when an insert file cannot be placed.
  bool Store();
  // Places a HEAD or BODY file in the template root (copied there, with a tree node) and makes
  // it the insert file; a file the template root holds already only becomes the insert file; an
  // unchecked box or an empty name means none. A same-named file of the template folder is
  // replaced only after a Yes. False, after a message, when the file is not placed.
  bool StoreInsert(const QCheckBox* box, const QLineEdit* edit, std::string& insertName);
  void BrowseInsert(QLineEdit* edit);
  std::string TemplateFolder() const;

  TProject& FProject;
};

// Fills the statistics tab from the current project and runs the dialog modally.
int RunProjPropForm();
