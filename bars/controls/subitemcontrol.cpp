/*
 * Opens, closes, measures and paints the control of an item that has a menu of its own. Activation
 * and deactivation either act at once or go through one shared pending record, whose timer later
 * repeats the call with immediate set to true. Starting a new wait replaces the old one. Handlers
 * run during opening can destroy the control, so the code holds a QPointer to itself and checks it
 * before going on.
 */
#include "bars/controls/subitemcontrol.h"

#include <QFontInfo>
#include <memory>

#include "bars/items/itemnames.h"
#include "bars/items/subitem.h"
#include "bars/menu/submenuwindow.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "platform/time/timerfactory.h"

namespace {

constexpr int kSubMenuDelayMs = 400;

// The deferred opening or closing: one control and one timer for the whole program.
struct TPendingSubMenu {
  QPointer<TbxBarSubItemControl> Control;
  bool Opening = false;
  // Set while the timer's callback runs. StartPending then reuses the timer, as replacing it would
  // destroy it inside its own callback.
  bool Firing = false;
  std::unique_ptr<PlatformTimer> Timer;
};

TPendingSubMenu& PendingState() {
  static TPendingSubMenu pending;
  return pending;
}

// Opening keeps its old value here; it means nothing while Control is null.
void KillPending() {
  TPendingSubMenu& pending = PendingState();
  pending.Control = nullptr;
  if (pending.Timer) pending.Timer->Stop();
}

// The pending control is forgotten and the timer stopped before the deferred call runs, so a
// failure in it leaves nothing pending.
void FirePending() {
  TPendingSubMenu& pending = PendingState();
  QPointer<TbxBarSubItemControl> control = pending.Control;
  const bool opening = pending.Opening;
  KillPending();
  if (!control) return;
  pending.Firing = true;
  // The destructor clears the flag even when the deferred call throws.
  struct TDone {
    ~TDone() { PendingState().Firing = false; }
  } done;
  if (opening)
    control->ControlActivate(true);
  else
    control->ControlInactivate(true);
}

void StartPending(TbxBarSubItemControl* control, bool opening) {
  TPendingSubMenu& pending = PendingState();
  KillPending();
  pending.Control = control;
  pending.Opening = opening;
  // A new timer each time follows the installed factory; the running one is kept while it fires.
  if (!pending.Firing || !pending.Timer) pending.Timer = Timers().CreateTimer(FirePending);
  pending.Timer->Start(kSubMenuDelayMs);
}

bool IsPendingActive() {
  const TPendingSubMenu& pending = PendingState();
  return pending.Control && pending.Timer && pending.Timer->IsActive();
}

}  // namespace

TbxBarSubItemControl::TbxBarSubItemControl(TbxBarItemLink& link) : TbxBarItemControl(link) {}

TbxBarSubItemControl::~TbxBarSubItemControl() {
  // A waiting call that names another control is left to run.
  if (PendingState().Control == this) KillPending();
  subMenu_.Close();
}

TCustombxBarSubItem& TbxBarSubItemControl::SubItem() const {
  return static_cast<TCustombxBarSubItem&>(*Item());
}

TbxBarSubItemControl* TbxBarSubItemControl::Pending() { return PendingState().Control.data(); }

void TbxBarSubItemControl::ControlActivate(bool immediate) {
  if (!CanOpenSubMenu()) return;
  // The menu is already showing. If it belongs to this link, only this control's own wait is
  // dropped: a pointer that leaves and comes back within 400 ms cancels the closing, and the menu
  // stays open.
  if (SubItem().ItemLinks().BarControl()) {
    TbxBarItemLink* active = SubItem().GetActiveLink();
    if (!active || active == &Link()) {
      if (PendingState().Control == this) KillPending();
      return;
    }
    QPointer<TbxBarSubItemControl> self(this);
    // Another link to the same sub item shows the menu, so that one closes first. This may destroy
    // the present control too.
    active->Control()->ControlInactivate(true);
    if (!self) return;
  }
  TbxBarItemControl::ControlActivate(immediate);
  // A disabled control still becomes active, but opens nothing.
  if (!GetEnabled()) return;
  if (!Parent().IsMenu()) {
    if (IsCustomizing() || Parent().InMenuMode()) OpenSubMenu();
    return;
  }
  if (!immediate && !IsCustomizing()) {
    // When the pointer goes from sub item A to B, A's closing is still waiting. It is carried out
    // at once and B's opening starts its own 400 ms. The control that opened this very menu is
    // spared, since closing it would take B's menu away as well.
    TbxBarSubItemControl* other = Pending();
    if (other && other != this) {
      KillPending();
      if (other != Parent().OpenerControl()) other->ControlInactivate(true);
    }
    StartPending(this, true);
    return;
  }
  OpenSubMenu();
}

void TbxBarSubItemControl::OpenSubMenu() {
  if (subMenu_.IsOpen()) return;
  QPointer<TbxBarSubItemControl> self(this);
  // The opening ends here when a handler fails: the control is no longer operated.
  struct TUnlessOpened {
    QPointer<TbxBarSubItemControl>& self;
    bool opened = false;
    ~TUnlessOpened() {
      if (!opened && self && !self->subMenu_.IsOpen()) self->SetActive(false);
    }
  } guard{self};
  // Popup and Click come before the window is made, so their handlers can still change the links;
  // either may destroy this control.
  SubItem().Popup();
  if (!self) return;
  SubItem().Click();
  if (!self) return;
  TbxSubMenuWindow* window = CreateSubMenuControl();
  // Without a window the guard deactivates the control again.
  if (!window) return;
  guard.opened = true;
  if (!Parent().IsMenu()) Repaint();
  const bool animate = AnimateOpening;
  // Cleared before the menu opens, so the request serves one opening only.
  AnimateOpening = false;
  subMenu_.Open(*window, *this, animate);
  if (self && QueryBarPainter()) Repaint();
}

TbxSubMenuWindow* TbxBarSubItemControl::CreateSubMenuControl() {
  return SubItem().ItemLinks().CreateBarControl();
}

void TbxBarSubItemControl::ControlInactivate(bool immediate) {
  if (!CanOpenSubMenu()) return;
  // Leaving a control whose opening still waits does not start a second wait: the code runs on,
  // drops the pending call, and the menu never appears.
  if (Parent().IsMenu() && !immediate && !IsPendingActive() && !Parent().IsDestroying() &&
      !IsCustomizing()) {
    StartPending(this, false);
    return;
  }
  // Read before the menu closes, because CloseUp is due only for a menu that was open.
  const bool wasOpen = subMenu_.IsOpen();
  TbxBarItemControl::ControlInactivate(immediate);
  if (PendingState().Control == this) KillPending();
  subMenu_.Close();
  if (!Parent().IsMenu()) Repaint();
  if (wasOpen) SubItem().CloseUp();
}

// A press on an open menu closes it only while customizing or in the standard style; otherwise it
// stays. After opening by keyboard the first link is selected, so that arrow keys have a starting
// point; the mouse needs none.
void TbxBarSubItemControl::ControlPress(bool byMouse) {
  if (subMenu_.IsOpen()) {
    if (IsCustomizing() || GetBarManager()->Look().GetEffectiveStyle() == bmsStandard)
      ControlInactivate(true);
    return;
  }
  QPointer<TbxBarSubItemControl> self(this);
  ControlActivate(true);
  if (self && subMenu_.IsOpen() && !byMouse) subMenu_.Window()->SelectFirstLink();
}

void TbxBarSubItemControl::KeyDown(TKeyCode key) {
  if (key == VK_RIGHT) ExecuteByKey(false);
}

// A disabled sub-menu opens nothing: Right goes on to the menu window, to the next title.
bool TbxBarSubItemControl::WantsKey(TKeyCode key) const {
  return TbxBarItemControl::WantsKey(key) || (Parent().IsMenu() && key == VK_RIGHT && GetEnabled());
}

int TbxBarSubItemControl::FontPixelHeight() const { return QFontInfo(Parent().Font()).pixelSize(); }

bool TbxBarSubItemControl::ShowsCaption() const {
  return Parent().IsMenu() || SubItem().ShowCaption();
}

bool TbxBarSubItemControl::ShowsBarButton() const { return HasImage() || !ShowsCaption(); }

// On a bar the button face sets the height, but a caption never gets less than a text row: a face
// of 16 with a row of 20 gives 20, or 16 without a caption. With no face the row is used.
int TbxBarSubItemControl::CalcHeight() const {
  const int row = Parent().TextHeight();
  if (Parent().IsMenu()) {
    int height = row;
    GetPainter().AdjustMenuItemHeight(height);
    return height;
  }
  const TbxPaintedManager& manager = Bar().Manager();
  int height = 0;
  if (ShowsBarButton())
    height = Parent().IsRotated() ? manager.ButtonWidth() : manager.ButtonHeight();
  return height == 0 || (height < row && ShowsCaption()) ? row : height;
}

int TbxBarSubItemControl::CalcWidth() const {
  const int caption = CaptionWidth();
  const int row = Parent().TextHeight();
  if (Parent().IsMenu()) {
    // A caption of 60 and a row of 16 give 60 + 32 + 3 = 95, before the painter adjusts it.
    int width = caption + 2 * row + 3;
    GetPainter().AdjustMenuItemWidth(width);
    return width;
  }
  const TbxPaintedManager& manager = Bar().Manager();
  int width = ShowsCaption() ? caption : 0;
  if (ShowsBarButton())
    width += (Parent().IsRotated() ? manager.ButtonHeight() : manager.ButtonWidth()) +
             (HasImage() && ShowsCaption() ? 4 : 0);
  else
    width += 2 * GetPainter().GetSubItemGlyphIndent(*this);
  // Half a row makes room for the arrow, which PaintSubItem leaves out on the main menu. With an
  // image, a face of 23, a caption of 60 and a row of 18 the width is 23 + 4 + 60 + 9 = 96.
  if (!Bar().IsMainMenu()) width += row / 2;
  return width;
}

int TbxBarSubItemControl::GetHeight() const {
  // CalcWidth measures along the caption, so on a rotated bar the two results change places.
  return Parent().IsRotated() ? CalcWidth() : CalcHeight();
}

int TbxBarSubItemControl::GetWidth() const {
  return Parent().IsRotated() ? CalcHeight() : CalcWidth();
}

void TbxBarSubItemControl::Paint(TDC& dc, const TRect& rect, TbxPaintType type) {
  if (!rect.IsEmpty()) PaintSubItem(dc, rect, type);
}

void TbxBarSubItemControl::PaintSubItem(TDC& dc, const TRect& rect, TbxPaintType type) {
  const TbxBarItemControlPainter& painter = GetPainter();
  const bool selected = IsHighlighted();
  const bool open = subMenu_.IsOpen();
  const int row = Parent().TextHeight();
  if (type == ptMenu) {
    DrawGlyphBox(dc, rect, selected, true, false);
    const int size = Parent().ArrowSize();
    // For a right edge of 200, a height of 20 and an arrow size of 5, the arrow's area starts at
    // 185.
    const TRect arrow{rect.Right - rect.Height() + size, rect.Top, rect.Right, rect.Bottom};
    painter.DrawArrow(dc, arrow, false, size, selected, GetEnabled());
    return;
  }
  TbxGlyphState state;
  state.Selected = selected;
  state.Down = open;
  state.DropDown1 = true;
  DrawGlyph(dc, rect, &rect, type, !HasImage(), state);
  const bool vertical = type == ptVertical;
  const TbxPaintedManager& manager = Bar().Manager();
  const int indent = ShowsBarButton() ? (vertical ? manager.ButtonHeight() : manager.ButtonWidth())
                                      : GetPainter().GetSubItemGlyphIndent(*this);
  const bool highlightsText = painter.HighlightsMenuBarSubItems(*this);
  TRect text = rect;
  (vertical ? text.Top : text.Left) += indent;
  // The caption moves one pixel with the pressed face, but stays put where the painter highlights
  // instead.
  if (open && !highlightsText) text = text.Offset(1, 1);
  // Caption and arrow take the highlight text colour only on a face filled with the highlight.
  if (ShowsCaption()) DrawCaption(dc, text, GetCaption(), 0, highlightsText && selected, vertical);
  if (Bar().IsMainMenu()) return;
  const int size = Parent().ArrowSize() - 1;
  // With a row of 16 and a font of 12 pixels the arrow's area begins 14 pixels before the end of
  // the control.
  const int start = row / 2 + FontPixelHeight() / 2;
  TRect arrow = rect;
  if (vertical)
    arrow.Top = rect.Bottom - start;
  else
    arrow.Left = rect.Right - start;
  painter.DrawArrow(dc, arrow, true, size, highlightsText && selected, GetEnabled());
}
