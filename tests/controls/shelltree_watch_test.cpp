// Watching folders on disk with the system's change notification: a new subfolder comes in
// through one listing, file changes leave a folders-only tree alone, folders that cannot be
// watched fail quietly, filters follow the options, and nothing reaches a watch, a node or a
// tree that is gone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <set>
#include <vector>

#include "controls/shellnamespace.h"
#include "platform/files/files.h"
#include "platform/folders/folderwatcher.h"
#include "tests/controls/shelltree_fixture.h"

namespace {

using namespace shelltest;

// Counts the listings of a folder by the add events of one of its entries.
struct TListingCounter {
  explicit TListingCounter(TShellTree& tree, const std::string& entry)
      : target(files::FromNative(entry)) {
    tree.OnDirAdd = [this](const std::string& path, unsigned, bool&) { count += path == target; };
  }
  std::string target;
  int count = 0;
};

void Touch(const std::string& path) {
  QFile file(QFile::decodeName(path.c_str()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
}

TEST(ShellTreeWatch, NewSubfolderComesInThroughOneListing) {
  const std::string base = MakeFolder("newsub", {"keep/"});
  auto tree = TreeAt(base);
  TListingCounter listings(*tree, base + "/keep");
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "/new")));
  ASSERT_TRUE(WaitFor([&] { return ChildNamed(tree->RootNode(), "new") != nullptr; }));
  Wait(300);
  EXPECT_EQ(listings.count, 1);
}

TEST(ShellTreeWatch, FilesLeaveAFoldersOnlyTreeAlone) {
  const std::string base = MakeFolder("files", {"keep/"});
  auto tree = TreeAt(base);
  TListingCounter listings(*tree, base + "/keep");
  // A watcher of its own gets every file change: once it has, the tree's had its turn too.
  TFolderWatcher witness;
  bool witnessed = false;
  const auto seen = witness.Watch(base, TFolderWatcher::kFileNames | TFolderWatcher::kAttributes,
                                  [&] { witnessed = true; });
  for (int i = 0; i < 1000; ++i) Touch(base + "/file" + std::to_string(i) + ".htm");
  ASSERT_TRUE(WriteFileBytes(files::FromNative(base + "/saved.htm"), "saved"));
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(base + "/file1.htm"), QFile::ReadOwner));
  ASSERT_TRUE(WaitFor([&] { return witnessed; }));
  Wait(300);  // past the report the tree's watcher read with it
  EXPECT_EQ(listings.count, 0);
  // The watch is alive: a folder still comes in.
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "/late")));
  EXPECT_TRUE(WaitFor([&] { return listings.count == 1; }));
}

TEST(ShellTreeWatch, FolderGoneBeforeItsWatchFailsQuietly) {
  TFolderWatcher watcher;
  int reports = 0;
  const auto watch = watcher.Watch(MakeFolder("gonewatch", {}) + "/missing",
                                   TFolderWatcher::kFolderNames, [&] { ++reports; });
  EXPECT_TRUE(watch->Failed());

  const std::string base = MakeFolder("gonenode", {"gone/inner/"});
  auto tree = TreeAt(base);
  tree->UpdAutoThread = false;
  TShellNode* gone = ChildNamed(tree->RootNode(), "gone");
  ASSERT_NE(gone, nullptr);
  ASSERT_TRUE(QDir(QString::fromStdString(base + "/gone")).removeRecursively());
  tree->UpdAutoThread = true;
  gone->StartWatch();
  ASSERT_NE(gone->Watcher(), nullptr);
  EXPECT_TRUE(gone->Watcher()->Failed());
  Wait(200);
  EXPECT_EQ(reports, 0);
}

TEST(ShellTreeWatch, OptionsGiveRunningWatchesTheirFilter) {
  const std::string base = MakeFolder("filters", {"a/x/"});
  auto tree = TreeAt(base);
  TShellNode* a = NodeOf(*tree, base + "/a");
  ASSERT_NE(a, nullptr);
  tree->expandItem(a);
  ASSERT_TRUE(a->Watcher() && tree->RootNode()->Watcher());
  EXPECT_EQ(a->Watcher()->Filter(), 6u);
  tree->SetOptions(TF_FOLDERS | TF_NONFOLDERS);
  EXPECT_EQ(a->Watcher()->Filter(), 7u);
  EXPECT_EQ(tree->RootNode()->Watcher()->Filter(), 7u);
  // Now a new file is reported.
  Touch(base + "/a/page.htm");
  EXPECT_TRUE(WaitFor([&] { return ChildNamed(a, "page.htm") != nullptr; }));
}

TEST(ShellTreeWatch, LeafFolderIsWatchedOnceSeen) {
  const std::string base = MakeFolder("leaf", {"leaf/"});
  auto tree = TreeAt(base);
  TShellNode* leaf = ChildNamed(tree->RootNode(), "leaf");
  ASSERT_NE(leaf, nullptr);
  EXPECT_EQ(leaf->Watcher(), nullptr);
  EXPECT_FALSE(leaf->HasChildrenMark());
  tree->show();
  ASSERT_TRUE(WaitFor([&] { return leaf->Watcher() != nullptr; }));
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "/leaf/first")));
  EXPECT_TRUE(WaitFor([&] { return leaf->HasChildrenMark() && leaf->childCount() == 1; }));
}

TEST(ShellTreeWatch, ReportsDueToRemovedWatchesGoNowhere) {
  // A platform watch removed, or its watcher destroyed, before its report is due.
  const std::string folder = MakeFolder("removedwatch", {});
  int reports = 0;
  auto watcher = std::make_unique<TFolderWatcher>();
  auto kept = watcher->Watch(folder, TFolderWatcher::kFolderNames, [&] { ++reports; });
  auto dropped = watcher->Watch(folder, TFolderWatcher::kFolderNames, [&] { reports += 100; });
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder + "/one")));
  dropped.reset();
  ASSERT_TRUE(WaitFor([&] { return reports == 1; }));
  // A watcher of its own reports what the removed ones would have had.
  TFolderWatcher witness;
  int witnessed = 0;
  const auto seen = witness.Watch(folder, TFolderWatcher::kFolderNames, [&] { ++witnessed; });
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder + "/two")));
  watcher.reset();
  kept.reset();
  ASSERT_TRUE(WaitFor([&] { return witnessed == 1; }));
  EXPECT_EQ(reports, 1);

  // A node deleted by a listing after its folder's report was queued.
  const std::string base = MakeFolder("deletednode", {"a/x/"});
  auto tree = TreeAt(base);
  TShellNode* a = NodeOf(*tree, base + "/a");
  ASSERT_NE(a, nullptr);
  tree->expandItem(a);
  ASSERT_NE(a->Watcher(), nullptr);
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "/a/new")));
  ASSERT_TRUE(QDir(QString::fromStdString(base + "/a")).removeRecursively());
  tree->RefreshNode(tree->RootNode(), false);
  EXPECT_EQ(tree->RootNode()->childCount(), 0);
  Wait(300);
  EXPECT_EQ(tree->RootNode()->childCount(), 0);
  // The tree still follows its folder.
  ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "/b")));
  EXPECT_TRUE(WaitFor([&] { return ChildNamed(tree->RootNode(), "b") != nullptr; }));
}

TEST(ShellTreeWatch, DestroyedTreeWithFiveHundredWatchesGetsNothing) {
  const std::string base = MakeFolder("many", {});
  for (int i = 0; i < 500; ++i) MakeEntries(base, {"f" + std::to_string(i) + "/s/"});
  auto tree = TreeAt(base);
  TShellNode* root = tree->RootNode();
  ASSERT_EQ(root->childCount(), 500);
  for (int i = 0; i < root->childCount(); ++i) tree->expandItem(root->child(i));
  int watched = 0;
  for (int i = 0; i < root->childCount(); ++i)
    watched += root->ChildNode(i)->Watcher() && !root->ChildNode(i)->Watcher()->Failed();
  ASSERT_EQ(watched, 500);
  // A watcher of its own gets the reports the tree's would have had.
  TFolderWatcher witness;
  std::set<int> reported;
  std::vector<std::unique_ptr<TFolderWatcher::TWatch>> witnesses;
  for (int i = 0; i < 500; ++i)
    witnesses.push_back(witness.Watch(base + "/f" + std::to_string(i), TFolderWatcher::kFolderNames,
                                      [&, i] { reported.insert(i); }));
  for (int i = 0; i < 250; ++i)
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "/f" + std::to_string(i) + "/n")));
  Wait(20);  // some reports are read and due, none delivered yet
  tree.reset();
  for (int i = 250; i < 500; ++i)
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(base + "/f" + std::to_string(i) + "/n")));
  EXPECT_TRUE(WaitFor([&] { return reported.size() == 500; }));
}

}  // namespace
