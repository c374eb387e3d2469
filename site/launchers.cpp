/*
 * Connects the program's named commands and picker hooks to the site dialogs.
 * RegisterSiteLaunchers stores one function per command name; when run, it gets the place the
 * command was started from, opens a dialog and returns the modal result. Where a function here
 * checks for a project, root or unit and finds none, it answers mrCancel without opening anything.
 * The two pickers instead hand back the path or folder the user settled on.
 */
#include "site/launchers.h"

#include <QCheckBox>
#include <QComboBox>

#include "platform/desktop/desktop.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "project/programstate.h"
#include "shellapi/pickers.h"
#include "shellapi/shellservices.h"
#include "site/addfiles/addfileform.h"
#include "site/browse/browseftpform.h"
#include "site/common/projectfiles.h"
#include "site/dirimport/dirimportform.h"
#include "site/doctor/doctorform.h"
#include "site/fileprop/filepropform.h"
#include "site/fileprop/pageproperties.h"
#include "site/ftpsetup/ftpsetupform.h"
#include "site/mirror/mirrorform.h"
#include "site/newfolder/newdirform.h"
#include "site/newproject/newprojform.h"
#include "site/newroot/newrootform.h"
#include "site/openweb/openwebform.h"
#include "site/options/ftpsetuphook.h"
#include "site/projprop/projpropform.h"
#include "site/projprop/statform.h"
#include "site/roots/rootremoval.h"
#include "site/sitemap/sitemapform.h"
#include "site/wizard/ftpwizform.h"

namespace {

int PublishProject(const TLaunchPlace&) {
  if (!Program().CurrentProject) return desktop::mrCancel;
  TFTPWizForm wizard;
  return desktop::Get().RunModal(wizard);
}

// The add-file dialog as a picker: preset with a place and a file, it gives the path it added.
std::string PickFile(const TAddFilePick& pick) {
  TAddFileForm form;
  form.FRoot = pick.Root;
  form.FDir = pick.Dir;
  form.FSubDir = pick.SubDir;
  // The folder and the filter are set first, so both are in place when SelectFile runs. A
  // FilterIndex of 0 or more is taken as given; with a negative one the filter follows from the
  // extension of the file.
  form.ShowFolder(ExtractFilePath(pick.File));
  form.SetFilterIndex(pick.FilterIndex >= 0 ? pick.FilterIndex
                                            : FileTypeOfExtension(ExtractFileName(pick.File)));
  if (form.SelectFile(ExtractFileName(pick.File))) form.FileListBoxClick();
  if (pick.NoOpen) {
    form.OpenChk->setChecked(false);
    form.OpenChk->setEnabled(false);
  }
  // The modal result is dropped: the caller learns the outcome from the returned path alone.
  desktop::Get().RunModal(form);
  return form.FAddedPath;
}

TNewFolderPick PickFolder(TProjectRoot* root, TDir* dir) {
  TNewDirForm form;
  form.FRoot = root;
  form.FDir = dir;
  TNewFolderPick pick;
  pick.Result = desktop::Get().RunModal(form);
  // The texts are read while the form still exists and whatever the result was, so Folder and
  // SubFolder take the boxes' texts after a cancel too; callers have to look at Result first.
  pick.Folder = wintext::FromQt(form.DirBox->currentText());
  pick.SubFolder = wintext::FromQt(form.SubDirBox->currentText());
  return pick;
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
    // The inner block destroys the dialog before the page opens, while the file name and the
    // result outlive it. Opening depends on the name and on a shell being present, not on the
    // result.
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
  AddFilePicker() = PickFile;
  NewFolderPicker() = PickFolder;
  Launchers()["BrowseFtp"] = BrowseRootServer;
  Launchers()["OpenFromWeb"] = OpenFromWeb;
  Launchers()["ProjectWizard"] = [](const TLaunchPlace&) { return RunNewProjForm(); };
  Launchers()["CreateRoot"] = [](const TLaunchPlace&) { return RunNewRootForm(nullptr); };
  Launchers()["RootProperties"] = [](const TLaunchPlace& place) {
    return RunNewRootForm(place.Root);
  };
  Launchers()["CreateMirror"] = [](const TLaunchPlace& place) {
    // The null first argument asks for a new mirror. A root that is a mirror itself is not passed
    // on as the one to mirror, and the dialog then opens with no root selected.
    return RunMirrorForm(nullptr, place.Root && !place.Root->IsMirror ? place.Root : nullptr);
  };
  Launchers()["MirrorProperties"] = [](const TLaunchPlace& place) {
    // A null mirror would make RunMirrorForm create one, so a place without a mirror ends in
    // mrCancel instead.
    return place.Root && place.Root->IsMirror ? RunMirrorForm(place.Root, nullptr)
                                              : desktop::mrCancel;
  };
  Launchers()["RemoveRoot"] = [](const TLaunchPlace& place) {
    return place.Root ? RemoveRootAsked(*place.Root) : desktop::mrCancel;
  };
  Launchers()["RemoveMirror"] = [](const TLaunchPlace& place) {
    return place.Root ? RemoveMirrorAsked(*place.Root) : desktop::mrCancel;
  };
  Launchers()["Maintenance"] = [](const TLaunchPlace&) { return RunDoctorForm(); };
  Launchers()["ProjectProperties"] = [](const TLaunchPlace&) { return RunProjPropForm(); };
  Launchers()["Statistics"] = [](const TLaunchPlace&) { return RunStatForm(); };
  Launchers()["FileProperties"] = [](const TLaunchPlace& place) {
    return place.Unit ? RunFilePropForm(*place.Unit) : desktop::mrCancel;
  };
  Launchers()["PageProperties"] = [](const TLaunchPlace&) { return RunPageProperties(); };
  // The Options dialog's FTP servers page edits a server in the FTP settings dialog.
  FtpSetupDialogHook() = EditFtpSettings;
}
