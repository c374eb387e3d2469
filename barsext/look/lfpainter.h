#pragma once
// Look-and-feel painters: stateless classes that draw the standard elements of controls
// (buttons, arrows, check boxes, radio buttons, expand buttons, headers, footers, close buttons,
// scroll-bar parts, splitters) in one of five looks. One instance per look exists
// (LookAndFeelPainter); a control holds a reference and calls it. Colours may be system colours;
// clDefault passed for a colour means the painter's own default.
#include <QPoint>
#include <QSize>
#include <functional>

#include "barsext/look/lookandfeel.h"
#include "barsext/look/paintcanvas.h"

enum TlkPaintButtonState { cxbsDefault, cxbsNormal, cxbsHot, cxbsPressed, cxbsDisabled };
enum TlkLookAndFeelStyle { lfsFlat, lfsStandard, lfsUltraFlat, lfsNative, lfsOffice11 };
enum TlkArrowDirection { adUp, adDown, adLeft, adRight };
enum TlkScrollBarPart { sbpNone, sbpLineUp, sbpLineDown, sbpThumb, sbpPageUp, sbpPageDown };
enum TlkHAlign { haLeft, haRight, haCenter };
enum TlkVAlign { vaTop, vaBottom, vaCenter };

TlkLookAndFeelKind LookAndFeelStyleToKind(TlkLookAndFeelStyle style);

// What a content, header or footer cell shows. The hook, when set, may draw the background
// itself and answer true.
struct TlkCellContent {
  TRect TextBounds;
  QString Text;
  QFont Font;
  TColor Color = clBtnFace;
  TColor TextColor = clBtnText;
  TlkHAlign HAlign = haLeft;
  TlkVAlign VAlign = vaCenter;
  bool MultiLine = false;
  bool EndEllipsis = false;
  std::function<bool(TlkPaintCanvas&, const TRect&)> Hook;
};

// The text flags of a cell's placement.
unsigned CellTextFlags(const TlkCellContent& content);

class TlkCustomLookAndFeelPainter {
 public:
  virtual ~TlkCustomLookAndFeelPainter() = default;

  virtual void PaintDropDownArrow(TlkPaintCanvas& c, const TRect& r, TColor color) const;
  virtual void PaintContent(TlkPaintCanvas& c, const TRect& bounds, bool solid,
                            const TlkCellContent& content, TlkPaintButtonState state) const;
  TRect FooterCellInnerBounds(const TRect& r) const;
  TRect FooterCellTextBounds(const TRect& r) const;
  virtual TlkLookAndFeelStyle PainterStyle() const { return lfsStandard; }
  // The parameterless colour queries, slots 5 to 51.
  virtual TColor DefaultColor(int slot) const;

  virtual void PaintArrow(TlkPaintCanvas& c, const TRect& r, TColor color,
                          TlkArrowDirection direction) const;
  virtual void PaintArrowButton(TlkPaintCanvas& c, const TRect& r, bool asButton,
                                TlkArrowDirection direction, TlkPaintButtonState state) const;
  virtual void PaintButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const;
  virtual void PaintArrowGlyph(TlkPaintCanvas& c, const TRect& r, TlkArrowDirection direction,
                               TlkPaintButtonState state) const;
  virtual int FrameWidth() const { return 0; }
  virtual void PaintFrame(TlkPaintCanvas&, const TRect&) const {}
  virtual int ButtonFrameWidth(TlkPaintButtonState) const { return 0; }
  virtual TColor ButtonFaceColor(TlkPaintButtonState) const { return clBtnFace; }
  virtual TRect ButtonFocusBounds(const TRect& r) const;
  // Left, top, right, bottom.
  virtual TRect GroupButtonFrameWidths(int count, int index) const;
  virtual int ButtonCaptionIndent() const { return 0; }
  virtual int ButtonPressedShift() const { return 0; }
  virtual TColor ButtonGlyphColor(TlkPaintButtonState state) const;
  virtual TlkPaintButtonState ButtonGlyphState(TlkPaintButtonState state) const { return state; }
  virtual void PaintCaptionButton(TlkPaintCanvas& c, TRect r, TColor textColor, TColor color,
                                  bool withFrame, TlkPaintButtonState state,
                                  const QString& caption) const;
  virtual void PaintButtonFrame(TlkPaintCanvas&, const TRect&, TlkPaintButtonState) const {}
  virtual void PaintTreeExpandButton(TlkPaintCanvas&, const TRect&, TColor, bool) const {}
  virtual bool ExpandButtonPaintedFirst() const { return true; }
  virtual void PaintSmallExpandButton(TlkPaintCanvas& c, const TRect& r, TColor color,
                                      TColor frameColor, bool expanded) const;
  virtual int TreeExpandButtonSize() const { return 0; }
  virtual bool ButtonsTrackHot() const { return false; }
  virtual int SmallExpandButtonSize() const { return 9; }
  virtual int CheckBoxFrameWidth() const { return 2; }
  virtual TColor CheckBoxFaceColor(TlkPaintButtonState state) const;
  virtual void PaintCheckBoxFace(TlkPaintCanvas& c, const TRect& r, TColor markColor, bool checked,
                                 TlkPaintButtonState state) const;
  virtual void PaintCheckBoxFrame(TlkPaintCanvas&, const TRect&, TlkPaintButtonState) const {}
  virtual void PaintCheckBox(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                             bool checked) const;
  virtual void PaintRadioButton(TlkPaintCanvas& c, int x, int y, TlkPaintButtonState state,
                                bool checked, bool focused, TColor backColor, bool selected) const;
  virtual void PaintHeaderCell(TlkPaintCanvas& c, const TRect& bounds, bool isRightmost,
                               unsigned neighbours, unsigned sides, TlkPaintButtonState state,
                               const TlkCellContent& content) const;
  virtual void PaintHeaderFrame(TlkPaintCanvas&, const TRect&, unsigned neighbours,
                                unsigned sides) const {}
  virtual void PaintHeaderPressedOverlay(TlkPaintCanvas& c, const TRect& r) const {
    c.InvertRect(r);
  }
  virtual void PaintSortArrow(TlkPaintCanvas&, const TRect&, bool ascending) const {}
  virtual unsigned HeaderSidesFor(unsigned neighbours) const { return BF_RECT; }
  virtual int HeaderFrameWidth() const { return 0; }
  TRect HeaderInnerBounds(const TRect& r, unsigned sides) const;
  virtual int HeaderHeightFor(int fontHeight) const;
  virtual bool HeaderTracksHot() const { return false; }
  virtual QSize SortArrowSize() const { return {0, 0}; }
  virtual void PaintFooterCell(TlkPaintCanvas& c, const TRect& r,
                               const TlkCellContent& content) const;
  virtual int FooterFrameWidth() const { return 0; }
  virtual int FooterCellFrameWidth() const { return 0; }
  virtual int FooterCellSpacing() const { return 0; }
  virtual TColor FooterSeparatorColor() const { return clBtnShadow; }
  virtual void PaintFooterFrame(TlkPaintCanvas&, const TRect&) const {}
  virtual void PaintFooterCellFrame(TlkPaintCanvas&, const TRect&) const {}
  virtual void PaintCloseButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const;
  virtual QSize CloseButtonSize() const { return {16, 14}; }
  virtual void PaintScrollBarPart(TlkPaintCanvas&, const TRect&, bool horizontal,
                                  TlkPaintButtonState, TlkScrollBarPart) const {}
  virtual void PaintSplitter(TlkPaintCanvas&, const TRect&, bool horizontal,
                             const TlkDrawParams&) const {}

 protected:
  // The triangle of PaintArrow and the arrow buttons, filled in `color`.
  static void Triangle(TlkPaintCanvas& c, TRect r, TColor color, TlkArrowDirection direction);
  // A plus (or a minus when expanded) centred in r.
  static void PlusMinus(TlkPaintCanvas& c, const TRect& r, TColor color, bool expanded);
};

// A scroll bar's page area in the scroll-bar pattern (the darker one when pressed), aligned to
// the window.
void PaintScrollPage(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state);

// The painter of a look: one instance per class.
const TlkCustomLookAndFeelPainter& LookAndFeelPainter(TlkLookAndFeelKind kind);
const TlkCustomLookAndFeelPainter& NativeLookAndFeelPainter();
