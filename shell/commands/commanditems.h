#pragma once
// The bar buttons of a registry's commands, found in the manager by the commands' ids, follow
// the registry's texts and state; a click runs the command (an escaping error is reported), and
// a checked button's new state is written back first. The registry and the manager outlive the
// keeper.
#include <QObject>
#include <map>
#include <string>

#include "shell/commands/commandregistry.h"

class TbxBarButton;
class TbxBarManager;

class TCommandItems {
 public:
  TCommandItems(TCommandRegistry& commands, TbxBarManager& manager);
  ~TCommandItems();
  TCommandItems(const TCommandItems&) = delete;
  TCommandItems& operator=(const TCommandItems&) = delete;

  // The command's button, nullptr when there is none.
  TbxBarButton* Item(const std::string& id) const;
  // Whether the object is one of the commands' buttons.
  bool Holds(const QObject& object) const;

 private:
  void Follow(const TCommand& command);

  TCommandRegistry& commands_;
  std::map<std::string, TbxBarButton*> items_;
  int listener_;
};
