#pragma once
// Mouse and keys through a shown window of the X server's screen, as the server would send them: Qt
// routes them to the grabbing widget, builds double clicks from presses and passes modifiers.
// Points are on the screen.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace barstest {

class ScreenMouse {
 public:
  explicit ScreenMouse(QWidget* window) : window_(window) {}
  ~ScreenMouse() {
    if (QApplication::mouseButtons()) Release(QCursor::pos());
  }

  void Press(QPoint p) { Send(QTest::MousePress, p, Qt::LeftButton); }
  void Move(QPoint p, Qt::KeyboardModifiers keys = {}) {
    Send(QTest::MouseMove, p, Qt::NoButton, keys);
  }
  void Release(QPoint p) { Send(QTest::MouseRelease, p, Qt::LeftButton); }
  void DoubleClick(QPoint p) { Send(QTest::MouseDClick, p, Qt::LeftButton); }
  void Key(Qt::Key key, bool down) {
    if (down)
      QTest::keyPress(Handle(), key);
    else
      QTest::keyRelease(Handle(), key);
  }

 private:
  QWindow* Handle() const { return window_->windowHandle(); }
  // To the top-level window under the point, as the server finds it; the form elsewhere.
  void Send(QTest::MouseAction action, QPoint p, Qt::MouseButton button,
            Qt::KeyboardModifiers keys = {}) {
    QWidget* top = QApplication::topLevelAt(p);
    QWindow* window = top && top->windowHandle() ? top->windowHandle() : Handle();
    QTest::mouseEvent(action, window, button, keys, window->mapFromGlobal(p));
  }

  QWidget* window_;
};

}  // namespace barstest
