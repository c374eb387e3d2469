#pragma once
// The bookmark loader: reads a TBookmarks' sources on a worker thread of the lowest priority,
// then on the GUI thread enables it, builds its menu from what was read and enables the menu
// item. A bookmark component or menu item freed in the meantime is left alone (what was read
// is dropped). Loaders still running when the application ends are waited for.
class QAction;
class TBookmarks;

class TMyThread {
 public:
  static void Start(TBookmarks& bookmarks, QAction* menuItem);
  // Waits until every loader has handed over its data.
  static void WaitForAll();
};
