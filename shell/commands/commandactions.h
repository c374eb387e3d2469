#pragma once
// A QAction for each command of a registry, named by the command's id and following the
// registry's texts and state. Triggering an action runs its command (an escaping error is
// reported); a toggle of a checkable action, by the user or in code, is written back. The
// registry outlives the actions' keeper; the actions belong to the owner given.
#include <QObject>
#include <map>
#include <string>

#include "shell/commands/commandregistry.h"

class QAction;

class TCommandActions {
 public:
  TCommandActions(TCommandRegistry& commands, QObject& owner);
  ~TCommandActions();
  TCommandActions(const TCommandActions&) = delete;
  TCommandActions& operator=(const TCommandActions&) = delete;

  // The command's action, nullptr when there is none.
  QAction* Action(const std::string& id) const;
  // Whether the object is one of these actions.
  bool Holds(const QObject& object) const;

 private:
  void Follow(const TCommand& command);

  TCommandRegistry& commands_;
  std::map<std::string, QAction*> actions_;
  int listener_;
};
