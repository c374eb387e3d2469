#pragma once
// The command-table rows of the text transforms and code-page conversions.
#include <vector>

#include "shell/commands/commanddef.h"

// The rows given, then a row per transform and per conversion.
std::vector<TCommandDef> WithTextCommands(std::vector<TCommandDef> rows);
