#pragma once
// Follows a top-level window and keeps its placement (the frame's top-left and the client
// area's size) from the last time it was neither maximized, minimized nor full screen: what a
// maximized window goes back to, and what is stored for it.
#include <QObject>
#include <QRect>
#include <optional>

class QWidget;

class TNormalPlacement : public QObject {
  Q_OBJECT

 public:
  // Starts following the window, from its current placement; a window is followed once.
  static void Follow(QWidget& window);
  // The window's placement while it is in the normal state, else the one its follower kept;
  // none for a maximized or minimized window that is not followed.
  static std::optional<QRect> Of(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TNormalPlacement(QWidget& window);
  static const TNormalPlacement* FollowerOf(const QWidget& window);
  static bool InNormalState(const QWidget& window);

  QWidget& window_;
  QRect placement_;
};
