// What the folder tree lists and how it finds and reports paths: options, masks, the add
// events, links, the desktop and special roots, Path, FindNode, file order, and folders that
// cannot be read, vanish, loop back or carry names outside Windows-1251.
#include <gtest/gtest.h>

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <sys/stat.h>

#include "controls/shellnamespace.h"
#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/controls/shelltree_fixture.h"
#include "tests/support/test_env.h"

namespace {

using namespace shelltest;
using Names = std::vector<std::string>;

// All entries sit in one folder, and each row builds a new tree over it, so no row depends on the
// one before. The expected lists also fix the order: folders come before files, and within each
// group names sort without regard to case, "A" before "b" and "page.htm" before "PAGE2.HTML".
TEST(ShellTreeListing, OptionsAndMasksChooseTheItems) {
  // The names are picked to catch mix-ups. The folder sub.htm would pass the mask as a file,
  // PAGE2.HTML passes it only if case is ignored, and both a folder and a file start with a dot,
  // since TF_HIDDEN has to govern the two kinds alike.
  const std::string base = MakeFolder("options", {"b/", "A/", ".hid/", "sub.htm/", "page.htm",
                                                  "PAGE2.HTML", "notes.txt", ".hidden.htm"});
  struct Row {
    unsigned options;
    bool masks;
    Names captions;
  } rows[] = {
      {TF_FOLDERS, false, {"A", "b", "sub.htm"}},
      {TF_FOLDERS | TF_HIDDEN, false, {".hid", "A", "b", "sub.htm"}},
      {TF_FOLDERS | TF_NONFOLDERS,
       false,
       {"A", "b", "sub.htm", "notes.txt", "page.htm", "PAGE2.HTML"}},
      // Masks choose files only; every folder stays.
      {TF_FOLDERS | TF_NONFOLDERS, true, {"A", "b", "sub.htm", "page.htm", "PAGE2.HTML"}},
      {TF_FOLDERS | TF_NONFOLDERS | TF_HIDDEN,
       true,
       {".hid", "A", "b", "sub.htm", ".hidden.htm", "page.htm", "PAGE2.HTML"}},
      {TF_NONFOLDERS, false, {"notes.txt", "page.htm", "PAGE2.HTML"}},
  };
  for (const Row& row : rows) {
    // The last digit of the trace is the mask switch and the digits before it are the option bits,
    // which is enough to tell the failing row.
    SCOPED_TRACE(row.options * 10 + row.masks);
    auto tree = TreeAt(base, row.options);
    // The mask is set in each row, also where masks are off: setting it must filter nothing until
    // SetFileMaskUse(true), which is why the third row still expects notes.txt.
    tree->SetFileMask("*.htm;*.html");
    tree->SetFileMaskUse(row.masks);
    EXPECT_EQ(Captions(tree->RootNode()), row.captions);
  }
  auto tree = TreeAt(base);
  // FileMask reads back a normalized form: an empty mask becomes "*.*", and the semicolon at the
  // end of a list is dropped.
  tree->SetFileMask("");
  EXPECT_EQ(tree->FileMask(), "*.*");
  tree->SetFileMask("*.htm;*.html;");
  EXPECT_EQ(tree->FileMask(), "*.htm;*.html");
}

// TreeAt has listed the folder before the handlers exist, so the first refresh has to remove nodes
// already shown ("drop" and "b.txt"), not just keep new ones out.
TEST(ShellTreeListing, AddEventsSeePathsAndMayRefuse) {
  const std::string base = MakeFolder("events", {"keep/", "drop/", "a.htm", "b.txt"});
  auto tree = TreeAt(base, TF_FOLDERS | TF_NONFOLDERS);
  tree->UpdAutoThread = false;
  std::vector<std::pair<std::string, unsigned>> folders, files;
  bool refuse = true;
  // The handler writes `allow` only to refuse. "keep" stays in the list without being touched
  // here, so the tree must pass `allow` in as true.
  tree->OnDirAdd = [&](const std::string& path, unsigned attributes, bool& allow) {
    folders.emplace_back(path, attributes);
    if (refuse && ExtractFileName(path) == "drop") allow = false;
  };
  tree->OnFileAdd = [&](const std::string& path, unsigned attributes, bool& allow) {
    // The path is recorded before the verdict, so a refused file counts too: b.txt is one of the
    // two files expected below.
    files.emplace_back(path, attributes);
    allow = ExtractFileExt(path) == ".htm";
  };
  tree->RefreshNode(tree->RootNode(), false);
  EXPECT_EQ(Captions(tree->RootNode()), (Names{"keep", "a.htm"}));
  const std::string win = files::FromNative(base) + "\\";
  // The handlers append on each call, so the exact counts hold for a single listing only. A second
  // one before this point would give four folders instead of two.
  ASSERT_EQ(folders.size(), 2u);
  ASSERT_EQ(files.size(), 2u);
  // Either path is accepted at each position because the order of the events is not fixed, unlike
  // the order of the nodes. The paths arrive whole and with backslashes, which is why they are
  // compared with the converted base.
  for (const auto& [path, attributes] : folders) {
    EXPECT_TRUE(path == win + "keep" || path == win + "drop") << path;
    EXPECT_TRUE(attributes & shellns::kFolder);
    EXPECT_TRUE(attributes & shellns::kFileSystem);
  }
  for (const auto& [path, attributes] : files) EXPECT_FALSE(attributes & shellns::kFolder);

  // Let in on a later listing, refused again: the node comes and goes.
  refuse = false;
  // A refusal must not be remembered: the handler is asked again at each listing, and its latest
  // answer decides whether the node is there.
  tree->RefreshNode(tree->RootNode(), false);
  EXPECT_EQ(Captions(tree->RootNode()), (Names{"drop", "keep", "a.htm"}));
  refuse = true;
  tree->RefreshNode(tree->RootNode(), false);
  EXPECT_EQ(Captions(tree->RootNode()), (Names{"keep", "a.htm"}));
}

TEST(ShellTreeListing, LinksCarryTheOverlay) {
  // real/ needs its inner folder: the link is expected to report a subfolder, and it can only get
  // that from its target.
  const std::string base = MakeFolder("links", {"real/", "real/inner/", "page.htm"});
  MakeEntries(base, {"link -> " + base + "/real", "page link -> " + base + "/page.htm",
                     "broken -> " + base + "/missing"});
  auto tree = TreeAt(base, TF_FOLDERS | TF_NONFOLDERS);
  // A link is sorted by what it points to. "link" stands among the folders, while the broken link
  // has no target folder and goes with the files. "page link" precedes "page.htm" because a space
  // sorts before a dot.
  EXPECT_EQ(Captions(tree->RootNode()), (Names{"link", "real", "broken", "page link", "page.htm"}));
  const TShellNode* link = ChildNamed(tree->RootNode(), "link");
  const TShellNode* real = ChildNamed(tree->RootNode(), "real");
  // Masking with the three bits and comparing with all three requires each of them; a plain truth
  // test would pass with any one set.
  EXPECT_EQ(link->Attributes() & (shellns::kLink | shellns::kFolder | shellns::kHasSubfolder),
            shellns::kLink | shellns::kFolder | shellns::kHasSubfolder);
  EXPECT_FALSE(real->Attributes() & shellns::kLink);
  EXPECT_TRUE(ChildNamed(tree->RootNode(), "page link")->Attributes() & shellns::kLink);
  // QIcon gives the same cache key to icons that share their contents, so with the overlay off the
  // two folders must use one shared icon, not two that look alike. Both nodes are used again after
  // the switch, which therefore has to keep them and change only their icons.
  EXPECT_NE(link->icon(0).cacheKey(), real->icon(0).cacheKey());
  tree->SetShowLinkOverlay(false);
  EXPECT_EQ(link->icon(0).cacheKey(), real->icon(0).cacheKey());
}

TEST(ShellTreeListing, FileOrderFollowsSortTypeAndOrder) {
  const std::string base = MakeFolder("sorting", {"folder/"});
  // The sizes run against the names, so a sort by the wrong key shows: by name the files come as
  // a, b, c, by size (1, 10, 100) as c, a, b. Naming std::pair in the first element lets the
  // compiler deduce the type of the other two.
  for (const auto& [name, size] : {std::pair{"b.txt", 100}, {"a.htm", 10}, {"c.css", 1}})
    ASSERT_TRUE(WriteFileBytes(files::FromNative(base + "/" + name), std::string(size, 'x')));
  auto tree = TreeAt(base, TF_FOLDERS | TF_NONFOLDERS);
  struct Row {
    TFileSortType type;
    TFileSortOrder order;
    Names captions;
  } rows[] = {
      {so_Name, so_Ascending, {"folder", "a.htm", "b.txt", "c.css"}},
      {so_Name, so_Descending, {"folder", "c.css", "b.txt", "a.htm"}},
      {so_Size, so_Ascending, {"folder", "c.css", "a.htm", "b.txt"}},
      {so_Size, so_Descending, {"folder", "b.txt", "a.htm", "c.css"}},
      {so_Type, so_Ascending, {"folder", "c.css", "a.htm", "b.txt"}},
  };
  // One tree goes through all rows, so each step must rearrange nodes already listed. The folder
  // stays first throughout, also when the files are in descending order.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type * 10 + row.order);
    tree->SetFileSortType(row.type);
    tree->SetFileSortOrder(row.order);
    EXPECT_EQ(Captions(tree->RootNode()), row.captions);
  }
}

TEST(ShellTreeListing, DesktopHoldsHomeComputerAndDesktopFolders) {
  const std::string home = QDir::homePath().toStdString();
  MakeEntries(home, {"Desktop/", "Desktop/Projects/", "Desktop/todo.txt", "Documents/"});
  TShellTree tree;
  const TShellNode* desktop = tree.RootNode();
  EXPECT_EQ(desktop->text(0), wintext::ToQt("Рабочий стол"_w));
  EXPECT_EQ(Captions(desktop), (Names{"Домашняя папка", "Компьютер", "Projects"}));
  EXPECT_EQ(desktop->ChildNode(0)->NativePath(), home);
  const TShellNode* computer = desktop->ChildNode(1);
  // The computer is no place on the disk, so its path is empty, although its children have paths.
  EXPECT_EQ(computer->GetPath(), "");
  tree.expandItem(desktop->child(1));
  // Only the first child is checked, as what else the computer lists depends on the machine.
  ASSERT_GE(computer->childCount(), 1);
  EXPECT_EQ(computer->ChildNode(0)->NativePath(), "/");
  tree.SetShowVirtualFolders(false);  // the computer holds the file system: it stays
  EXPECT_EQ(Captions(desktop).size(), 3u);

  // Special roots: a folder Linux has, one it lacks, the computer.
  tree.SetRootPIDL(PIDL_PERSONAL);
  // The root is asked for anew after each change of root; `desktop` and `computer` belong to the
  // first one and are not used past this point.
  EXPECT_EQ(tree.RootNode()->NativePath(), home + "/Documents");
  tree.SetRootPIDL(PIDL_CONTROLS);
  // A special folder with no counterpart on Linux falls back to the desktop instead of leaving the
  // tree empty.
  EXPECT_EQ(tree.RootNode()->AbsoluteList(), shellns::DesktopList());
  tree.SetRootPIDL(PIDL_DRIVES);
  EXPECT_EQ(tree.RootNode()->AbsoluteList(), shellns::ComputerList());
  // The list has to be set before PIDL_USERDEFINED is chosen, since that value carries no folder
  // of its own.
  tree.SetUserDefinedRoot(*shellns::ParsePath(home + "/Documents"));
  tree.SetRootPIDL(PIDL_USERDEFINED);
  EXPECT_EQ(tree.RootNode()->NativePath(), home + "/Documents");
  // The home folder outlives this test, and a Desktop left in it would put Projects into the
  // desktop node of trees built later.
  QDir(QString::fromStdString(home + "/Desktop")).removeRecursively();
}

TEST(ShellTreeListing, PathSelectsTheNearestReachableFolder) {
  const std::string base = MakeFolder("paths", {"a/b/c/", "a/.hid/inner/", "x/"});
  const std::string win = files::FromNative(base);
  TShellTree tree;
  struct Row {
    std::string set;
    std::string path;  // what Path reads after it
  } rows[] = {
      {win + "\\a\\b\\c", win + "\\a\\b\\c"},
      {win + "\\x\\", win + "\\x"},
      {win + "\\A\\B", win + "\\a\\b"},
      // Missing lower folders: the nearest existing ancestor.
      {win + "\\a\\b\\gone\\deeper\\", win + "\\a\\b"},
      // Below a hidden folder the tree does not list: the deepest listed ancestor.
      {win + "\\a\\.hid\\inner", win + "\\a"},
      // Changing nothing.
      {"", win + "\\a"},
      {"a\\b", win + "\\a"},
      {"C:\\", files::FromNative(QDir::homePath().toStdString())},
  };
  // The rows share one tree and their order matters. The empty and the relative path are expected
  // to change nothing, and "nothing" here is the folder a, where the hidden-folder row left the
  // selection. Moving either of them up would change the path it has to read.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.set);
    tree.SetPath(row.set);
    EXPECT_EQ(tree.GetPath(), row.path);
  }
  // The root of this tree is the desktop, a virtual node, so selecting it empties Path, just as
  // selecting the computer does.
  tree.setCurrentItem(tree.RootNode());
  EXPECT_EQ(tree.GetPath(), "");
  tree.setCurrentItem(tree.RootNode()->child(1));  // the computer
  EXPECT_EQ(tree.GetPath(), "");
}

// The owner of a tree being destroyed may be half gone: the tree reports no change to it.
TEST(ShellTreeListing, ADestroyedTreeReportsNoChange) {
  auto tree = TreeAt(MakeFolder("destroyed", {"a/"}));
  // With a current node, the teardown has a selection to lose, which is the change that must not
  // be reported. The handler is attached only afterwards, so this selection itself is not counted.
  tree->setCurrentItem(ChildNamed(tree->RootNode(), "a"));
  int changes = 0;
  tree->OnChange = [&changes](TShellNode*) { ++changes; };
  // The tree is destroyed here by hand, while the counter its handler refers to is still alive. At
  // the end of the scope the counter, declared later, would go first.
  tree.reset();
  EXPECT_EQ(changes, 0);
}

TEST(ShellTreeListing, FindNodeExactOrNearest) {
  const std::string base = MakeFolder("find", {"a/b/"});
  auto tree = TreeAt(base);
  const TItemIdList b = *shellns::ParsePath(base + "/a/b");
  // This list is b's with one more element that names nothing, so its beginning matches the tree
  // and only the last step fails.
  const TItemIdList missing = PidlConcat(b, PidlOfData("nothere"));
  const TShellNode* nodeB = tree->FindNode(b, true, true, true);
  ASSERT_NE(nodeB, nullptr);
  EXPECT_EQ(nodeB->NativePath(), base + "/a/b");
  EXPECT_EQ(tree->FindNode(missing, true, true, true), nullptr);
  // The third argument decides what a partial match gives: true demands the whole list and yields
  // null, false settles for the deepest node reached, here b.
  EXPECT_EQ(tree->FindNode(missing, true, false, true), nodeB);
  // A list outside the root reaches nothing below it.
  EXPECT_EQ(tree->FindNode(*shellns::ParsePath("/"), true, true, true), nullptr);
  // A list only partly in the tree selects nothing.
  tree->setCurrentItem(tree->RootNode());
  EXPECT_FALSE(tree->SelectItem(missing, true));
  EXPECT_EQ(tree->Selected(), tree->RootNode());
  EXPECT_TRUE(tree->SelectItem(b, true));
  EXPECT_EQ(tree->Selected(), nodeB);
}

TEST(ShellTreeListing, UnreadableVanishedLoopingAndForeignNames) {
  const std::string base =
      MakeFolder("bad", {"closed/", "closed/inside/", "gone/", "a/real/", "日本/", "日本/x/"});
  MakeEntries(base, {"a/up -> " + base});
  // Mode 0 stops only an ordinary user. Root reads the folder regardless, so under root the checks
  // on "closed" would fail.
  ASSERT_EQ(chmod((base + "/closed").c_str(), 0), 0);
  auto tree = TreeAt(base);
  tree->UpdAutoThread = false;
  TShellNode* root = tree->RootNode();

  // An unreadable folder shows no children and no box, also when expanded.
  TShellNode* closed = ChildNamed(root, "closed");
  ASSERT_NE(closed, nullptr);
  EXPECT_FALSE(closed->HasChildrenMark());
  tree->expandItem(closed);
  EXPECT_EQ(closed->childCount(), 0);
  // Access is given back so that the folder can be listed and emptied again.
  chmod((base + "/closed").c_str(), 0755);

  // A vanished folder goes at the next listing.
  ASSERT_TRUE(QDir().rmdir(QString::fromStdString(base + "/gone")));
  // The folder is already gone from the disk, but its node is dropped by this listing.
  tree->RefreshNode(root, false);
  EXPECT_EQ(ChildNamed(root, "gone"), nullptr);

  // A link to an ancestor unfolds one level at a time, also with "*".
  TShellNode* up = NodeOf(*tree, base + "/a/up");
  ASSERT_NE(up, nullptr);
  tree->setCurrentItem(up);
  // In a Qt tree view "*" expands the current item and everything below it. Since up leads back to
  // base, which holds a, which holds up again, an unlimited expansion would go round this loop.
  QTest::keyClick(tree.get(), Qt::Key_Asterisk);
  EXPECT_TRUE(up->isExpanded());
  TShellNode* again = ChildNamed(up, "a");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isExpanded());
  EXPECT_EQ(again->childCount(), 0);
  // The mark without any child nodes means the folder is known to have subfolders but has not been
  // listed yet, which is what ends the loop.
  EXPECT_TRUE(again->HasChildrenMark());

  // A name outside Windows-1251 shows as on disk, and its Path leads back to it.
  TShellNode* foreign = ChildNamed(root, "日本");
  ASSERT_NE(foreign, nullptr);
  tree->setCurrentItem(foreign);
  const std::string path = tree->GetPath();
  EXPECT_EQ(files::ToNative(path), base + "/日本");
  // The selection is moved away first, so that SetPath has to find the way back from the text
  // alone.
  tree->setCurrentItem(root);
  tree->SetPath(path + "\\x");
  EXPECT_EQ(tree->Selected(), ChildNamed(foreign, "x"));
}

TEST(ShellTreeListing, ANotchOfTheWheelScrollsAPage) {
  const std::string base = MakeFolder("wheel", {});
  for (int i = 0; i < 80; ++i) QDir().mkpath(QString::fromStdString(base + "/d" + std::to_string(i)));
  auto tree = TreeAt(base);
  tree->resize(200, 150);
  tree->show();
  ASSERT_EQ(tree->RootNode()->childCount(), 80);
  QScrollBar* bar = tree->verticalScrollBar();
  // The range is known only after the layout, hence the wait. It must exceed two pages: with a
  // maximum of one and a half, the second notch would stop at the end and the check for two pages
  // would fail.
  ASSERT_TRUE(WaitFor([&] { return bar->maximum() > 2 * bar->pageStep(); }));
  const auto turn = [&](int delta) {
    // The pixel delta is left null, so the angle is all there is to scroll by; 120 is one notch in
    // Qt's units, negative towards the user. sendEvent returns after the event is handled, so the
    // bar can be read at once.
    QWheelEvent wheel(QPointF(50, 50), tree->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(tree->viewport(), &wheel);
    return bar->value();
  };
  EXPECT_EQ(turn(-120), bar->pageStep());
  EXPECT_EQ(turn(-120), 2 * bar->pageStep());
  EXPECT_EQ(turn(120), bar->pageStep());
}

// The handlers log each request and answer with the current value of `allow`, so the test switches
// between veto and consent without replacing them.
TEST(ShellTreeListing, HandlersMayKeepANodeOpenOrClosed) {
  const std::string base = MakeFolder("veto", {"a/inner/", "b/"});
  auto tree = TreeAt(base);
  TShellNode* a = ChildNamed(tree->RootNode(), "a");
  ASSERT_NE(a, nullptr);
  std::vector<std::string> asked;
  bool allow = false;
  tree->OnExpanding = [&](TShellNode* node, bool& allowed) {
    asked.push_back("expand " + node->text(0).toStdString());
    allowed = allow;
  };
  tree->OnCollapsing = [&](TShellNode* node, bool& allowed) {
    asked.push_back("collapse " + node->text(0).toStdString());
    allowed = allow;
  };
  tree->expandItem(a);
  EXPECT_FALSE(a->isExpanded());
  allow = true;
  tree->expandItem(a);
  ASSERT_TRUE(a->isExpanded());
  EXPECT_EQ(Captions(a), std::vector<std::string>{"inner"});
  allow = false;
  // The refused collapse must leave the node open with its children still listed.
  tree->collapseItem(a);
  EXPECT_TRUE(a->isExpanded());
  EXPECT_EQ(Captions(a), std::vector<std::string>{"inner"});
  // Exactly one question per request. If a refused collapse were undone by expanding the node
  // again through the handler, a fourth entry would appear.
  EXPECT_EQ(asked, (std::vector<std::string>{"expand a", "expand a", "collapse a"}));
}

}  // namespace
