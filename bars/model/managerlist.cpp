/*
 * Keeps the bar managers and the main form pointer in function-local statics, created on first
 * use. Register and Unregister tie the bar hooks to the list's count, and the lookups scan in
 * registration order, so the earliest match wins.
 */
#include "bars/model/managerlist.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "bars/keys/barhooks.h"
#include "bars/model/errors.h"
#include "bars/model/manager.h"

namespace {

std::vector<TbxBarManager*>& Managers() {
  static std::vector<TbxBarManager*> managers;
  return managers;
}

QPointer<QWidget>& MainFormPointer() {
  // A QPointer turns null when the form is destroyed, so MainForm never returns a dangling
  // pointer.
  static QPointer<QWidget> form;
  return form;
}

}  // namespace

namespace barmanagers {

int Count() { return static_cast<int>(Managers().size()); }

TbxBarManager* Items(int index) {
  if (index < 0 || index >= Count()) return nullptr;
  return Managers()[index];
}

TbxBarManager* GetFirstCustomizing() {
  for (TbxBarManager* manager : Managers())
    if (manager->IsCustomizing()) return manager;
  return nullptr;
}

void Register(TbxBarManager* manager) {
  // A repeated registration is dropped, so one Unregister always takes the manager out.
  if (std::find(Managers().begin(), Managers().end(), manager) != Managers().end()) return;
  Managers().push_back(manager);
  if (Count() == 1) barhooks::Install();
}

void Unregister(TbxBarManager* manager) {
  // The erased count must be checked too: an unknown manager on an already empty list would
  // otherwise remove the hooks again.
  if (std::erase(Managers(), manager) > 0 && Count() == 0) barhooks::Remove();
}

QWidget* MainForm() { return MainFormPointer(); }
void SetMainForm(QWidget* form) { MainFormPointer() = form; }

}  // namespace barmanagers

TbxBarManager* GetBarManagerOfForm(const QObject* form) {
  if (!form) return nullptr;
  for (TbxBarManager* manager : Managers())
    if (manager->OwnerForm() == form) return manager;
  return nullptr;
}

TbxBarManager& ManagerForOwner(const QObject* owner) {
  TbxBarManager* manager = GetBarManagerOfForm(owner);
  if (!manager) manager = barmanagers::Items(0);
  if (!manager) throw EbxBarError(TBarString::NoManagers);
  return *manager;
}
