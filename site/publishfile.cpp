#include "site/publishfile.h"

#include <QGuiApplication>
#include <memory>
#include <stdexcept>

#include "platform/desktop.h"
#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/sysroutines.h"
#include "site/ftp/ftpcursor.h"
#include "site/ftp/ftpwork.h"

void PublishFile(const IEditorPage* activePage) {
  const TProject* project = Program().CurrentProject;
  if (!project || !activePage || activePage->RootIndex() < 0 || activePage->UnitIndex() < 0)
    return;
  TProjectRoot* root = project->GetRoot(activePage->RootIndex());
  const std::string fileName = activePage->FileName();
  TUnit* unit = root ? root->FindUnitByPath(fileName) : nullptr;
  if (!unit) return;
  std::string error;
  {
    TOverrideCursor wait(QCursor(Qt::WaitCursor));
    auto work = std::make_unique<TFTPWorkForm>();
    try {
      work->FInfo = root->FTP;
      work->FRootAlias = root->RootAlias;
      work->ConnectSite();
      work->FFileName = fileName;
      work->SetTotal(FileSizeInUnits(fileName, 0));
      work->show();
      work->UploadUnit(*unit, root->FTP, root->Decoration);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (!error.empty()) desktop::MessageDlg(error, desktop::Icon::Error, desktop::mbOK);
}
