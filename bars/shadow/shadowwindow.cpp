#include "bars/shadow/shadowwindow.h"

#include <QPainter>
#include <QWindow>

#include "platform/color.h"
#include "platform/windowstacking.h"

TbxShadowWindow::TbxShadowWindow(QWidget& bar, const ShadowPart& part, int size, bool translucent)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      bar_(bar),
      part_(part),
      translucent_(translucent) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TranslucentBackground, translucent);
  setAttribute(Qt::WA_NoSystemBackground, translucent);
  if (translucent) image_ = ShadowPartImage(part, size);
  setGeometry(part.rect.ToQRect());
}

void TbxShadowWindow::ShowUnderBar() {
  QWindow* barWindow = bar_.window()->windowHandle();
  winId();
  if (barWindow) windowHandle()->setTransientParent(barWindow);
  show();
  if (barWindow) StackWindowUnder(*windowHandle(), *barWindow);
}

void TbxShadowWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (translucent_) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
  } else {
    p.fillRect(rect(), ColorToQColor(clBtnShadow));
  }
}
