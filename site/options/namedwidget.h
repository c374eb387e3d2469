#pragma once
// A new widget with its object name, the name the language file and the tests find it by.
#include <QString>
#include <utility>

template <class W, class... Args>
W* NewNamed(const char* name, Args&&... args) {
  auto* widget = new W(std::forward<Args>(args)...);
  widget->setObjectName(name);
  return widget;
}
