/*
 * Builds the bookmark hierarchy below a menu, a tree item or both from one set of data. Rebuild
 * reads the sources and passes them to Build, while Loaded skips the reading and takes data
 * collected elsewhere. Build empties and refills the targets and restarts the address list, so the
 * indexes in the tree fit only the latest build.
 */
#include "controls/bookmarks/bookmarks.h"

#include <QMenu>
#include <QTreeWidgetItem>

#include "controls/bookmarks/bookmarkmenu.h"
#include "platform/text/wintext.h"

TBookmarks::TBookmarks(QObject* parent) : QObject(parent) {}

void TBookmarks::SetMenu(QMenu* menu) {
  menu_ = menu;
  if (enabled_) Rebuild();
}

void TBookmarks::SetEnabled(bool value) {
  enabled_ = value;
  if (value) Rebuild();
}

void TBookmarks::Rebuild() {
  // With neither target set, the sources are not even read.
  if (menu_ || TreeNode) Build(Reader(ReadBookmarkLocations(Browsers)));
}

void TBookmarks::Build(const TBookmarkData& data) {
  if (!menu_ && !TreeNode) return;
  urls_.assign(1, "Bookmarks");
  if (menu_) {
    // clear() removes the actions but not the sub-menus, which are child widgets and would pile up
    // with each build.
    qDeleteAll(menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    menu_->clear();
    const int itemsPerMenu = bookmarks::ItemsPerMenuOfScreen();
    for (const TBookmarkEntry& group : data.Groups)
      bookmarks::AddBookmarkItems(menu_->addMenu(wintext::ToQt(group.Caption)), group.Children,
                                  itemsPerMenu, [self = QPointer(this)](const QAction* item) {
                                    // The menu is not owned here, so a link may be clicked after
                                    // this component is gone.
                                    if (self) self->UrlClick(item);
                                  });
  }
  if (TreeNode) {
    qDeleteAll(TreeNode->takeChildren());
    for (const TBookmarkEntry& group : data.Groups) AddTreeItems(TreeNode, group);
  }
  if (OnProblem)
    for (const std::string& line : data.Problems) OnProblem(line);
}

void TBookmarks::AddTreeItems(QTreeWidgetItem* parent, const TBookmarkEntry& entry) {
  if (entry.kind == TBookmarkEntry::Separator) return;
  auto* item = new QTreeWidgetItem(parent, QStringList{wintext::ToQt(entry.Caption)});
  // Links get indexes from 1 up, since entry 0 of the list is taken; 0 therefore marks a folder.
  int index = 0;
  if (entry.kind == TBookmarkEntry::Link) {
    index = static_cast<int>(urls_.size());
    urls_.push_back(entry.Url);
  }
  item->setData(0, Qt::UserRole, index);
  for (const TBookmarkEntry& child : entry.Children) AddTreeItems(item, child);
}

void TBookmarks::Loaded(const TBookmarkData& data) {
  // Set directly, because SetEnabled would read the sources again on this thread.
  enabled_ = true;
  Build(data);
}

// The caption handed on is the item's text, that is the shortened one.
void TBookmarks::UrlClick(const QAction* item) const {
  if (item && !item->statusTip().isEmpty() && OnURL)
    OnURL(wintext::FromQt(item->text()), wintext::FromQt(item->statusTip()));
}
