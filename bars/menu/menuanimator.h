#pragma once
// Opens a menu window with an animation, one at a time, on the GUI thread. Unfold and slide
// move and grow the window one frame per 15 ms of the timer factory's clock and show parts of
// an image of the finished menu; fade raises the window's opacity over 150 ms. Where the window
// system cannot (fade without window opacity, unfold and slide without movable popups) the
// menu shows at once. Any key or mouse input to the menu, hiding it or an explicit Finish first
// shows it finished; the input is then handled as usual.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "bars/menu/menuanimationframes.h"
#include "platform/time/timerfactory.h"

// The kind for one opening: maRandom draws unfold, slide or fade, about a third each, from
// the program's random generator.
TbxBarMenuAnimations ChooseMenuAnimation(TbxBarMenuAnimations setting);

class TbxMenuAnimator : public QObject {
 public:
  static TbxMenuAnimator& Instance();

  // Shows the hidden `menu` at `finalRect` (screen), animated by `kind` (not maRandom). A
  // running animation finishes first.
  void Show(QWidget& menu, const QRect& finalRect, TbxBarMenuAnimations kind, MenuAnchors anchors);
  // Shows the animating menu finished; nothing when `menu` is not animating.
  void Finish(QWidget& menu);
  const QWidget* AnimatingMenu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TbxMenuAnimator();
  void Tick();
  void ShowFrame(std::size_t index);
  void End();

  QPointer<QWidget> menu_;
  QRect finalRect_;
  TbxBarMenuAnimations kind_ = maNone;
  std::vector<MenuFrame> frames_;
  std::size_t shownFrame_ = 0;
  QPixmap image_;
  std::int64_t startMs_ = 0;
  std::unique_ptr<PlatformTimer> timer_;
};
