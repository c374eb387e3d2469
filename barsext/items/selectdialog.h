#pragma once
// The frame of the extended combos' "Select item" dialogs: the caption, the manager's font,
// and OK (default) and Cancel in a column right of the choice, each 12 "0"s wide and 5/3 of a
// text line high, a quarter of that apart and from the edges. The choice keeps its place at the
// top-left while a sizable dialog grows; the buttons move along. Run through the desktop
// services, so that tests answer it.
#include <QDialog>

class QPushButton;
class TbxBarItem;

class TbxBarSelectDialog : public QDialog {
  Q_OBJECT

 public:
  QPushButton& OkButton() const { return *ok_; }
  QPushButton& CancelButton() const { return *cancel_; }
  // True on OK.
  bool RunModal();

 protected:
  explicit TbxBarSelectDialog(const TbxBarItem& item);
  // The dialog fits round `choice` of `size` and the buttons, on the screen's centre.
  void Place(QWidget& choice, QSize size, bool sizable);
  void resizeEvent(QResizeEvent* event) override;
  int ButtonHeight() const { return buttonHeight_; }
  int Margin() const { return margin_; }

 private:
  void Arrange();

  QWidget* choice_ = nullptr;
  QPushButton* ok_;
  QPushButton* cancel_;
  int buttonWidth_ = 0, buttonHeight_ = 0, margin_ = 0;
};
