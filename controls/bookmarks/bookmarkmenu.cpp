/*
 * Turns bookmark entries into menu items and works out how many of them fit on the screen.
 * AddBookmarkItems calls itself for folders with the same limit, so each level is split on its
 * own.
 */
#include "controls/bookmarks/bookmarkmenu.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "controls/bookmarks/bookmarktext.h"
#include "platform/text/wintext.h"

namespace bookmarks {

int ItemsPerMenuFor(int screenHeight, int menuHeight) {
  if (screenHeight <= 0 || menuHeight <= 0) return 0;
  // For a height of 1080 and items of 24 this is 45 - 4 = 41.
  const int items = screenHeight / menuHeight - 4;
  return items < 3 ? 0 : items;
}

int ItemsPerMenuOfScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // A throwaway menu with one item lets the current style tell the item height.
  QMenu probe;
  QAction* item = probe.addAction("X");
  return ItemsPerMenuFor(screen ? screen->availableGeometry().height() : 0,
                         probe.actionGeometry(item).height());
}

void AddBookmarkItems(QMenu* menu, const std::vector<TBookmarkEntry>& entries, int itemsPerMenu,
                      const std::function<void(QAction*)>& onLink) {
  int count = 0;
  for (const TBookmarkEntry& entry : entries) {
    // With a limit of 5, entries 1 to 4 stay here and the fifth opens ">>" and becomes its first
    // item. The count restarts at 1, so the ninth opens the next one. A limit of 0 never splits.
    if (++count == itemsPerMenu && itemsPerMenu > 0) {
      menu = menu->addMenu(">>");
      count = 1;
    }
    const QString caption = wintext::ToQt(ShortenCaption(entry.Caption));
    switch (entry.kind) {
      case TBookmarkEntry::Folder:
        AddBookmarkItems(menu->addMenu(caption), entry.Children, itemsPerMenu, onLink);
        break;
      case TBookmarkEntry::Separator:
        menu->addSeparator();
        break;
      case TBookmarkEntry::Link: {
        QAction* link = menu->addAction(caption);
        link->setStatusTip(wintext::ToQt(entry.Url));
        // The link is also the context object, so the connection ends with it.
        QObject::connect(link, &QAction::triggered, link, [link, onLink] { onLink(link); });
        break;
      }
    }
  }
}

}  // namespace bookmarks
