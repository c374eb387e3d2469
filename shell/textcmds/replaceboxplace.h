#pragma once
// Where the replace confirmation opens: near the caret, kept off the desktop's right and bottom
// edges.
#include <QPoint>
#include <QSize>

// origin: the editor's top-left on the desktop (window + centre tabs + page control);
// caret: the caret's pixel place in the editor.
QPoint ReplaceBoxPlace(QPoint origin, QPoint caret, QSize desktop);
