#pragma once
// Every live bar manager in registration order, and the lookup of a form's manager. The first
// manager registered installs the bar hooks (bars/keys/barhooks.h); the last one to go removes
// them.
class QObject;
class QWidget;
class TbxBarManager;

namespace barmanagers {
int Count();
// nullptr outside the list.
TbxBarManager* Items(int index);
TbxBarManager* GetFirstCustomizing();
void Register(TbxBarManager* manager);
void Unregister(TbxBarManager* manager);
// The application's main form: the owner of a manager created without one.
QWidget* MainForm();
void SetMainForm(QWidget* form);
}  // namespace barmanagers

TbxBarManager* GetBarManagerOfForm(const QObject* form);
// The manager of the owner form, else the first live one; without any EbxBarError.
TbxBarManager& ManagerForOwner(const QObject* owner);
