/*
 * Filters the application's events and swallows user input aimed at the windows of the managers'
 * owner forms. The constructor collects the owners once and installs the filter; the destructor
 * removes it, so the block lasts exactly as long as the object. Painting, timers and other events
 * pass through.
 */
#include "barsext/customize/ownerinputblock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "bars/model/manager.h"
#include "bars/model/managerlist.h"
#include "bars/window/barcontrol.h"

namespace {

bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::DragEnter:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// Climbs the parent chain, so a control embedded in a bar counts as part of the bar.
bool InBarWindow(const QWidget& widget) {
  for (const QWidget* w = &widget; w; w = w->parentWidget())
    if (qobject_cast<const TCustombxBarControl*>(w)) return true;
  return false;
}

}  // namespace

TbxOwnerInputBlock::TbxOwnerInputBlock(const QWidget* form) {
  for (int i = 0; i < barmanagers::Count(); ++i) {
    QWidget* owner = barmanagers::Items(i)->OwnerForm();
    // An owner that is disabled at this moment is left out and stays out, even if it is enabled
    // later.
    if (owner && owner != form && owner->isEnabled()) owners_.emplace_back(owner);
  }
  qApp->installEventFilter(this);
}

TbxOwnerInputBlock::~TbxOwnerInputBlock() { qApp->removeEventFilter(this); }

bool TbxOwnerInputBlock::Blocks(const QWidget& widget) const {
  // These exceptions come before the owner test because bars and grabbing widgets may sit inside
  // an owner's window.
  if (InBarWindow(widget) || QWidget::mouseGrabber() == &widget ||
      QWidget::keyboardGrabber() == &widget)
    return false;
  const QWidget* window = widget.window();
  for (const QPointer<QWidget>& owner : owners_)
    if (owner && (owner == &widget || owner->window() == window)) return true;
  return false;
}

bool TbxOwnerInputBlock::eventFilter(QObject* watched, QEvent* event) {
  // Returning true stops the event before the widget sees it. The widget check also makes the cast
  // below valid.
  if (!IsInputEvent(event->type()) || !watched->isWidgetType()) return false;
  return Blocks(*static_cast<QWidget*>(watched));
}
