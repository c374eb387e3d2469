#include "controls/bookmarks/bookmarks.h"

#include <QMenu>

#include "controls/bookmarks/bookmarkmenu.h"
#include "platform/wintext.h"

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
  if (menu_) Build(Reader(ReadBookmarkLocations(Browsers)));
}

void TBookmarks::Build(const TBookmarkData& data) {
  if (!menu_) return;
  qDeleteAll(menu_->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  menu_->clear();
  const int itemsPerMenu = bookmarks::ItemsPerMenuOfScreen();
  for (const TBookmarkEntry& group : data.Groups)
    bookmarks::AddBookmarkItems(menu_->addMenu(wintext::ToQt(group.Caption)), group.Children,
                                itemsPerMenu, [self = QPointer(this)](const QAction* item) {
                                  if (self) self->UrlClick(item);
                                });
  if (OnProblem)
    for (const std::string& line : data.Problems) OnProblem(line);
}

void TBookmarks::Loaded(const TBookmarkData& data) {
  enabled_ = true;
  Build(data);
}

void TBookmarks::UrlClick(const QAction* item) const {
  if (item && !item->statusTip().isEmpty() && OnURL)
    OnURL(wintext::FromQt(item->text()), wintext::FromQt(item->statusTip()));
}
