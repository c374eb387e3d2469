#pragma once
// The language file's texts for the commands: each command takes the caption and hint that the
// file gives the component of the form named as the command.
#include <string>

#include "shell/commands/commandregistry.h"

class TMemIniFile;

void TranslateCommands(TCommandRegistry& commands, const TMemIniFile& languageIni,
                       const std::string& form);
