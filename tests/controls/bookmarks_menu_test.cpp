// Bookmark menus: the level limit with ">>" continuations, shortened captions, link items and
// their clicks.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTreeWidgetItem>
#include <functional>
#include <string>
#include <vector>

#include "controls/bookmarks/bookmarkmenu.h"
#include "controls/bookmarks/bookmarks.h"

namespace {

using bookmarks::AddBookmarkItems;

// Captions and addresses are numbered from 0, so a link's caption tells its place in the list and
// a test can name the item it expects at a split.
std::vector<TBookmarkEntry> Links(int count) {
  std::vector<TBookmarkEntry> links;
  for (int i = 0; i < count; ++i)
    links.push_back(
        TBookmarkEntry::MakeLink("L" + std::to_string(i), "http://l" + std::to_string(i)));
  return links;
}

TEST(BookmarksMenu, ItemsPerMenuFromScreenAndItemHeights) {
  struct Row {
    // The rows agree with the whole items that fit, less four: 768 / 19 is 40, giving 36, and 133
    // / 19 is 7, giving 3. At 132 only 6 fit, which would leave 2, and 0 is expected instead. Zero
    // or negative heights give 0 as well, so an item height of 0 must not reach a division.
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
  // Asserted, not just expected, because the indexes below would run past the end of a shorter
  // list.
  ASSERT_EQ(items.size(), 36);
  EXPECT_EQ(items[34]->text(), "L34");
  ASSERT_EQ(items[35]->text(), ">>");
  items = items[35]->menu()->actions();
  ASSERT_EQ(items.size(), 36);
  EXPECT_EQ(items[0]->text(), "L35");
  ASSERT_EQ(items[35]->text(), ">>");
  // Two levels have taken 70 links, and the 30 left fit within 36, so this level ends with a link
  // and not with another ">>".
  items = items[35]->menu()->actions();
  ASSERT_EQ(items.size(), 30);
  EXPECT_EQ(items.back()->text(), "L99");

  QMenu unlimited;
  // A limit of 0 means no limit, so the 0 that ItemsPerMenuFor returns for unusable heights gives
  // one long menu.
  AddBookmarkItems(&unlimited, Links(100), 0, [](QAction*) {});
  EXPECT_EQ(unlimited.actions().size(), 100);
}

TEST(BookmarksMenu, FoldersSeparatorsAndShortenedCaptions) {
  // 21 + 18 + 21 makes 60 characters. The first and last 21 are kept around "...", 45 in all, and
  // the 18 in the middle are dropped.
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
  // The status tip carries the link's address, which the item's text does not show.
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
  // Set before Build, which passes on the data's problems one by one, in their order.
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
  // The entry with an empty address has an item too, but its click must not reach OnURL, so
  // "chosen" keeps one line.
  group->actions()[1]->trigger();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Site=http://site/"}));

  // A second build replaces the items.
  bookmarks.Build(data);
  EXPECT_EQ(menu.actions().size(), 1);
  // Counts the submenu objects as well as the items: a submenu is a child object of its own, and
  // one left from the first build would not show among the actions.
  EXPECT_EQ(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 1);
}

TEST(BookmarksMenu, TheTreeHoldsTheSameHierarchyWithTheAddressIndexes) {
  const std::string title(60, 't');  // kept whole in the tree
  TBookmarkData data;
  data.Groups = {TBookmarkEntry::MakeFolder("Group"), TBookmarkEntry::MakeFolder("Other")};
  TBookmarkEntry folder = TBookmarkEntry::MakeFolder(title);
  folder.Children = {TBookmarkEntry::MakeLink("Inner", "http://inner/")};
  // The separator gets no tree node, so "Group" is expected with 2 children for its 3 entries.
  data.Groups[0].Children = {TBookmarkEntry::MakeLink("Site", "http://site/"),
                             TBookmarkEntry::MakeSeparator(), folder};
  data.Groups[1].Children = {TBookmarkEntry::MakeLink("Far", "http://far/")};

  QTreeWidgetItem root;
  TBookmarks bookmarks;
  bookmarks.TreeNode = &root;
  // Index 0 is taken before any build, so an item whose data is 0 has no address, and real
  // addresses start at 1.
  EXPECT_EQ(bookmarks.Urls(), std::vector<std::string>{"Bookmarks"});
  for (int build = 0; build < 2; ++build) {  // a second build replaces the children
    bookmarks.Build(data);
    struct Node {
      std::string text;
      int data, children;
    };
    std::vector<Node> nodes;
    // A std::function, because the lambda calls itself through the captured variable. Each node is
    // stored before its children, which is the order of the expected list.
    std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* item) {
      for (int i = 0; i < item->childCount(); ++i) {
        const QTreeWidgetItem* child = item->child(i);
        nodes.push_back({child->text(0).toStdString(), child->data(0, Qt::UserRole).toInt(),
                         child->childCount()});
        walk(child);
      }
    };
    walk(&root);
    // The middle number is the index into Urls(): 0 for folders, then 1, 2, 3 for links in the
    // order the walk meets them. "Inner" lies in a folder of the first group and so comes before
    // "Far".
    const std::vector<Node> expected = {{"Group", 0, 2}, {"Site", 1, 0},  {title, 0, 1},
                                        {"Inner", 2, 0}, {"Other", 0, 1}, {"Far", 3, 0}};
    ASSERT_EQ(nodes.size(), expected.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      EXPECT_EQ(nodes[i].text, expected[i].text) << i;
      EXPECT_EQ(nodes[i].data, expected[i].data) << i;
      EXPECT_EQ(nodes[i].children, expected[i].children) << i;
    }
    // Checked after both builds: the second must start the list afresh, or the addresses would
    // appear twice and the indexes in the nodes would shift.
    EXPECT_EQ(bookmarks.Urls(), (std::vector<std::string>{"Bookmarks", "http://site/",
                                                          "http://inner/", "http://far/"}));
  }
}

}  // namespace
