/*
 * Keeps one small window open for one manager at a time. The button rejects the dialog, finished
 * switches the manager's mode off, and Hide then closes the window and reports to the manager.
 */
#include "barsext/customize/customizingformslot.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "bars/manager.h"
#include "bars/strings.h"
#include "platform/wintext.h"

TbxCustomizingFormSlot::TbxCustomizingFormSlot() : previous_(InstallCustomizingForm(this)) {}

// Restores the earlier service before the window goes; the guarded pointer is null if the window
// is already deleted.
TbxCustomizingFormSlot::~TbxCustomizingFormSlot() {
  InstallCustomizingForm(previous_);
  delete window_.data();
}

void TbxCustomizingFormSlot::Show(TbxBarManager& manager) {
  // While a window is open, further calls are ignored, whichever manager they name.
  if (manager_) return;
  if (manager.OnShowCustomizingForm) manager.OnShowCustomizingForm(manager);
  manager_ = &manager;
  auto* window = new QDialog(manager.OwnerForm(), Qt::Tool);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(wintext::ToQt(BarString(TBarString::Customize)));
  auto* buttons = new QDialogButtonBox(window);
  QPushButton* close =
      buttons->addButton(wintext::ToQt(BarString(TBarString::Close)), QDialogButtonBox::RejectRole);
  close->setDefault(true);
  (new QVBoxLayout(window))->addWidget(buttons);
  // Closing the window in any way ends the mode, which hides the form.
  QObject::connect(window, &QDialog::finished, window,
                   [&manager] { manager.SetCustomizing(false); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
  window_ = window;
  window->show();
}

// Clearing the members and disconnecting come before close(), so closing cannot start the same
// round again. The window frees itself through WA_DeleteOnClose.
void TbxCustomizingFormSlot::Hide() {
  TbxBarManager* manager = manager_;
  if (!manager) return;
  manager_ = nullptr;
  if (QDialog* window = window_.data()) {
    window_ = nullptr;
    window->disconnect();
    window->close();
  }
  if (manager->OnHideCustomizingForm) manager->OnHideCustomizingForm(*manager);
}

QWidget* TbxCustomizingFormSlot::Window() const { return window_.data(); }

void TbxCustomizingFormSlot::FollowOwnerVisibility(bool shown) {
  if (window_) window_->setVisible(shown);
}
