/*
 * Offers each key press to the combo before the edit acts on it, and reports each release after
 * the edit has handled it.
 */
#include "flatcombo/valueedit.h"

#include <QKeyEvent>

#include "flatcombo/customcombobox.h"
#include "platform/text/wintext.h"

TValueEdit::TValueEdit(TbxfCustomComboBox& combo) : QLineEdit(&combo), combo_(combo) {
  setFrame(false);
  move(2, 2);
}

void TValueEdit::Remember() {
  lastText_ = wintext::FromQt(text());
  lastSelectionLength_ = selectedText().size();
}

void TValueEdit::keyPressEvent(QKeyEvent* event) {
  if (combo_.EditKeyDown(event)) return;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // An ignored key event passes on to the parent widget.
      event->ignore();
      return;
  }
  QLineEdit::keyPressEvent(event);
}

void TValueEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  combo_.EditKeyUp(event);
}

void TValueEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // An opening popup also takes the focus, which must not close the list.
  if (event->reason() != Qt::PopupFocusReason) combo_.CloseUp();
}
