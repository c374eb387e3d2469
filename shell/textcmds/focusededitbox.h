#pragma once
// The plain edit boxes of the main window (the console memo, the preview's address box) take the
// clipboard and undo commands while they have the focus.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

// Runs the edit action on the focused plain edit box; false when none has the focus.
template <typename Action>
bool OnFocusedEditBox(Action action) {
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    action(*line);
    return true;
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(focus)) {
    action(*memo);
    return true;
  }
  return false;
}
