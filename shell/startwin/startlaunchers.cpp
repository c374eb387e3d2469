#include "shell/startwin/startlaunchers.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/desktop/desktop.h"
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

// The window built ahead for the next run of its launcher; null once taken or deleted with its
// main window.
template <class Form>
QPointer<Form>& Prepared() {
  static QPointer<Form> form;
  return form;
}

// Built, laid out and given its native window: showing it then waits for nothing else.
template <class Form>
class TBuiltAhead : public Form {
 public:
  explicit TBuiltAhead(QWidget* parent) : Form(parent) {
    this->ensurePolished();
    if (QLayout* layout = this->layout()) layout->activate();
    // Not winId(): it would make the main window's child widgets native too.
    this->create();
  }
};

template <class Form>
int Prepare() {
  if (Prepared<Form>() && Prepared<Form>()->parentWidget() == MainWidget()) return 0;
  delete Prepared<Form>().data();
  Prepared<Form>() = new TBuiltAhead<Form>(MainWidget());
  return 1;
}

template <class Form>
int RunForm() {
  std::unique_ptr<Form> form(Prepared<Form>().data());
  Prepared<Form>() = nullptr;
  if (!form || form->parentWidget() != MainWidget()) form = std::make_unique<Form>(MainWidget());
  return desktop::Get().RunModal(*form);
}

// The window shown beside the main window, which keeps the keyboard; it goes when closed. Made
// anew: a native window made before it was told to show without activating tells the window
// manager to give it the keyboard.
template <class Form>
int ShowAside() {
  delete Prepared<Form>().data();
  Prepared<Form>() = nullptr;
  auto* form = new Form(MainWidget());
  form->setAttribute(Qt::WA_DeleteOnClose);
  form->setAttribute(Qt::WA_ShowWithoutActivating);
  form->setModal(false);
  form->show();
  return 1;
}

}  // namespace

void RegisterStartWindows() {
  Launchers()["Login"] = [](const TLaunchPlace&) { return RunLogin(); };
  Launchers()["Welcome"] = [](const TLaunchPlace&) { return RunForm<TWelcomeForm>(); };
  Launchers()["Tips"] = [](const TLaunchPlace&) { return RunForm<TTipForm>(); };
  Launchers()["TipsAside"] = [](const TLaunchPlace&) { return ShowAside<TTipForm>(); };
  Launchers()["PrepareWelcome"] = [](const TLaunchPlace&) { return Prepare<TWelcomeForm>(); };
  Launchers()["PrepareTips"] = [](const TLaunchPlace&) { return Prepare<TTipForm>(); };
}
