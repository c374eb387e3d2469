#pragma once
// The upload wizard: lists the changed files of the checked upload roots, sends them root by
// root through the FTP work window, or copies them to a local folder.
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/time/datetime.h"

#include "site/wizard/disksave.h"

class QDateEdit;
class QLabel;
class QCheckBox;
class QPushButton;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TbxfComboBox;
class TFTPWorkForm;
class TProjectRoot;
class TUnit;

class TFTPWizForm : public QDialog {
  Q_OBJECT

 public:
  explicit TFTPWizForm(QWidget* parent = nullptr);

  // False only when the root's entry in the root box is unchecked.
  bool IsRootChecked(int rootIndex) const;
  // Rebuilds the file list for the window; the total size in bytes.
  double FillUploadList(TDateTime from, TDateTime to);
  void CheckAllItems(bool checked);
  void RefreshBtnClick();
  void OkBtnClick();
  void ToDriveBtnClick();
  void Properties1Click();
  void Connect1Click();

  // Seams for tests: how the work window is made and how a copy is done.
  std::function<std::unique_ptr<TFTPWorkForm>()> NewWorker;
  TCopyFunc Copy = CopyWithoutOverwrite;

 protected:
  void showEvent(QShowEvent* event) override;
  // Cancel, Escape or closing the window: during a Send the connection under way is ended and
  // the wizard closes with no more roots and no questions.
  void reject() override;

 private:
  enum class TRootEnd { Sent, Failed, Stop };
  // Sends the marked files of source (empty ones too) through a connection with root's
  // settings, but those whose server names clash (ServerNameClashes), which are named as not
  // sent; the work window is shown from the start of connecting. A log-in the server
  // refuses offers root's FTP settings and tries again; a file that cannot be read, or that the
  // server refuses while the connection lives, is named with the reason in a report after the
  // root, the others still go. A root that cannot start, or a lost connection (or the user's
  // Abort), ends in one box (EndRoot). The files the server did not confirm stay in root's
  // Unsent, to be listed again.
  TRootEnd SendRoot(TProjectRoot& root, TProjectRoot& source);
  // The work window made for root, parented to the wizard and not modal, so that Cancel stays
  // within reach while it works; its total leaves out the files whose server names clash.
  std::unique_ptr<TFTPWorkForm> MakeWorker(const TProjectRoot& root, const TProjectRoot& source,
                                           const std::map<const TUnit*, const TUnit*>& clashes);
  // The refusal and the files not sent (unsent, lines), asking to change the log-in; true when
  // it was changed.
  bool AskLogin(const std::string& refusal, TProjectRoot& root, const std::string& unsent);
  // True when a root after root is to be sent: checked, with marked files.
  bool RootsAfter(const TProjectRoot& root) const;
  // The end of a root that stopped early, in one box: what happened (its cause), the files not
  // sent (unsent: lines, a reason only where a file had its own), and, when a root after root is
  // to go, whether it goes; with none, only says so (true).
  bool EndRoot(const std::string& what, const TProjectRoot& root, const std::string& unsent);
  // The files of root not sent, and why, in one message.
  void ReportUnsent(const TProjectRoot& root, const std::string& unsent);
  // "Отправлено файлов: ..." with the end question.
  std::string EndQuestion() const;
  void ListVChange(QTreeWidgetItem* item, int column);
  TProjectRoot* SelectedRoot() const;
  void SetBusy(bool busy);

  TbxfComboBox* RootBox;
  // The project root of each RootBox entry.
  std::vector<int> FRootOfEntry;
  QTreeWidget* ListV;
  QDateEdit* FromDate;
  QTimeEdit* FromTime;
  QDateEdit* ToDate;
  QTimeEdit* ToTime;
  QCheckBox* IgnorChk;
  QLabel* FilesQtyLbl;
  QLabel* FilesSzLbl;
  QLabel* TimeLbl;
  QPushButton* OkBtn;
  QPushButton* ToDriveBtn;
  // What a Send or a copy to disk must not be disturbed by: all but Help and Cancel.
  std::vector<QWidget*> FBusyLocked;
  bool FSending = false;
  bool FCancelled = false;        // Cancel during a Send
  int FMarked = 0;                // the marked files of the roots of this Send
  int FSent = 0;                  // of them, the files the server stored
  TFTPWorkForm* FWork = nullptr;  // the work window of the root being sent
};
