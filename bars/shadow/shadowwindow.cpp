/*
 * Shows one strip of shadow in a native window and recycles such windows through a process-wide
 * pool. Take hands out a pooled or new window, Place gives it a part and shows it, and Give puts
 * it back; the pool's raw pointers own their windows until Take or FreePool. Exposures and update
 * requests both end in Show, which repaints the backing store if it is out of date and then
 * flushes it.
 */
#include "bars/shadow/shadowwindow.h"

#include <QEvent>
#include <QPainter>
#include <QSurfaceFormat>
#include <QWidget>
#include <vector>

#include "platform/style/color.h"
#include "platform/windows/windowcaps.h"
#include "platform/windows/windowfill.h"

namespace {

std::vector<TbxShadowWindow*>& Pool() {
  static std::vector<TbxShadowWindow*> pool;
  return pool;
}

// Left of and above every screen.
constexpr QPoint kParked(-32000, -32000);

}  // namespace

TbxShadowWindow::TbxShadowWindow(bool translucent) : translucent_(translucent) {
  setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
  if (translucent) {
    // Qt settles the surface format when it creates the native window, so the alpha channel is
    // requested here, before that.
    QSurfaceFormat surface = format();
    surface.setAlphaBufferSize(8);
    setFormat(surface);
  }
}

std::unique_ptr<TbxShadowWindow> TbxShadowWindow::Take(bool translucent, const ShadowPart& part) {
  auto& pool = Pool();
  // The window that drew the same part before keeps its place and picture; one of the same size
  // keeps its backing store.
  const auto fit = [&](const TbxShadowWindow* window) {
    // Zero rules a window out: its translucency is fixed when it is constructed.
    if (window->translucent_ != translucent) return 0;
    if (window->part_ == part) return 3;
    return window->part_.rect.Width() == part.rect.Width() &&
                   window->part_.rect.Height() == part.rect.Height()
               ? 2
               : 1;
  };
  auto best = pool.end();
  for (auto it = pool.begin(); it != pool.end(); ++it)
    if (fit(*it) > (best == pool.end() ? 0 : fit(*best))) best = it;
  if (best == pool.end()) return std::unique_ptr<TbxShadowWindow>(new TbxShadowWindow(translucent));
  std::unique_ptr<TbxShadowWindow> window(*best);
  pool.erase(best);
  return window;
}

void TbxShadowWindow::Give(std::unique_ptr<TbxShadowWindow> window) {
  window->pooled_ = true;
  if (window->isVisible() && windowcaps::MovablePopups())
    window->setPosition(kParked);
  else
    window->hide();
  Pool().push_back(window.release());
}

void TbxShadowWindow::FreePool() {
  for (TbxShadowWindow* window : Pool()) delete window;
  Pool().clear();
}

bool TbxShadowWindow::Place(QWidget& bar, const ShadowPart& part, int size) {
  // A translucent window without an image builds one even if the part is unchanged; an opaque one
  // has no image, so there the part alone decides.
  if (part != part_ || image_.isNull() == translucent_) {
    part_ = part;
    image_ = translucent_ ? ShadowPartImage(part, size) : QImage();
    painted_ = false;
    requestUpdate();
  }
  setGeometry(part.rect.ToQRect());
  if (QWindow* barWindow = bar.window()->windowHandle()) setTransientParent(barWindow);
  show();
  // After show: showing may make the native window anew.
  if (!translucent_) FillOpaque();
  // Read before it is cleared: a new or pooled window returns true on its first Place and false on
  // the next.
  const bool wasPooled = pooled_;
  pooled_ = false;
  return wasPooled;
}

void TbxShadowWindow::FillOpaque() {
  const QColor color = ColorToQColor(clBtnShadow);
  const bool filled = FilledBySystem();
  if (filled && filled_.color == color) return;
  filled_ = {FillByWindowSystem(*this, color) ? winId() : 0, color};
  if (filled && !filled_.window) requestUpdate();  // it paints itself from now on
}

// The id is compared because a native window made anew has lost the fill of the one before.
bool TbxShadowWindow::FilledBySystem() const { return filled_.window && filled_.window == winId(); }

void TbxShadowWindow::exposeEvent(QExposeEvent*) { Show(); }

bool TbxShadowWindow::event(QEvent* event) {
  if (event->type() == QEvent::UpdateRequest) Show();
  return QWindow::event(event);
}

void TbxShadowWindow::Show() {
  // painted_ stays as it is, so the exposure that follows does the painting.
  if (!isExposed()) return;
  if (FilledBySystem()) return;
  const QRect all(QPoint(), size());
  if (!painted_ || store_.size() != size()) {
    store_.resize(size());
    store_.beginPaint(all);
    QPainter p(store_.paintDevice());
    if (translucent_) {
      // Source replaces the old pixels with their alpha; blending would let a reused store's
      // earlier picture through.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, image_);
    } else {
      p.fillRect(all, ColorToQColor(clBtnShadow));
    }
    p.end();
    store_.endPaint();
    painted_ = true;
  }
  store_.flush(all);
}
