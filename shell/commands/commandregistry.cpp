/*
 * Keeps the commands in a vector, in the order added, with a map from id to position. Setters go
 * through Change, which stores the value and then tells the listeners; Run calls the bound
 * handler. Add may move the vector's elements, so a pointer from Find does not outlast a later
 * Add.
 */
#include "shell/commands/commandregistry.h"

#include <stdexcept>

void TCommandRegistry::Add(const TCommandDef& definition) {
  if (index_.count(definition.Id))
    throw std::invalid_argument("command registered twice: " + definition.Id);
  // The size before the push is the new command's position: the third command gets 2.
  index_[definition.Id] = commands_.size();
  commands_.push_back(TCommand{definition});
}

const TCommand* TCommandRegistry::Find(const std::string& id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &commands_[it->second];
}

void TCommandRegistry::Bind(const std::string& id, std::function<void()> handler) {
  commands_[index_.at(id)].Handler = std::move(handler);
}

bool TCommandRegistry::Run(const std::string& id) const {
  const TCommand* command = Find(id);
  if (!command || !command->Handler) return false;
  command->Handler();
  return true;
}

template <typename Field, typename Value>
void TCommandRegistry::Change(const std::string& id, Field field, const Value& value) {
  TCommand& command = commands_[index_.at(id)];
  // Stopping at an equal value also ends the echo when a listener writes the same state back.
  if (command.*field == value) return;
  command.*field = value;
  // A listener must not remove itself here, as the loop stands on its entry.
  for (const auto& [number, listener] : listeners_) listener(command);
}

void TCommandRegistry::SetCaption(const std::string& id, const std::string& caption) {
  Change(id, &TCommand::Caption, caption);
}

void TCommandRegistry::SetHint(const std::string& id, const std::string& hint) {
  Change(id, &TCommand::Hint, hint);
}

void TCommandRegistry::SetEnabled(const std::string& id, bool enabled) {
  Change(id, &TCommand::Enabled, enabled);
}

void TCommandRegistry::SetChecked(const std::string& id, bool checked) {
  Change(id, &TCommand::Checked, checked);
}

void TCommandRegistry::SetVisible(const std::string& id, bool visible) {
  Change(id, &TCommand::Visible, visible);
}

int TCommandRegistry::AddListener(TListener listener) {
  // Numbers count up from 0 and are not reused after a removal.
  listeners_[nextListener_] = std::move(listener);
  return nextListener_++;
}

void TCommandRegistry::RemoveListener(int number) { listeners_.erase(number); }
