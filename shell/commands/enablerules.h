#pragma once
// The commands' enable rules run against the window's state: each command is enabled by its rule
// and waits, disabled, while the dialog it launches is not registered.
#include "shell/commands/commandregistry.h"

// mirrorNode: the project tree's menu was opened on a mirror root, which holds no files or
// folders of its own.
void ApplyEnableRules(TCommandRegistry& commands, int pages, bool projectOpen,
                      bool mirrorNode = false);
