#pragma once
// A list box of Windows-1251 texts over its own model (auxlistmodel.h), drawn by itself: the
// items, the selection (in grey while unfocused with GraySelection), a horizontal scroll range
// that follows the widest item (with AutoScroll, in one column), tab stops (TabWidth, in dialog
// units: quarters of a "0"), several columns flowing top to bottom (Columns). OnClick fires on
// every click on an item and on every selection change by the keyboard, never on changes made
// through the interface.
#include <QColor>
#include <QListView>
#include <QStyle>
#include <functional>
#include <string>

#include "controls/auxlistmodel.h"

namespace auxctrls {

// lbStandard draws the texts; the owner-drawn kinds let OnDrawItem draw, in rows of ItemHeight
// or (variable) of the height OnMeasureItem gives each item.
enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class TAuxCustomListBox : public QListView {
 public:
  explicit TAuxCustomListBox(QWidget* parent = nullptr);

  int Count() const { return model_.Count(); }
  // Throws EStringListError for a bad index, like every call that takes one.
  const std::string& Item(int index) const { return model_.Item(index).text; }
  // Appends, or inserts at the sorted position of a sorted list; the index it got.
  int Add(std::string text) { return model_.Insert(Count(), std::move(text)); }
  void Insert(int index, std::string text) { model_.Insert(index, std::move(text)); }
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b) { model_.Exchange(a, b); }
  void Move(int from, int to) { model_.Move(from, to); }
  void BeginUpdate();
  virtual void EndUpdate();

  // -1 for none.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool value);
  int SelCount() const;
  bool Sorted() const { return model_.Sorted(); }
  void SetSorted(bool value);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool value);
  bool GraySelection() const { return graySelection_; }
  void SetGraySelection(bool value);
  // The first item shown.
  int TopIndex() const;
  void SetTopIndex(int index);
  // The height of the rows: the font's for lbStandard, else the one set (16 at first; the
  // check-list box keeps room for its text and checks while it draws them itself).
  int ItemHeight() const;
  // Positive values only.
  void SetItemHeight(int value);
  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle value);
  // Owner drawing: draws an item's text part (state: selected, focused...).
  using TDrawItemEvent =
      std::function<void(QPainter& painter, int index, const QRect& rect, QStyle::State state)>;
  void SetOnDrawItem(TDrawItemEvent handler);
  // lbOwnerDrawVariable: the height of an item, starting from ItemHeight.
  void SetOnMeasureItem(std::function<void(int index, int& height)> handler);
  // Owner drawing with OnDrawItem: the width of an item for the scroll range, starting from 0.
  void SetOnGetItemWidth(std::function<void(int index, int& width)> handler);
  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool value);
  // 0 for one column without wrapping.
  int Columns() const { return columns_; }
  void SetColumns(int value);
  // The list's height shrinks to whole rows (not with rows of measured heights).
  bool IntegralHeight() const { return integralHeight_; }
  void SetIntegralHeight(bool value);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int value);
  // The item under a point of the viewport: -1 when none, or with `existing` false the count.
  int ItemAtPos(QPoint point, bool existing) const;
  QRect ItemRect(int index) const;

  std::function<void()> OnClick;
  std::function<void()> OnDblClick;

  // Painting and measuring through the list's own delegate.
  void DrawItem(QPainter& painter, const QStyleOptionViewItem& option, int index) const;
  QSize ItemSize(int index) const;

 protected:
  // Pixels left of the text (right of it for right-to-left), and what a descendant draws there.
  virtual int TextIndent() const { return 0; }
  virtual void DrawIndent(QPainter& painter, QRect indent, int index) const {}
  virtual int MinItemHeight() const { return 0; }
  virtual QColor ItemTextColor(int index, bool selected) const;
  TAuxListModel& Model() { return model_; }
  const TAuxListModel& Model() const { return model_; }
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Measures every item again for the scroll range.
  void RecomputeWidest();
  // Takes the item height from the font and MinItemHeight (a descendant calls it once built).
  void ItemHeightChanged();

 private:
  int ItemWidth(int index) const;
  void DrawText(QPainter& painter, const QRect& textRect, int index, bool selected) const;
  // The pixels between tab stops; 0 without them.
  int TabStopPixels() const;
  bool HorizontalRange() const { return autoScroll_ && columns_ == 0; }
  bool OwnerDrawn() const { return style_ != lbStandard && onDrawItem_ != nullptr; }
  // Lays the rows out again after a change of their heights or widths.
  void ItemSizesChanged();
  // Scrolls fully left and measures the items again.
  void ResetHorizontalRange();
  void FitWholeRows();
  void UpdateSelectionMode();
  void ItemsInserted(int first, int last);

  TAuxListModel model_;
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  bool graySelection_ = false;
  bool autoScroll_ = true;
  bool integralHeight_ = false;
  int columns_ = 0;
  int tabWidth_ = 0;
  TListBoxStyle style_ = lbStandard;
  int ownerItemHeight_ = 16;
  TDrawItemEvent onDrawItem_;
  std::function<void(int, int&)> onMeasureItem_, onGetItemWidth_;
  int widest_ = 0;
  int itemHeight_ = 16;
  // The selection saved across an update, which resets the views.
  int savedIndex_ = -1;
};

}  // namespace auxctrls
