#pragma once
// The main window's commands, in the order their menus list them: what each command is, without
// the handler that the window binds.
#include <vector>

#include "shell/commands/commanddef.h"

const std::vector<TCommandDef>& CommandTable();
