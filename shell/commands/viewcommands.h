#pragma once
// The View menu: panes, bars and their look, the editor's gutter, line numbers and hidden
// characters, the file tabs, page switching, the typing aids' switches, and the bars'
// customizing.
#include "shell/commands/commandgroup.h"

class TViewCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  void ShowGutterBtnClick();
  void ShowLineNumbersBtnClick();
  // Steps the active page by offset, round the pages.
  void StepPage(int offset);
};
