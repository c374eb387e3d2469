#pragma once
// The commands' enable rules run against the window's state: each command is enabled by its rule
// and waits, disabled, while the dialog it launches is not registered.
#include "shell/commands/commandregistry.h"

void ApplyEnableRules(TCommandRegistry& commands, int pages, bool projectOpen);
