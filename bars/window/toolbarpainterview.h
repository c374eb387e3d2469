#pragma once
// The painters' view of a toolbar window: its bar's look, the floating caption with its close
// button and mark, the grip and mark of a docked bar, and the main menu bar's MDI buttons.
#include "bars/window/barpainterview.h"

class TbxBarControl;

class TbxToolbarPainterView : public TbxBarPainterView {
 public:
  TbxToolbarPainterView(const TbxBarControl& window, const TbxBarManager& manager);

  QPoint GetBackgroundOffset() const override;
  // The bar's own picture tiled, else its own colour, else the painter's background.
  void DrawBackgroundEx(TDC& dc, const TRect& rect, bool withOffset,
                        const TbxBrush& brush) const override;
  bool HasBackgroundBitmap() const override;
  bool IsMainMenu() const override;
  TbxBarBorderStyle BorderStyle() const override;
  bool WholeRow() const override;
  bool ShowsGrip() const override;
  bool ShowsMark() const override;
  bool HasHiddenItems() const override;
  std::string Caption() const override;
  bool ShowsCloseButton() const override;
  int CloseButtonState() const override;
  bool ShowsCaptionMark() const override;
  TRect CaptionRect() const override;
  bool MDIButtonEnabled(int kind) const override;
  // Only the main menu's own close button takes the flat form, not a child's.
  bool AllowsFlatCloseButton() const override;

 private:
  const TbxBarControl& toolbar_;
};
