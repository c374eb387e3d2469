#pragma once
// The control of an edit item: an optional caption part and an edit frame; the value is drawn
// while the editor is hidden. Enter and Tab commit the editor's text to the item.
#include "bars/controls/wincontrol.h"

class TbxBarEdit;

class TbxBarEditControl : public TbxBarWinControl {
  Q_OBJECT

 public:
  explicit TbxBarEditControl(TbxBarItemLink& link);

  TbxBarEdit& EditItem() const;
  // The caption left of the edit area: in menus, and on toolbars when the item shows it.
  bool ShowsCaptionPart() const;
  int CaptionPartWidth() const;

  void ControlPress(bool byMouse) override;
  bool IsHighlighted() const override;
  int GetHeight() const override;
  int GetMinWidth() const override { return CaptionPartWidth() + 20; }
  int GetWidth() const override;
  void Paint(TDC& dc, const TRect& rect, TbxPaintType type) override;
  void SetFocused(bool value) override;
  bool IsReadOnlyEdit() const override;

 protected:
  void CreateEditWindow() override;
  bool EditEvent(QEvent& event) override;
  // The edit area inside the caption part and the frame; draws both.
  TRect PaintFrame(TDC& dc, const TRect& rect);
  // The item's value, as drawn while the editor is hidden.
  virtual std::string ValueText() const;
  virtual void DrawValue(TDC& dc, const TRect& rect) const;
  // The editor's text changed.
  virtual void EditTextChanged();
};
