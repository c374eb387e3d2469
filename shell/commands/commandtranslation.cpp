/*
 * Puts the language file's texts over the registry's captions and hints and over the bar manager's
 * category names; a text the lookup doesn't find leaves the current one in place.
 */
#include "shell/commands/commandtranslation.h"

#include "bars/model/manager.h"
#include "platform/text/wintext.h"
#include "project/tags/languagefile.h"

void TranslateCommands(TCommandRegistry& commands, const TMemIniFile& languageIni,
                       const std::string& form) {
  for (const TCommand& command : commands.Commands()) {
    // Caption and hint are looked up separately, so a command may take one and keep its other
    // text.
    if (auto caption = ComponentText(languageIni, form, command.Id, "Caption"))
      commands.SetCaption(command.Id, *caption);
    if (auto hint = ComponentText(languageIni, form, command.Id, "Hint"))
      commands.SetHint(command.Id, *hint);
  }
}

void TranslateCategories(TbxBarManager& manager, const TMemIniFile& languageIni,
                         const std::string& form) {
  TbxBarManagerCategories& categories = manager.Categories();
  // Categories are matched by position alone: index 0 takes "items[0]", so reordering them would
  // shift the names.
  for (int i = 0; i < categories.Count(); ++i)
    if (auto name = ComponentText(languageIni, form, wintext::FromQt(manager.objectName()),
                                  "items[" + std::to_string(i) + "]"))
      categories.SetString(i, *name);
}
