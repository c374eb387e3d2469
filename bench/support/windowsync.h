#pragma once
// For timing programs that paint windows: on xcb the program only queues its drawing for the X
// server, so a paint counts as done once the server has answered a request sent after it.
class QWidget;

namespace bench {

// Flushes the program's requests and waits for the server's answer (on xcb; nothing elsewhere).
void WaitForWindowSystem();
// Processes events until the widget's window is on the screen (at most 5 s); whether it is.
bool WaitForExposed(QWidget& widget);

}  // namespace bench
