/*
 * Moves a manager's layout between its bars and a registry key or an ini file. Each entry point
 * builds the store for its place and hands it to the shared SaveLayout or LoadLayout, so both
 * places follow one procedure. Saving and loading an ini file must use the same section prefix.
 */
#include "bars/persist/barlayout.h"

#include <QWidget>

#include "bars/model/manager.h"
#include "bars/persist/inilayout.h"
#include "bars/persist/layoutload.h"
#include "bars/persist/layoutsave.h"
#include "bars/persist/registrylayout.h"
#include "platform/settings/inifile.h"
#include "platform/text/wintext.h"

void SaveToRegistry(const TbxBarManager& manager, std::string_view path) {
  if (path.empty()) return;
  TbxRegistryLayoutStore store(path);
  SaveLayout(manager, store);
}

std::vector<TbxBar*> LoadFromRegistry(TbxBarManager& manager, std::string_view path) {
  if (path.empty()) return {};
  return LoadLayout(manager, TbxRegistryLayoutStore(path));
}

void SaveToIniFile(const TbxBarManager& manager, std::string_view fileName) {
  if (fileName.empty()) return;
  TMemIniFile file{std::string(fileName)};
  TbxIniLayoutStore store(file, IniSectionPrefix(manager));
  SaveLayout(manager, store);
  // The store has changed only the copy in memory until here; this writes it to disk.
  file.UpdateFile();
}

std::vector<TbxBar*> LoadFromIniFile(TbxBarManager& manager, std::string_view fileName) {
  if (fileName.empty()) return {};
  TMemIniFile file{std::string(fileName)};
  return LoadLayout(manager, TbxIniLayoutStore(file, IniSectionPrefix(manager)));
}

void LoadStoredLayout(TbxBarManager& manager) {
  if (manager.Options.StoreInRegistry) LoadFromRegistry(manager, manager.Options.RegistryPath);
  // Read second, so with both options on the ini file's values are laid over the registry's.
  if (manager.Options.StoreInIniFile) LoadFromIniFile(manager, manager.Options.IniFileName);
}

void SaveStoredLayout(const TbxBarManager& manager) {
  if (manager.Options.StoreInRegistry) SaveToRegistry(manager, manager.Options.RegistryPath);
  if (manager.Options.StoreInIniFile) SaveToIniFile(manager, manager.Options.IniFileName);
}

std::string IniSectionPrefix(const TbxBarManager& manager) {
  // Form "EditorForm" and manager "Bars" give "EditorForm.Bars."; renaming either one leaves the
  // sections saved earlier unfound. The manager needs an owner form.
  return wintext::FromQt(manager.OwnerForm()->objectName()) + "." +
         wintext::FromQt(manager.objectName()) + ".";
}
