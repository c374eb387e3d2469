#include "site/launchers.h"

#include "platform/desktop.h"
#include "project/programstate.h"
#include "shell/api/shellservices.h"
#include "site/addfiles/addfileform.h"
#include "site/dirimport/dirimportform.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/newfolder/newdirform.h"
#include "site/newproject/newprojform.h"
#include "site/newroot/newrootform.h"
#include "site/options/ftpsetuphook.h"
#include "site/sitemap/sitemapform.h"
#include "site/wizard/ftpwizform.h"

namespace {

int PublishProject(const TLaunchPlace&) {
  if (!Program().CurrentProject) return desktop::mrCancel;
  TFTPWizForm wizard;
  return desktop::Get().RunModal(wizard);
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
  Launchers()["ProjectWizard"] = [](const TLaunchPlace&) { return RunNewProjForm(); };
  Launchers()["CreateRoot"] = [](const TLaunchPlace&) { return RunNewRootForm(nullptr); };
  Launchers()["RootProperties"] = [](const TLaunchPlace& place) {
    return RunNewRootForm(place.Root);
  };
  // The Options dialog's FTP servers page edits a server in the FTP settings dialog.
  FtpSetupDialogHook() = EditFtpSettings;
}
