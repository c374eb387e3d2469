/*
 * Measures, paints and runs a button on a bar or in a menu, including the split button with a
 * drop-down menu. PaintStyle() settles the style that both measuring and painting use, so a change
 * to one side's spacing must be matched in the other. DropDown() sets dropped_ before it opens the
 * menu and DropDownClosed() clears it; in between, clicks and further drop-downs are ignored.
 * Calls that can run foreign code may destroy the control, hence the QPointer guards around them.
 */
#include "bars/controls/buttoncontrol.h"

#include "bars/access/barevents.h"
#include "bars/items/button.h"
#include "bars/items/itemnames.h"
#include "bars/menu/submenuwindow.h"
#include "bars/model/link.h"
#include "bars/model/links.h"

namespace {

bool IsTextStyle(TbxBarPaintStyle style) { return style == psCaption || style == psCaptionGlyph; }

int PointSize(const QFont& font) {
  // A font set in pixels has no point size, so it is converted at 96 dots per inch: 16 pixels give
  // 12 points.
  return font.pointSize() > 0 ? font.pointSize() : font.pixelSize() * 72 / 96;
}

}  // namespace

TbxBarButtonControl::TbxBarButtonControl(TbxBarItemLink& link) : TbxBarItemControl(link) {}

void TbxBarButtonControl::DownChanged() {
  QAccessible::State checked;
  // The flag names the state that changed, not its new value, so it is set for a button going up
  // as well.
  checked.checked = true;
  AccessControlStateChanged(*this, checked);
  Repaint();
}

// An open menu must not outlive the button it dropped from.
TbxBarButtonControl::~TbxBarButtonControl() { dropDown_.Close(); }

// The cast is unchecked: the link's item must be a TbxBarButton.
TbxBarButton& TbxBarButtonControl::Button() const { return static_cast<TbxBarButton&>(*Item()); }

bool TbxBarButtonControl::IsSplit() const { return Button().ButtonStyle() == bsDropDown; }

int TbxBarButtonControl::GetArrowWidth() const {
  if (Parent().IsMenu()) return Parent().MenuArrowWidth();
  return GetPainter().GetButtonArrowWidth(Bar().Manager());
}

TbxBarPaintStyle TbxBarButtonControl::PaintStyle() const {
  TbxBarPaintStyle style = Link().PaintStyle();
  AdjustPaintStyle(style);
  return style;
}

void TbxBarButtonControl::AdjustPaintStyle(TbxBarPaintStyle& style) const {
  // On a bar, a button without an image would be blank in the standard style, so it shows its
  // caption.
  if (!Parent().IsMenu() && style == psStandard && !HasImage()) style = psCaption;
}

// True when the caption runs along a rotated bar; GetWidth and GetHeight then swap the calculated
// sizes.
bool TbxBarButtonControl::ShowsText() const {
  return !Parent().IsMenu() && Parent().IsRotated() && IsTextStyle(PaintStyle());
}

int TbxBarButtonControl::TextWidth(const std::string& text) const {
  return Parent().TextWidth(RemoveAmpersands(text));
}

void TbxBarButtonControl::GlyphChanged() {
  // Gaining or losing the image can switch a standard button between glyph and caption, which
  // changes its size, so the bar is laid out again. The other styles keep their size.
  if (Link().PaintStyle() != psStandard)
    Repaint();
  else
    UpdateBar();
}

int TbxBarButtonControl::CalcHeight() const { return StyleHeight() + LoweredExtra(); }

int TbxBarButtonControl::StyleHeight() const {
  if (Parent().IsMenu()) {
    int height = Parent().TextHeight();
    GetPainter().AdjustMenuItemHeight(height);
    return height;
  }
  const TbxPaintedManager& manager = Bar().Manager();
  // On a rotated bar the button's width takes the part of its height, since the result is swapped
  // later.
  const int button = Parent().IsRotated() ? manager.ButtonWidth() : manager.ButtonHeight();
  if (IsTextStyle(PaintStyle())) return std::max(Parent().TextHeight(), button);
  return manager.ButtonHeight();
}

int TbxBarButtonControl::CalcWidth() const { return StyleWidth() + LoweredExtra(); }

int TbxBarButtonControl::StyleWidth() const {
  const int caption = CaptionWidth();
  if (Parent().IsMenu()) {
    const int row = Parent().TextHeight();
    // With a caption of 50 and a row of 16 the width is 50 + 32 + 6 = 88. A short cut text of 40
    // adds 40 + 16 - 6 = 50, giving 138 before the painter's adjustment.
    int width = caption + 2 * row + 6;
    if (GetShortCut()) width += TextWidth(ShortCutToText(GetShortCut())) + row - 6;
    GetPainter().AdjustMenuItemWidth(width);
    return width;
  }
  const TbxPaintedManager& manager = Bar().Manager();
  switch (PaintStyle()) {
    case psCaption:
      // One point size is spread over both sides: at 8 points a caption of 40 takes 48, and
      // PaintOnBar starts the text 4 in.
      return caption + PointSize(Parent().Font());
    case psCaptionGlyph:
      return caption + (Parent().IsRotated() ? manager.ButtonHeight() : manager.ButtonWidth()) + 4;
    default:
      return manager.ButtonWidth();
  }
}

int TbxBarButtonControl::LoweredExtra() const {
  // The frame takes its width on both sides, hence twice; Paint draws inside what is left.
  return Button().Lowered() ? 2 * GetPainter().GetLoweredFrameWidth() : 0;
}

int TbxBarButtonControl::GetHeight() const { return ShowsText() ? CalcWidth() : CalcHeight(); }

int TbxBarButtonControl::GetWidth() const {
  int width = ShowsText() ? CalcHeight() : CalcWidth();
  // The arrow part is added after the swap, so it widens the button on rotated bars too, where it
  // is still cut from the right edge.
  if (Parent().IsToolbar() && IsSplit()) width += GetArrowWidth();
  return width;
}

bool TbxBarButtonControl::IsMouseOnArrow() const {
  if (!IsSplit() || !IsMouseDown()) return false;
  const TRect rect = ItemRect();
  // With a right edge of 100 and an arrow width of 12, the arrow covers 88 to 100 over the full
  // height.
  return TRect{rect.Right - GetArrowWidth(), rect.Top, rect.Right, rect.Bottom}.Contains(
      Parent().CursorPos());
}

void TbxBarButtonControl::ControlInactivate(bool immediate) {
  TbxBarItemControl::ControlInactivate(immediate);
  // Losing the activation takes the open menu along. DropDownClosed() may be reached twice this
  // way, which it tolerates.
  if (!dropped_ || !IsSplit()) return;
  dropDown_.Close();
  DropDownClosed();
}

void TbxBarButtonControl::ControlPress(bool byMouse) {
  // A press on the arrow opens the menu at once; elsewhere the button just shows itself pressed
  // and waits for the click.
  if (IsSplit() && IsMouseOnArrow())
    DropDown(true);
  else if (Parent().IsToolbar() || IsSplit())
    Repaint();
}

void TbxBarButtonControl::ControlClick() {
  if (dropped_) return;
  QPointer<TbxBarButtonControl> self(this);
  // A check button flips before the inherited click runs. Handlers of the change may destroy the
  // control, so self is tested before any further member is used.
  if (Button().ButtonStyle() == bsChecked) Button().SetDown(!Button().Down());
  if (!self) return;
  ControlInactivate(true);
  TbxBarItemControl::ControlClick();
}

bool TbxBarButtonControl::IsHighlighted() const {
  return (IsSelected() && !IsCustomizing()) || Pressed();
}

void TbxBarButtonControl::KeyDown(TKeyCode key) {
  // Accepts the keys of both layouts; WantsKey narrows them to Right in a menu and Up or Down on a
  // bar.
  if (key == VK_UP || key == VK_RIGHT || key == VK_DOWN) DropDown(false);
}

bool TbxBarButtonControl::WantsKey(TKeyCode key) const {
  if (TbxBarItemControl::WantsKey(key)) return true;
  if (!IsSplit()) return false;
  if (Parent().IsMenu()) return key == VK_RIGHT;
  return key == VK_UP || key == VK_DOWN;
}

QWidget* TbxBarButtonControl::GetOpenedSubMenu() const { return dropDown_.Widget(); }

bool TbxBarButtonControl::CloseSubMenuOnClick() const {
  return !Parent().IsMenu() || Button().CloseSubMenuOnClick;
}

bool TbxBarButtonControl::IsDropDownMenuAttached() const {
  // In the flat look a button with its menu open is drawn as down, joined to the menu.
  return GetPainter().IsFlatLook() && dropped_ && dropDown_.IsOpen();
}

bool TbxBarButtonControl::IsButtonDown() const { return Button().Down(); }

void TbxBarButtonControl::DropDown(bool byMouse) {
  TbxBarPopupMenu* menu = Button().DropDownMenu();
  if (dropped_ || !GetEnabled() || !Button().DropDownEnabled() || !menu) return;
  // Set before the activation below, so that a nested call returns at the first test instead of
  // opening a second menu.
  dropped_ = true;
  QPointer<TbxBarButtonControl> self(this);
  if (!Active()) ControlActivate(true);
  if (!self) return;
  Repaint();
  TbxSubMenuWindow* window = menu->ItemLinks().CreateBarControl();
  // Without a window nothing will report a close later, so the dropped state is undone here.
  if (!window) {
    DropDownClosed();
    return;
  }
  dropDown_.Open(*window, *this, byMouse);
  // Opening can end with the button gone or without a painter, and then it must not repaint.
  if (self && QueryBarPainter()) Repaint();
}

void TbxBarButtonControl::DropDownClosed() {
  dropDown_.Forget();
  // A second call stops here, so menu mode is left once per drop-down. The flag is cleared before
  // LeaveMenuMode(), which may inactivate this control again.
  if (!dropped_) return;
  dropped_ = false;
  if (Parent().IsToolbar()) Parent().LeaveMenuMode();
  Repaint();
}

void TbxBarButtonControl::Paint(TDC& dc, const TRect& bounds, TbxPaintType type) {
  if (bounds.IsEmpty()) return;
  const TRect rect = Button().Lowered() ? GetPainter().DrawLoweredFrame(dc, bounds) : bounds;
  if (type == ptMenu)
    PaintInMenu(dc, rect);
  else
    PaintOnBar(dc, rect, type);
}

void TbxBarButtonControl::PaintInMenu(TDC& dc, const TRect& rect) {
  const TbxBarPaintStyle style = PaintStyle();
  const bool selected = IsHighlighted();
  DrawGlyphBox(dc, rect, selected, style == psStandard || style == psCaptionGlyph, Button().Down());
  if (!GetShortCut()) return;
  const int row = Parent().TextHeight();
  // The short cut ends one row height before the right edge.
  const TRect place{rect.Left, rect.Top, rect.Right - row, rect.Bottom};
  DrawCaption(dc, place, ShortCutToText(GetShortCut()), 2, selected, false);
}

void TbxBarButtonControl::PaintOnBar(TDC& dc, TRect rect, TbxPaintType type) {
  TRect arrow;
  if (IsSplit()) {
    // The arrow part is cut off first, so the glyph and caption are laid out in the remainder.
    arrow = {rect.Right - GetArrowWidth(), rect.Top, rect.Right, rect.Bottom};
    rect.Right = arrow.Left;
  }
  const TbxBarPaintStyle style = PaintStyle();
  const bool highlighted = IsHighlighted();
  TbxGlyphState state;
  // The held mouse presses the main part only while it is off the arrow and no menu is open.
  // Pressed() is left out for check buttons, which show their state through Down.
  state.Pressed = (highlighted && Parent().CanClickControl(*this) && IsMouseDown() &&
                   !IsMouseOnArrow() && !dropped_) ||
                  (Pressed() && Button().ButtonStyle() != bsChecked);
  state.Down = Button().Down() || IsDropDownMenuAttached();
  state.Selected = highlighted;
  const bool text = IsTextStyle(style);
  DrawGlyph(dc, rect, text ? &rect : nullptr, type, style == psCaption, state);
  if (text) {
    const TbxPaintedManager& manager = Bar().Manager();
    const bool vertical = type == ptVertical;
    // The caption starts half a point size in, or after the button-sized cell of the glyph;
    // StyleWidth() reserves the same room.
    const int indent = style == psCaption
                           ? PointSize(Parent().Font()) / 2
                           : (vertical ? manager.ButtonHeight() : manager.ButtonWidth());
    TRect caption = rect;
    (vertical ? caption.Top : caption.Left) += indent;
    DrawCaption(dc, caption, GetCaption(), 0, GetPainter().HighlightsBarButtonCaption(*this, state),
                vertical);
  }
  if (IsSplit()) DrawArrowPart(dc, arrow, type, highlighted, state.Pressed);
}

void TbxBarButtonControl::DrawArrowPart(TDC& dc, const TRect& rect, TbxPaintType type,
                                        bool selected, bool pressed) const {
  const TbxBarButton& button = Button();
  TbxArrowPartState state;
  state.Selected = selected;
  state.Pressed = pressed;
  state.Dropped = dropped_;
  state.DropDownEnabled = button.DropDownEnabled();
  // A menu without visible items counts as having none, as does a missing menu.
  state.HasDropDownItems =
      button.DropDownMenu() && button.DropDownMenu()->ItemLinks().CanVisibleItemCount() > 0;
  state.ArrowSize = Parent().MenuArrowWidth();
  const TbxTextColors colors =
      GetPainter().GetTextColors(*this, type, GetEnabled(), selected, dropped_);
  GetPainter().DrawButtonArrowPart(*this, dc, rect, colors, state, type);
}
