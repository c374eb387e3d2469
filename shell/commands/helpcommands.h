#pragma once
// The Help menu: the help's contents, the help on the word at the caret, the maker's web site,
// the tips and the about box.
#include "shell/commands/commandgroup.h"

class THelpCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;
};
