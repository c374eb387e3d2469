#pragma once
// What the painters read of a bar or menu window, answered from the window, and the window's
// background drawing with its cache. The base answers for a plain window (no caption, frame,
// grip, mark or menu parts); toolbars and menus add theirs.
#include <QImage>

#include "bars/paint/paintviews.h"
#include "bars/window/managerview.h"

class QRegion;
class TbxBarItemControl;
class TbxBarManager;
class TCustombxBarControl;

class TbxBarPainterView : public TbxPaintedBar {
 public:
  // Reads nothing of the window until asked: it may be made before the window is.
  TbxBarPainterView(const TCustombxBarControl& window, const TbxBarManager& manager)
      : window_(window), manager_(manager) {}

  // The background under rect (window coordinates); the source moves by the background offset
  // when `withOffset`.
  virtual void DrawBackgroundEx(TDC& dc, const TRect& rect, bool withOffset,
                                const TbxBrush& brush) const;
  void DrawBackgroundInRegion(TDC& dc, const QRegion& region, bool withOffset,
                              const TbxBrush& brush) const;
  virtual bool HasBackgroundBitmap() const { return false; }
  virtual QPoint GetBackgroundOffset() const { return {}; }
  void ClearBackgroundCache() { backgroundCache_ = QImage(); }
  // The frame around the selected control while customizing.
  void DrawCustomizingFrame(TDC& dc, TbxBarItemControl* control) const;
  // The brush the window paints its items on.
  void SetBarBrush(const TbxBrush& brush) { barBrush_ = brush; }

  const TbxPaintedManager& Manager() const override { return manager_; }
  bool IsMenu() const override;
  bool IsQuickCustomizingMenu() const override;
  bool IsQuickToolbar() const override;
  bool IsMainMenu() const override { return false; }
  TbxBarBorderStyle BorderStyle() const override { return bbsNone; }
  TbxBarDockingStyle DockingStyle() const override;
  bool WholeRow() const override { return false; }
  bool ShowsGrip() const override { return false; }
  TbxBrush BarBrush() const override { return barBrush_; }
  TbxBrush OwnerBrush() const override;
  TbxBrush BackgroundBrush() const override;
  bool ShowsMark() const override { return false; }
  int MarkState() const override;
  bool HasHiddenItems() const override { return false; }
  int ClientWidth() const override { return ClientRect().Width(); }
  QSize WindowSize() const override;
  QFont Font() const override;
  int GlyphColumnWidth() const override { return 0; }
  int DetachBarHeight() const override { return 0; }
  int BandWidth() const override { return 0; }
  bool HasBackgroundPicture() const override { return HasBackgroundBitmap(); }
  TRect OpenedDropDownGap() const override { return {}; }
  std::string Caption() const override { return {}; }
  bool ShowsCloseButton() const override { return false; }
  int CloseButtonState() const override { return 0; }
  bool ShowsCaptionMark() const override { return false; }
  bool DetachBarHot() const override { return false; }
  TRect OwnerArea() const override;
  void DrawBackground(TDC& dc, const TRect& rect, const TbxBrush& brush) const override {
    DrawBackgroundEx(dc, rect, true, brush);
  }
  TRect ClientRect() const override;
  TRect CaptionRect() const override { return {}; }
  const TbxPaintedDock* Dock() const override { return nullptr; }
  QPoint PositionInDock() const override;
  QImage& BackgroundCache() const override { return backgroundCache_; }
  bool MDIButtonEnabled(int) const override { return false; }
  bool AllowsFlatCloseButton() const override { return false; }
  int ItemHeight() const override { return 0; }
  int ExpandHeight() const override { return 0; }
  bool ShowsExpandButton() const override { return false; }
  bool ExpandButtonHot() const override { return false; }
  bool ScrollsUp() const override { return false; }
  bool ScrollsDown() const override { return false; }
  int ShownItemCount() const override { return 0; }
  const TbxPaintedItem* ShownItem(int) const override { return nullptr; }

 private:
  const TCustombxBarControl& window_;
  TbxManagerView manager_;
  TbxBrush barBrush_;
  mutable QImage backgroundCache_;
};
