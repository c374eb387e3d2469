#include "shell/startwin/startlaunchers.h"

#include <QWidget>

#include "platform/desktop.h"
#include "project/mainwindow.h"
#include "project/programstate.h"
#include "project/settings/appowner.h"
#include "shell/startwin/passform.h"
#include "shell/startwin/tipofday.h"
#include "shell/startwin/welcome.h"
#include "shellapi/shellservices.h"

namespace {

QWidget* MainWidget() { return dynamic_cast<QWidget*>(Program().MainWindow); }

int RunLogin() {
  const TAppOnwer* owner = Program().AppOnwer;
  if (!owner) return desktop::mrCancel;
  TPassForm form(owner->ProfilesFile, owner->Alias, MainWidget());
  const int result = desktop::Get().RunModal(form);
  if (result == desktop::mrOk) AcceptedLogin() = form.Login();
  return result;
}

template <class Form>
int RunForm() {
  Form form(MainWidget());
  return desktop::Get().RunModal(form);
}

}  // namespace

void RegisterStartWindows() {
  Launchers()["Login"] = [](const TLaunchPlace&) { return RunLogin(); };
  Launchers()["Welcome"] = [](const TLaunchPlace&) { return RunForm<TWelcomeForm>(); };
  Launchers()["Tips"] = [](const TLaunchPlace&) { return RunForm<TTipForm>(); };
}
