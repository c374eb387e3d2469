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
  // What OK does for a HEAD or BODY file: the insert file's name ("" for none), its place in the
  // template folder and, when a file is copied there, the file chosen.
  struct TInsertPlan {
    bool Keep = false;  // no template root: the insert name stays as it is
    std::string Name, Target, Source;
  };
  // Plans a HEAD or BODY file: a file of the template root is the insert file as it is; one
  // chosen elsewhere is copied into the template folder, and a file there of that name, the
  // project's or not, is replaced only after a Yes (taken names the target the other box's plan
  // copies to). An unchecked box or an empty name means none. False, after a message, when the
  // file cannot be placed; nothing is changed before both plans stand.
  bool PlanInsert(const QCheckBox* box, const QLineEdit* edit, const std::string& taken,
                  TInsertPlan& plan);
  // Copies the planned file and adds it to the template root with its tree node.
  bool PlaceInsert(const TInsertPlan& plan, std::string& insertName);
  void BrowseInsert(QLineEdit* edit);
  std::string TemplateFolder() const;

  TProject& FProject;
};

// Fills the statistics tab from the current project and runs the dialog modally.
int RunProjPropForm();
