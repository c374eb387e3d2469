#pragma once
// The File menu: new, open, save and close pages, print, exit, and the dialogs of new files and
// projects.
#include "shell/commands/commandgroup.h"

class TFileCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  void NewBlankFMClick();
  void OpenFileMClick();
  void OpenProjectFileMClick();
  void CloseFileMClick();
  void CloseAllFileMClick();
  void SaveFileMClick();
  void PrintFileMClick();
};
