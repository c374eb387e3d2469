#pragma once
// Helpers the dialogs build and read their widgets with: object names (the language file's keys
// and the names tests find widgets by), named captions, the Windows-1251 texts of edits and
// boxes, and the paths of path boxes.
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "platform/windows/captionname.h"

// The widget, given the object name.
template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

// A new widget with its object name.
template <class W, class... Args>
W* NewNamed(const char* name, Args&&... args) {
  return Named(new W(std::forward<Args>(args)...), name);
}

// A named caption whose "&" letter moves the focus to its buddy, when there is one; the buddy
// is known by the caption to screen readers, lists and memos included.
inline QLabel* NewCaption(const char* name, const QString& text, QWidget* buddy = nullptr) {
  auto* label = NewNamed<QLabel>(name, text);
  if (buddy) {
    label->setBuddy(buddy);
    buddy->setAccessibleName(CaptionName(text));
  }
  return label;
}

// Side by side, each widget under its named caption.
inline QHBoxLayout* CaptionedColumns(
    std::initializer_list<std::tuple<const char*, const char*, QWidget*>> columns) {
  auto* row = new QHBoxLayout;
  for (const auto& [name, text, widget] : columns) {
    auto* column = new QVBoxLayout;
    column->addWidget(NewCaption(name, text, widget));
    column->addWidget(widget);
    row->addLayout(column);
  }
  return row;
}

inline std::string Text(const QLineEdit* edit) { return wintext::FromQt(edit->text()); }
inline std::string Text(const QComboBox* box) { return wintext::FromQt(box->currentText()); }
// Any widget with a text: an edit, a label, a button.
template <class W>
void SetText(W* widget, const std::string& text) {
  widget->setText(wintext::ToQt(text));
}

// A path box shows and takes the native form; the program gets and gives the Windows form. A
// typed "\" separates folders, but the text the program put in reads back as the native path it
// is: a disk name holding "\" stays one name.
inline constexpr char kShownPathProperty[] = "bpShownPath";
inline std::string PathText(const QLineEdit* edit) {
  const QString text = edit->text();
  if (text == edit->property(kShownPathProperty).toString())
    return files::FromNative(text.toStdString());
  return files::TypedPath(text);
}
inline void SetPathText(QLineEdit* edit, std::string_view winPath) {
  const QString shown = files::ShownPath(winPath);
  edit->setProperty(kShownPathProperty, shown);
  edit->setText(shown);
}
