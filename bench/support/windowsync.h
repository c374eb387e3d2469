#pragma once
// For timing programs that paint windows: on xcb the program only queues its drawing for the X
// server, so a paint counts as done once the server has answered a request sent after it.
#include <QObject>

class QWidget;

namespace bench {

// Counts the exposes and paints that reach popup windows (menus, drop-down lists) while it is
// installed on the application.
class TPopupEvents : public QObject {
 public:
  TPopupEvents();
  ~TPopupEvents() override;
  int exposes = 0;
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Flushes the program's requests and waits for the server's answer (on xcb; nothing elsewhere).
void WaitForWindowSystem();
// Processes events until the widget's window is on the screen (at most 5 s); whether it is.
bool WaitForExposed(QWidget& widget);
// Processes events until a popup was exposed and painted after the counts `exposes` and `paints`
// (at most 5 s), then waits for the window system; whether it was.
bool WaitForPopupPainted(const TPopupEvents& events, int exposes, int paints);

}  // namespace bench
