// Renaming in place: the disk follows, the node keeps its place in the tree with new paths for
// everything below it and a new place among its siblings; names that change nothing, that are
// no plain names or that the folder refuses leave everything as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>

#include "platform/files/files.h"
#include "platform/text/wintext.h"
#include "tests/controls/shelltree_fixture.h"
#include "tests/support/fuse_disk.h"
#include "tests/support/test_env.h"

namespace {

using namespace shelltest;
using Names = std::vector<std::string>;

bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }

// The editor the tree opened for a label, if any.
QLineEdit* OpenEditor(TShellTree& tree) {
  for (QLineEdit* edit : tree.viewport()->findChildren<QLineEdit*>())
    if (edit->isVisibleTo(&tree)) return edit;
  return nullptr;
}

TEST(ShellTreeRename, ExpandedFolderTakesItsSubtreeAlong) {
  const std::string base = MakeFolder("rename", {"a/", "m/", "z/deep/deeper/"});
  auto tree = TreeAt(base);
  TShellNode* z = NodeOf(*tree, base + "/z");
  TShellNode* deeper = NodeOf(*tree, base + "/z/deep/deeper");
  ASSERT_TRUE(z && deeper);
  int changes = 0;
  tree->OnChange = [&](TShellNode*) { ++changes; };

  EXPECT_FALSE(z->Rename("z"));
  EXPECT_EQ(changes, 0);

  ASSERT_TRUE(z->Rename("b"));
  EXPECT_FALSE(Exists(base + "/z"));
  EXPECT_TRUE(Exists(base + "/b/deep/deeper"));
  EXPECT_EQ(z->text(0), "b");
  EXPECT_EQ(Captions(tree->RootNode()), (Names{"a", "b", "m"}));
  EXPECT_EQ(deeper->GetPath(), files::FromNative(base + "/b/deep/deeper"));
  EXPECT_EQ(deeper->ParentNode()->NativePath(), base + "/b/deep");
  EXPECT_TRUE(z->isExpanded());
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(NodeOf(*tree, base + "/b/deep/deeper"), deeper);
}

TEST(ShellTreeRename, ThroughTheLabelEditor) {
  const std::string base = MakeFolder("editor", {"old/"});
  auto tree = TreeAt(base);
  tree->show();
  TShellNode* node = ChildNamed(tree->RootNode(), "old");
  ASSERT_NE(node, nullptr);
  tree->editItem(node);
  QLineEdit* edit = OpenEditor(*tree);
  ASSERT_NE(edit, nullptr);
  edit->setText("новая");
  QTest::keyClick(edit, Qt::Key_Return);  // the edit is committed from the event loop
  EXPECT_TRUE(WaitFor([&] { return Exists(base + "/новая"); }));
  EXPECT_EQ(node->text(0).toStdString(), "новая");
}

TEST(ShellTreeRename, RefusedNamesChangeNothing) {
  const std::string base = MakeFolder("refused", {"one/", "two/", "ro/fixed/"});
  auto tree = TreeAt(base);
  TShellNode* one = ChildNamed(tree->RootNode(), "one");
  for (const char* name : {"two", "a/b", "..", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(one->Rename(name));
    EXPECT_TRUE(Exists(base + "/one"));
    EXPECT_EQ(one->text(0), "one");
  }
  EXPECT_TRUE(Exists(base + "/two"));

  // Typed into the editor, a refused name is reported.
  tree->show();
  tree->editItem(one);
  QLineEdit* edit = OpenEditor(*tree);
  ASSERT_NE(edit, nullptr);
  edit->setText("two");
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_TRUE(WaitFor([] { return !testenv::Desktop().shown.empty(); }));
  ASSERT_EQ(testenv::Desktop().shown.size(), 1u);
  EXPECT_EQ(testenv::Desktop().shown[0].icon, desktop::Icon::Error);
  EXPECT_EQ(testenv::Desktop().shown[0].text,
            "Не удалось переименовать \""_w +
                files::ShownPathText(files::FromNative(base + "/one")) + "\" в \"two\".");

  // In a folder nobody may change, a node is not editable.
  ASSERT_EQ(chmod((base + "/ro").c_str(), 0555), 0);
  TShellNode* fixed = NodeOf(*tree, base + "/ro/fixed");
  ASSERT_NE(fixed, nullptr);
  EXPECT_FALSE(fixed->flags() & Qt::ItemIsEditable);
  tree->editItem(fixed);
  EXPECT_EQ(OpenEditor(*tree), nullptr);
  EXPECT_FALSE(fixed->Rename("moved"));
  chmod((base + "/ro").c_str(), 0755);
  EXPECT_TRUE(Exists(base + "/ro/fixed"));
}

TEST(ShellTreeRename, ReadOnlyAndTheHandlersDecide) {
  const std::string base = MakeFolder("handlers", {"old/"});
  auto tree = TreeAt(base);
  tree->show();
  TShellNode* node = ChildNamed(tree->RootNode(), "old");
  ASSERT_NE(node, nullptr);

  tree->ReadOnly = true;
  tree->editItem(node);
  EXPECT_EQ(OpenEditor(*tree), nullptr);
  tree->ReadOnly = false;
  std::vector<TShellNode*> asked;
  tree->OnEditing = [&](TShellNode* n, bool& allow) {
    asked.push_back(n);
    allow = false;
  };
  tree->editItem(node);
  EXPECT_EQ(OpenEditor(*tree), nullptr);
  EXPECT_EQ(asked, std::vector<TShellNode*>{node});

  // The typed name as the handler changes it; back to the caption, nothing happens.
  tree->OnEditing = nullptr;
  struct Case {
    const char* typed;
    const char* handled;
    const char* onDisk;
  } cases[] = {{"typed", "chosen", "chosen"}, {"other", "chosen", "chosen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    tree->OnEdited = [&](TShellNode* n, std::string& text) {
      EXPECT_EQ(n, node);
      EXPECT_EQ(text, c.typed);
      text = c.handled;
    };
    tree->editItem(node);
    QLineEdit* edit = OpenEditor(*tree);
    ASSERT_NE(edit, nullptr);
    edit->setText(c.typed);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(WaitFor([&] { return OpenEditor(*tree) == nullptr; }));
    EXPECT_TRUE(Exists(base + "/" + c.onDisk));
    EXPECT_EQ(node->text(0).toStdString(), c.onDisk);
  }
  EXPECT_TRUE(testenv::Desktop().shown.empty());  // no refusal reported
}

// On a FAT disk (fusefat) a name with a character such disks take in no name is refused before
// the disk is asked: fusefat drops the folder of a rename it refuses.
TEST(BoundedSaidShellRename, ANameTheFatDiskRefusesLeavesTheFolderWhereItWas) {
  const std::string mount = MakeFolder("rename-fat", {});
  const testenv::FuseDisk disk = testenv::FuseDisk::Fat(files::FromNative(mount), true);
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(mount + "/kept/inner")));
  auto tree = TreeAt(mount);
  TShellNode* kept = NodeOf(*tree, mount + "/kept");
  ASSERT_NE(kept, nullptr);
  for (const char* name : {"a:b", "why?"}) {
    EXPECT_FALSE(kept->Rename(name));
    EXPECT_TRUE(Exists(mount + "/kept/inner")) << name;
    EXPECT_FALSE(Exists(mount + "/" + name)) << name;
  }
  EXPECT_EQ(kept->text(0), "kept");
}

}  // namespace
