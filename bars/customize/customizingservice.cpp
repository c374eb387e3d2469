/*
 * Passes the bars' calls on to a form service held in one process-wide pointer, which this code
 * never deletes. Apart from the installation, each function first tests that a service is
 * installed and that its Manager() is not null; that is the one sign of an open form, as no flag
 * is kept here.
 */
#include "bars/customize/customizingservice.h"

namespace {

TbxCustomizingFormService* installed = nullptr;

// The installed service while its form is open.
TbxCustomizingFormService* OpenForm() {
  return installed && installed->Manager() ? installed : nullptr;
}

}  // namespace

TbxCustomizingFormService* InstallCustomizingForm(TbxCustomizingFormService* service) {
  TbxCustomizingFormService* previous = installed;
  installed = service;
  return previous;
}

// An open form stays with its manager: a show for another manager does nothing. Hiding does not
// look at the manager, so it closes the form whichever manager it edits.
void ShowCustomizingForm(TbxBarManager& manager, bool show) {
  if (show && installed && !installed->Manager())
    installed->Show(manager);
  else if (!show && OpenForm())
    installed->Hide();
}

TbxBarManager* GetCustomizingForm() { return OpenForm() ? installed->Manager() : nullptr; }

QWidget* GetCustomizingFormWindow() { return OpenForm() ? installed->Window() : nullptr; }

void UpdateCustomizingFormStyle() {
  if (OpenForm()) installed->UpdateStyle();
}

void UpdateCustomizingFormHelpButton() {
  if (OpenForm()) installed->UpdateHelpButton();
}

void RemoveBarFromCustomizingForm(TbxBar& bar) {
  if (OpenForm()) installed->RemoveBar(bar);
}

void UpdateBarInCustomizingForm(TbxBar& bar) {
  if (OpenForm()) installed->UpdateBar(bar);
}

void RefreshCustomizingFormCommands() {
  if (OpenForm()) installed->RefreshCommands();
}

void SelectItemInCustomizingForm(TbxBarItem& item, bool force) {
  if (OpenForm()) installed->SelectItem(item, force);
}

void RefreshCustomizingFormItemLists() {
  if (OpenForm()) installed->RefreshItemLists();
}

void RefreshCustomizingFormCategoryOf(TbxBarItem& item) {
  if (OpenForm()) installed->RefreshCategoryOf(item);
}

void UpdateCustomizingFormOptions() {
  if (OpenForm()) installed->UpdateOptions();
}

void CustomizingFormFollowOwner(bool shown) {
  if (OpenForm()) installed->FollowOwnerVisibility(shown);
}
