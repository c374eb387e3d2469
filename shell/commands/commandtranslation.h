#pragma once
// The language file's texts for the commands: each command takes the caption and hint that the
// file gives the component of the form named as the command.
#include <string>

#include "shell/commands/commandregistry.h"

class TMemIniFile;
class TbxBarManager;

void TranslateCommands(TCommandRegistry& commands, const TMemIniFile& languageIni,
                       const std::string& form);
// The command categories the customizing form lists: the file's items of the form's bar manager,
// in the manager's order.
void TranslateCategories(TbxBarManager& manager, const TMemIniFile& languageIni,
                         const std::string& form);
