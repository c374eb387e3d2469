#pragma once
// A new widget with its object name, the name the language file and the tests find it by.
#include <QBoxLayout>
#include <QLabel>
#include <initializer_list>
#include <tuple>
#include <QString>
#include <utility>

template <class W, class... Args>
W* NewNamed(const char* name, Args&&... args) {
  auto* widget = new W(std::forward<Args>(args)...);
  widget->setObjectName(name);
  return widget;
}

// A named caption whose "&" letter moves the focus to its buddy.
inline QLabel* NewCaption(const char* name, const char* text, QWidget* buddy) {
  auto* label = NewNamed<QLabel>(name, text);
  label->setBuddy(buddy);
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
