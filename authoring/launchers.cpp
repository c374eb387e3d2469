/*
 * Connects the authoring dialogs to the rest of the program through single function slots and a
 * table of launchers found by name. A caller needs only the name and a TLaunchPlace, not the
 * dialog's header. The entries are small adapters: they take from the place what their dialog
 * wants, in some cases nothing, and hand back its result. The slots must be filled before anything
 * calls through them.
 */
#include "authoring/launchers.h"

#include <QLineEdit>

#include "authoring/clips/tagrollform.h"
#include "authoring/filewiz/filewizform.h"
#include "authoring/find/advfindform.h"
#include "authoring/find/findform.h"
#include "authoring/imageopt/imageoptimizer.h"
#include "authoring/jsbuilder/jsmasterform.h"
#include "authoring/link/linkform.h"
#include "authoring/newfile/newfileform.h"
#include "authoring/object/insobjform.h"
#include "authoring/picture/insertimgform.h"
#include "authoring/stylebuilder/cssbform.h"
#include "authoring/table/tableform.h"
#include "authoring/tagdialogs/blockpropform.h"
#include "authoring/tagdialogs/fontform.h"
#include "authoring/tagdialogs/listform.h"
#include "platform/desktop/desktop.h"
#include "platform/text/wintext.h"
#include "shellapi/grabbedimage.h"
#include "shellapi/htmlwizard.h"
#include "shellapi/shellservices.h"

// The text handed by the caller, else the active page's selection.
std::string SelectedTextOr(const std::string& text) {
  // Without a shell or an active page there is no selection to ask for, so the empty text goes
  // back as it came.
  if (!text.empty() || !Shell() || !Shell()->ActiveEditor()) return text;
  return Shell()->ActiveEditor()->GetSelText();
}

// The request is copied into the wizard before either way of running it. With Show the modal
// result is returned. Otherwise no window appears: FormShow is called by hand, the page is
// generated at once, and 1 or 0 tells whether that worked.
int RunFileWizard(const THtmlWizardRequest& request) {
  TFileWizForm wizard;
  wizard.FProjectMode = request.ProjectMode;
  wizard.FSilent = request.Silent;
  wizard.FRoot = request.Root;
  wizard.FDir = request.Dir;
  wizard.FSubDir = request.SubDir;
  wizard.FTargetPath = request.TargetPath;
  // An empty title leaves the field with the wizard's own text.
  if (!request.Title.empty()) wizard.TitleEd->setText(wintext::ToQt(request.Title));
  if (request.Show) return desktop::Get().RunModal(wizard);
  wizard.FormShow();
  return wizard.GenerateHTMLFile() ? 1 : 0;
}

void RegisterAuthoringLaunchers() {
  HtmlWizardLauncher() = RunFileWizard;
  ImageOptimizer() = RunImageOptimizer;
  // An empty name from the optimizer counts as a cancel and leaves grabbed.FileName alone;
  // otherwise the caller goes on with the name of the file written.
  GrabbedImageOptimizer() = [](TGrabbedImage& grabbed) {
    const std::string written =
        RunImageOptimizer({grabbed.FileName, grabbed.SizeText, &grabbed.Picture});
    if (written.empty()) return int(desktop::mrCancel);
    grabbed.FileName = written;
    return int(desktop::mrOk);
  };
  Launchers()["StyleBuilder"] = [](const TLaunchPlace& place) {
    return RunStyleBuilder(SelectedTextOr(place.Text));
  };
  Launchers()["JavaScriptBuilder"] = [](const TLaunchPlace&) { return RunJavaScriptBuilder(); };
  // Takes the caller's text only: an empty one is not replaced by the selection, unlike in the
  // style, link and list entries.
  Launchers()["BlockDialog"] = [](const TLaunchPlace& place) { return RunBlockDialog(place.Text); };
  Launchers()["LinkDialog"] = [](const TLaunchPlace& place) {
    return RunLinkDialog(SelectedTextOr(place.Text));
  };
  Launchers()["PictureDialog"] = [](const TLaunchPlace& place) {
    return RunPictureDialog(place.Text);
  };
  Launchers()["TableWizard"] = [](const TLaunchPlace&) { return RunTableWizard(); };
  Launchers()["ObjectDialog"] = [](const TLaunchPlace& place) {
    return RunObjectDialog(place.Text.empty() ? "OBJECT" : place.Text);
  };
  Launchers()["FontDialog"] = [](const TLaunchPlace&) { return RunFontDialog(); };
  Launchers()["ListDialog"] = [](const TLaunchPlace& place) {
    return RunListDialog(SelectedTextOr(place.Text));
  };
  Launchers()["FileWizard"] = [](const TLaunchPlace& place) {
    return RunNewFileForm(place.Root, place.Dir, place.SubDir);
  };
  RegisterFindLaunchers();
  RegisterClipsLaunchers();
  Launchers()["PowerReplace"] = [](const TLaunchPlace&) { return RunAdvFindForm(); };
}
