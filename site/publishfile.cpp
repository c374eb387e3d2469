#include "site/publishfile.h"

#include <QDialog>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/files/sizeinunits.h"
#include "platform/shown/shownname.h"
#include "platform/text/wintext.h"
#include "project/mainwindow.h"
#include "project/messagelist.h"
#include "project/model/mirrorsent.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"
#include "site/browse/savewebform.h"
#include "site/ftp/ftpcursor.h"
#include "site/ftp/ftpwork.h"
#include "site/ftp/uploadplan.h"

bool SendThroughWorker(TFTPInfo& info, const std::string& alias, const std::string& fileName,
                       TUnit& unit, const TDecoration& decoration,
                       const std::optional<TServerFolder>& folder) {
  std::string error;
  const std::string file = "Файл "_w + files::ShownPathText(fileName);
  {
    TOverrideCursor wait{QCursor(Qt::WaitCursor)};
    auto work = std::make_unique<TFTPWorkForm>();
    try {
      work->FInfo = info;
      work->FKnownFolder = folder;
      work->FRootAlias = alias;
      work->FFileName = fileName;
      work->SetTotal(FileSizeInUnits(fileName, 0));
      work->show();  // connecting may take a while: Abort is there from the start
      work->ConnectSite();
      work->UploadUnit(unit, info, decoration);
      AddMessage(file + " отправлен на сервер "_w + work->ServerName() + " в "_w +
                 files::NativeNameText(work->SentPath()));
    } catch (const std::exception& e) {
      error = e.what();
      std::string line = error;
      std::replace(line.begin(), line.end(), '\n', ' ');
      AddMessage(file + " не отправлен на сервер "_w + work->ServerName() + ": " + line);
    }
    // What Automatic decided is kept for the site.
    info.FTPCodePageFound = work->FInfo.FTPCodePageFound;
  }
  if (error.empty()) return true;
  desktop::MessageDlg(error, desktop::Icon::Error, desktop::mbOK);
  return false;
}

void PublishFile(const IEditorPage* activePage) {
  TProject* project = Program().CurrentProject;
  if (!project || !activePage || activePage->RootIndex() < 0 || activePage->UnitIndex() < 0) return;
  TProjectRoot* root = project->GetRoot(activePage->RootIndex());
  TUnit* unit = project->GetUnit(activePage->RootIndex(), activePage->UnitIndex());
  const std::string fileName = activePage->FileName();
  // The page must be that file: its place alone would send another file's text under its name.
  if (!root || !unit || !files::SameFileName(unit->FullPath, fileName)) return;
  // Its server name must be its own: another file of the root there would be overwritten.
  const auto clashes = ServerNameClashes(root->Units);
  if (const auto clash = clashes.find(unit); clash != clashes.end()) {
    const std::string why = "Файл "_w + files::ShownPathText(fileName) + " не отправлен: "_w +
                            ServerNameClashText(*unit, *clash->second);
    AddMessage(why);
    desktop::MessageDlg(why, desktop::Icon::Error, desktop::mbOK);
    return;
  }
  const int found = root->FTP.FTPCodePageFound;
  if (SendThroughWorker(root->FTP, root->RootAlias, fileName, *unit, root->Decoration, {}))
    root->Unsent.erase(MirrorSentKey(*unit));
  if (root->FTP.FTPCodePageFound != found) project->Modified = true;
}

void SendToFtpServer(const std::string& entry, const IEditorPage* activePage) {
  const std::string siteFile = AppendBackslash(Program().FtpFolder) + entry + ".ftp";
  if (!activePage || !FileExists(siteFile)) return;
  TFTPInfo info;
  if (!info.ImportClientSettings(siteFile)) return;
  const TFTPInfo saved = info;
  std::optional<TServerFolder> folder;
  {
    TSaveWebFrm dialog;
    dialog.FInfo = info;
    dialog.SetFolder(info.FTPDir);
    if (desktop::Get().RunModal(dialog) != QDialog::Accepted) return;
    info.FTPDir = dialog.Folder();
    folder = dialog.ServerFolder();
  }
  const std::string fileName = activePage->FileName();
  TUnit unit;
  unit.FullPath = fileName;
  unit.Name = ExtractFileName(fileName);
  unit.RootIndex = -1;
  TDecoration decoration;
  decoration.AddCharset = 0;
  decoration.ConvertOnFtp = false;
  // A file outside the project does not make the open project changed.
  TProject* project = Program().CurrentProject;
  const bool modified = project && project->Modified;
  SendThroughWorker(info, entry, fileName, unit, decoration, folder);
  if (project) project->Modified = modified;
  // What Automatic decided for the server's folder is kept in its file.
  if (info.FTPDir == saved.FTPDir && info.FTPCodePageFound != saved.FTPCodePageFound) {
    TFTPInfo kept = saved;
    kept.FTPCodePageFound = info.FTPCodePageFound;
    kept.ExportClientSettings(siteFile);
  }
}
