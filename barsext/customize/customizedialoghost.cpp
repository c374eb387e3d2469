/*
 * Holds at most one open dialog and the manager it belongs to. A close by the user emits finished,
 * which switches the manager's mode off, and that leads back to Hide for the cleanup. When the
 * manager itself is destroyed, Forget cleans up without calling into it. The remaining calls are
 * passed to the form's pages and do nothing while no form is open.
 */
#include "barsext/customize/customizedialoghost.h"

#include "bars/model/manager.h"
#include "barsext/customize/commandspage.h"
#include "barsext/customize/customizedialog.h"
#include "barsext/customize/optionspage.h"
#include "barsext/customize/ownerinputblock.h"
#include "barsext/customize/toolbarspage.h"

TbxCustomizingFormHost::TbxCustomizingFormHost() : previous_(InstallCustomizingForm(this)) {}

// Puts back the service found at construction, so nested hosts must go in the reverse order of
// their creation.
TbxCustomizingFormHost::~TbxCustomizingFormHost() {
  InstallCustomizingForm(previous_);
  block_.reset();
  delete form_.data();
}

void TbxCustomizingFormHost::Show(TbxBarManager& manager) {
  // A second call is ignored while a form is open, even for another manager.
  if (manager_) return;
  if (manager.Events.OnShowCustomizingForm) manager.Events.OnShowCustomizingForm(manager);
  manager_ = &manager;
  auto* form = new TbxBarCustomizingForm(manager);
  // Lets the close() in Hide also free the dialog.
  form->setAttribute(Qt::WA_DeleteOnClose);
  block_ = std::make_unique<TbxOwnerInputBlock>(form);
  // Closing the window in any way ends the mode, which hides the form.
  QObject::connect(form, &QDialog::finished, form, [&manager] { manager.SetCustomizing(false); });
  // A manager that goes (with its form) takes the open form along.
  QObject::connect(&manager, &QObject::destroyed, form, [this] { Forget(); });
  form_ = form;
  form->show();
}

// The members are cleared before anything is closed, so a nested call returns at once.
// Disconnecting first keeps the close from emitting finished into SetCustomizing again. The
// handler at the end runs with no form registered.
void TbxCustomizingFormHost::Hide() {
  TbxBarManager* manager = manager_;
  if (!manager) return;
  manager_ = nullptr;
  block_.reset();
  if (TbxBarCustomizingForm* form = form_.data()) {
    form_ = nullptr;
    form->disconnect();
    form->close();
  }
  if (manager->Events.OnHideCustomizingForm) manager->Events.OnHideCustomizingForm(*manager);
}

// Runs from the manager's destroyed signal, when its events can no longer be used; the form is
// deleted directly instead of being closed.
void TbxCustomizingFormHost::Forget() {
  manager_ = nullptr;
  block_.reset();
  if (TbxBarCustomizingForm* form = form_.data()) {
    form_ = nullptr;
    form->disconnect();
    delete form;
  }
}

QWidget* TbxCustomizingFormHost::Window() const { return form_.data(); }

void TbxCustomizingFormHost::UpdateStyle() {
  if (form_) form_->UpdateStyle();
}

void TbxCustomizingFormHost::UpdateHelpButton() {
  if (form_) form_->UpdateHelpButton();
}

void TbxCustomizingFormHost::RemoveBar(TbxBar& bar) {
  if (form_) form_->Toolbars().RemoveBar(bar);
}

void TbxCustomizingFormHost::UpdateBar(TbxBar& bar) {
  if (form_) form_->Toolbars().UpdateBar(bar);
}

void TbxCustomizingFormHost::RefreshCommands() {
  if (form_) form_->Commands().Refresh();
}

void TbxCustomizingFormHost::SelectItem(TbxBarItem& item, bool force) {
  if (form_) form_->Commands().SelectItem(item, force);
}

void TbxCustomizingFormHost::RefreshItemLists() {
  if (form_) form_->Commands().RefreshItems();
}

void TbxCustomizingFormHost::RefreshCategoryOf(TbxBarItem& item) {
  if (form_) form_->Commands().RefreshCategoryOf(item);
}

void TbxCustomizingFormHost::UpdateOptions() {
  if (form_) form_->Options().UpdateOptions();
}

// Hiding this way does not emit finished, so the customizing mode goes on while the owner is
// hidden.
void TbxCustomizingFormHost::FollowOwnerVisibility(bool shown) {
  if (form_) form_->setVisible(shown);
}
