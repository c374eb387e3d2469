#pragma once
// What the owner form's events do to its bar manager: activating and deactivating the form shows
// and hides the floating bars (not when the activation goes to one of the manager's own bar
// windows), hiding or minimizing the form hides them, restoring it shows them again; a changed
// system palette or font is taken again by the bars. When the application loses the activation
// the floating bars hide and the selection of the bar windows goes.
#include <QEvent>

class QWidget;
class TbxBarManager;

namespace formmessages {
// Whether a form's event of this type concerns its manager.
bool Handles(QEvent::Type type);
void FormEvent(TbxBarManager& manager, QWidget& form, QEvent& event);
void ApplicationDeactivated(TbxBarManager& manager);
}  // namespace formmessages
