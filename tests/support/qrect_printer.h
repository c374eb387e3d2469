#pragma once
// Rectangles in test failures as "x,y wxh" instead of their bytes.
#include <QRect>
#include <ostream>

inline void PrintTo(const QRect& rect, std::ostream* os) {
  *os << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
