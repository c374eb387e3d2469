#pragma once
// The FTP work window: one connection for one root. The caller sets FInfo, FRootAlias and the
// total (SetTotal), shows the window, calls ConnectSite, then per file sets FFileName and calls
// UploadUnit, and ends with FinishFTPWork or by destroying the window. While it is shown the
// window is application-modal unless the caller says otherwise; "Abort" ends the connection at
// any moment, connecting included.
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/files/openedfile.h"
#include "platform/ftp/ftperror.h"
#include "project/model/projectmodel.h"
#include "site/ftp/ftpsession.h"
#include "site/ftp/replacingstore.h"
#include "site/ftp/servernames.h"
#include "site/ftp/sitenames.h"

class QLabel;
class QProgressBar;
class QPushButton;

// A connection that could not be made: what() names the server and the cause; Kind and Code are
// the failure's.
class EFtpConnectFailed : public EFtpError {
 public:
  EFtpConnectFailed(const EFtpError& failure, const std::string& server, const std::string& cause);
};

class TFTPWorkForm : public QDialog {
  Q_OBJECT

 public:
  explicit TFTPWorkForm(QWidget* parent = nullptr);
  ~TFTPWorkForm() override;

  // Set by the caller.
  TFTPInfo FInfo;
  std::string FRootAlias;
  std::string FFileName;  // the local file UploadUnit sends
  // A folder a session of the same server named (the browser's pick): ConnectSite enters it by
  // its bytes, in that session's code page, instead of the info's folder.
  std::optional<TServerFolder> FKnownFolder;
  // Time-outs of the connection (see TFtpClient).
  int ConnectTimeoutMs = 20000;
  int IdleTimeoutMs = 60000;

  // The bytes of the whole connection: the maximum of ProgressMain.
  void SetTotal(double total);
  // Connects and logs in, then enters the info's folder and decides the names' code page for
  // the connection (see EnterSite, with the info's FTPCodePage and FTPCodePageFound; the log
  // says how Automatic came to Windows-1251 where that needs saying, and FInfo.FTPCodePageFound
  // keeps what it decided, once firm: the caller keeps it for the site). A log-in with
  // letters outside ASCII goes in Windows-1251 bytes too when the server refuses its UTF-8 (see
  // ConfigureFtpClient). A log-in the server refuses raises EFtpLoginRefused with its reply; any
  // other failure to connect or log in (the user's Abort too) raises EFtpConnectFailed naming the
  // server and the cause; a refused folder raises the server's reply (the cursor is restored). A
  // setting holding a line break or NUL raises EFtpError (Argument) naming it, before anything is
  // sent.
  void ConnectSite();
  // Sends FFileName as Unit: into its remote folder (created when missing), prepared when the
  // settings ask for it, under a temporary name renamed over the real one (see TReplacingStore;
  // a temporary file left by the user's Abort is deleted through a new connection when the
  // server was answering), then its access rights; the folders and the name go as the project names
  // them (see RemoteNames), whatever the disk's letter case, in the connection's code page (see
  // TSiteNames: Automatic decides at the first name with letters when nothing decided before): a
  // name it cannot hold raises EFtpError (Argument) naming it, before anything is sent; a name
  // whose look-alike in the other code page stands beside it on the server is made only when the
  // user says so (once per path and connection), else it raises EFtpError (Argument). A local
  // file that cannot be
  // read raises EFtpError (LocalFile), a remote path that may lead out of the info's folder (see
  // LeavesStartFolder) EFtpError (Argument) naming it, both before anything is sent, the connection
  // untouched. Errors propagate; the file counts as uploaded (its date set, the project modified)
  // only once the server confirmed the store. Info is not used: the window's own FInfo made the
  // connection.
  void UploadUnit(TUnit& Unit, const TFTPInfo& Info, const TDecoration& Decoration);
  // True after the user's "Abort".
  bool AbortedByUser() const { return FAbortedByUser; }
  // The server as the settings name it, with the port unless it is 21.
  std::string ServerName() const;
  // The server's path of the file the last UploadUnit stored, as the server names it.
  const std::string& SentPath() const { return FSentPath; }
  // Disconnects (errors ignored), hides the window and stores a positive measured speed as
  // SysUser.FTPSpeed when the total is above 0.
  void FinishFTPWork();

  // "Abort": ends the connection (or the connecting) and hides the window.
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;  // Escape works as "Abort"

 private:
  void FTPWorkBegin(qint64 max);
  void FTPWork(qint64 count);
  void FTPWorkEnd();
  void Configure(TFtpClient& client) const;
  // On the client's thread: the path from the start folder to the folder of the levels ("" or
  // ending in '/'), made on the server the first time the connection names it.
  std::string FolderPath(TFtpClient& client, const std::vector<std::string>& levels);
  void ShowMainProgress();
  // The bytes of the connection done so far, on the main bar and its label.
  void ShowMainPosition(qint64 position);
  // While a job waits for a silent server: the seconds without an answer.
  void ShowWait();
  void RemovePart(const std::string& path);
  // The session's names as the log and the info keep them.
  void NoteNames();
  // Asks before a path is made beside its look-alike; false raises the refusal.
  bool TwinAllowed(const TSiteNames::TPlaced& placed);
  // FFileName opened beneath the unit's root folder (see files::OpenBeneath); raises EFtpError
  // (LocalFile) naming the file and why it is not sent.
  TOpenedFile OpenToSend(const TUnit& unit);

  QLabel* TotalLbl;
  QLabel* CurrentLbl;
  QLabel* TimeLbl;
  QProgressBar* ProgressMain;
  QProgressBar* Progress;
  QPushButton* Button1;
  QLabel* WaitLbl;
  QTimer FWaitTimer;

  TFtpSession FTP;
  TReplacingStore FStore;  // client's thread
  bool FAbortedByUser = false;
  bool FConnecting = false;
  qint64 FSilentAtAbort = 0;
  std::string FStartFolder;  // the remote folder after log-in and the info's folder
  TSiteNames FSite;          // the connection's code page of names, and what it saw
  std::string FNoted;        // the last note of the names the log got
  std::set<std::string> FTwinsAllowed, FTwinsRefused;  // paths asked about, as shown
  std::string FSentPath;
  std::map<std::string, TOpenedFile> FFolders;  // the sites' folders, opened once
  std::set<std::string> FMadeFolders;  // paths made or met on this connection; client's thread
  qint64 FTotal = 0;
  qint64 FMainPos = 0;
  qint64 FFileSize = 0;
  qint64 FFileStart = 0;  // FMainPos when the current file began
  QElapsedTimer FStartTime;
  double FSpeed = 0;  // bytes per day
};
