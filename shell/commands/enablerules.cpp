/*
 * Recomputes the enabled state of the registered commands in one pass: a command's rule is tested
 * against the page count and project flags passed in, then its launcher name against the
 * registered launchers. Nothing is remembered here, so a later change of state needs another call.
 */
#include "shell/commands/enablerules.h"

#include "shellapi/shellservices.h"

namespace {

bool RuleHolds(TEnableRule rule, int pages, bool projectOpen, bool mirrorNode) {
  switch (rule) {
    case TEnableRule::Always:
      return true;
    case TEnableRule::Page:
      return pages > 0;
    case TEnableRule::Project:
      return projectOpen;
    case TEnableRule::PageAndProject:
      return pages > 0 && projectOpen;
    case TEnableRule::TwoPages:
      // With one page open this is false, while the Page rule already holds.
      return pages > 1;
    case TEnableRule::ProjectPlace:
      return projectOpen && !mirrorNode;
  }
  return true;
}

bool LauncherReady(const TCommand& command) {
  return command.Launcher.empty() || Launchers().count(command.Launcher) > 0;
}

}  // namespace

void ApplyEnableRules(TCommandRegistry& commands, int pages, bool projectOpen, bool mirrorNode) {
  for (const TCommand& command : commands.Commands())
    commands.SetEnabled(command.Id, RuleHolds(command.Rule, pages, projectOpen, mirrorNode) &&
                                        LauncherReady(command));
}
