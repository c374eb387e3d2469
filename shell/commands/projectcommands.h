#pragma once
// The Project menu: saving and closing the project, its dialogs, and the tree commands it
// offers for the active page's file or the tree's selection.
#include <string>

#include "shell/commands/commandgroup.h"

class TProjectCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  void SaveProjectAsFileMClick();
  // Runs the tree menu's command on the active page's file node, or on the tree's selection
  // when the tree has the focus.
  void ProjectMenuTreeCommand(const std::string& commandId);
};
