// Volumes mounted and unmounted, from a mount list the test controls: the computer's drive nodes
// lose their children and stay expandable, new volumes join, and a volume as the root is read
// and listed again. Also the check boxes, which report each change once.
#include <gtest/gtest.h>

#include <QDir>

#include "controls/shellnamespace.h"
#include "platform/files/files.h"
#include "platform/folders/volumes.h"
#include "tests/controls/shelltree_fixture.h"

namespace {

using namespace shelltest;

// These tests drive a shell tree from a mount list kept in memory. A test edits the list directly
// before it builds a tree, or calls Mount, which stores the new list and then signals the change
// for the tree to act on. The fixture installs the list for each test and takes it out afterwards,
// and Drive finds a mount point's node below the computer. The check box test at the end uses none
// of this.
class FakeVolumes : public volumes::Source {
 public:
  std::vector<std::string> MountPoints() override { return points; }
  void Mount(std::vector<std::string> now) {
    points = std::move(now);
    emit Changed();
  }
  std::vector<std::string> points{"/"};
};

class ShellTreeVolumes : public testing::Test {
 protected:
  void SetUp() override { volumes::Set(&fake); }
  // Members are destroyed only after TearDown, so the source is taken out while fake still exists.
  void TearDown() override { volumes::Set(nullptr); }

  // Returns null when the tree has no computer node or no child has exactly this path, so the
  // point must be spelled as in the mount list.
  TShellNode* Drive(TShellTree& tree, const std::string& point) {
    TShellNode* computer = tree.FindNode(shellns::ComputerList(), true, true, true);
    for (int i = 0; computer && i < computer->childCount(); ++i)
      if (computer->ChildNode(i)->NativePath() == point) return computer->ChildNode(i);
    return nullptr;
  }

  FakeVolumes fake;
};

TEST_F(ShellTreeVolumes, PathsInsideAVolumeRunThroughIt) {
  const std::string card = MakeFolder("card", {"photos/"});
  fake.points = {"/", card};
  const TItemIdList list = *shellns::ParsePath(card + "/photos");
  // The mount point takes one item however deep its folder lies, so a folder directly below it
  // makes three.
  EXPECT_EQ(PidlCount(list), 3);
  EXPECT_TRUE(PidlItemEquals(1, list, PidlOfData(card)));
  EXPECT_EQ(shellns::PidlToPath(list), card + "/photos");
}

TEST_F(ShellTreeVolumes, UnmountedDriveKeepsItsNodeEmptyAndExpandable) {
  const std::string card = MakeFolder("card", {"photos/"});
  fake.points = {"/", card};
  TShellTree tree;
  tree.SetRootPIDL(PIDL_DRIVES);
  TShellNode* drive = Drive(tree, card);
  ASSERT_NE(drive, nullptr);
  tree.expandItem(drive);
  ASSERT_EQ(Captions(drive), std::vector<std::string>{"photos"});

  // The folder itself stays on disk, so the node can only lose its children because of the list.
  fake.Mount({"/"});
  // The same node object must survive, since the checks below go on using the pointer.
  EXPECT_EQ(Drive(tree, card), drive);
  EXPECT_EQ(drive->childCount(), 0);
  EXPECT_FALSE(drive->isExpanded());
  EXPECT_TRUE(drive->HasChildrenMark());

  fake.Mount({"/", card});
  EXPECT_TRUE(drive->HasChildrenMark());
  tree.expandItem(drive);
  EXPECT_EQ(Captions(drive), std::vector<std::string>{"photos"});

  // A volume the computer does not show yet joins it.
  const std::string stick = MakeFolder("stick", {});
  fake.Mount({"/", card, stick});
  EXPECT_NE(Drive(tree, stick), nullptr);
}

TEST_F(ShellTreeVolumes, VolumeAsTheRootIsListedAgain) {
  const std::string card = MakeFolder("cardroot", {"old/"});
  fake.points = {"/", card};
  auto tree = TreeAt(card);
  // With automatic updates off, folders made on disk stay unnoticed until Mount causes a listing.
  tree->UpdAutoThread = false;
  ASSERT_EQ(PidlCount(tree->RootNode()->AbsoluteList()), 2);
  MakeEntries(card, {"new/"});
  fake.Mount({"/"});
  EXPECT_EQ(Captions(tree->RootNode()), (std::vector<std::string>{"new", "old"}));
  MakeEntries(card, {"newer/"});
  fake.Mount({"/", card});
  EXPECT_EQ(Captions(tree->RootNode()), (std::vector<std::string>{"new", "newer", "old"}));
  // A change of another volume leaves it alone.
  MakeEntries(card, {"unseen/"});
  fake.Mount({"/", card, MakeFolder("other", {})});
  // The disk now holds four folders, and the tree still shows new, newer and old.
  EXPECT_EQ(tree->RootNode()->childCount(), 3);
}

TEST(ShellTreeCheckBoxes, EachChangeIsReportedOnce) {
  const std::string base = MakeFolder("checks", {"a/", "b/"});
  auto tree = TreeAt(base);
  std::vector<std::pair<std::string, bool>> changes;
  tree->OnCheckBoxChanged = [&](TShellNode* node, bool checked) {
    changes.emplace_back(node->text(0).toStdString(), checked);
  };
  tree->SetCheckBoxes(true);
  TShellNode* a = ChildNamed(tree->RootNode(), "a");
  ASSERT_EQ(a->checkState(0), Qt::Unchecked);
  a->setCheckState(0, Qt::Checked);
  // Neither setting the same text nor a refresh changes the check state, so neither may add an
  // entry.
  a->setText(0, "a");
  tree->RefreshAll();
  a->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, bool>>{{"a", true}, {"a", false}}));
  tree->SetCheckBoxes(false);
  EXPECT_FALSE(a->data(0, Qt::CheckStateRole).isValid());
}

}  // namespace
