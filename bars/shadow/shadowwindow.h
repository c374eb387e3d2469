#pragma once
// One part of a drop shadow: a tool-tip window transient for its bar window that takes no input
// and no activation. Translucent it shows the part's alpha image; otherwise it is a solid strip
// in the button-shadow colour, which the window system fills by itself where it can. A plain
// window, not a widget: a widget's window asks the server for its frame on each move; and it paints
// only when its part changes, an exposure shows the picture it has. Part windows no shadow uses
// wait in a pool for the next one, so that opening a menu makes no native windows; a shadow takes
// the one that drew the same part before, which keeps its picture. Where the program may place its
// popups they wait shown, off every screen: moving a window costs the server fewer answers than
// showing it. Window managers, task bars and assistive tools never see them: tool-tip windows are
// not managed, and plain windows have no accessible interface.
#include <QBackingStore>
#include <QColor>
#include <QImage>
#include <QWindow>
#include <memory>

#include "bars/shadow/shadowlayout.h"

class QWidget;

class TbxShadowWindow : public QWindow {
 public:
  // A window from the pool, the one that fits the part best, else a new one.
  static std::unique_ptr<TbxShadowWindow> Take(bool translucent, const ShadowPart& part);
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
  void exposeEvent(QExposeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  explicit TbxShadowWindow(bool translucent);
  // Paints the part when its picture is out of date, then shows the picture.
  void Show();
  // Has the window system fill an opaque part where it can: no picture to paint and send.
  void FillOpaque();
  // Whether the window system fills the native window the part has now.
  bool FilledBySystem() const;

  ShadowPart part_;
  bool translucent_;
  bool pooled_ = true;
  bool painted_ = false;
  QImage image_;
  QBackingStore store_{this};
  // The native window the window system fills (none where it does not), and the colour.
  struct {
    WId window = 0;
    QColor color;
  } filled_;
};
