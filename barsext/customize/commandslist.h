#pragma once
// The Commands page's list: the commands of one category, 22 pixels each, drawn by the
// customizing form's painter in the look of the edited manager. Dragging an entry drags its
// command onto the bars and menus.
#include <QListWidget>
#include <QPoint>
#include <functional>

class TbxBarCustomizingFormPainter;
class TbxBarItem;

class TbxCommandsListBox : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kEntryHeight = 22;

  // `painter` gives the painter of the moment.
  TbxCommandsListBox(std::function<const TbxBarCustomizingFormPainter&()> painter, QWidget* parent);

  void SetItems(const std::vector<TbxBarItem*>& items);
  // nullptr for no row.
  TbxBarItem* ItemAt(int row) const;
  TbxBarItem* SelectedItem() const { return ItemAt(currentRow()); }
  const TbxBarCustomizingFormPainter& Painter() const { return painter_(); }

  // Runs on every click and selection change.
  std::function<void()> OnClick;
  // Runs when the selected entry is dragged.
  std::function<void(TbxBarItem&)> OnDragItem;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<const TbxBarCustomizingFormPainter&()> painter_;
  QPoint pressPoint_;
  bool pressed_ = false;
};
