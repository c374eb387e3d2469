#pragma once
// The drop-down list of a string-list combo: a popup window, as a combo box's list is, that
// draws its selection as focused while the combo's editor keeps the keys (the keys the list
// gets go back to the editor, which hands the list its navigation keys). The pointer selects
// the entry under it; a release on an entry chooses it and ends the editing.
#include <QWidget>
#include <string>
#include <vector>

#include "platform/keys/keycodes.h"

class TbxBarCustomCombo;
class TbxBarComboControl;

class TbxBarDropDownListBox : public QWidget {
  Q_OBJECT

 public:
  explicit TbxBarDropDownListBox(TbxBarCustomCombo& combo);

  TbxBarCustomCombo& Combo() const { return combo_; }
  // The press that opened the list began on the combo's button: the list drags on from there.
  bool Tracking = false;

  // Takes the entries, the font of the editing control's bar and a size of `rows` rows.
  void Prepare(const std::vector<std::string>& entries, int width, int rows);
  int Count() const { return static_cast<int>(entries_.size()); }
  // The selected entry, -1 for none; setting it tells no one.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);
  int RowHeight() const;
  int TextWidth(const std::string& text) const;
  // Up, Down, Page Up and Page Down from the editor: the selection moves and the editor shows it.
  void HandleKey(TKeyCode key);
  void ScrollLines(int lines);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The control of the link being edited, while it is a string-list combo control.
  TbxBarComboControl* EditingControl() const;
  int VisibleRows() const;
  int RowAt(QPoint pos) const;
  // A selection by the user: the editor shows the entry.
  void SelectByUser(int index);
  void ForwardKey(QKeyEvent* event);

  TbxBarCustomCombo& combo_;
  std::vector<std::string> entries_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
};
