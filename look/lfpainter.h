#pragma once
// Look-and-feel painters: stateless classes that draw the standard elements of controls
// (buttons, arrows, check boxes, radio buttons, expand buttons, headers, footers, close buttons,
// scroll-bar parts, splitters) in one of five looks. One instance per look exists
// (LookAndFeelPainter); a control holds a reference and calls it. Colours may be system colours;
// clDefault passed for a colour means the painter's own default.
#include <QPoint>
#include <QSize>
#include <functional>

#include "look/lookandfeel.h"
#include "look/paintcanvas.h"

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
  // Column header sections.
  virtual void PaintHeaderCellPlain(TlkPaintCanvas& c, const TRect& bounds, unsigned neighbours,
                                    unsigned sides, TlkPaintButtonState state,
                                    const TlkCellContent& content) const {
    PaintHeaderCell(c, bounds, false, neighbours, sides, state, content);
  }
  virtual void PaintHeaderSection(TlkPaintCanvas& c, const TRect& r, unsigned sides,
                                  TlkPaintButtonState state, const TlkCellContent& content) const;
  virtual void PaintHeaderSectionFrame(TlkPaintCanvas&, const TRect&, TlkPaintButtonState,
                                       unsigned sides) const {}
  virtual void PaintHeaderSectionFace(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                      const TlkCellContent& content) const;
  virtual void PaintHeaderSectionText(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                      const TlkCellContent& content) const;
  virtual int HeaderSectionFrameWidth(TlkPaintButtonState) const { return 1; }
  virtual TRect HeaderSectionTextBounds(const TRect& r, TlkPaintButtonState state) const {
    return state == cxbsPressed ? r.Offset(1, 1) : r;
  }
  virtual TRect HeaderSectionInnerBounds(const TRect& r, TlkPaintButtonState state) const {
    return r.Inflated(-HeaderSectionFrameWidth(state), -HeaderSectionFrameWidth(state));
  }
  TRect HeaderOuterBounds(const TRect& r, unsigned neighbours, unsigned sides) const;
  virtual bool HeaderCellsPaintedFirst() const { return true; }
  // Text width + 4, widened or narrowed by the frame on the left and right.
  int HeaderWidthFor(TlkPaintCanvas& c, unsigned sides, const QFont& font,
                     const QString& text) const;
  QSize SortArrowAreaSize() const { return {16, SortArrowSize().height()}; }

  // Footers.
  virtual unsigned FooterSides() const { return BF_RECT; }
  virtual bool FooterCellsPaintedFirst() const { return true; }
  virtual int FooterSeparatorWidth() const { return 1; }
  void PaintFooterSeparator(TlkPaintCanvas& c, const TRect& r) const {
    c.DC().FillRect(r, FooterSeparatorColor());
  }

  // Filter buttons.
  virtual void PaintFilterCheckBox(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                   bool checked) const {
    PaintCheckBox(c, r, state, checked);
  }
  virtual void PaintFilterDropDownButton(TlkPaintCanvas&, const TRect&, TlkPaintButtonState,
                                         bool active) const {}
  virtual QSize FilterCheckBoxSize() const { return {13, 13}; }
  virtual QSize FilterDropDownSize() const { return {15, 0}; }

  // Sizes of further elements.
  virtual bool ElementFlag124() const { return true; }
  virtual QSize ElementSize125() const { return {16, 14}; }
  virtual QSize ElementSize126() const { return {16, 14}; }
  virtual QSize ElementSize127() const { return {13, 13}; }
  virtual QSize PinButtonSize() const { return {16, 14}; }
  virtual QSize ElementSize129() const { return {16, 14}; }

  // Move buttons, group buttons and group toggles.
  virtual void PaintMoveButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const;
  virtual void PaintMoveGlyph(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state) const;
  virtual void PaintGroupButton(TlkPaintCanvas& c, const TRect& r, TColor frameColor, int index,
                                int count, TlkPaintButtonState state) const;
  virtual void PaintGroupButtonFrame(TlkPaintCanvas&, const TRect&, bool hot, bool pressed) const {}
  virtual void PaintGroupToggleButton(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state,
                                      bool expanded) const;
  virtual int GroupToggleButtonSize() const { return 15; }
  virtual bool PointInGroupToggleButton(const TRect& r, QPoint p) const { return r.Contains(p); }

  // Pin buttons (pinned: pin bitmap 0).
  virtual void PaintPinButton(TlkPaintCanvas& c, const TRect& r, TColor color, bool pinned,
                              TlkPaintButtonState state) const;

  // Indicator cells: a header cell with an indicator image (kind 0 none) centred.
  virtual void PaintIndicatorCell(TlkPaintCanvas& c, const TRect& r, int kind,
                                  const TlkCellContent& content) const;
  virtual void PaintIndicatorCellPlain(TlkPaintCanvas& c, const TRect& r, int kind,
                                       const TlkCellContent& content) const;
  virtual bool IndicatorCellsPaintedFirst() const { return true; }

  // Tabs.
  // A tab's face and caption; `sides` names the ends of the tab row it lies at.
  virtual void PaintTab(TlkPaintCanvas&, const TRect&, const QString& caption, bool vertical,
                        unsigned sides, TlkPaintButtonState state) const {}
  virtual void PaintTabFrame(TlkPaintCanvas&, const TRect&, bool vertical, unsigned sides, int edge,
                             bool selected) const {}
  virtual void PaintTabsArea(TlkPaintCanvas&, const TRect&, bool vertical, unsigned sides) const {}
  virtual int TabExtraWidth() const { return 0; }
  virtual int TabExtraHeight() const { return 0; }
  virtual int TabFrameWidth(bool) const { return 0; }

  // A header cell with arrows on its sides (1 left, 2 right, 3 both), and navigation frames.
  virtual void PaintCaptionWithArrows(TlkPaintCanvas& c, const TRect& r, unsigned neighbours,
                                      int arrows, int sideWidth,
                                      const TlkCellContent& content) const;
  virtual void PaintNavigationFrame(TlkPaintCanvas& c, const TRect& r) const { PaintFrame(c, r); }

  virtual void PaintScrollBarPart(TlkPaintCanvas&, const TRect&, bool horizontal,
                                  TlkPaintButtonState, TlkScrollBarPart) const {}
  virtual void PaintSplitter(TlkPaintCanvas&, const TRect&, bool horizontal,
                             const TlkDrawParams&) const {}

 protected:
  // The triangle of PaintArrow and the arrow buttons, filled in `color`.
  static void Triangle(TlkPaintCanvas& c, TRect r, TColor color, TlkArrowDirection direction);
  // A plus (or a minus when expanded) centred in r.
  static void PlusMinus(TlkPaintCanvas& c, const TRect& r, TColor color, bool expanded);
  // An outlined triangle of `size` centred in r, apex up when ascending: its right side and
  // (ascending) its base in `light`, its left side (and a descending base) in `dark`.
  static void SortTriangle(TlkPaintCanvas& c, const TRect& r, QSize size, bool ascending,
                           TColor light, TColor dark);
  // The cell's text in its font and colour with a clear brush, into `bounds` with `flags`.
  static void PaintCellText(TlkPaintCanvas& c, const TlkCellContent& content, const TRect& bounds,
                            unsigned flags, bool enabled = true);
  // The two arrows of PaintCaptionWithArrows inside r.
  void CaptionArrows(TlkPaintCanvas& c, TRect r, int arrows, int sideWidth) const;
};

// A scroll bar's page area in the scroll-bar pattern (the darker one when pressed), aligned to
// the window.
void PaintScrollPage(TlkPaintCanvas& c, const TRect& r, TlkPaintButtonState state);

// The painter of a look: one instance per class.
const TlkCustomLookAndFeelPainter& LookAndFeelPainter(TlkLookAndFeelKind kind);
const TlkCustomLookAndFeelPainter& NativeLookAndFeelPainter();
