/*
 * Keeps one QAction per command in step with the registry, in both directions. Changes in the
 * registry reach Follow through a listener, while the actions' signals run the command or write
 * its check mark back.
 */
#include "shell/commands/commandactions.h"

#include <QAction>

#include "platform/wintext.h"
#include "shell/commands/commandicons.h"
#include "shell/guard.h"

TCommandActions::TCommandActions(TCommandRegistry& commands, QObject& owner) : commands_(commands) {
  for (const TCommand& command : commands.Commands()) {
    auto* action = new QAction(&owner);
    action->setObjectName(QString::fromStdString(command.Id));
    action->setShortcut(QKeySequence(QString::fromLatin1(command.Shortcut)));
    action->setCheckable(command.Checkable);
    action->setIcon(CommandIcon(command.Image));
    QObject::connect(action, &QAction::triggered, &owner,
                     [&commands, id = command.Id] { RunGuarded([&] { commands.Run(id); }); });
    // No endless round with Follow: setChecked emits toggled only when the mark really changes.
    QObject::connect(action, &QAction::toggled, &owner,
                     [&commands, id = command.Id](bool on) { commands.SetChecked(id, on); });
    // Must precede Follow, which finds the action through this map.
    actions_[command.Id] = action;
    Follow(command);
  }
  listener_ = commands.AddListener([this](const TCommand& command) { Follow(command); });
}

// The listener holds this object's address, so it may not outlive it.
TCommandActions::~TCommandActions() { commands_.RemoveListener(listener_); }

void TCommandActions::Follow(const TCommand& command) {
  QAction* action = Action(command.Id);
  if (!action) return;  // a command added after the actions were built
  action->setText(wintext::ToQt(command.Caption));
  action->setToolTip(wintext::ToQt(command.Hint));
  action->setStatusTip(wintext::ToQt(command.Hint));
  action->setEnabled(command.Enabled);
  action->setChecked(command.Checked);
  action->setVisible(command.Visible);
}

QAction* TCommandActions::Action(const std::string& id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// Comparing addresses keeps out a foreign object that merely bears a command's name.
bool TCommandActions::Holds(const QObject& object) const {
  return Action(object.objectName().toStdString()) == &object;
}
