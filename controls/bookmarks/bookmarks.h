#pragma once
// The user's browser bookmarks as a menu below a given menu (Menu). Enabled := true reads every
// source (controls/bookmarks/bookmarksources.h) and builds the menu anew: one sub-menu per
// source group, folders first where the store keeps no order, long captions shortened, long
// levels continued in ">>" sub-menus. Choosing a link raises OnURL with its caption and address
// (the item's status tip). The same hierarchy may also be built below a tree item (TreeNode).
// TMyThread reads the sources off the GUI thread instead.
#include <QMenu>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarksources.h"

class QAction;
class QTreeWidgetItem;

class TBookmarks : public QObject {
 public:
  explicit TBookmarks(QObject* parent = nullptr);

  QMenu* Menu() const { return menu_; }
  // With Enabled set, a new menu is built at once.
  void SetMenu(QMenu* menu);
  bool Enabled() const { return enabled_; }
  // True (again) rebuilds; false only stores.
  void SetEnabled(bool value);

  // Reads the sources on this thread and builds the menu.
  void Rebuild();
  // Replaces the menu's items and the tree item's children with the data's groups; each problem
  // goes to OnProblem.
  void Build(const TBookmarkData& data);
  // Enabled set with data read elsewhere (the loader), and the menu built from it.
  void Loaded(const TBookmarkData& data);
  // A link item's click: OnURL with its caption and address, when it has one.
  void UrlClick(const QAction* item) const;

  // The addresses of the tree's links (TreeNode); entry 0 is "Bookmarks".
  const std::vector<std::string>& Urls() const { return urls_; }

  unsigned Browsers = tbAllBrowsers;
  // Below it each build adds groups, folders and links as tree items with their full captions
  // (no separators); a link's item holds its index in Urls as Qt::UserRole, the others 0. Not
  // owned: the caller clears it before the item goes away.
  QTreeWidgetItem* TreeNode = nullptr;
  std::function<void(const std::string& caption, const std::string& url)> OnURL;
  // A line for the message list about a store that was left out.
  std::function<void(const std::string& line)> OnProblem;
  // Reads the sources at the locations; any thread.
  std::function<TBookmarkData(const TBookmarkLocations&)> Reader = CollectBookmarks;

 private:
  void AddTreeItems(QTreeWidgetItem* parent, const TBookmarkEntry& entry);

  QPointer<QMenu> menu_;
  std::vector<std::string> urls_{"Bookmarks"};
  bool enabled_ = false;
};
