#include "bars/shadow/shadowwindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QWindow>
#include <vector>

#include "platform/color.h"
#include "platform/windowcaps.h"

namespace {

std::vector<TbxShadowWindow*>& Pool() {
  static std::vector<TbxShadowWindow*> pool;
  return pool;
}

// Left of and above every screen.
constexpr QPoint kParked(-32000, -32000);

// A shadow is decoration: assistive tools find its windows never showing, in use or parked.
class TShadowAccessible : public QAccessibleWidget {
 public:
  explicit TShadowAccessible(QWidget* window) : QAccessibleWidget(window) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.invisible = true;
    return state;
  }
};

QAccessibleInterface* ShadowAccessible(const QString&, QObject* object) {
  auto* window = dynamic_cast<TbxShadowWindow*>(object);
  return window ? new TShadowAccessible(window) : nullptr;
}

}  // namespace

TbxShadowWindow::TbxShadowWindow(bool translucent)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      translucent_(translucent) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TranslucentBackground, translucent);
  setAttribute(Qt::WA_NoSystemBackground, translucent);
  static const bool accessible = (QAccessible::installFactory(ShadowAccessible), true);
  (void)accessible;
}

std::unique_ptr<TbxShadowWindow> TbxShadowWindow::Take(bool translucent) {
  auto& pool = Pool();
  for (auto it = pool.begin(); it != pool.end(); ++it)
    if ((*it)->translucent_ == translucent) {
      std::unique_ptr<TbxShadowWindow> window(*it);
      pool.erase(it);
      return window;
    }
  return std::unique_ptr<TbxShadowWindow>(new TbxShadowWindow(translucent));
}

void TbxShadowWindow::Give(std::unique_ptr<TbxShadowWindow> window) {
  window->pooled_ = true;
  if (window->isVisible() && windowcaps::MovablePopups())
    window->move(kParked);
  else
    window->hide();
  Pool().push_back(window.release());
}

void TbxShadowWindow::FreePool() {
  for (TbxShadowWindow* window : Pool()) delete window;
  Pool().clear();
}

bool TbxShadowWindow::Place(QWidget& bar, const ShadowPart& part, int size) {
  if (part != part_ || image_.isNull() == translucent_) {
    part_ = part;
    image_ = translucent_ ? ShadowPartImage(part, size) : QImage();
    update();
  }
  setGeometry(part.rect.ToQRect());
  if (QWindow* barWindow = bar.window()->windowHandle()) {
    winId();
    windowHandle()->setTransientParent(barWindow);
  }
  show();
  const bool wasPooled = pooled_;
  pooled_ = false;
  return wasPooled;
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
