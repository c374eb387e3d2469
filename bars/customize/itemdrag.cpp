/*
 * Runs one item drag as an object that filters the application's events until it ends. Start takes
 * the grabs, the cursor and the filter; CursorMoved keeps target_, place_ and the mark in step
 * with the cursor; Finish gives back what Start took and then lets Drop delete the link, add a new
 * one or change a group start. A move is a new link made from the old one, which is then deleted.
 * Menus open and close on the way, so stored windows, controls and links are checked against live
 * ones before use.
 */
#include "bars/customize/itemdrag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cstdlib>

#include "bars/controls/dragcursors.h"
#include "bars/controls/itemcontrol.h"
#include "bars/controls/subitemcontrol.h"
#include "bars/customize/relayout.h"
#include "bars/items/item.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/lockupdate.h"
#include "bars/model/manager.h"
#include "bars/window/barchain.h"
#include "bars/window/barcontrol.h"
#include "look/dc.h"

namespace {

TbxItemDrag* running = nullptr;

// A sideways drag on the link's own place longer than this changes its group start.
constexpr int kGroupDragDistance = 3;

TCustombxBarControl* WindowOf(const TbxBarItemLinks& links) {
  auto* window = dynamic_cast<TCustombxBarControl*>(links.BarControl());
  return window && IsBarControlAlive(window) ? window : nullptr;
}

bool Alive(const QPointer<TCustombxBarControl>& window) {
  return window && IsBarControlAlive(window.data());
}

// The control is still one of the window's shown controls.
bool HasControl(const TCustombxBarControl& window, const TbxBarItemControl* control) {
  const TbxBarItemLinks* links = window.ItemLinks();
  if (!links || !control) return false;
  for (int i = 0; i < links->VisibleItemCount(); ++i)
    if (links->VisibleItems(i)->Control() == control) return true;
  return false;
}

QPoint ClientPoint(const TCustombxBarControl& window, QPoint cursor) {
  return window.ToClient(window.mapFromGlobal(cursor));
}

bool SamePlace(const TbxDropPlace& a, const TbxDropPlace& b) {
  return a.Control == b.Control && a.InGroupArea == b.InGroupArea && a.Vertical == b.Vertical &&
         a.Before == b.Before;
}

}  // namespace

TbxItemDrag::TbxItemDrag(TbxBarManager& manager, TbxBarItem& item, TbxBarItemLink* link,
                         QWidget& capture)
    : manager_(manager), item_(&item), link_(link), capture_(capture) {}

TbxItemDrag::~TbxItemDrag() = default;

TbxItemDrag* TbxItemDrag::Running() { return running; }

void TbxItemDrag::StartFrom(TCustombxBarControl& window) {
  QObject::connect(&window, &TCustombxBarControl::ItemDragStarted, &window,
                   [&window](const TbxBarItemLink* pressed) {
                     // The signal carries a const link; looking it up in the window's own
                     // collection gives one that can be changed.
                     TbxBarItemLinks* links = window.ItemLinks();
                     TbxBarItemLink* link = links ? links->Items(links->IndexOf(pressed)) : nullptr;
                     if (link && link->Item())
                       DragItemLink(window.BarManager(), *link->Item(), link);
                   });
}

void TbxItemDrag::DragItemLink(TbxBarManager& manager, TbxBarItem& item, TbxBarItemLink* link) {
  QWidget* capture = manager.GetDragCaptureWindow();
  if (running || !capture) return;
  // The drag has no parent and frees itself: Finish schedules its deletion, also when Start throws
  // and Cancel is called here.
  auto* drag = new TbxItemDrag(manager, item, link, *capture);
  try {
    drag->Start();
  } catch (...) {
    drag->Cancel();
    throw;
  }
}

void TbxItemDrag::Start() {
  running = this;
  cursor_ = QCursor::pos();
  // Asks for the present key state, so Ctrl already held when the drag starts makes it a copy from
  // the outset.
  ctrl_ = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
  if (link_) {
    const TCustombxBarControl* window = WindowOf(link_->GetLinks());
    if (window && link_->Control()) {
      const TRect rect = window->GetItemRect(link_->Control());
      // The cursor's distance from the item's top left corner at the start; DropOnOwnPlace
      // subtracts it to learn how far the item was dragged.
      startOffset_ = ClientPoint(*window, cursor_) - QPoint(rect.Left, rect.Top);
    }
  }
  QApplication::setOverrideCursor(BarCursor(link_ && !ctrl_ ? crbxBarDrag : crbxBarDragCopy));
  capture_.grabMouse();
  capture_.grabKeyboard();
  qApp->installEventFilter(this);
}

// Looks for link_ among the item's present links and does not follow the pointer before it is
// found, so a link deleted during the drag gives nullptr.
TbxBarItemLink* TbxItemDrag::LiveLink() const {
  if (!link_ || !item_) return nullptr;
  for (int i = 0; i < item_->GetLinkCount(); ++i)
    if (item_->GetLink(i) == link_) return link_;
  return nullptr;
}

TCustombxBarControl* TbxItemDrag::WindowAt(QPoint cursor) const {
  TCustombxBarControl* window = nullptr;
  // The widget under the cursor may be a child, so its parents are searched up to the nearest bar
  // window.
  for (QWidget* widget = QApplication::widgetAt(cursor); widget && !window;
       widget = widget->parentWidget())
    window = qobject_cast<TCustombxBarControl*>(widget);
  if (!window || &window->BarManager() != &manager_ || !window->AllowCustomizing()) return nullptr;
  return window;
}

// Repaints through target_, so the mark must be switched off before target_ moves to another
// window; otherwise the old window would keep it.
void TbxItemDrag::SetMark(bool shown) {
  if (shown == markShown_) return;
  markShown_ = shown;
  if (Alive(target_)) target_->update();
}

void TbxItemDrag::PaintMark(const TCustombxBarControl& window, TDC& dc) const {
  if (!markShown_ || target_.data() != &window || !HasControl(window, place_.Control)) return;
  const TbxDropPlace mark = MarkPlace(place_);
  // MarkPlace may have chosen a neighbour, so its control is checked as well.
  if (!HasControl(window, mark.Control)) return;
  const TRect item = window.ControlRect(*mark.Control);
  for (const TRect& line : DropMarkLines(item, mark.Vertical, mark.Before)) dc.InvertRect(line);
}

// Also called with the old position when Ctrl changes, as the cursor shape and the mark depend on
// it; that counts as a move too.
void TbxItemDrag::CursorMoved(QPoint cursor) {
  moved_ = true;
  cursor_ = cursor;
  TCustombxBarControl* target = WindowAt(cursor);
  TbxDropPlace place;
  if (target) {
    const auto at = target->ItemAtPos(ClientPoint(*target, cursor));
    place = {at.Control, at.InGroupArea, at.Vertical, at.Before};
  }
  // A window that shows items takes a drop only on one of them; a window without shown items takes
  // it anywhere.
  const bool noDrop =
      !target || (!place.Control && target->ItemLinks() && target->ItemLinks()->VisibleItemCount());
  QApplication::changeOverrideCursor(BarCursor(noDrop                 ? crbxBarDragNoDrop
                                               : LiveLink() && !ctrl_ ? crbxBarDrag
                                                                      : crbxBarDragCopy));
  if (!target) {
    SetMark(false);
    target_ = nullptr;
    place_ = {};
    return;
  }
  // The mark is compared too, because Ctrl can change it while the place stays the same.
  if (target == target_.data() && SamePlace(place, place_) &&
      markShown_ == ShouldShowMark(place, LiveLink(), ctrl_))
    return;
  SetMark(false);
  const QPointer<TCustombxBarControl> window(target);
  // Only a change of control gets here, so moving within a sub item does not activate it again and
  // again.
  if (place.Control && place.Control != place_.Control) PointAt(*target, *place.Control);
  // PointAt can open or close menus and thereby destroy the target or its controls, so both are
  // checked again before they are stored.
  if (!Alive(window) || (place.Control && !HasControl(*target, place.Control))) {
    target_ = nullptr;
    place_ = {};
    return;
  }
  target_ = target;
  place_ = place;
  SetMark(ShouldShowMark(place_, LiveLink(), ctrl_));
}

void TbxItemDrag::PointAt(TCustombxBarControl& window, TbxBarItemControl& control) {
  const TbxBarItemControl* selected = window.SelectedControl();
  const auto* subItem = dynamic_cast<const TbxBarSubItemControl*>(&control);
  const bool opensMenu = subItem && item_ && CanLinkItem(&subItem->SubItem(), item_.data());
  // Leaving an open sub item goes the same way, which closes its menu.
  if (opensMenu || (selected && selected->GetOpenedSubMenu()))
    window.ActivateItemControl(&control);
  else
    window.SelectItemControl(&control);
}

// ended_ is set first, so events sent while the grabs are released, or a later Cancel, find
// nothing to do. The grabs, the cursor and the mark are gone before Drop changes any link.
void TbxItemDrag::Finish(bool drop) {
  if (ended_) return;
  ended_ = true;
  qApp->removeEventFilter(this);
  if (QWidget::mouseGrabber() == &capture_) capture_.releaseMouse();
  if (QWidget::keyboardGrabber() == &capture_) capture_.releaseKeyboard();
  QApplication::restoreOverrideCursor();
  SetMark(false);
  // The destructor runs even when Drop throws. Until then running stays set, which keeps a second
  // drag from starting during the drop. The object is deleted later because Finish is usually
  // called from its own event filter.
  struct TForget {
    TbxItemDrag* drag;
    ~TForget() {
      running = nullptr;
      if (TbxBarItemLink* link = drag->LiveLink())
        if (TbxBarItemControl* control = link->Control()) control->Repaint();
      drag->deleteLater();
    }
  } forget{this};
  if (drop && moved_) Drop();
}

void TbxItemDrag::Drop() {
  if (!item_ || (link_ && !LiveLink())) return;
  TCustombxBarControl* target = Alive(target_) ? target_.data() : nullptr;
  if (!target) {
    DropOutside();
    return;
  }
  TbxBarItemControl* control = HasControl(*target, place_.Control) ? place_.Control : nullptr;
  const TbxBarItemLinks* links = target->ItemLinks();
  const bool onEmptyWindow = !control && links && links->VisibleItemCount() == 0 &&
                             target->rect().contains(target->mapFromGlobal(cursor_));
  // A new link is made for a place on another control that changes something, for an item from the
  // form, for a copy, and for the first half of a group area. What remains for a dragged link is
  // its own control or the near side of a neighbour, where it would not move; that goes to
  // DropOnOwnPlace.
  if ((control && ((&control->Link() != link_ && ShouldShowMark(place_, link_, ctrl_)) || !link_ ||
                   ctrl_ || (place_.InGroupArea && place_.Before))) ||
      onEmptyWindow) {
    place_.Control = control;
    DropAsNewLink();
  } else if (control && link_) {
    DropOnOwnPlace();
  } else {
    target->SelectItemControl(nullptr);
  }
}

void TbxItemDrag::DropOutside() {
  if (!link_ || ctrl_) return;
  TbxBarItemLinks& links = link_->GetLinks();
  // The window is found through the link's collection, so this comes before the deletion. link_ is
  // then cleared, as TForget still asks for it afterwards.
  TCustombxBarControl* window = WindowOf(links);
  links.Delete(links.IndexOf(link_));
  link_ = nullptr;
  manager_.Modified();
  RelayoutBarWindow(window);
}

void TbxItemDrag::DropAsNewLink() {
  TCustombxBarControl* target = target_.data();
  TbxBarItemLinks& links = *target->ItemLinks();
  TbxBarItemLink* anchor = place_.Control ? &place_.Control->Link() : nullptr;
  TbxBarItemLinks* source = link_ ? &link_->GetLinks() : nullptr;
  TbxBarItemLink* added = nullptr;
  try {
    added = links.Add();
  } catch (...) {
    // The refused link stays out of the bar.
    if (TbxBarItemLink* last = links.Items(links.Count() - 1); last && !last->Item())
      links.Delete(links.Count() - 1);
    throw;
  }
  // The original must still exist here, since its settings are copied; it is deleted further down,
  // and only for a move.
  if (link_)
    added->Assign(*link_);
  else
    added->SetItem(item_.data());
  if (anchor) {
    const bool atAnchor = place_.InGroupArea || place_.Before;
    // The new link comes from the end, so taking it out does not shift the anchor. With A, B, C
    // and the new link at 3, a drop before B moves it to 1 and one after B to 2.
    links.Move(links.IndexOf(added), links.IndexOf(anchor) + (atAnchor ? 0 : 1));
    // Dropped in the second half of a group area, or before a link that starts a group, the new
    // link becomes the group's first and takes the start over from the anchor. In the first half
    // of the group area it ends the previous group instead, and the anchor keeps its start.
    if ((place_.InGroupArea && !place_.Before) ||
        (place_.Before && !place_.InGroupArea && anchor->BeginGroup())) {
      TbxLockUpdate lock(manager_);
      added->SetBeginGroup(true);
      anchor->SetBeginGroup(false);
    }
  }
  TCustombxBarControl* sourceWindow = source ? WindowOf(*source) : nullptr;
  if (link_ && !ctrl_) {
    source->Delete(source->IndexOf(link_));
    link_ = nullptr;
  }
  const QPointer<TCustombxBarControl> window(target);
  RelayoutBarWindow(target);
  // A move within one window needs a single layout. The source window is checked because laying
  // out the target may have closed it.
  if (sourceWindow != target && IsBarControlAlive(sourceWindow)) RelayoutBarWindow(sourceWindow);
  manager_.Modified();
  if (!Alive(window)) return;
  // The new link needs its control before it can be selected.
  added->CreateControl();
  target->SelectItemControl(added->Control());
  TCustombxBarControl* head = ActiveBarControl();
  // Another bar's open menus are closed and the target toolbar becomes the active one. HideAll may
  // destroy the target, hence the second check.
  if (Alive(window) && head && head != target && !target->IsMenuWindow()) {
    head->HideAll();
    if (Alive(window)) target->EnterMenuMode(added->Control());
  }
}

void TbxItemDrag::DropOnOwnPlace() {
  TCustombxBarControl* window = WindowOf(link_->GetLinks());
  TbxBarItemControl* control = link_->Control();
  if (!window || !control) return;
  const QPoint p = ClientPoint(*window, cursor_);
  const TRect rect = window->GetItemRect(control);
  const bool vertical = window->IsMenuWindow() || window->IsVertical();
  // With the item at 100 and a start offset of 10, a release at 116 gives 6 and sets the group
  // start, one at 113 gives 3 and does nothing, and one at 104 gives -6 and removes it. Menus and
  // vertical bars measure downwards.
  const int distance =
      vertical ? p.y() - rect.Top - startOffset_.y() : p.x() - rect.Left - startOffset_.x();
  if (std::abs(distance) <= kGroupDragDistance) return;
  const bool group = distance > 0;
  window->SelectItemControl(control);
  if (link_->BeginGroup() == group) return;
  link_->SetBeginGroup(group);
  manager_.Modified();
  RelayoutBarWindow(window);
}

bool TbxItemDrag::ForDrag(const QObject* watched) const {
  if (watched == &capture_) return true;
  // While a menu is open the window system hands the mouse to it, the grab notwithstanding.
  const QWidget* popup = QApplication::activePopupWidget();
  return popup && watched->isWidgetType() &&
         static_cast<const QWidget*>(watched)->window() == popup;
}

bool TbxItemDrag::eventFilter(QObject* watched, QEvent* event) {
  if (ended_) return false;
  // Checked on events for any object, not only those of the drag, so a lost grab is noticed with
  // the next event the application handles.
  if (QWidget::mouseGrabber() != &capture_ || (event->type() == QEvent::ApplicationStateChange &&
                                               qApp->applicationState() != Qt::ApplicationActive)) {
    Cancel();
    return false;
  }
  if (!ForDrag(watched)) return false;
  try {
    switch (event->type()) {
      case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        ctrl_ = mouse->modifiers().testFlag(Qt::ControlModifier);
        CursorMoved(mouse->globalPosition().toPoint());
        return true;
      }
      case QEvent::MouseButtonRelease:
        // Other buttons are swallowed without ending the drag. Whether the drop copies was settled
        // by the last move or key event.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Finish(true);
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
          Cancel();
        } else if (key->key() == Qt::Key_Control) {
          // The key event itself tells the new state, and the last cursor position is evaluated
          // again with it.
          ctrl_ = event->type() == QEvent::KeyPress;
          CursorMoved(cursor_);
        }
        return true;
      }
      default:
        return false;
    }
  } catch (...) {
    // When the exception came out of Finish, ended_ is already set and this does nothing;
    // otherwise it releases the grabs before the exception goes on.
    Cancel();
    throw;
  }
}
