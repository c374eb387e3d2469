#pragma once
// The Format menu: text transforms and code-page conversions of the selection or the page,
// indent and unindent, and the page's editor mode.
#include "shell/commands/commandgroup.h"
#include "shell/textcmds/texttransforms.h"

class TFormatCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  // The editor mode box chose an item: item i is language i - 1.
  void ModeBoxChange(int item);
  void EditorModeClick(int language);
  // Replaces the selection (asked: the whole page) by its transform, as one undo step.
  void TransformSelection(const TTextTransform& transform);
  // Converts the selection, or (asked) the whole page's text, which marks the page modified.
  void ConvertPageCodePage(const TTextTransform& convert);
};
