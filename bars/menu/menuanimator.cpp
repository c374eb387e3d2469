/*
 * Runs one menu animation at a time. Show computes the frames, takes a picture of the finished
 * menu, installs the event filter and starts the timer; Tick then picks a frame or an opacity from
 * the elapsed time. The filter paints the picture in place of the menu and ends the animation on
 * input or hiding. menu_ marks a running animation for all of them, and End resets it together
 * with the frames and the picture.
 */
#include "bars/menu/menuanimator.h"

#include <QEvent>
#include <QPainter>

#include "platform/core/random.h"
#include "platform/windows/windowcaps.h"

namespace {

constexpr int kFadeMs = 150;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

TbxBarMenuAnimations ChooseMenuAnimation(TbxBarMenuAnimations setting) {
  if (setting != maRandom) return setting;
  const int draw = core::Random(100);
  return draw < 33 ? maUnfold : draw < 66 ? maSlide : maFade;
}

TbxMenuAnimator& TbxMenuAnimator::Instance() {
  static auto* animator = new TbxMenuAnimator;  // lives as long as the process's menus
  return *animator;
}

TbxMenuAnimator::TbxMenuAnimator() = default;

void TbxMenuAnimator::Show(QWidget& menu, const QRect& finalRect, TbxBarMenuAnimations kind,
                           MenuAnchors anchors) {
  if (menu_) Finish(*menu_);
  const bool fade = kind == maFade;
  frames_ = MenuAnimationFrames(kind, finalRect, anchors);
  menu.setGeometry(finalRect);
  const bool animate =
      fade ? windowcaps::WindowOpacity() : !frames_.empty() && windowcaps::MovablePopups();
  if (!animate) {
    menu.show();
    return;
  }
  menu_ = &menu;
  finalRect_ = finalRect;
  kind_ = kind;
  // Taken while the window still has its final geometry; after ShowFrame has resized it the
  // picture would no longer hold the whole menu.
  if (!fade) image_ = menu.grab();
  menu.installEventFilter(this);
  startMs_ = Timers().NowMs();
  timer_ = Timers().CreateTimer([this] { Tick(); });
  if (fade)
    menu.setWindowOpacity(0);
  else
    ShowFrame(0);
  // Shown after the opacity or the first frame is set, so that the finished menu does not flash up
  // first.
  menu.show();
  timer_->Start(kMenuFrameMs);
}

void TbxMenuAnimator::Finish(QWidget& menu) {
  if (menu_ != &menu) return;
  End();
  menu.setGeometry(finalRect_);
  menu.setWindowOpacity(1);
  menu.update();
}

void TbxMenuAnimator::Tick() {
  // A menu deleted during its animation turns the QPointer null; End then still stops the timer.
  if (!menu_) return End();
  const std::int64_t elapsed = Timers().NowMs() - startMs_;
  if (kind_ == maFade) {
    if (elapsed >= kFadeMs) return Finish(*menu_);
    // 75 ms into the fade gives 75 / 150, an opacity of 0.5.
    menu_->setWindowOpacity(static_cast<double>(elapsed) / kFadeMs);
    return;
  }
  // Taken from the clock, not counted: at 50 ms the index is 50 / 15 = 3, so late ticks skip
  // frames instead of making the animation longer.
  const auto index = static_cast<std::size_t>(elapsed / kMenuFrameMs);
  if (index >= frames_.size()) return Finish(*menu_);
  if (index != shownFrame_) ShowFrame(index);
}

void TbxMenuAnimator::ShowFrame(std::size_t index) {
  shownFrame_ = index;
  menu_->setGeometry(frames_[index].window);
  menu_->update();
}

void TbxMenuAnimator::End() {
  timer_->Stop();  // not destroyed here: this may run inside its own call
  if (menu_) menu_->removeEventFilter(this);
  menu_ = nullptr;
  image_ = {};
  frames_.clear();
}

bool TbxMenuAnimator::eventFilter(QObject* watched, QEvent* event) {
  if (watched != menu_) return false;
  if (IsInput(event->type())) {
    Finish(*menu_);
  } else if (event->type() == QEvent::Hide) {
    // End clears menu_, so the pointer is kept to give the hidden window its full opacity back.
    QWidget* menu = menu_;
    End();
    menu->setWindowOpacity(1);
  } else if (event->type() == QEvent::Paint && kind_ != maFade) {
    QPainter p(menu_);
    const QPoint start = frames_[shownFrame_].imageStart;
    // The negative offset brings imageStart to the window's top-left corner; returning true keeps
    // the menu's own painting from running over it.
    p.drawPixmap(-start.x(), -start.y(), image_);
    return true;
  }
  return false;
}
