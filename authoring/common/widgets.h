#pragma once
// Small helpers of the authoring dialogs' widgets: object names (the language file's keys) and
// the Windows-1251 texts of edits and boxes.
#include <QComboBox>
#include <QLineEdit>
#include <string>

#include "platform/wintext.h"

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

inline std::string Text(const QLineEdit* edit) { return wintext::FromQt(edit->text()); }
inline std::string Text(const QComboBox* box) { return wintext::FromQt(box->currentText()); }
inline void SetText(QLineEdit* edit, const std::string& text) {
  edit->setText(wintext::ToQt(text));
}
