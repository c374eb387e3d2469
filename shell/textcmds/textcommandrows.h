#pragma once
// The command-table rows of the text transforms, code-page conversions and keyboard-layout fixes.
#include <vector>

#include "shell/commands/commanddef.h"

// The rows given, then a row per transform, per conversion and per layout fix.
std::vector<TCommandDef> WithTextCommands(std::vector<TCommandDef> rows);
