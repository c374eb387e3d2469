#pragma once
// The Edit menu: undo, redo and the clipboard on the console memo or the preview's address box
// when one has the focus, else on the active page; select all, word wrap, and the find dialogs.
#include "shell/commands/commandgroup.h"

class TEditCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  void UndoEditMClick();
  void CopyEditMClick();
  void CutEditMClick();
  void DeleteEditMClick();
  // With BreakLine on, the pasted text is wrapped for the page's right edge from the caret's
  // column; a copy from an editor loses its own soft breaks first.
  void PasteEditMClick();
};
