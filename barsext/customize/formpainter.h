#pragma once
// Draws the commands list's entries in the look of the edited manager: a button-like entry with
// a glyph column (showing the command's glyph) and, for drop-down buttons, an arrow part of 13
// pixels; an edit-like entry with
// its caption and a box (combos with a 12-pixel button). Stateless: one shared instance per
// look, picked from the manager's item painter.
#include <QImage>
#include <string>

#include "bars/model/style.h"
#include "look/dc.h"

class TbxBarItem;

class TbxBarCustomizingFormPainter {
 public:
  virtual ~TbxBarCustomizingFormPainter() = default;

  // The right-pointing sub-menu arrow with its tip column at x + 3, in `color` (white when
  // selected on a white button face).
  virtual void DrawArrow(TDC& dc, int x, bool selected, int y, TColor color) const;
  virtual TColor GetBackgroundColor(bool selected) const;
  virtual void DrawButtonItem(TDC& dc, const TRect& rect, bool selected, const std::string& caption,
                              const TbxBarItem& item) const;
  virtual void DrawEditItem(TDC& dc, const TRect& rect, bool selected, const std::string& caption,
                            const TbxBarItem& item) const;
  virtual void DrawFocusRect(TDC& dc, const TRect& rect, const TbxBarItem& item) const;
  virtual TColor GetTextColor(bool selected) const;

  // The painter for the manager's item painter: XP, Office11 and Flat have their own, every
  // other the standard one.
  static const TbxBarCustomizingFormPainter& For(TbxPainterKind itemPainter);

 protected:
  static constexpr int kGlyphColumn = 23;   // the standard glyph column, less its line
  static constexpr int kDropDownPart = 13;  // a drop-down button's arrow part
  static constexpr int kComboButton = 12;   // a combo's button

  // The arrow part of a drop-down button, before its arrow.
  virtual void DrawDropDownPart(TDC& dc, TRect part, bool selected) const;
  // A button entry's glyph in its column: a selected entry's column raised, the glyph over the
  // column's colour.
  virtual void DrawColumnGlyph(TDC& dc, const TRect& column, bool selected, const TbxBarItem& item,
                               const QImage& glyph) const;
  // The glyph centred in the column over a fill of `background`, or over what the column shows
  // when clNone; `raised` lifts it over its shadow as the flat bars show a hot image.
  static void DrawGlyphImage(TDC& dc, const TRect& column, const QImage& glyph, TColor background,
                             bool raised = false);
  // The standard caption part and gap of an edit entry; returns the box's rectangle.
  TRect DrawEditCaption(TDC& dc, const TRect& rect, bool selected,
                        const std::string& caption) const;
  // Fills the edit box's inside, less a combo's button, with the window colour; the button's
  // rectangle, empty for a plain edit.
  static TRect FillEditBox(TDC& dc, TRect inside, const TbxBarItem& item);
  // The caption in one line, vertically centred, from rect's left.
  static void DrawCaption(TDC& dc, const std::string& caption, TRect rect, TColor color);
  static int CaptionWidth(const TDC& dc, const std::string& caption);
  // The dotted focus rectangle, inverting every other pixel of its outline.
  static void DrawDottedFocus(TDC& dc, const TRect& rect);
  // The arrow's place in an entry.
  void DrawEntryArrow(TDC& dc, const TRect& rect, bool selected, TColor color) const {
    DrawArrow(dc, rect.Right - 9, selected, rect.Top + 7, color);
  }
};
