#pragma once
// One part of a drop shadow: a tool-tip window transient for its bar window that takes no input
// and no activation. Translucent it shows the part's alpha image; otherwise it is a solid strip
// in the button-shadow colour.
#include <QImage>
#include <QWidget>

#include "bars/shadow/shadowlayout.h"

class TbxShadowWindow : public QWidget {
 public:
  TbxShadowWindow(QWidget& bar, const ShadowPart& part, int size, bool translucent);

  const ShadowPart& Part() const { return part_; }
  bool Translucent() const { return translucent_; }
  // Shows it without activation directly below its bar window.
  void ShowUnderBar();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget& bar_;
  ShadowPart part_;
  bool translucent_;
  QImage image_;
};
