// Listing a shown folder again: nodes of items still there keep their identity and expansion,
// vanished ones go; UpdAuto and UpdAutoRec decide what an expansion lists again; collapsing
// stops the watches below a folder and keeps its own.
#include <gtest/gtest.h>

#include <QDir>

#include "tests/controls/shelltree_fixture.h"

namespace {

using namespace shelltest;
using Names = std::vector<std::string>;

TEST(ShellTreeRefresh, KeepsNodesAndExpansionAndDropsOnlyWhatVanished) {
  const std::string base = MakeFolder("keep", {"a/x/y/", "b/", "c/"});
  auto tree = TreeAt(base);
  tree->UpdAutoThread = false;
  TShellNode* a = NodeOf(*tree, base + "/a");
  TShellNode* x = NodeOf(*tree, base + "/a/x");
  ASSERT_TRUE(a && x);
  // x is expanded as well, so the refresh has to preserve the state of a node two levels down.
  tree->expandItem(x);
  ASSERT_TRUE(QDir(QString::fromStdString(base + "/c")).removeRecursively());
  MakeEntries(base, {"d/", "a/w/"});
  tree->RefreshAll();
  EXPECT_EQ(Captions(tree->RootNode()), (Names{"a", "b", "d"}));
  // Pointers are compared, not captions: a node deleted and created again under the same name
  // would fail here.
  EXPECT_EQ(NodeOf(*tree, base + "/a"), a);
  EXPECT_EQ(NodeOf(*tree, base + "/a/x"), x);
  EXPECT_TRUE(a->isExpanded());
  EXPECT_TRUE(x->isExpanded());
  EXPECT_EQ(Captions(a), (Names{"w", "x"}));
}

TEST(ShellTreeRefresh, ExpansionListsAgainByUpdAutoAndUpdAutoRec) {
  struct Row {
    bool updAuto, updAutoRec;
    bool childSeen, grandchildSeen;
  } rows[] = {
      {false, false, false, false},
      {true, false, true, false},
      {true, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.updAuto * 10 + row.updAutoRec);
    // Each row needs a folder without the previous row's entries; an a/x/new left over would be
    // listed from the start and make x look refreshed.
    const std::string base = MakeFolder("updauto", {"a/x/y/"});
    auto tree = TreeAt(base);
    tree->UpdAutoThread = false;
    tree->UpdAuto = row.updAuto;
    tree->UpdAutoRec = row.updAutoRec;
    TShellNode* a = NodeOf(*tree, base + "/a");
    TShellNode* x = NodeOf(*tree, base + "/a/x");
    ASSERT_TRUE(a && x);
    // x must be listed before the new entries are made, so that only a later listing can bring
    // them in.
    tree->expandItem(x);
    MakeEntries(base, {"a/new/", "a/x/new/"});
    tree->collapseItem(a);
    // This expansion is the step under test: it lists a again with UpdAuto, and the still expanded
    // x below it only if UpdAutoRec is set too.
    tree->expandItem(a);
    EXPECT_EQ(ChildNamed(a, "new") != nullptr, row.childSeen);
    EXPECT_EQ(ChildNamed(x, "new") != nullptr, row.grandchildSeen);
  }
}

TEST(ShellTreeRefresh, CollapsingStopsTheWatchesBelowAndKeepsItsOwn) {
  const std::string base = MakeFolder("collapse", {"a/x/y/", "a/z/q/"});
  auto tree = TreeAt(base);
  TShellNode* a = NodeOf(*tree, base + "/a");
  TShellNode* x = NodeOf(*tree, base + "/a/x");
  ASSERT_TRUE(a && x);
  tree->expandItem(x);
  ASSERT_NE(a->Watcher(), nullptr);
  ASSERT_NE(x->Watcher(), nullptr);
  EXPECT_FALSE(a->Watcher()->Failed());
  tree->collapseItem(a);
  // a keeps its watch although closed; only the watch of x, now out of sight, is dropped.
  EXPECT_NE(a->Watcher(), nullptr);
  EXPECT_EQ(x->Watcher(), nullptr);
  EXPECT_NE(tree->RootNode()->Watcher(), nullptr);
  // Listed again with its expanded subfolders, those are watched again.
  tree->UpdAutoRec = true;
  // x kept its expanded state while a was closed, so the recursive listing reaches it and starts
  // its watch again.
  tree->expandItem(a);
  EXPECT_NE(x->Watcher(), nullptr);
}

}  // namespace
