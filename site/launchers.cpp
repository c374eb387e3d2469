#include "site/launchers.h"

#include "platform/desktop.h"
#include "project/programstate.h"
#include "shell/api/shellservices.h"
#include "site/wizard/ftpwizform.h"

namespace {

int PublishProject(const TLaunchPlace&) {
  if (!Program().CurrentProject) return desktop::mrCancel;
  TFTPWizForm wizard;
  return desktop::Get().RunModal(wizard);
}

}  // namespace

void RegisterSiteLaunchers() { Launchers()["PublishProject"] = PublishProject; }
