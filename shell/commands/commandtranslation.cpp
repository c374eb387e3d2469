#include "shell/commands/commandtranslation.h"

#include "project/tags/languagefile.h"

void TranslateCommands(TCommandRegistry& commands, const TMemIniFile& languageIni,
                       const std::string& form) {
  for (const TCommand& command : commands.Commands()) {
    if (auto caption = ComponentText(languageIni, form, command.Id, "Caption"))
      commands.SetCaption(command.Id, *caption);
    if (auto hint = ComponentText(languageIni, form, command.Id, "Hint"))
      commands.SetHint(command.Id, *hint);
  }
}
