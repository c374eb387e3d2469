#pragma once
// "Browse FTP": browses the server of one set of FTP settings on a connection of its own. The
// caller sets FInfo and runs the dialog modally; after OK, ResultPath names the chosen remote
// folder (in the form of FTPDir: its names as text, read in the connection's code page), and
// ResultFolder names it as the session knows it (its bytes and code page). A failed
// command shows its error and leaves the dialog open; a lost connection enables "Connect" again.
// The connection's code page of names is decided once (see EnterSite, with the info's
// FTPCodePage and FTPCodePageFound): names are shown in it (one in the other code page followed
// by a mark naming that code page, which is not part of the name a rename edits), typed
// names go in it (one it cannot hold is refused, naming it), and every command on a listed
// entry sends the bytes the server listed; a name that could reach past the folder
// (see IsDamagedName) is shown as damaged and never acted on, and a typed name that could is
// refused (AcceptTypedName). Delete, and a rename onto a listed name, ask first; the list is read
// again after each. Shown, it connects and lists at once. A listing is cut at the client's
// bounds (TFtpClient::MaxListLines and the others) and a line under the list says what was left
// out; "View Source" shows at most the first megabyte of a file, its title saying so when the
// file is longer. A log-in the server took in Windows-1251 bytes goes so first for the rest of
// the run (see ConfigureFtpClient).
#include <QDialog>
#include <QIcon>
#include <functional>
#include <optional>
#include <string>

#include "project/model/projectmodel.h"
#include "site/ftp/ftpsession.h"
#include "site/ftp/servernames.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct TFtpListEntry;

class TBrowseFTPFrm : public QDialog {
  Q_OBJECT

 public:
  explicit TBrowseFTPFrm(QWidget* parent = nullptr);
  ~TBrowseFTPFrm() override;

  TFTPInfo FInfo;
  int ConnectTimeoutMs = 20000;
  int IdleTimeoutMs = 60000;

  const std::string& ResultPath() const { return FResultPath; }
  const TServerFolder& ResultFolder() const { return FResultFolder; }
  const std::string& CurrentPath() const { return FCurrentPath; }
  bool Connected() const { return FConnected; }

  void ConnectBtnClick();
  // Lists the current remote folder; a failed listing keeps the entries shown.
  void ListFolder();
  void UpDirBtnClick();
  void NewDirBtnClick();
  void ListVDblClick();
  void Delete2Click();
  void ViewSrcClick();
  void OkBtnClick();
  void CloseBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs a job on the connection; a failure shows its text (unless the dialog is closing) and
  // gives false.
  bool Remote(const std::function<void(TFtpClient&)>& job);
  void ShowError(const std::string& text);
  void ListVEdited(QTreeWidgetItem* item, int column);
  // Renames on the server, asking first when the listing holds the new name; false when refused
  // or not confirmed.
  bool RenameEntry(const std::string& from, const std::string& to);
  void SetViewStyle(QToolButton* button);
  // A server's name as the list and the messages show it (see TServerNames::Shown).
  QString Shown(const std::string& name) const;
  std::string ShownName(const std::string& name) const;  // in quotes
  // A typed name (text) in the session's code page; one it cannot hold is shown as an error.
  std::optional<std::string> ServerBytes(const std::string& name);
  void AddEntry(const TFtpListEntry& entry);
  QTreeWidgetItem* SelectedItem() const;

  QToolButton* ConnectBtn;
  QToolButton* UpDirBtn;
  QToolButton* NewDirBtn;
  QToolButton* LIViewBtn;
  QToolButton* SIViewBtn;
  QToolButton* TVViewBtn;
  QLabel* PathLbl;
  QTreeWidget* ListV;
  QLabel* CutLbl;  // what of the listing was not shown, when it was cut
  QMenu* FTPPopUp;
  QPushButton* OkBtn;
  // Made once: every row shares them.
  QIcon FFolderIcon;
  QIcon FFileIcon;

  TFtpSession FTP;
  TServerNames FNames;  // the connection's code page of names
  bool FShown = false;
  bool FConnected = false;
  bool FBusy = false;
  bool FClosing = false;
  std::string FStartPath;
  std::string FCurrentPath;
  std::string FResultPath;
  TServerFolder FResultFolder;
};
