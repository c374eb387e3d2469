#pragma once
// The pointer and buttons of the X server itself, driven through its XTest extension: the events
// come back to Qt as a user's hand makes them, with their real timing against Qt's own events. A
// press and release sent together reach the program in one batch, as a quick tap does.
#include <QPoint>

namespace barstest {

class XTestPointer {
 public:
  XTestPointer();
  // Leaves the left button up.
  ~XTestPointer();
  XTestPointer(const XTestPointer&) = delete;
  XTestPointer& operator=(const XTestPointer&) = delete;

  // The server has the extension (the tests skip without it).
  bool Available() const { return available_; }

  // Moves the pointer to a screen point and waits until Qt sees it there.
  void MoveTo(QPoint global);
  // Press and release of the left button at a screen point, sent in one request batch.
  void Tap(QPoint global);
  void Press(QPoint global);
  void Release();

 private:
  void Button(bool down);
  void Flush();

  bool available_ = false;
  bool held_ = false;
};

}  // namespace barstest
