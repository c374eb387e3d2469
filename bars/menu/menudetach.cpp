/*
 * Lets the user drag a menu off as a floating bar. Start checks the conditions, takes both grabs
 * and installs the object as an application-wide event filter; from then on the filter turns mouse
 * moves into Moved, which tears off, follows or goes back. Every outcome passes through End, which
 * releases the grabs and schedules the object's deletion. The file-level pointer allows one such
 * drag at a time.
 */
#include "bars/menu/menudetach.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "bars/controls/itemcontrol.h"
#include "bars/items/subitem.h"
#include "bars/menu/submenucontrol.h"
#include "bars/model/bar.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "bars/paint/painter.h"
#include "bars/window/barchain.h"
#include "bars/window/toolbarcontrol.h"
#include "bars/window/toolbarwindowhost.h"

namespace {

constexpr int kDetachMargin = 15;
constexpr int kFloatOffset = 100;

TMenuDetach* running = nullptr;

TbxBarControl* WindowOf(const TbxBarManager& manager, const TbxBar& bar) {
  auto* host = dynamic_cast<TToolbarWindowHost*>(manager.WindowHost());
  return host ? host->WindowOf(bar) : nullptr;
}

}  // namespace

TMenuDetach::TMenuDetach(TbxBarManager& manager, TbxBar& bar, TbxBarItemControl* opener, QRect area,
                         QWidget& capture)
    : manager_(manager), bar_(bar), opener_(opener), area_(area), capture_(&capture) {}

bool TMenuDetach::Running() { return running != nullptr; }

void TMenuDetach::Start(TbxBarSubMenuControl& menu) {
  TCustombxBarSubItem* subItem = menu.ItemLinks() ? menu.ItemLinks()->Owner().SubItem : nullptr;
  if (!subItem || running) return;
  const QPointer<TbxBarSubMenuControl> alive(&menu);
  subItem->Detaching();
  // The Detaching call may close the menu or change Detachable, so both are tested after it.
  if (!alive || !subItem->Detachable) return;
  TbxBar* bar = menu.BarManager().Bars().Items(subItem->DetachingBar());
  TCustombxBarControl* top = &menu;
  while (top->MenuMode().ParentBar()) top = top->MenuMode().ParentBar();
  const auto* topToolbar = dynamic_cast<TbxBarControl*>(top);
  QWidget* capture = menu.BarManager().GetDragCaptureWindow();
  if (!bar || (topToolbar && &topToolbar->Bar() == bar) || !capture) return;
  // Mapped to the screen, because Moved compares it with global cursor positions.
  const QRect detachBar = menu.GetDetachBarRect().ToQRect().translated(menu.mapToGlobal(QPoint()));
  running = new TMenuDetach(
      menu.BarManager(), *bar, menu.OpenerControl(),
      detachBar.adjusted(-kDetachMargin, -kDetachMargin, kDetachMargin, kDetachMargin), *capture);
  capture->grabMouse();
  capture->grabKeyboard();
  qApp->installEventFilter(running);
}

bool TMenuDetach::eventFilter(QObject*, QEvent* event) {
  if (ended_) return false;
  // Another widget took the mouse or the grab was released: the drag cannot go on, and the event
  // is left to its receiver.
  if (QWidget::mouseGrabber() != capture_) {
    End(TEnd::Cancel);
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseMove:
      Moved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
      return true;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) End(TEnd::Drop);
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) End(TEnd::Cancel);
      return true;
    default:
      return false;
  }
}

void TMenuDetach::Moved(QPoint cursor) {
  // The area was fixed in Start, so it still works after the menu it belonged to has closed.
  const bool inside = area_.contains(cursor);
  if (!tornOff_) {
    if (!inside) TearOff(cursor);
  } else if (inside) {
    End(TEnd::Back);
  } else {
    Follow(cursor);
  }
}

void TMenuDetach::TearOff(QPoint cursor) {
  tornOff_ = true;
  if (opener_) opener_->ControlInactivate(true);
  // Hiding a docked bar here also makes the next block run, which gives it a floating position
  // before showing it again.
  if (bar_.DockingStyle() != dsNone) {
    bar_.SetVisible(false);
    bar_.SetDockingStyle(dsNone);
  }
  if (!bar_.Visible()) {
    bar_.FloatLeft = cursor.x() - kFloatOffset;
    bar_.FloatTop = cursor.y() - manager_.Look().Painter().GetFloatingCaptionHeight() / 2;
    bar_.SetVisible(true);
  }
  Follow(cursor);
}

void TMenuDetach::Follow(QPoint cursor) {
  TbxBarControl* window = WindowOf(manager_, bar_);
  // Without a window the bar keeps the FloatLeft and FloatTop set in TearOff.
  if (!window) return;
  const int caption = manager_.Look().Painter().GetFloatingCaptionHeight();
  // With the cursor at x 500 and a window 200 wide the left edge goes to 400.
  window->move(cursor.x() - window->width() / 2, cursor.y() - caption / 2);
}

void TMenuDetach::ReopenMenu() {
  if (opener_) opener_->ControlActivate(true);
}

void TMenuDetach::End(TEnd how) {
  if (ended_) return;
  ended_ = true;
  qApp->removeEventFilter(this);
  // Released just when this drag still holds them, so that a grab taken by another widget
  // survives.
  if (capture_ && QWidget::mouseGrabber() == capture_) capture_->releaseMouse();
  if (capture_ && QWidget::keyboardGrabber() == capture_) capture_->releaseKeyboard();
  // Its destructor runs on each way out, also when closing the menus or hiding the bar throws. The
  // object is deleted later because End can run inside its own eventFilter.
  struct TForget {
    TMenuDetach* detach;
    ~TForget() {
      running = nullptr;
      detach->deleteLater();
    }
  } forget{this};
  // A release before any tear-off is no drop: it goes on to ReopenMenu with the bar untouched.
  if (how == TEnd::Drop && tornOff_) {
    if (TCustombxBarControl* active = ActiveBarControl()) active->HideAll();
    return;
  }
  if (tornOff_) bar_.SetVisible(false);
  ReopenMenu();
}
