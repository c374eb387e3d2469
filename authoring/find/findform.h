#pragma once
// The find-and-replace dialog: the active page through the editor's own search and replace, all
// open pages, or every text file of the project. One instance lives for the run (FindForm()).
#include <QDialog>
#include <string>

#include "authoring/common/historyfile.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TMyEdit;

class TFindForm : public QDialog {
  Q_OBJECT
 public:
  explicit TFindForm(QWidget* parent = nullptr);
  ~TFindForm() override;

  void FindBtnClick();
  void ReplaceBtnClick();
  void FindReplaceInFiles(bool replace);
  void UpdateHistories();
  // Reads both lists from the current user's folder.
  void LoadHistories();
  static bool IsNewHistoryText(const std::string& text, const QComboBox& box);
  // Prepares the dialog for showing (project state, focus, FFound).
  void FormShow();

  QComboBox* FindTextBox;
  QComboBox* ReplaceTextBox;
  QCheckBox* CaseLChk;
  QCheckBox* WholeWordLChk;
  QTabWidget* Pages;
  QRadioButton* ForwardChk;
  QRadioButton* BackwardChk;
  QCheckBox* ReplaceAllChk;
  QCheckBox* PromptChk;
  QGroupBox* WhereGrp;
  QRadioButton* AllOpenChk;
  QRadioButton* AllProjChk;
  QPushButton* FindBtn;
  QPushButton* ReplaceBtn;
  bool FFound = false;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int BaseOptions() const;
  std::string FindText() const;
  std::string ReplaceText() const;
  int ReplaceInPage(TMyEdit& page, int options);
  void FindInOpenPages();

  THistoryFile FFindHistory{"lastfind.dat", 20, false};
  THistoryFile FReplaceHistory{"lastreplace.dat", 20, false};
};

// The dialog of the run, made on first use.
TFindForm& FindForm();
// Registers "FindReplace", "FindNext" and "FindText".
void RegisterFindLaunchers();
