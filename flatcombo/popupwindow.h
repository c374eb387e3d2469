#pragma once
// The drop-down list of a flat combo box: a popup window that the combo makes when it drops
// down and deletes when it closes. It shows the MRU rows, then one row per entry, each painted
// through a shared row buffer (image, check box, text, the MRU separator under the last MRU
// row), and a 19-pixel grip bar on the side away from the combo with a close button and, with
// the combo's ResizePopup, a size grip that resizes the list by hand down to the combo's
// minimum popup size. A press anywhere outside the list closes it and does nothing else. Its
// keys go to the combo's edit, which keeps the focus.
#include <QWidget>
#include <vector>

#include "look/rect.h"

class QScrollBar;
class TDC;
class TbxfCustomComboBox;
struct TbxfDrawItem;

class TPopupWindow : public QWidget {
 public:
  explicit TPopupWindow(TbxfCustomComboBox& combo);
  ~TPopupWindow() override;

  // Shows the list at `place` (screen coordinates) with `currentRow` current (-1 none).
  void Open(const TRect& place, int currentRow);
  int RowCount() const { return static_cast<int>(rowTops_.size()) - 1; }
  // The entry a row stands for: rows of the MRU section first.
  int EntryOfRow(int row) const;
  int CurrentRow() const { return currentRow_; }
  void SetCurrentRow(int row);
  // Return takes the current row's entry and closes; Up, Down, Page Up and Page Down move.
  void ListKey(int key);
  // Toggles the entry's check mark, which shows in both of its rows.
  void ToggleRowCheck(int row);
  // Measures the rows again after the entries changed.
  void Refill();
  int CornerCode() const { return corner_; }
  // In this window's coordinates.
  TRect RowRect(int row) const;
  TRect ListArea() const;
  TRect CloseButtonRect() const;
  TRect GripRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MeasureRows();
  int RowAt(QPoint at) const;
  TRect BarRect() const;
  void PaintRow(QPainter& painter, int row);
  void PaintRowInto(QImage& buffer, TbxfDrawItem& item, int row);
  void PaintBar(QPainter& painter);
  void LayoutScrollBar();
  void EnsureVisible(int row);
  void ResizeTo(QPoint global);

  TbxfCustomComboBox& combo_;
  QScrollBar* scroll_;
  std::vector<int> rowTops_;
  int currentRow_ = -1;
  int corner_ = 3;
  bool closeHot_ = false;
  bool closePressed_ = false;
  bool sizing_ = false;
  QRect sizingStart_;
  QPoint sizingFrom_;
};

// The two black lines under the last MRU row, whose rectangle `r` leaves them out.
void PaintMRUSeparator(TDC& dc, const TRect& r);
