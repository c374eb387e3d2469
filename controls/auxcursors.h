#pragma once
// The two cursors of the control library, drawn on first use: a pointing hand and the arrow
// with a dragged sheet. Call them on the GUI thread.
#include <QCursor>

namespace auxctrls {

const QCursor& HandCursor();
const QCursor& DragCursor();

}  // namespace auxctrls
