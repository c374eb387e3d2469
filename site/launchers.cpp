#include "site/launchers.h"

#include "platform/desktop.h"
#include "project/programstate.h"
#include "shell/api/shellservices.h"
#include "site/addfiles/addfileform.h"
#include "site/browse/browseftpform.h"
#include "site/dirimport/dirimportform.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/newfolder/newdirform.h"
#include "site/openweb/openwebform.h"
#include "site/options/ftpsetuphook.h"
#include "site/sitemap/sitemapform.h"
#include "site/wizard/ftpwizform.h"

namespace {

int PublishProject(const TLaunchPlace&) {
  if (!Program().CurrentProject) return desktop::mrCancel;
  TFTPWizForm wizard;
  return desktop::Get().RunModal(wizard);
}

// "&Connect...": browses the server of a root.
int BrowseRootServer(const TLaunchPlace& place) {
  if (!place.Root) return desktop::mrCancel;
  TBrowseFTPFrm browser;
  browser.FInfo = place.Root->FTP;
  return desktop::Get().RunModal(browser);
}

// "Open from &Web...": the saved download opens as a page outside the project.
int OpenFromWeb(const TLaunchPlace&) {
  std::string fileName;
  int result = desktop::mrCancel;
  {
    TOpenWebFrm dialog;
    result = desktop::Get().RunModal(dialog);
    fileName = dialog.FileName();
  }
  if (!fileName.empty() && Shell()) Shell()->OpenFilePage(fileName, -1, -1);
  return result;
}

}  // namespace

void RegisterSiteLaunchers() {
  Launchers()["NewFolder"] = [](const TLaunchPlace& place) {
    return RunNewDirForm(place.Root, place.Dir);
  };
  Launchers()["AddFiles"] = [](const TLaunchPlace& place) {
    return RunAddFileForm(place.Root, place.Dir, place.SubDir);
  };
  Launchers()["DirImport"] = [](const TLaunchPlace& place) {
    return RunDirImportForm(place.Root, place.Dir, place.SubDir);
  };
  Launchers()["SiteMap"] = [](const TLaunchPlace&) { return RunSiteMapForm(); };
  Launchers()["PublishProject"] = PublishProject;
  Launchers()["BrowseFtp"] = BrowseRootServer;
  Launchers()["OpenFromWeb"] = OpenFromWeb;
  // The Options dialog's FTP servers page edits a server in the FTP settings dialog.
  FtpSetupDialogHook() = EditFtpSettings;
}
