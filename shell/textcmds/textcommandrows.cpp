/*
 * Extends the command table with the text commands, so that their ids and captions are kept only
 * in the tables of texttransforms.
 */
#include "shell/textcmds/textcommandrows.h"

#include "shell/textcmds/texttransforms.h"

std::vector<TCommandDef> WithTextCommands(std::vector<TCommandDef> rows) {
  // Menu order follows table order; the rows carry no transform, only its id.
  const auto add = [&rows](const std::vector<TTextCommand>& commands, const char* menu) {
    for (const TTextCommand& command : commands)
      rows.push_back({command.Id, menu, command.Caption, "", "", -1, TEnableRule::Page});
  };
  add(SelectionTransforms(), "Format/&Text Conversion");
  add(CodePageConversions(), "Format/&Charset Conversion");
  add(KeyboardLayoutFixes(), "Format/Keyboard Layout");
  return rows;
}
