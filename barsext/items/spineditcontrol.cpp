#include "barsext/items/spineditcontrol.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include "barsext/items/spinedit.h"
#include "platform/wintext.h"

TbxBarSpinEdit& TbxBarSpinEditControl::SpinItem() const {
  return static_cast<TbxBarSpinEdit&>(*Item());
}

bool TbxBarSpinEditControl::EditEvent(QEvent& event) {
  if (event.type() == QEvent::Wheel && !SpinItem().ReadOnly) {
    SpinItem().ButtonClick(static_cast<QWheelEvent&>(event).angleDelta().y() > 0 ? 1 : 2);
    return true;
  }
  if (event.type() != QEvent::KeyPress) return TbxBarEditControl::EditEvent(event);
  const auto& key = static_cast<const QKeyEvent&>(event);
  if ((key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) && key.modifiers() == Qt::NoModifier &&
      !SpinItem().ReadOnly) {
    SpinItem().ButtonClick(key.key() == Qt::Key_Up ? 1 : 2);
    return true;
  }
  const std::string typed = wintext::FromQt(key.text());
  if (typed.size() == 1 && static_cast<unsigned char>(typed[0]) >= 0x20 &&
      !SpinItem().AcceptsChar(typed[0]))
    return true;
  return TbxBarEditControl::EditEvent(event);
}
