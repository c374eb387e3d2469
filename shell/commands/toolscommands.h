#pragma once
// The Tools menu: HTML validation of the page into the message list, the companion template and
// tag editors, the stand-alone FTP client, the mail program, and the options and spelling
// dialogs.
#include "shell/commands/commandgroup.h"

class TToolsCommands : public TCommandGroup {
 public:
  using TCommandGroup::TCommandGroup;
  void Register() override;

  // The validator's report becomes lines of the message list.
  void ValidateMClick();
  // The page's text as the body of a new mail.
  void SentEmailDXClick();

  int ValidateTimeoutMs = 30000;
};
