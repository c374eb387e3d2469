/*
 * Ties registry commands to the bar buttons that bear their ids. The constructor copies a
 * command's present state to its button, then listens, so later changes arrive through Follow; a
 * click goes the other way, into Run. Commands without a button are passed over.
 */
#include "shell/commands/commanditems.h"

#include "bars/items/button.h"
#include "bars/model/manager.h"
#include "shell/guard.h"

TCommandItems::TCommandItems(TCommandRegistry& commands, TbxBarManager& manager)
    : commands_(commands) {
  for (const TCommand& command : commands.Commands()) {
    auto* button = dynamic_cast<TbxBarButton*>(manager.ItemByName(command.Id));
    if (!button) continue;
    items_[command.Id] = button;
    button->OnClick = [&commands, id = command.Id](TbxBarItem& item) {
      auto& clicked = static_cast<TbxBarButton&>(item);
      if (clicked.ButtonStyle() == bsChecked) commands.SetChecked(id, clicked.Down());
      RunGuarded([&] { commands.Run(id); });
    };
    Follow(command);
  }
  listener_ = commands.AddListener([this](const TCommand& command) { Follow(command); });
}

// The listener captures this object, so it has to leave the registry before the object is gone.
TCommandItems::~TCommandItems() { commands_.RemoveListener(listener_); }

void TCommandItems::Follow(const TCommand& command) {
  TbxBarButton* button = Item(command.Id);
  if (!button) return;
  button->SetCaption(command.Caption);
  button->SetHint(command.Hint);
  button->SetEnabled(command.Enabled);
  button->SetDown(command.Checked);
  button->SetVisible(command.Visible ? ivAlways : ivNever);
}

TbxBarButton* TCommandItems::Item(const std::string& id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

bool TCommandItems::Holds(const QObject& object) const {
  // Comparing addresses rejects another object that merely bears a command's id.
  return Item(object.objectName().toStdString()) == &object;
}
