#include "shell/textcmds/textcommandrows.h"

#include "shell/mainform.h"
#include "shell/textcmds/texttransforms.h"

std::vector<TCommand> WithTextCommands(std::vector<TCommand> rows) {
  for (const TTextCommand& command : SelectionTransforms()) {
    const TTextTransform transform = command.Transform;
    rows.emplace_back(command.Id, "Format/&Text Conversion", command.Caption, "", QKeySequence(),
                      -1, [transform](TMainForm& form) { form.TransformSelection(transform); },
                      TEnableRule::Page);
  }
  for (const TTextCommand& command : CodePageConversions()) {
    const TTextTransform convert = command.Transform;
    rows.emplace_back(command.Id, "Format/&Charset Conversion", command.Caption, "",
                      QKeySequence(), -1,
                      [convert](TMainForm& form) { form.ConvertPageCodePage(convert); },
                      TEnableRule::Page);
  }
  return rows;
}
