/*
 * Finds the bar managers responsible for a key from the window of its receiver, and the visible
 * window of a bar. The key code looks up managers first and then tests bars with the two window
 * functions.
 */
#include "bars/keys/keymanagers.h"

#include <QApplication>
#include <QWidget>

#include "bars/model/bar.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/model/managerlist.h"
#include "bars/window/toolbarcontrol.h"

namespace {

// Not blocked by another form's modal loop.
bool TakesInput(const QWidget& form) {
  const QWidget* modal = QApplication::activeModalWidget();
  return form.isEnabled() && (!modal || modal == &form);
}

}  // namespace

TKeyManagers FindKeyManagers(const QWidget& receiver) {
  const QWidget* form = receiver.window();
  // Both managers stay null for a disabled form, so no bar answers its keys.
  if (!form->isEnabled()) return {};
  TKeyManagers managers;
  managers.Form = GetBarManagerOfForm(form);
  managers.Key = managers.Form;
  if (!managers.Key) {
    const QWidget* mainForm = barmanagers::MainForm();
    TbxBarManager* main = GetBarManagerOfForm(mainForm);
    if (main && main->Options.AllowCallFromAnotherForm && TakesInput(*mainForm))
      managers.Key = main;
    // Without a manager of its own the form gets the main form's manager in both fields, or null
    // in both when that one is not available.
    managers.Form = managers.Key;
  }
  return managers;
}

TbxBarControl* ShownBarWindow(const TbxBar& bar) {
  // The cast gives null for a missing control as well as for one that is not a toolbar window.
  auto* window = dynamic_cast<TbxBarControl*>(bar.ItemLinks().BarControl());
  return window && window->isVisible() ? window : nullptr;
}

TbxBarControl* MainMenuBarWindow(const TbxBarManager& manager) {
  const TbxBar* bar = manager.MainMenuBar();
  return bar ? ShownBarWindow(*bar) : nullptr;
}
