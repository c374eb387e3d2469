#pragma once
// The memory a window paints into is new each time the window gets a backing store (made, or
// grown): its first paint faults it in a page at a time, and on X11, where the store is memory
// shared with the server, those faults cost more than the paint. Mapping the new pages in one
// call before that paint costs less.
#include <QtGlobal>

class QWidget;

class TBackingPages {
 public:
  // Before a paint of the window: maps the pages of its backing store when they are new to it.
  void BeforePaint(const QWidget& window);

 private:
  const uchar* bits_ = nullptr;
  qsizetype bytes_ = 0;
};
