/*
 * Supplies the shared behaviour of the controls on bars and in menus. Keyboard execution goes
 * through ControlPress to ControlClick, which closes menus and then clicks the item; changes of
 * the item come back as notifications that repaint the control or lay out the window again.
 * Captions and glyphs come from the link, other properties from the item, and image lists from the
 * manager. A press or click can destroy the control, so those paths hold weak pointers.
 */
#include "bars/controls/itemcontrol.h"

#include <QPointer>
#include <exception>

#include "bars/access/barevents.h"
#include "bars/items/item.h"
#include "bars/items/itemnames.h"
#include "bars/keys/barshortcuts.h"
#include "bars/model/link.h"
#include "bars/model/links.h"
#include "bars/model/manager.h"
#include "platform/shown/shownline.h"
#include "platform/style/imagelist.h"

// The link's collection must already have its window: the pointer is dereferenced here, and the
// window must outlive the control.
TbxBarItemControl::TbxBarItemControl(TbxBarItemLink& link)
    : link_(link), parent_(*link.GetLinks().BarControl()) {}

TbxBarItemControl::~TbxBarItemControl() {
  if (parent_.SelectedControl() != this) return;
  const TbxBarManager* manager = GetBarManager();
  // In these cases the selection is just cleared. Otherwise the window deselects the normal way
  // while this control is being destroyed, so virtual calls it makes back reach the base versions,
  // not a derived class's.
  const bool quietly = !manager || manager->IsDestroying() || manager->IsCustomizing() || active_ ||
                       link_.VisibleIndex() < 0;
  if (quietly)
    parent_.ForgetSelection();
  else
    parent_.SelectItemControl(nullptr);
}

TbxBarItem* TbxBarItemControl::Item() const { return link_.Item(); }

TbxBarManager* TbxBarItemControl::GetBarManager() const { return link_.BarManager(); }

const TbxBarItemControlPainter& TbxBarItemControl::GetPainter() const {
  // Needs a manager, unlike the image getters below, which accept having none.
  return GetBarManager()->Look().Painter();
}

TbxPaintType TbxBarItemControl::PaintType() const {
  if (parent_.IsMenu()) return ptMenu;
  return parent_.IsRotated() ? ptVertical : ptHorizontal;
}

void TbxBarItemControl::SetPressed(bool value) {
  // An unchanged value stops here, so PressedChanged reports real changes alone.
  if (value == pressed_) return;
  pressed_ = value;
  PressedChanged();
}

void TbxBarItemControl::UpdateBar() {
  if (!parent_.IsDestroying()) parent_.UpdateLayout();
}

void TbxBarItemControl::CaptionChanged() {
  AccessControlNameChanged(*this);
  // A client-aligned control is just repainted; for the others a new caption may change the width,
  // so the window is laid out again.
  if (GetAlign() == iaClient)
    Repaint();
  else
    UpdateBar();
}

void TbxBarItemControl::EnabledChanged() {
  if (!GetEnabled() && parent_.SelectedControl() == this) parent_.ForgetSelection();
  QAccessible::State disabled;
  // The bit names the state that changed, not its new value, so it is set on enabling too.
  disabled.disabled = true;
  AccessControlStateChanged(*this, disabled);
  Repaint();
}

void TbxBarItemControl::PressedChanged() {
  QAccessible::State pressed;
  pressed.pressed = true;
  AccessControlStateChanged(*this, pressed);
  // Only the release asks for a repaint here; becoming pressed does not.
  if (!pressed_) Repaint();
}

void TbxBarItemControl::ShortCutChanged() {
  if (parent_.IsMenu()) UpdateBar();
}

bool TbxBarItemControl::BelongsToLinkManager() const {
  return Item() && Item()->BarManager() == GetBarManager();
}

bool TbxBarItemControl::CanSelect() const {
  const TbxBarManager* manager = GetBarManager();
  // Outside customizing any control may be selected, even a disabled one. While customizing, the
  // item must belong to the link's own manager.
  return !(manager && manager->IsCustomizing()) || BelongsToLinkManager();
}

void TbxBarItemControl::ExecuteByKey(bool byMouse) {
  if (!GetEnabled()) return;
  QPointer<TbxBarItemControl> self(this);
  ControlPress(byMouse);
  // The guard comes first because parent_ may not be read once the press has destroyed the
  // control.
  if (self && parent_.CanClickControl(*this)) ControlClick();
}

void TbxBarItemControl::ControlClick() {
  // The link, the item and both answers are read up front, because closing the menus below may
  // destroy this control. The item is held weakly, as it may go too.
  TbxBarItemLink* original = link_.GetOriginalLink();
  QPointer<TbxBarItem> item(Item());
  const bool canClick = CanClickItem();
  const bool closesMenus = CloseSubMenuOnClick();
  // Counting the use may fail; the click still runs, and the failure goes on afterwards.
  std::exception_ptr countFailure;
  if (closesMenus) {
    try {
      original->BringToTopInRecentList(true);
      // The shown link may stand for another one; both are then counted, and when they are the
      // same it is counted once.
      if (original != &link_) link_.BringToTopInRecentList(true);
    } catch (...) {
      countFailure = std::current_exception();
    }
  }
  QPointer<TbxBarItemControl> self(this);
  const bool unclick = !item || item->UnclickAfterDoing;
  bool pressedByClick = false;
  // A click that leaves menus open shows pushed regardless of the window; one that closes them
  // does so only if the window shows pushed states.
  if (unclick && (!closesMenus || CanShowPressed())) {
    SetPressed(true);
    pressedByClick = true;
  }
  // The pushed state and the clicked placement end with the click, also when it throws.
  struct TRestore {
    QPointer<TbxBarItemControl>& self;
    QPointer<TbxBarItem>& item;
    bool& pressed;
    bool clicking = false;
    // Runs on return and on a throw. Either object may have died during the click, so each is
    // tested before it is touched.
    ~TRestore() {
      if (clicking && item) item->ClickItemLink = nullptr;
      if (pressed && self) self->SetPressed(false);
    }
  } restore{self, item, pressedByClick};
  // From here on only locals are used, since the control may be gone.
  if (closesMenus) parent_.CloseMenuChain();
  if (canClick && item) {
    item->ClickItemLink = original;
    restore.clicking = true;
    item->Click();
  }
  // Reached only if the click did not throw; a failure of the click itself takes precedence.
  if (countFailure) std::rethrow_exception(countFailure);
}

TbxTextColors TbxBarItemControl::GetTextColors(bool selected, bool enabled, bool down) const {
  return GetPainter().GetTextColors(*this, PaintType(), enabled, selected, down);
}

const std::string& TbxBarItemControl::GetCaption() const { return link_.Caption(); }

int TbxBarItemControl::CaptionWidth() const {
  return parent_.TextWidth(RemoveAmpersands(std::string(ShownLineStart(GetCaption()))));
}

bool TbxBarItemControl::GetEnabled() const { return Item() && Item()->Enabled(); }

QImage TbxBarItemControl::GetGlyph() const { return link_.Glyph(); }

int TbxBarItemControl::GetImageIndex() const { return Item() ? Item()->ImageIndex() : -1; }

TImageList* TbxBarItemControl::GetImages(bool allowLarge) const {
  const TbxBarManager* manager = GetBarManager();
  if (!manager) return nullptr;
  // Large images are chosen first, and GetLargeImages makes its own choice between disabled and
  // normal. A disabled control without a disabled list gets the normal one.
  if (allowLarge && manager->Images().UsesLargeImages()) return GetLargeImages();
  if (!GetEnabled() && manager->Images().DisabledImages())
    return manager->Images().DisabledImages();
  return manager->Images().Images();
}

TImageList* TbxBarItemControl::GetHotImages() const {
  const TbxBarManager* manager = GetBarManager();
  return manager ? manager->Images().HotImages() : nullptr;
}

TImageList* TbxBarItemControl::GetLargeImages() const {
  const TbxBarManager* manager = GetBarManager();
  if (!manager) return nullptr;
  if (!GetEnabled() && manager->Images().DisabledLargeImages())
    return manager->Images().DisabledLargeImages();
  return manager->Images().LargeImages();
}

bool TbxBarItemControl::CanUseImages() const {
  if (GetEnabled()) return true;
  const TbxBarManager* manager = GetBarManager();
  return manager && manager->Images().DisabledImages() && GetGlyph().isNull();
}

QImage TbxBarItemControl::Image() const {
  const QImage glyph = GetGlyph();
  if (!glyph.isNull()) return glyph;
  // A menu asks with allowLarge false and so gets small images even when the manager uses large
  // ones.
  const TImageList* images = GetImages(PaintType() != ptMenu);
  if (!images) return {};
  return images->Bitmap(GetImageIndex(), GetBarManager()->Images().ImageListBkColor());
}

std::string TbxBarItemControl::GetHint() const { return Item() ? Item()->Hint() : std::string(); }

TShortCut TbxBarItemControl::GetShortCut() const { return Item() ? Item()->ShortCut() : 0; }

int TbxBarItemControl::GetCaptionOffset() const { return GetPainter().GetMenuTextIndent(*this); }

bool TbxBarItemControl::CanShowHint() const { return !GetHint().empty() && parent_.IsToolbar(); }

bool TbxBarItemControl::QueryBarPainter() const { return GetPainter().AttachesSubMenus(Bar()); }

void TbxBarItemControl::Repaint() {
  if (!parent_.IsDestroying()) parent_.RepaintControl(*this);
}

TbxBarItemAlign TbxBarItemControl::GetAlign() const {
  const TbxBarItemAlign align = Item() ? Item()->Align() : iaLeft;
  return align != iaLeft && !parent_.CanAlignControl(*this) ? iaLeft : align;
}

bool TbxBarItemControl::IsSelected() const {
  // A disabled control under the mouse does not count as selected, but one reached by keyboard
  // does.
  return parent_.SelectedControl() == this && (GetEnabled() || !SelectedByMouse);
}

bool TbxBarItemControl::HasImage() const {
  if (!GetGlyph().isNull()) return true;
  // Validity is checked against the small list, even where large images are drawn.
  const TImageList* images = GetImages(false);
  return images && images->IsValidIndex(GetImageIndex());
}

bool TbxBarItemControl::IsMouseDown() const {
  return GetEnabled() && ItemRect().Contains(parent_.CursorPos()) && parent_.PrimaryButtonDown();
}

bool TbxBarItemControl::IsSubItem() const { return Item() && Item()->IsSubItem(); }

bool TbxBarItemControl::BeginsGroup() const { return link_.BeginGroup(); }

void TbxBarItemControl::DrawGlyph(TDC& dc, const TRect& rect, const TRect* glyphRect,
                                  TbxPaintType type, bool captionOnly,
                                  const TbxGlyphState& state) const {
  GetPainter().DrawGlyph(*this, dc, rect, glyphRect, type, captionOnly, state, false);
}

void TbxBarItemControl::DrawGlyphBox(TDC& dc, const TRect& rect, bool selected, bool showGlyph,
                                     bool down) const {
  GetPainter().DrawMenuButton(*this, dc, rect, selected, showGlyph, down);
}

void TbxBarItemControl::DrawCaption(TDC& dc, const TRect& rect, std::string_view text,
                                    int alignment, bool selected, bool vertical) const {
  // Must outlive the DrawCaption call, which may receive a view into it.
  std::string plain;
  GetPainter().DrawCaption(*this, dc, CaptionToDraw(ShownLineStart(text), plain), rect, alignment,
                           GetEnabled(), selected, vertical, true, false);
}

std::string_view TbxBarItemControl::CaptionToDraw(std::string_view text, std::string& plain) const {
  // The text comes back unchanged, and plain untouched, in menus, without an ampersand, or when
  // the accelerator reaches this link. Otherwise "&File" is drawn as "File". The result points
  // into text or plain, so the caller must keep both alive.
  if (Parent().IsMenu() || text.find('&') == std::string_view::npos ||
      AcceleratorReachesLink(Link()))
    return text;
  plain = WithoutAccelerator(text);
  return plain;
}
