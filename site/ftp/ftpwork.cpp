/*
 * Shows a modal progress window and sends project files through one FTP session. ConnectSite logs
 * in, settles how names are encoded and enters the site's folder; UploadUnit then sends one file
 * at a time by its path from there; FinishFTPWork disconnects. Jobs run on the window's own thread
 * and process events as they wait, so the progress slots, the wait timer and the Abort button work
 * in the middle of a job. FMainPos, FFileStart and FTotal carry the overall progress from file to
 * file.
 */
#include "site/ftp/ftpwork.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/openedfile.h"
#include "platform/files/sizeinunits.h"
#include "platform/ftp/ftpclient.h"
#include "platform/ftp/ftperror.h"
#include "platform/text/wintext.h"
#include "project/messagelist.h"
#include "project/programstate.h"
#include "project/settings/sysuser.h"
#include "project/tags/languagefile.h"
#include "site/ftp/ftpclientsettings.h"
#include "site/ftp/ftpcursor.h"
#include "site/ftp/ftploginrefused.h"
#include "site/ftp/preparedupload.h"
#include "site/ftp/servernames.h"
#include "site/ftp/transferestimate.h"
#include "site/ftp/uploadplan.h"

namespace {

constexpr double kMsPerDay = 86400000.0;
// Silence shorter than this is an ordinary pause; longer is shown as a wait.
constexpr qint64 kWaitShownMs = 2000;
// Limits of the connection that deletes a temporary file after an abort.
constexpr int kCleanUpTimeoutMs = 3000;

// Progress bars count in ints: large values are scaled down together.
void SetBar(QProgressBar* bar, qint64 position, qint64 maximum) {
  // The extra 1 keeps the quotient within int: a maximum of 5000000000 gives scale 3 and a bar of
  // 1666666666, on which position 2500000000 is 833333333.
  const qint64 scale = maximum > INT_MAX ? maximum / INT_MAX + 1 : 1;
  bar->setMaximum(int(std::max<qint64>(maximum, 0) / scale));
  bar->setValue(int(std::clamp<qint64>(position, 0, std::max<qint64>(maximum, 0)) / scale));
}

QLabel* AddLabel(QWidget* form, QLayout* layout, const char* name, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), form);
  label->setObjectName(name);
  layout->addWidget(label);
  return label;
}

}  // namespace

EFtpConnectFailed::EFtpConnectFailed(const EFtpError& failure, const std::string& server,
                                     const std::string& cause)
    : EFtpError(failure.Kind,
                "Соединение с узлом FTP "_w + server + " не может быть установлено.\n"_w + cause,
                failure.Code) {}

TFTPWorkForm::TFTPWorkForm(QWidget* parent) : QDialog(parent) {
  setObjectName("FTPWorkForm");
  setWindowTitle("FTP Working...");
  // Only the title bar is asked for, without a close button; Esc still reaches reject.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Events run during a transfer, so the other windows must not take input then.
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  AddLabel(this, layout, "Label1", "Sending files to Web");
  AddLabel(this, layout, "Label2", "Please wait... ");
  TotalLbl = AddLabel(this, layout, "TotalLbl", "Total ");
  ProgressMain = new QProgressBar(this);
  ProgressMain->setObjectName("ProgressMain");
  layout->addWidget(ProgressMain);
  CurrentLbl = AddLabel(this, layout, "CurrentLbl", "Current file");
  Progress = new QProgressBar(this);
  Progress->setObjectName("Progress");
  layout->addWidget(Progress);
  TimeLbl = AddLabel(this, layout, "TimeLbl", "Estimated time: unknown");
  WaitLbl = AddLabel(this, layout, "WaitLbl", "");
  Button1 = new QPushButton("Abort", this);
  Button1->setObjectName("Button1");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  layout->addLayout(buttons);
  setMinimumWidth(420);
  connect(Button1, &QPushButton::clicked, this, &TFTPWorkForm::Button1Click);
  connect(&FTP, &TFtpSession::WorkBegin, this, &TFTPWorkForm::FTPWorkBegin);
  connect(&FTP, &TFtpSession::Work, this, &TFTPWorkForm::FTPWork);
  connect(&FTP, &TFtpSession::WorkEnd, this, &TFTPWorkForm::FTPWorkEnd);
  connect(&FWaitTimer, &QTimer::timeout, this, &TFTPWorkForm::ShowWait);
  FWaitTimer.start(500);
  FStore.OnDirect = [this](const std::string& why) {
    const std::string text = "Сервер FTP "_w + FInfo.FTPServer + ": " + why +
                             "; файлы отправляются сразу под своими именами."_w;
    QMetaObject::invokeMethod(
        this, [text] { AddMessage(text); }, Qt::QueuedConnection);
  };
  SetTotal(0);
  FStartTime.start();
}

TFTPWorkForm::~TFTPWorkForm() = default;

void TFTPWorkForm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  FFileSize = 0;
  FFileStart = 0;
  QDialog::showEvent(event);
}

void TFTPWorkForm::SetTotal(double total) {
  FTotal = qint64(total);
  ShowMainProgress();
}

void TFTPWorkForm::ShowMainProgress() { SetBar(ProgressMain, FMainPos, FTotal); }

// Also used to step back: after a refused file UploadUnit passes the position it had before.
void TFTPWorkForm::ShowMainPosition(qint64 position) {
  FMainPos = position;
  ShowMainProgress();
  TotalLbl->setText(wintext::ToQt(FRootAlias) + QString(": %1/%2").arg(FMainPos).arg(FTotal));
}

void TFTPWorkForm::ShowWait() {
  const qint64 silent = FTP.Busy() ? FTP.SilentMs() : 0;
  if (silent < kWaitShownMs) return WaitLbl->clear();
  // Connecting has time-outs of its own for the look-up, the addresses and the greeting.
  const std::string bound =
      FConnecting ? "" : " из "_w + std::to_string(IdleTimeoutMs / 1000) + " с"_w;
  // With IdleTimeoutMs at 60000, a silence of 7400 ms reads as 7 of 60 seconds.
  WaitLbl->setText(wintext::ToQt("Сервер не отвечает "_w + std::to_string(silent / 1000) + " с"_w +
                                 bound + "."));
}

void TFTPWorkForm::Configure(TFtpClient& client) const {
  ConfigureFtpClient(client, FInfo);
  // ConnectSite sets these again before each connect, because RemovePart leaves shorter limits on
  // the same client.
  client.ConnectTimeoutMs = ConnectTimeoutMs;
  client.IdleTimeoutMs = IdleTimeoutMs;
}

namespace {

// A setting whose command it would break apart is refused before anything is sent.
void CheckSettingNames(const TFTPInfo& info) {
  const std::pair<const std::string&, const char*> settings[] = {
      {info.FTPuser, "Имя пользователя FTP"},      {info.FTPpass, "Пароль FTP"},
      {info.FTPaccount, "Учётная запись FTP"},     {info.FTPDir, "Имя папки на сервере FTP"},
      {info.ProxyUser, "Имя пользователя прокси"}, {info.ProxyPass, "Пароль прокси"}};
  // The message names the setting but leaves out its value, which may be a password.
  for (const auto& [value, what] : settings)
    if (!IsSafeFtpArgument(value))
      throw EFtpError(EFtpError::TKind::Argument,
                      std::string(what) +
                          " содержит перевод строки или символ NUL: такое значение недопустимо."_w);
}

}  // namespace

std::string TFTPWorkForm::ServerName() const {
  return FInfo.FTPport == 21 ? FInfo.FTPServer
                             : FInfo.FTPServer + ":" + std::to_string(FInfo.FTPport);
}

// Throws EFtpLoginRefused for a refused log-in and EFtpConnectFailed for the other FTP errors of
// the connect itself; an error in the settings or on entering the site's folder comes out
// unchanged.
void TFTPWorkForm::ConnectSite() {
  CheckSettingNames(FInfo);
  TOverrideCursor cursor(FtpCursor());
  FConnecting = true;
  try {
    FTP.Run([this](TFtpClient& client) {
      Configure(client);
      client.Connect();
      NoteLogInTaken(client, FInfo);
    });
  } catch (const EFtpError& e) {
    FConnecting = false;
    // The server's own words for a refused log-in.
    if (e.Kind == EFtpError::TKind::Reply && (e.Code == 530 || e.Code == 532))
      throw EFtpLoginRefused(e.what() + "\nПроверьте имя пользователя и пароль."_w);
    // Button1Click sets FAbortedByUser before it aborts, so the user's own stop is told apart here
    // from a network failure.
    throw EFtpConnectFailed(e, ServerName(),
                            FAbortedByUser ? "Соединение прервано вами."_w : std::string(e.what()));
  }
  FConnecting = false;
  FTP.Run([this](TFtpClient& client) {
    client.Pwd();
    // A folder known beforehand is entered by its own bytes, without EnterSite; SpeakAs comes
    // before Cwd because those bytes belong to that encoding.
    if (FKnownFolder) {
      SpeakAs(client, FKnownFolder->Names);
      client.Cwd(FKnownFolder->Bytes);
      FSite = TSiteNames(FKnownFolder->Names);
    } else {
      FSite =
          TSiteNames(EnterSite(client, FInfo.FTPCodePage, FInfo.FTPCodePageFound, FInfo.FTPDir));
    }
    // Asked after the folder is entered: FSentPath and RemovePart's new connection need the full
    // path, not one relative to this folder.
    FStartFolder = client.Pwd();
    FMadeFolders.clear();
  });
  FTwinsAllowed.clear();
  FTwinsRefused.clear();
  NoteNames();
  QCoreApplication::processEvents();
}

// Makes the folders on the way and returns the path with a closing slash, or an empty string for
// no levels. Levels a and b send Mkd for a and a/b and give a/b/; levels a and c afterwards send
// only a/c.
std::string TFTPWorkForm::FolderPath(TFtpClient& client, const std::vector<std::string>& levels) {
  // The client stays in the start folder: files go by their path from it, so that a file in
  // another folder than the last costs no command.
  std::string path;
  for (const std::string& level : levels) {
    path += level;
    // Noted before the command and kept when the server refuses, so that each path costs at most
    // one command in a connection.
    if (FMadeFolders.insert(path).second) {
      try {
        client.Mkd(path);
      } catch (const EFtpError& e) {
        if (e.Kind != EFtpError::TKind::Reply) throw;  // it may exist already
      }
    }
    path += '/';
  }
  return path;
}

// Sends one unit in a fixed order: the checks on names and the opening of the local file come
// first, since once Put begins there may be something on the server to account for. On success the
// unit's dates and size are recorded; on failure the error goes on to the caller after the
// progress or the records are put right.
void TFTPWorkForm::UploadUnit(TUnit& Unit, const TFTPInfo& /*Info*/,
                              const TDecoration& Decoration) {
  TOverrideCursor cursor(FtpCursor());
  TRemoteNames names = RemoteNames(Unit);
  // The project's names place the file below the site's folder only.
  if (const std::string path = RelativePath(names); LeavesStartFolder(path))
    throw EFtpError(EFtpError::TKind::Argument,
                    "Путь на сервере FTP выходит из папки сайта: "_w + path);
  // The names go in the session's code page; one it cannot hold is not sent, nor one that would
  // stand beside its look-alike unless the user says so.
  TSiteNames::TPlaced placed;
  FTP.Run([&](TFtpClient& client) { placed = FSite.Place(client, names); });
  NoteNames();
  if (!placed.Path.empty() && !TwinAllowed(placed))
    throw EFtpError(EFtpError::TKind::Argument,
                    "имя "_w + placed.Path + " не записано на сервер FTP: рядом уже есть "_w +
                        placed.LookAlike + ", то же имя в другой кодировке."_w);
  const TRemoteNames& bytes = placed.Bytes;
  const std::string& remoteName = bytes.Name;
  // What is sent is what is opened here, beneath the site's folder; a file that cannot be read,
  // or may not be sent, fails here, before anything goes to the server.
  TOpenedFile source = OpenToSend(Unit);
  const auto type = SendsAsText(FInfo.FTPbinary, Unit, source) ? TFtpClient::TTransferType::Ascii
                                                               : TFtpClient::TTransferType::Binary;
  const std::string rights = ChmodArgument(Unit);
  TPreparedUpload upload(std::move(source), Unit, Decoration);
  // Parts a failed transfer from a failure after it: when only the chmod is refused, the file is
  // on the server, so it is recorded as sent although the error is still thrown.
  bool stored = false;
  const qint64 doneBefore = FMainPos;  // a file the server refused is not counted as done
  // What was sent is recorded: a file put in its place later counts as changed.
  const TDateTime sentDate = files::ModifiedTimeOf(upload.Source());
  const long long sentSize = upload.Source().Size();
  auto markUploaded = [&] {
    Unit.DateUploaded = Now();
    Unit.DateModified = sentDate;
    Unit.SentSize = sentSize;
    if (TProject* project = Program().CurrentProject) project->Modified = true;
  };
  try {
    FTP.Run([&](TFtpClient& client) {
      const std::string folder = FolderPath(client, bytes.Levels);
      client.SetTransferType(type);
      FStore.Put(client, upload.File(), folder, remoteName);
      stored = true;
      // The client is in the start folder, so the path is relative, as in SITE chmod 644
      // img/a.gif.
      if (!rights.empty()) client.Quote("SITE chmod " + rights + " " + folder + remoteName);
    });
  } catch (const EFtpError& e) {
    if (stored)
      markUploaded();
    else
      ShowMainPosition(doneBefore);
    // The hidden part is deleted over a new connection only if the server was still answering when
    // Abort was pressed; after 2000 ms of silence or more, the user would probably just wait
    // again.
    if (e.Kind == EFtpError::TKind::Aborted && !FStore.Pending().empty() &&
        FSilentAtAbort < kWaitShownMs)
      RemovePart(RemoteFolder(FStartFolder, {FStore.Pending()}));
    throw;
  } catch (...) {
    if (stored)
      markUploaded();
    else
      ShowMainPosition(doneBefore);
    throw;
  }
  markUploaded();
  FSite.Made(bytes);
  FSentPath = RemoteFolder(FStartFolder, {RelativePath(bytes)});
  QCoreApplication::processEvents();
}

TOpenedFile TFTPWorkForm::OpenToSend(const TUnit& unit) {
  // The root's folder, or the file's own outside a project, opened once for the connection.
  std::string folder = ExtractFilePath(FFileName);
  if (const TProject* project = Program().CurrentProject; project && unit.RootIndex >= 0)
    project->GetRootPath(unit.RootIndex, folder);
  std::string why;
  // The entry is made first and opened in place. If opening fails it is erased, or the next file
  // would find it, take it for an open folder and skip OpenFolder.
  auto [place, fresh] = FFolders.try_emplace(folder);
  if (fresh && !files::OpenFolder(folder, place->second, why)) {
    FFolders.erase(place);
    throw EFtpError(EFtpError::TKind::LocalFile, "Не удалось открыть папку сайта "_w +
                                                     files::ShownPathText(folder) + ": " + why);
  }
  TOpenedFile file;
  if (!files::OpenBeneath(place->second, FFileName, file, why))
    throw EFtpError(EFtpError::TKind::LocalFile,
                    "Не удалось открыть файл "_w + files::ShownPathText(FFileName) + ": " + why);
  return file;
}

// Runs while UploadUnit is handling the abort, so its own errors are swallowed and the first one
// reaches the caller. Host and log-in are those left in the client by ConnectSite.
void TFTPWorkForm::RemovePart(const std::string& path) {
  try {
    FTP.Run([&](TFtpClient& client) {
      client.ConnectTimeoutMs = std::min(ConnectTimeoutMs, kCleanUpTimeoutMs);
      client.IdleTimeoutMs = std::min(IdleTimeoutMs, kCleanUpTimeoutMs);
      client.Connect();
      SpeakAs(client, FSite.Names);  // the name is the session's bytes
      client.Dele(path);
      client.Disconnect();
    });
  } catch (const std::exception&) {
    // The server keeps a hidden part; the next upload of the file replaces it.
  }
}

void TFTPWorkForm::NoteNames() {
  const TServerNames& names = FSite.Names;
  // Kept for the next ConnectSite, which hands it to EnterSite; with a code page other than
  // automatic nothing is written.
  if (FInfo.FTPCodePage == scpAutomatic && names.Firm()) FInfo.FTPCodePageFound = names.Choice();
  if (names.Note.empty() || names.Note == FNoted) return;
  FNoted = names.Note;
  AddMessage("Сервер FTP "_w + ServerName() + ": " + names.Note);
}

// Asks at most once for a path between two connects; both answers are remembered, so a repeated
// upload gets the same one without a question.
bool TFTPWorkForm::TwinAllowed(const TSiteNames::TPlaced& placed) {
  if (FTwinsAllowed.contains(placed.Path)) return true;
  if (FTwinsRefused.contains(placed.Path)) return false;
  const std::string codePage = FSite.Names.CodePageName();
  const bool allowed =
      desktop::MessageDlg("На сервере FTP "_w + ServerName() + " уже есть " + placed.LookAlike +
                              ": то же имя, что и "_w + placed.Path +
                              ", в другой кодировке. Записать "_w + placed.Path +
                              " в кодировке "_w + codePage +
                              " рядом с ним, вторым именем того же вида? Прежнее останется "
                              "на сервере."_w,
                          desktop::Icon::Warning,
                          desktop::mbYes | desktop::mbNo | desktop::mbDefaultNo) == desktop::mrYes;
  (allowed ? FTwinsAllowed : FTwinsRefused).insert(placed.Path);
  return allowed;
}

void TFTPWorkForm::FinishFTPWork() {
  try {
    FTP.Run([](TFtpClient& client) { client.Disconnect(); });
  } catch (const std::exception&) {
    // The connection is given up all the same; the files sent stay sent.
  }
  hide();
  QCoreApplication::processEvents();
  if (FTotal > 0 && FSpeed > 0 && Program().SysUser) Program().SysUser->FTPSpeed = FSpeed;
}

void TFTPWorkForm::Button1Click() {
  FAbortedByUser = true;
  // Read before Abort, for UploadUnit, which decides by it whether to clean up the part.
  FSilentAtAbort = FTP.Busy() ? FTP.SilentMs() : 0;
  // During a job the click comes from events processed inside FTP.Run, so the job ends only after
  // this handler has returned.
  FTP.Abort();
  hide();
}

// Esc aborts the work too; QDialog's own reject would only hide the window and let the job run on.
void TFTPWorkForm::reject() { Button1Click(); }

void TFTPWorkForm::FTPWorkBegin(qint64 max) {
  // A max below 1000 gives way to the size worked out from the local file, rounded by the 0.5;
  // 1000 and more is used as it is.
  FFileSize = max < 1000 ? qint64(FileSizeInUnitsEn(FFileName, 0) + 0.5) : max;
  SetBar(Progress, 0, FFileSize);
  // The overall position at the start of this file: with 5000 here, a count of 300 puts the main
  // bar at 5300.
  FFileStart = FMainPos;
  QCoreApplication::processEvents();
}

void TFTPWorkForm::FTPWork(qint64 count) {
  SetBar(Progress, count, FFileSize);
  CurrentLbl->setText(files::ShownPath(FFileName) + QString(": %1/%2").arg(count).arg(FFileSize));
  ShowMainPosition(count + FFileStart);
  const double speed = MeasuredSpeed(double(FMainPos), FStartTime.elapsed() / kMsPerDay);
  if (speed == 0) return;
  FSpeed = speed;
  if (speed > 0)
    TimeLbl->setText(wintext::ToQt("Осталось времени: "_w +
                                   RemainingTimeText(double(FTotal - FMainPos) / speed)));
}

// Only the file's bar goes back; FMainPos keeps the sum for the next file.
void TFTPWorkForm::FTPWorkEnd() { SetBar(Progress, 0, FFileSize); }
