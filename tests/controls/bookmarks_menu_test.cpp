// Bookmark menus: the level limit with ">>" continuations, shortened captions, link items and
// their clicks.
#include <gtest/gtest.h>

#include <QMenu>
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarkmenu.h"
#include "controls/bookmarks/bookmarks.h"

namespace {

using bookmarks::AddBookmarkItems;

std::vector<TBookmarkEntry> Links(int count) {
  std::vector<TBookmarkEntry> links;
  for (int i = 0; i < count; ++i)
    links.push_back(
        TBookmarkEntry::MakeLink("L" + std::to_string(i), "http://l" + std::to_string(i)));
  return links;
}

TEST(BookmarksMenu, ItemsPerMenuFromScreenAndItemHeights) {
  struct Row {
    int screen, item, expected;
  } rows[] = {{768, 19, 36}, {0, 19, 0}, {768, 0, 0}, {133, 19, 3}, {132, 19, 0}, {-5, 19, 0}};
  for (const Row& r : rows)
    EXPECT_EQ(bookmarks::ItemsPerMenuFor(r.screen, r.item), r.expected)
        << r.screen << " " << r.item;
}

TEST(BookmarksMenu, LongLevelsContinueInSubMenus) {
  QMenu menu;
  AddBookmarkItems(&menu, Links(100), 36, [](QAction*) {});
  // 35 links and ">>", which holds 35 more and another ">>" with the last 30.
  QList<QAction*> items = menu.actions();
  ASSERT_EQ(items.size(), 36);
  EXPECT_EQ(items[34]->text(), "L34");
  ASSERT_EQ(items[35]->text(), ">>");
  items = items[35]->menu()->actions();
  ASSERT_EQ(items.size(), 36);
  EXPECT_EQ(items[0]->text(), "L35");
  ASSERT_EQ(items[35]->text(), ">>");
  items = items[35]->menu()->actions();
  ASSERT_EQ(items.size(), 30);
  EXPECT_EQ(items.back()->text(), "L99");

  QMenu unlimited;
  AddBookmarkItems(&unlimited, Links(100), 0, [](QAction*) {});
  EXPECT_EQ(unlimited.actions().size(), 100);
}

TEST(BookmarksMenu, FoldersSeparatorsAndShortenedCaptions) {
  const std::string title = std::string(21, 'a') + std::string(18, 'm') + std::string(21, 'z');
  TBookmarkEntry folder = TBookmarkEntry::MakeFolder("Folder");
  folder.Children = {TBookmarkEntry::MakeLink(title, "http://long/"),
                     TBookmarkEntry::MakeSeparator(),
                     TBookmarkEntry::MakeLink("Short", "http://short/")};
  QMenu menu;
  AddBookmarkItems(&menu, {folder}, 36, [](QAction*) {});
  ASSERT_EQ(menu.actions().size(), 1);
  const QMenu* sub = menu.actions()[0]->menu();
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->actions().size(), 3);
  EXPECT_EQ(sub->actions()[0]->text().toStdString(),
            std::string(21, 'a') + "..." + std::string(21, 'z'));
  EXPECT_EQ(sub->actions()[0]->statusTip(), "http://long/");
  EXPECT_TRUE(sub->actions()[1]->isSeparator());
}

TEST(BookmarksMenu, ClicksReachOnUrlOnlyWithAnAddressAndAHandler) {
  QMenu menu;
  TBookmarks bookmarks;
  bookmarks.SetMenu(&menu);
  TBookmarkData data;
  data.Groups.push_back(TBookmarkEntry::MakeFolder("Group"));
  data.Groups[0].Children = {TBookmarkEntry::MakeLink("Site", "http://site/"),
                             TBookmarkEntry::MakeLink("Empty", "")};
  data.Problems = {"one", "two"};
  std::vector<std::string> problems;
  bookmarks.OnProblem = [&](const std::string& line) { problems.push_back(line); };
  bookmarks.Build(data);
  EXPECT_EQ(problems, (std::vector<std::string>{"one", "two"}));
  ASSERT_EQ(menu.actions().size(), 1);
  QMenu* group = menu.actions()[0]->menu();
  ASSERT_EQ(group->actions().size(), 2);

  group->actions()[0]->trigger();  // no handler yet
  std::vector<std::string> chosen;
  bookmarks.OnURL = [&](const std::string& caption, const std::string& url) {
    chosen.push_back(caption + "=" + url);
  };
  group->actions()[0]->trigger();
  group->actions()[1]->trigger();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Site=http://site/"}));

  // A second build replaces the items.
  bookmarks.Build(data);
  EXPECT_EQ(menu.actions().size(), 1);
  EXPECT_EQ(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
