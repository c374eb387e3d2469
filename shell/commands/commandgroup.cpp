/*
 * Fills in the handlers of a command group: plain ones as given, dialog openers by the launcher
 * name read at binding, so the ids must be registered first.
 */
#include "shell/commands/commandgroup.h"

#include "shell/commands/commandregistry.h"
#include "shellapi/shellservices.h"

void TCommandGroup::Bind(THandlers handlers) {
  for (const auto& [id, handler] : handlers) c_.Commands.Bind(id, handler);
}

void TCommandGroup::BindDialogs(std::initializer_list<const char*> ids) {
  for (const char* id : ids)
    c_.Commands.Bind(id, [launcher = c_.Commands.Find(id)->Launcher] { RunLauncher(launcher); });
}

bool TCommandGroup::Checked(const std::string& id) const { return c_.Commands.Find(id)->Checked; }
