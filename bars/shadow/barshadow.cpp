#include "bars/shadow/barshadow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "platform/windows/stackingwatch.h"
#include "platform/windows/windowcaps.h"
#include "platform/windows/windowstacking.h"

namespace {

// Calls back each time the window comes on the screen (not on every exposure while it is there),
// after each change of the active window and after the window manager restacked the windows it
// manages: it raises a window with its transient windows (an owner form with its floating bars)
// over the shadows as it activates one of them, as a dialog of theirs opens, or as a click lands
// in one of them.
class TExposeWatch : public QObject {
 public:
  TExposeWatch(QWindow& window, std::function<void()> shown)
      : window_(&window),
        exposed_(window.isExposed()),
        shown_(std::move(shown)),
        stacking_([this] { shown_(); }) {
    window.installEventFilter(this);
    connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] { shown_(); },
        Qt::QueuedConnection);
  }
  const QWindow* Window() const { return window_; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched == window_) {
      const bool was = exposed_;
      exposed_ = window_->isExposed();
      if (exposed_ && !was) shown_();
    }
    return false;
  }

 private:
  QPointer<QWindow> window_;
  bool exposed_;
  std::function<void()> shown_;
  TStackingWatch stacking_;
};

}  // namespace

TbxBarShadow::TbxBarShadow(QWidget& owner) : owner_(owner) {}

TbxBarShadow::~TbxBarShadow() { ReleaseWindows(0); }

void TbxBarShadow::SetRects(TRect itemRect, TRect windowRect) {
  itemRect_ = itemRect;
  windowRect_ = windowRect;
  Refresh();
}

void TbxBarShadow::Refresh() {
  if (visible_) PlaceWindows();
}

void TbxBarShadow::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (visible)
    PlaceWindows();
  else
    ReleaseWindows(0);
}

void TbxBarShadow::ReleaseWindows(std::size_t kept) {
  while (windows_.size() > kept) {
    TbxShadowWindow::Give(std::move(windows_.back()));
    windows_.pop_back();
  }
}

// The windows shown keep their places in the stacking order; new ones go below the bar.
void TbxBarShadow::PlaceWindows() {
  transparent_ = windowcaps::PerPixelAlpha();
  layout_ = LayoutShadowParts(itemRect_, windowRect_, ShadowSize());
  std::size_t used = 0;
  std::vector<QWindow*> added;
  for (const ShadowPart& part : layout_) {
    if (!CanPaintShadowPart(part, ShadowSize())) continue;
    if (used < windows_.size() && windows_[used]->Translucent() != transparent_)
      ReleaseWindows(used);
    if (used == windows_.size()) windows_.push_back(TbxShadowWindow::Take(transparent_, part));
    TbxShadowWindow& window = *windows_[used++];
    if (window.Place(owner_, part, ShadowSize())) added.push_back(&window);
  }
  ReleaseWindows(used);
  StackUnderBar(added);
  WatchBarWindow();
}

void TbxBarShadow::WatchBarWindow() {
  QWindow* bar = owner_.window()->windowHandle();
  const auto* watch = static_cast<const TExposeWatch*>(exposeWatch_.get());
  if (!bar || (watch && watch->Window() == bar)) return;
  exposeWatch_ = std::make_unique<TExposeWatch>(*bar, [this] { Restack(); });
}

void TbxBarShadow::Restack() {
  std::vector<QWindow*> shown;
  for (const auto& window : windows_) shown.push_back(window.get());
  StackUnderBar(shown);
}

void TbxBarShadow::StackUnderBar(const std::vector<QWindow*>& windows) const {
  if (QWindow* bar = owner_.window()->windowHandle(); bar && !windows.empty())
    StackWindowsUnder(windows, *bar);
}
