#pragma once
// One part of a drop shadow: a tool-tip window transient for its bar window that takes no input
// and no activation. Translucent it shows the part's alpha image; otherwise it is a solid strip
// in the button-shadow colour. Part windows no shadow uses wait in a pool for the next one, so
// that opening a menu makes no native windows. Where the program may place its popups they wait
// shown, off every screen: moving a window costs the server no answer, showing it two. Window
// managers, task bars and assistive tools never see them: tool-tip windows are not managed, and
// their accessible state is invisible.
#include <QImage>
#include <QWidget>
#include <memory>

#include "bars/shadow/shadowlayout.h"

class TbxShadowWindow : public QWidget {
 public:
  // A hidden window from the pool, else a new one.
  static std::unique_ptr<TbxShadowWindow> Take(bool translucent);
  // Parks the window off the screens (hides it where popups cannot move) and keeps it for Take.
  static void Give(std::unique_ptr<TbxShadowWindow> window);
  // Frees the pooled windows; the bar framework calls it as it stops.
  static void FreePool();

  const ShadowPart& Part() const { return part_; }
  bool Translucent() const { return translucent_; }
  // Takes the part's place beside `bar` and shows there without activation; whether it came
  // from the pool (or was made), and so must go below the bar.
  bool Place(QWidget& bar, const ShadowPart& part, int size);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  explicit TbxShadowWindow(bool translucent);

  ShadowPart part_;
  bool translucent_;
  bool pooled_ = true;
  QImage image_;
};
