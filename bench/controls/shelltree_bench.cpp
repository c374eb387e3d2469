// The folder tree on a folder of 10,000 subfolders beside QDir::entryInfoList of the same folder,
// in the same run: expanding it (listing, nodes, sorting, the watch of the folder and of the rows
// that get painted) and listing it again unchanged are each to take at most three times as long.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/support/benchsupport.h"
#include "controls/shellnamespace.h"
#include "controls/shellnode.h"
#include "controls/shelltree.h"
#include "platform/files/files.h"

namespace {

constexpr int kFolders = 10000;
constexpr double kMaxRatio = 3.0;

// A shown tree rooted at the folder holding `big`, `big` not yet listed.
std::unique_ptr<TShellTree> ShownTree(const QString& parent) {
  auto tree = std::make_unique<TShellTree>();
  tree->SetRootDir(files::FromNative(parent.toStdString()));
  tree->SetRootUsePIDL(false);
  tree->resize(300, 600);
  tree->show();
  QApplication::processEvents();
  return tree;
}

TShellNode* BigNode(TShellTree& tree) { return tree.RootNode()->ChildNode(0); }

// The expansion as the user sees it: listed, painted, the painted rows watched.
void Expand(TShellTree& tree) {
  tree.expandItem(BigNode(tree));
  tree.repaint();
  QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QTemporaryDir scratch;
  const QString big = scratch.path() + "/big";
  for (int i = 0; i < kFolders; ++i) QDir().mkpath(big + QString("/folder %1").arg(i));
  const auto reference = [&] {
    const QFileInfoList entries = QDir(big).entryInfoList(QDir::AllDirs | QDir::NoDotAndDotDot);
    if (entries.size() != kFolders) std::abort();
  };

  bench::PrintTitle("The folder tree on a folder of 10,000 subfolders", "QDir::entryInfoList");
  std::unique_ptr<TShellTree> tree;
  const bench::TPair expand = bench::Compare(
      bench::RunWarm, 9,
      [&] {
        tree = ShownTree(scratch.path());
        bench::StartClock();
        Expand(*tree);
        if (BigNode(*tree)->childCount() != kFolders) std::abort();
      },
      reference);
  bench::PrintCheckedMillisRow("expanding it", expand, kMaxRatio);

  const bench::TPair relist = bench::Compare(
      bench::RunWarm, 9, [&] { tree->RefreshNode(BigNode(*tree), false); }, reference);
  bench::PrintCheckedMillisRow("listing it again unchanged", relist, kMaxRatio);
  tree.reset();
  return bench::GoalsExitCode();
}
