#pragma once
// The main window's commands by id: each command's definition, its texts (the language file
// replaces them), its enabled, checked and visible state, and the handler the window binds.
// Listeners hear of every change of a command's texts or state; the actions, menus and bars
// built from the registry follow it that way. The registry knows no window.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/commands/commanddef.h"

struct TCommand : TCommandDef {
  explicit TCommand(TCommandDef definition) : TCommandDef(std::move(definition)) {}

  bool Enabled = true;
  bool Checked = false;
  bool Visible = true;
  std::function<void()> Handler;
};

class TCommandRegistry {
 public:
  using TListener = std::function<void(const TCommand&)>;

  // Adds a command after the others; an id already there throws std::invalid_argument.
  void Add(const TCommandDef& definition);
  // The command with the id, nullptr when there is none.
  const TCommand* Find(const std::string& id) const;
  // Every command, in the order added.
  const std::vector<TCommand>& Commands() const { return commands_; }

  // Bind and the setters throw std::out_of_range for an id not in the registry.
  void Bind(const std::string& id, std::function<void()> handler);
  // Runs the command's handler; false when the id is unknown or has no handler.
  bool Run(const std::string& id) const;

  // A setter that changes nothing tells no listener.
  void SetCaption(const std::string& id, const std::string& caption);
  void SetHint(const std::string& id, const std::string& hint);
  void SetEnabled(const std::string& id, bool enabled);
  void SetChecked(const std::string& id, bool checked);
  void SetVisible(const std::string& id, bool visible);

  // The listener hears of each change until removed by the number returned.
  int AddListener(TListener listener);
  void RemoveListener(int number);

 private:
  template <typename Field, typename Value>
  void Change(const std::string& id, Field field, const Value& value);

  std::vector<TCommand> commands_;
  std::map<std::string, size_t> index_;
  std::map<int, TListener> listeners_;
  int nextListener_ = 0;
};
