/*
 * Keeps the position of the mouse event being handled with the event loop level it was set at;
 * PointerPos uses it at that level alone. Guards nest: a destructor restores what its constructor
 * found.
 */
#include "bars/window/eventpointer.h"

#include <QCursor>
#include <QThread>

namespace {

std::optional<QPoint>& EventPos() {
  static std::optional<QPoint> pos;
  return pos;
}

int& EventLoopLevel() {
  static int level = 0;
  return level;
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

}  // namespace

QPoint PointerPos() {
  const std::optional<QPoint>& pos = EventPos();
  return pos && EventLoopLevel() == LoopLevel() ? *pos : QCursor::pos();
}

TEventPointer::TEventPointer(QPoint global) {
  if (EventPos()) saved_ = TState{*EventPos(), EventLoopLevel()};
  EventPos() = global;
  EventLoopLevel() = LoopLevel();
}

TEventPointer::~TEventPointer() {
  EventPos() = saved_ ? std::optional<QPoint>(saved_->Pos) : std::nullopt;
  if (saved_) EventLoopLevel() = saved_->LoopLevel;
}
