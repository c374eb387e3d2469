#pragma once
// The layout of a toolbar window: where its shown links go in the client area, and the sizes the
// docks, the floating resize and the drag loop ask for (minimum and full lengths, the size for a
// width or height, line wrapping that keeps groups together, the grab point). Pure computation
// over the controls' sizes and the painter's values; the window applies the results.
#include <vector>

#include "bars/layout/geometry.h"
#include "bars/layout/toolbarbreaks.h"
#include "bars/model/types.h"

// What the layout reads of the controls and the painter.
class TToolbarMetrics {
 public:
  virtual ~TToolbarMetrics() = default;
  // The control size of visible link `index` on a bar of that style (rotated on left and right
  // docks when the bar rotates).
  virtual TBarSize ItemSize(int index, TbxBarDockingStyle style) const = 0;
  // The narrowest width a control stretched by iaClient keeps.
  virtual int ItemMinWidth(int index) const = 0;
  virtual int SeparatorSize() const = 0;
  // The window's size beyond its client area in a docking style.
  virtual TBarSize FrameSize(TbxBarDockingStyle style) const = 0;
  // The client size of the dock of that style (whole-row bars fill it).
  virtual TBarSize DockClientSize(TbxBarDockingStyle style) const = 0;
};

// One visible link of the bar, in bar order, with what the layout gives it.
struct TToolbarLink {
  bool BeginGroup = false;  // the stored separator flag
  int RecentRank = 0;       // position among the visible links in the recently used order
  TbxBarItemAlign Align = iaLeft;

  TRect Rect;  // empty when not laid out
  int LineThickness = 0;
  bool LineBreak = false;  // starts a new line (from CalcWrappedSize)
  bool LineEnd = false;    // last control of its line
};

// The drag loop's record of a bar being dragged.
struct TToolbarDrag {
  bool Active = false;                     // this bar is being dragged
  TbxBarDockingStyle StartStyle = dsNone;  // its style when the drag began
  int GrabX = 0, GrabY = 0;                // where the cursor held the window then
  int GrabWidth = 1, GrabHeight = 1;       // the window's size then
  int DockOffsetX = 0, DockOffsetY = 0;
};

class TToolbarLayout {
 public:
  static constexpr int kMarkWidth = 11;

  TToolbarLayout(const TToolbarMetrics& metrics, std::vector<TToolbarLink> links)
      : metrics_(metrics), links_(std::move(links)) {}

  // The bar's state.
  TbxBarDockingStyle Style = dsNone;
  bool MultiLine = false;
  bool ShowMark = true;
  bool UseRecentItems = false;
  bool WholeRow = false;
  TBarSize CloseArea;    // the MDI buttons or the main menu's close button; 0 x 0 when none
  TBarSize DefaultSize;  // of a bar without visible links
  int FloatClientWidth = 0;
  TBarSize ClientSize;  // what CalcLayout fills
  bool Truncated = false;
  // The wrappings found by earlier resizes of the same bar across its lines; none to find anew.
  TToolbarBreaks* Breaks = nullptr;

  std::vector<TToolbarLink>& Links() { return links_; }
  const std::vector<TToolbarLink>& Links() const { return links_; }
  // How many of the most recently used links are shown; -1 for all.
  int ShownCount() const { return shownCount_; }
  void SetShownCount(int count) { shownCount_ = count; }
  bool IsShown(int index) const;
  // Whether a shown link gets a separator before it (not the first shown one).
  bool ShowsSeparator(int index) const;

  void CalcLayout();
  // The link rectangle stretched across to its line's thickness, centred on the item.
  TRect GetItemRect(int index) const;

  int GetMinWidth(TbxBarDockingStyle style) const;
  int GetMinHeight(TbxBarDockingStyle style) const;
  int GetFullWidth(TbxBarDockingStyle style) const;
  int GetFullHeight(TbxBarDockingStyle style) const;
  // Line breaking for a length along the lines; `size` holds the minimum on entry. The least
  // length that breaks the lines the same way goes to `sameFrom` when given.
  void CalcWrappedSize(TbxBarDockingStyle style, int length, TBarSize& size,
                       int* sameFrom = nullptr);
  TBarSize GetSizeForWidth(TbxBarDockingStyle style, int width);
  TBarSize GetSizeForHeight(TbxBarDockingStyle style, int height);
  // The window size (non-client included) in a docking style.
  TBarSize GetSizeForStyle(TbxBarDockingStyle style);
  TBarPoint GetGrabPoint(TbxBarDockingStyle style, const TToolbarDrag& drag);

 private:
  bool Wraps(TbxBarDockingStyle style) const { return style == dsNone || MultiLine; }
  bool MarkShown(TbxBarDockingStyle style) const { return style != dsNone && ShowMark; }
  bool HasCloseArea() const { return CloseArea.Width > 0 || CloseArea.Height > 0; }
  int MinLength(TbxBarDockingStyle style, bool vertical) const;
  int FullLength(TbxBarDockingStyle style, bool vertical) const;
  int WidestVisible(TbxBarDockingStyle style, bool vertical) const;
  void CentreLine(int first, int last, int thickness, bool vertical);
  // The size for a client width, or a height when `byHeight`.
  TBarSize SizeForLength(TbxBarDockingStyle style, int length, bool byHeight);
  // Wrapping lines along one extent: the size for a length of the other, across them.
  TBarSize SizeAcrossLines(TbxBarDockingStyle style, int length, bool byHeight);
  TToolbarBreaksKey BreaksKey(TbxBarDockingStyle style, bool byHeight) const;
  TBarSize SingleLineSize(TbxBarDockingStyle style, int length, bool vertical);
  int MeasureShown(TbxBarDockingStyle style, bool vertical, int& across) const;

  // The control size, from `sizes_` while it holds the sizes of a search's style.
  TBarSize ItemSize(int index, TbxBarDockingStyle style) const {
    return sizes_.empty() ? metrics_.ItemSize(index, style) : sizes_[index];
  }

  const TToolbarMetrics& metrics_;
  std::vector<TToolbarLink> links_;
  std::vector<TBarSize> sizes_;
  int shownCount_ = -1;
};
