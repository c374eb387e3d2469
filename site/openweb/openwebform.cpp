/*
 * Runs a dialog that downloads one URL and copies the result to a place the user picks. OkBtnClick
 * starts the fetch in a temporary folder, and progress reports come back into the dialog while it
 * runs, which is also how a cancel reaches the fetch. SaveFetched then asks for the target and
 * sets FResult. Accepting and cancelling both end in done, which writes the URL history that the
 * constructor reads next time.
 */
#include "site/openweb/openwebform.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <climits>

#include "controls/bookmarks/addresspopup.h"
#include "controls/bookmarks/bookmarks.h"
#include "controls/bookmarks/bookmarktext.h"
#include "platform/desktop/contexthelp.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/filefilter.h"
#include "platform/files/files.h"
#include "platform/files/writefailure.h"
#include "platform/text/wintext.h"
#include "project/messagelist.h"
#include "project/programstate.h"
#include "project/settings/companionpaths.h"
#include "project/settings/currentuser.h"
#include "project/tags/languagefile.h"
#include "project/text/textroutines.h"
#include "site/common/dialogparts.h"
#include "site/common/projectfiles.h"
#include "site/common/tempdownload.h"
#include "site/ftp/ftpcursor.h"
#include "site/openweb/webname.h"

namespace {

// A missing or unreadable file simply gives an empty history. Lines are written with "\r\n", so
// the "\r" left by the split is removed, and the empty piece after the last line end is dropped.
std::vector<std::string> ReadHistory(const std::string& file) {
  std::string bytes;
  if (file.empty() || !ReadFileBytes(file, bytes)) return {};
  std::vector<std::string> lines;
  // The history file is Windows-1251, a letter it lacks in the stored form.
  for (std::string& line : SplitToList(wintext::FromStoredText(bytes), "\n")) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

}  // namespace

TOpenWebFrm::TOpenWebFrm(QWidget* parent) : QDialog(parent) {
  setObjectName("OpenWebFrm");
  setWindowTitle("Download file");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NamedLabel(this, "Label1", "Open from Web"));
  layout->addWidget(NamedLabel(this, "Label2", "Please specify file URL "));
  URLEd = new QComboBox(this);
  URLEd->setObjectName("URLEd");
  URLEd->setEditable(true);
  // Keeps Enter from adding items to the list; the history is extended only in done.
  URLEd->setInsertPolicy(QComboBox::NoInsert);
  URLEd->setMinimumContentsLength(40);
  QToolButton* browse = AddBrowseRow(this, layout, "URLLbl", "&URL:", URLEd);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setValue(0);
  layout->addWidget(ProgressBar);
  const TDialogButtons buttons = AddDialogButtons(this, layout);

  Popup = new TAddressPopup(this, URLEd);
  Popup->OnAddress = [this](const std::string& url) { SetURL(url); };
  Popup->Bookmarks1->OnProblem = [](const std::string& line) { AddMessage(line); };
  connect(browse, &QToolButton::clicked, this, &TOpenWebFrm::PathBtnClick);
  connect(buttons.Ok, &QPushButton::clicked, this, &TOpenWebFrm::OkBtnClick);
  connect(buttons.Cancel, &QPushButton::clicked, this, &TOpenWebFrm::CloseBtnClick);
  connect(buttons.Help, &QPushButton::clicked, this, [] { desktop::Get().ShowHelp(470); });
  contexthelp::AddHelpButton(this);
  contexthelp::SetContext(URLEd, 71);
  contexthelp::SetContext(buttons.Ok, 72);
  contexthelp::SetContext(buttons.Cancel, 73);
  DownLoadURL.OnDownloadProgress = [this](qint64 position, qint64 maximum) {
    DownLoadURLDownloadProgress(position, maximum);
  };

  for (const std::string& url : ReadHistory(HistoryFile())) URLEd->addItem(wintext::ToQt(url));
  // Set after the items, because the first item added to an empty combo box becomes its current
  // text. OkBtnClick treats this bare prefix as no URL.
  URLEd->setEditText("http://");
}

std::string TOpenWebFrm::HistoryFile() {
  const TCurrentUser* user = Program().CurrentUser;
  return user ? AppendBackslash(user->PrefFolder) + "lastweb.dat" : "";
}

void TOpenWebFrm::showEvent(QShowEvent* event) {
  ApplyLanguageFile({this}, Program().LanguageIni);
  QDialog::showEvent(event);
}

void TOpenWebFrm::SetURL(const std::string& url) { URLEd->setEditText(wintext::ToQt(url)); }

std::string TOpenWebFrm::URL() const { return wintext::FromQt(URLEd->currentText()); }

void TOpenWebFrm::Paste1Click() { Popup->Paste1->trigger(); }

void TOpenWebFrm::PathBtnClick() {
  desktop::FileDialog dialog;
  dialog.Filter = "Ярлыки Интернета|*.url|"_w;
  const std::vector<std::string> chosen = desktop::Get().OpenFiles(dialog, false);
  // A name typed by hand can bypass the filter, so the extension is checked again, ignoring case:
  // "Site.URL" is accepted.
  if (chosen.empty() || wintext::LowerCase(ExtractFileExt(chosen.front())) != ".url") return;
  SetURL(bookmarks::ReadUrlShortcut(chosen.front()));
}

// For a maximum of 4294967296 the scale is 4294967296 / 2147483647 + 1 = 3, so the bar runs to
// 1431655765, and half the size shows as 715827882. A maximum of 0 or less gives the range 0 to 0,
// which Qt draws as a busy bar.
void TOpenWebFrm::DownLoadURLDownloadProgress(qint64 position, qint64 maximum) {
  // Progress bars count in ints: large sizes are scaled down together.
  const qint64 scale = maximum > INT_MAX ? maximum / INT_MAX + 1 : 1;
  ProgressBar->setMaximum(int(std::max<qint64>(maximum, 0) / scale));
  ProgressBar->setValue(int(std::clamp<qint64>(position, 0, std::max<qint64>(maximum, 0)) / scale));
  // Each report after a cancel asks the fetch to stop.
  if (FCancel) DownLoadURL.Cancel();
}

void TOpenWebFrm::OkBtnClick() {
  const std::string url = URL();
  // FFetching keeps a second OK from starting another fetch while Execute is still running.
  if (FFetching || url.empty() || url == "http://") return;
  const std::string proposed = ProposedWebName(url);
  FResult.clear();
  FCancel = false;
  // Cleared so that a value found below comes from creating the folder; if none was set, EIO
  // stands in.
  errno = 0;
  QTemporaryDir folder;  // private: nobody else can plant or read the download
  if (!folder.isValid()) {
    desktop::MessageDlg(TempFolderFailureText(errno != 0 ? errno : EIO), desktop::Icon::Error,
                        desktop::mbOK);
    return;
  }
  // The temporary folder is deleted when this method returns, so SaveFetched has to copy the file
  // before that.
  const std::string fetched = files::FromNative((folder.path() + "/download.tmp").toStdString());
  bool ok = false;
  {
    // The block ends the wait cursor before a message or the save dialog appears.
    TOverrideCursor wait{QCursor(Qt::WaitCursor)};
    FFetching = true;
    DownLoadURL.FileName = fetched;
    DownLoadURL.URL = url;
    ok = DownLoadURL.Execute();
    FFetching = false;
  }
  if (FCancel) return;  // Cancel closed the dialog already
  if (ok)
    SaveFetched(fetched, proposed);
  else
    desktop::MessageDlg(FetchFailureText(url), desktop::Icon::Error, desktop::mbOK);
  // Closes the dialog after a failed fetch or an abandoned save as well; FResult is then empty.
  accept();
}

void TOpenWebFrm::SaveFetched(const std::string& fetched, const std::string& proposed) {
  desktop::FileDialog dialog;
  dialog.Filter = AllFilesFilter();
  dialog.InitialDir =
      CompanionPaths().WebSaveFolder.empty() ? "C:\\Download\\" : CompanionPaths().WebSaveFolder;
  dialog.FileName = proposed;
  // Only a declined overwrite comes round again. Cancelling the save dialog ends the loop with
  // FResult empty, and a failed copy is reported without another try.
  while (desktop::Get().SaveFile(dialog)) {
    std::string name = dialog.FileName;
    // A name without an extension gets one: "index" becomes "index.html", which may exist even
    // though "index" does not.
    if (ExtractFileExt(name).empty()) {
      name += ".html";
      // The save dialog asked only about the name as typed; "No" chooses again.
      if (FileExistsByAttributes(name) && !ConfirmOverwrite(name)) continue;
    }
    if (CopyFile(fetched, name, false))
      FResult = name;
    else
      desktop::MessageDlg("Невозможно записать файл "_w + files::ShownPathText(name) + ": " +
                              files::LastWriteFailure(),
                          desktop::Icon::Error, desktop::mbOK);
    return;
  }
}

std::string TOpenWebFrm::FetchFailureText(const std::string& url) const {
  // The download goes to a private temporary file first: the user knows the folder, not it.
  if (const int error = DownLoadURL.WriteError()) return TempDownloadFailureText(url, error);
  return DownLoadURL.ErrorText();
}

void TOpenWebFrm::CloseBtnClick() {
  // Must be set before the progress call, which is what passes the cancel on to the fetch and also
  // resets the bar.
  FCancel = true;
  DownLoadURLDownloadProgress(0, 0);
  // The base class is named explicitly, since the overridden reject calls this method and would
  // recurse without end.
  QDialog::reject();
}

// Escape and the window's close button arrive here, so they stop a running fetch too.
void TOpenWebFrm::reject() { CloseBtnClick(); }

// Both accept and reject pass through here, so the history is also written after a cancelled or
// failed download.
void TOpenWebFrm::done(int result) {
  std::vector<std::string> history;
  for (int i = 0; i < URLEd->count(); ++i) history.push_back(wintext::FromQt(URLEd->itemText(i)));
  AddWebHistory(history, URL());
  std::string text;
  for (const std::string& url : history) text += url + "\r\n";
  const std::string file = HistoryFile();
  // A history that cannot be written is skipped.
  if (!file.empty())
    WriteFileBytes(file, wintext::ToStoredText(text).Bytes(), FileReaders::UserOnly);
  QDialog::done(result);
}
