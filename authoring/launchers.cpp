#include "authoring/launchers.h"

#include <QLineEdit>

#include "authoring/filewiz/filewizform.h"
#include "platform/desktop.h"
#include "platform/wintext.h"
#include "shell/api/htmlwizard.h"
#include "shell/api/shellservices.h"

namespace {

int RunHtmlWizard(const THtmlWizardRequest& request) {
  TFileWizForm wizard;
  wizard.FProjectMode = request.ProjectMode;
  wizard.FSilent = request.Silent;
  wizard.FRoot = request.Root;
  wizard.FDir = request.Dir;
  wizard.FSubDir = request.SubDir;
  wizard.FTargetPath = request.TargetPath;
  if (!request.Title.empty()) wizard.TitleEd->setText(wintext::ToQt(request.Title));
  if (request.Show) return desktop::Get().RunModal(wizard);
  wizard.FormShow();
  return wizard.GenerateHTMLFile() ? 1 : 0;
}

}  // namespace

void RegisterAuthoringLaunchers() { HtmlWizardLauncher() = RunHtmlWizard; }
