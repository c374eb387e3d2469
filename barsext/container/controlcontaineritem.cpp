/*
 * Owns the host window and keeps track of the widget that the link controls show in it. Two sizes
 * are remembered: the owner's, by which the links are measured, and the last one a link control
 * gave. Resizes arrive through the event filter, or through TakeHiddenResize just before a
 * placing, and a new owner's size makes the links lay out again.
 */
#include "barsext/container/controlcontaineritem.h"

#include <QEvent>
#include <QWidget>

#include "bars/controls/itemcontrol.h"
#include "bars/model/errors.h"
#include "bars/model/link.h"
#include "bars/model/manager.h"
#include "barsext/container/placeform.h"

TbxBarControlContainerItem::TbxBarControlContainerItem(QObject* owner)
    : TbxBarItem(owner), placeForm_(std::make_unique<TPlaceForm>()) {
  // The name counts only while there is no widget, since the links are then measured by it.
  connect(this, &QObject::objectNameChanged, this, [this] {
    if (!control_) RelayoutLinks();
  });
}

// The link controls tell the item of their going: they go while it is whole.
TbxBarControlContainerItem::~TbxBarControlContainerItem() {
  DeleteLinks();
  ReleaseControl();
}

void TbxBarControlContainerItem::SetControl(QWidget* value) {
  if (value == control_) return;
  if (value && BarManager()) {
    for (int i = 0; i < BarManager()->GetItemCount(); ++i) {
      auto* other = dynamic_cast<TbxBarControlContainerItem*>(BarManager()->GetItem(i));
      if (other && other != this && other->Control() == value)
        throw EbxBarError(TBarString::ContainerTwice);
    }
  }
  // This follows the check for a second host, so a throw leaves the old widget in place.
  ReleaseControl();
  control_ = value;
  if (value) {
    value->installEventFilter(this);
    connect(value, &QObject::destroyed, this, &TbxBarControlContainerItem::ControlDestroyed);
    controlSize_ = value->size();
  }
  RelayoutLinks();
}

// The widget goes back to the manager's form, hidden: the form owns it. While the form goes it
// goes with the host window.
void TbxBarControlContainerItem::ReleaseControl() {
  if (!control_) return;
  QWidget* old = control_;
  // The item forgets the widget and stops listening before hiding and moving it, so neither step
  // comes back as a change.
  control_ = nullptr;
  old->removeEventFilter(this);
  disconnect(old, nullptr, this, nullptr);
  if (!BarManager() || BarManager()->IsDestroying()) return;
  old->hide();
  old->setParent(BarManager()->OwnerForm());
}

void TbxBarControlContainerItem::ControlDestroyed() {
  // The widget is already being destroyed here, so it is only forgotten, not hidden or moved as in
  // ReleaseControl.
  control_ = nullptr;
  RelayoutLinks();
}

void TbxBarControlContainerItem::HideHostedControl(const TbxBarItemControl& control) {
  // Cleared even when the host window stands elsewhere, because its painting would otherwise use a
  // control that is gone.
  if (placeForm_->ItemControl == &control) placeForm_->ItemControl = nullptr;
  if (placeForm_->parentWidget() == control.Parent().EditorParent()) placeForm_->Detach();
}

bool TbxBarControlContainerItem::TakeHiddenResize() {
  // With 100x20 remembered and 150x20 placed, either size gives false, while 120x20 becomes the
  // new remembered size and gives true.
  if (!control_ || control_->size() == controlSize_ || control_->size() == placedSize_)
    return false;
  controlSize_ = control_->size();
  QMetaObject::invokeMethod(this, &TbxBarItem::RelayoutLinks, Qt::QueuedConnection);
  return true;
}

bool TbxBarControlContainerItem::CanUseAccelerator(const TbxBarItemLink& link) const {
  return link.Control() && link.Control()->IsInQuickCustomization();
}

bool TbxBarControlContainerItem::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::Resize && !Positioning &&
      control_->size() != controlSize_) {
    controlSize_ = control_->size();
    RelayoutLinks();
  }
  // The event is only watched; the widget still handles it itself.
  return false;
}
