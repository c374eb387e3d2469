#pragma once
// The "Root Properties" dialog: creates a root of the open project (before the template root)
// or edits one: alias, type, folder, addresses, upload flag and FTP settings, insert files,
// charset handling, and the root's decoration with its style sheet.
#include <QDialog>
#include <string>

#include "project/model/projectmodel.h"
#include "site/newproject/wizardparts.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDecorPage;

// The first free name of "Root_<n>", "Root_<n-1>" ... "Root_<n-8>", "Root_<n+1>" ...
// "Root_<n+9>" (n = the number of roots); the last one when all are taken.
std::string ProposeRootName(const TProject& project);

class TNewRootForm : public QDialog {
  Q_OBJECT
 public:
  // root: the root to edit; nullptr to create one. The project is the current one.
  explicit TNewRootForm(TProjectRoot* root, QWidget* parent = nullptr);

  void NextBtnClick();
  void BackBtnClick();
  int PageIndex() const;
  // Shows a decoration on both pages (the "Get values from:" choice and showing do it).
  void LoadDecoration(const TDecoration& decoration);
  void SourceBoxChange();
  std::string BuildDecorationStyle() const;
  // The edited root; after Finish also the created one.
  TProjectRoot* Root() const { return FRoot; }

  TFTPInfo FFtpInfo;

  QStackedWidget* Notebook;
  TWizardButtons Buttons{*this};
  // "First"
  QLineEdit* AliasEd;
  QComboBox* TypeBox;
  QLineEdit* URLEd;
  QLineEdit* LocalURLEd;
  QCheckBox* UploadChk;
  QPushButton* FtpBtn;
  QLineEdit* DirEd;
  QCheckBox* HeadChk;
  QLineEdit* HeadEd;
  QCheckBox* BodyChk;
  QLineEdit* BodyEd;
  TCharsetControls Charset{"on &FTP to server"};
  QCheckBox* KeywordsChk;
  QLineEdit* KeywordsEd;
  QCheckBox* DescrChk;
  QLineEdit* DescrEd;
  // "Decor"
  QComboBox* SourceBox;
  QCheckBox* NoChangeChk;
  TDecorPage* Decor;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildFirstPage();
  QWidget* BuildDecorPage();
  void ShowCharset(const TDecoration& decoration);
  void ShowRoot();
  void Finish();
  // False, with the dialog back on its first page, when the root's folder cannot be made.
  bool CreateRoot();
  // False when the user cancelled the upload question.
  bool UpdateRoot();
  void StoreDecoration(TProjectRoot& root);
  void StoreStyleSheet(TProjectRoot& root);
  void PlaceBackgroundPicture(TProjectRoot& root);
  void BrowseInsert(QLineEdit* edit);
  std::string TemplateFolder() const;

  TProject& FProject;
  TProjectRoot* FRoot;
  bool FFinalOutput = false;
};

// Runs the dialog modally on the current project; the modal result (cancel without a project).
int RunNewRootForm(TProjectRoot* root);
