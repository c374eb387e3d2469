#pragma once
// A shown, focused editor driven by Qt key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "tests/editor/editing_fixture.h"
#include "tests/support/test_env.h"

class InputTest : public EditingFixture {
 protected:
  void SetUp() override {
    edit.resize(400, 300);
    edit.show();
    edit.setFocus();
    // The application keeps the modifiers of the last key event; a Shift left by an earlier
    // test would make the drag-scroll page.
    Key(0);
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&edit, &release);
  }

  void TypeText(const QString& text) {
    for (QChar c : text) Key(0, Qt::NoModifier, QString(c));
  }

  static void Mouse(TCustomCodeEdit& target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QPointF global = target.viewport()->mapToGlobal(QPointF(at));
    Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), global, button, buttons, modifiers);
    QApplication::sendEvent(target.viewport(), &event);
  }

  // The viewport pixel in the middle of a cell.
  QPoint Pixel(TCustomCodeEdit& target, TBufferCoord p) {
    QPoint at = target.BufferToPixel(p);
    return at + QPoint(1, target.LineHeight() / 2);
  }
};
