#pragma once
// The one hint window of the process: a tool-tip window that never takes the mouse, the focus or
// the activation, showing one text with a raised edge in the hint colours. It is placed 20 pixels
// below the point it is given, kept inside the work area, and moved above the point when it would
// pass the work area's bottom.
#include <QWidget>
#include <string>

class TbxBarManager;

class TbxBarHintWindow : public QWidget {
  Q_OBJECT

 public:
  TbxBarHintWindow();

  // Shows the text at the screen point (already 20 pixels below the cursor), in the manager's
  // font or, with UseSystemFont, in the system status font.
  void ActivateHint(QPoint point, const std::string& text, const TbxBarManager& manager);
  const std::string& Text() const { return text_; }

  // Where a hint of `size` goes for the point within the work area.
  static QRect PlaceHint(QPoint point, QSize size, const QRect& workArea);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string text_;
};
