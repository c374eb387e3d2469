#pragma once
// The control that shows one link while its bar or menu window shows it. It is no widget: the
// window lays it out by its measures, asks it to paint into its rectangle, routes mouse and
// keys to its input operations and keeps one control selected. The link owns it; the item tells
// it of its changes. The base answers what every control shares; the control classes of
// buttons, sub items and window items override the rest. Operations that run user code may
// destroy the control: callers keep a QPointer across them.
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <string>

#include "bars/controls/itemcontrolparent.h"
#include "bars/items/hostededitor.h"
#include "bars/model/types.h"
#include "bars/paint/painter.h"
#include "bars/paint/paintviews.h"
#include "look/dc.h"
#include "platform/keys/keycodes.h"
#include "platform/keys/shortcut.h"

class QWidget;
class TImageList;
class TbxBarItem;
class TbxBarItemLink;
class TbxBarManager;

class TbxBarItemControl : public QObject, public TbxPaintedItem {
  Q_OBJECT

 public:
  // Takes its window from the link's collection.
  explicit TbxBarItemControl(TbxBarItemLink& link);
  ~TbxBarItemControl() override;
  TbxBarItemControl(const TbxBarItemControl&) = delete;
  TbxBarItemControl& operator=(const TbxBarItemControl&) = delete;

  TbxBarItemLink& Link() const { return link_; }
  TbxBarItem* Item() const;
  TbxItemControlParent& Parent() const { return parent_; }
  TbxBarManager* GetBarManager() const;
  const TbxBarItemControlPainter& GetPainter() const;

  // State the window reads and sets.
  // Being operated: its sub-menu or drop-down is open, its editor has the focus.
  bool Active() const { return active_; }
  void SetActive(bool value) { active_ = value; }
  // A control that hosts an editor.
  bool IsWindowControl() const { return isWindowControl_; }
  // Shown pushed while its item's click runs.
  bool Pressed() const { return pressed_; }
  void SetPressed(bool value);
  // Selected because the mouse points at it, not by keyboard navigation.
  bool SelectedByMouse = false;
  // Set by a menu showing its expanded list: shown only there, and the start of a run of
  // links of the other kind.
  bool NonRecent = false;
  bool RecentBandStart = false;
  // Set by the layouts: begins and ends a line of a wrapped toolbar or a run of a menu.
  bool LineBreak = false;
  bool LineEnd = false;

  // Notifications from the item, the link and the window.
  virtual void ParentHandleDestroying() {}
  virtual void UpdateBar();
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void GlyphChanged() { Repaint(); }
  virtual void PressedChanged();
  virtual void ParentVisibleChanged(bool /*visible*/) {}
  virtual void ShortCutChanged();
  virtual void LinkVisibilityChanged() { UpdateBar(); }
  virtual void AlignChanged() { UpdateBar(); }

  // Selection and input, called by the window.
  virtual bool CanClickItem() const { return true; }
  virtual bool BelongsToLinkManager() const;
  virtual bool CanCustomizeSelect() const { return CanSelect(); }
  virtual bool CanSelect() const;
  virtual void ExecuteByKey(bool byMouse);
  virtual void ControlActivate(bool /*immediate*/) { active_ = true; }
  virtual void ControlInactivate(bool /*immediate*/) { active_ = false; }
  virtual void ControlPress(bool /*byMouse*/) {}
  // Runs the item's click: menus close first, the control shows pushed meanwhile.
  virtual void ControlClick();
  virtual bool IsHighlighted() const { return IsSelected(); }
  virtual void KeyDown(TKeyCode /*key*/) {}
  // Whether the control takes the key itself instead of the window's navigation.
  virtual bool WantsKey(TKeyCode /*key*/) const { return false; }
  virtual void DblClick() {}
  virtual bool WantsDblClick() const { return IsSubMenuControl(); }
  // Buttons that the window captures the mouse for while pressed.
  virtual bool NeedsMouseCapture() const { return false; }
  // Window item controls: the editor is shown, and the mouse that the window forwards to it
  // (window coordinates) while it is.
  virtual bool IsEditing() const { return false; }
  virtual TRect GetEditRect() const { return {}; }
  virtual void EditorMouse(QEvent::Type /*type*/, QPoint /*pos*/) {}
  // The editor it hosts; nullptr when it hosts none.
  virtual TbxHostedEditor* Editor() { return nullptr; }

  // What it shows.
  virtual TbxTextColors GetTextColors(bool selected, bool enabled, bool down) const;
  virtual const std::string& GetCaption() const;
  // The caption's width on the bar, accelerator marks left out, as far as a screen shows it.
  int CaptionWidth() const;
  virtual bool GetEnabled() const;
  // The link's glyph; null for none.
  virtual QImage GetGlyph() const;
  virtual int GetImageIndex() const;
  // The manager's list the image index points into: a large list only when allowLarge and the
  // manager uses large images; a disabled control takes the disabled list when there is one.
  virtual TImageList* GetImages(bool allowLarge) const;
  virtual TImageList* GetHotImages() const;
  virtual TImageList* GetLargeImages() const;
  // Enabled, or disabled with disabled images and no glyph of its own.
  bool CanUseImages() const override;
  virtual std::string GetHint() const;
  virtual TShortCut GetShortCut() const;
  virtual int GetCaptionOffset() const;
  virtual bool CanShowHint() const;
  // Whether menus opened from it are drawn attached to it.
  virtual bool QueryBarPainter() const;
  virtual bool CloseSubMenuOnClick() const { return true; }
  virtual bool IsSubMenuControl() const { return false; }
  virtual bool IsExpandedInPlace() const { return false; }
  virtual bool CanStartDrag() const { return false; }

  // Measures for the layout.
  virtual int GetHeight() const { return 0; }
  virtual int GetWidth() const { return 0; }
  virtual int GetMinHeight() const { return 1; }
  virtual int GetMinWidth() const { return 1; }
  // The window its sub-menu or drop-down shows in; nullptr while none is open.
  virtual QWidget* GetOpenedSubMenu() const { return nullptr; }
  // The menu window it opened closed itself (and frees itself).
  virtual void OpenedMenuClosed() {}

  // Draws the control into rect of the window.
  virtual void Paint(TDC& /*dc*/, const TRect& /*rect*/, TbxPaintType /*type*/) {}
  // Has the window repaint this control, unless the window is going.
  virtual void Repaint();

  // The item's alignment, left where the window refuses alignment.
  TbxBarItemAlign GetAlign() const;
  // The window's selected control, enabled or reached by keyboard.
  bool IsSelected() const;
  bool CanShowPressed() const { return parent_.CanShowPressed(); }
  // A glyph, or an image index valid in the small list.
  bool HasImage() const;
  // Enabled, the cursor inside its rectangle and the primary button down.
  bool IsMouseDown() const;
  bool IsInQuickCustomization() const { return parent_.IsQuickCustomizing(); }
  // Whether its window customizes; a window may refuse it while the manager customizes.
  bool IsCustomizing() const { return parent_.IsCustomizing(); }
  TRect ItemRect() const override { return parent_.ControlRect(*this); }
  // How the window draws it: in a menu, on a rotated toolbar or on a horizontal one.
  TbxPaintType PaintType() const;

  // TbxPaintedItem.
  const TbxPaintedBar& Bar() const override { return parent_.PaintedBar(); }
  bool Enabled() const override { return GetEnabled(); }
  bool RarelyUsed() const override { return NonRecent; }
  bool IsSubItem() const override;
  bool IsDropDownMenuAttached() const override { return false; }
  bool IsButtonDown() const override { return false; }
  std::string Caption() const override { return GetCaption(); }
  QImage Image() const override;
  TRect SeparatorRect() const override { return {}; }
  bool BeginsGroup() const override;
  bool StartsUsageRun() const override { return RecentBandStart; }

 protected:
  void MarkAsWindowControl() { isWindowControl_ = true; }
  // The painter forwarders.
  // glyphRect, when given, takes the face instead of the glyph's button.
  void DrawGlyph(TDC& dc, const TRect& rect, const TRect* glyphRect, TbxPaintType type,
                 bool captionOnly, const TbxGlyphState& state) const;
  void DrawGlyphBox(TDC& dc, const TRect& rect, bool selected, bool showGlyph, bool down) const;
  void DrawCaption(TDC& dc, const TRect& rect, std::string_view text, int alignment, bool selected,
                   bool vertical) const;
  // The caption as drawn: on a toolbar, a letter that another bar answers first is not marked.
  std::string_view CaptionToDraw(std::string_view text, std::string& plain) const;

 private:
  TbxBarItemLink& link_;
  TbxItemControlParent& parent_;
  bool active_ = false;
  bool isWindowControl_ = false;
  bool pressed_ = false;
};
