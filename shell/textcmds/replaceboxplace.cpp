/*
 * Puts the box 85 pixels below the caret, moved left or up near the edges.
 */
#include "shell/textcmds/replaceboxplace.h"

QPoint ReplaceBoxPlace(QPoint origin, QPoint caret, QSize desktop) {
  int x = origin.x() + caret.x();
  int y = origin.y() + caret.y() + 85;
  if (x > desktop.width() - 280) x -= 280;
  if (y > desktop.height() - 120) y -= 140;
  return {x, y};
}
