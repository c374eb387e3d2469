#pragma once
// The Toolbars page's list: one entry per bar (its caption beside a check box that shows the
// bar's visibility, inactive when the bar cannot be closed). A press on the check box, the space
// key and a double click toggle the bar; a bar that cannot be closed only beeps.
#include <QListWidget>
#include <functional>

class TbxBar;

class TbxToolbarCheckList : public QListWidget {
  Q_OBJECT

 public:
  explicit TbxToolbarCheckList(QWidget* parent);

  void AddBar(TbxBar& bar);
  // nullptr for no row.
  TbxBar* BarAt(int row) const;
  int RowOf(const TbxBar& bar) const;
  // Shows or hides the bar of the row, or beeps.
  void Toggle(int row);
  // The check box's square at the left of a row.
  QRect CheckSquare(int row) const;

  // Runs on every click and selection change.
  std::function<void()> OnClick;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};
