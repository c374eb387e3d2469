/*
 * Builds small folder trees on disk, roots shell trees at them and finds nodes for the tests.
 * Folders are made with native paths; TreeAt converts the path for the tree, while NodeOf parses
 * it into an item list for FindNode. The caption helpers read just the children a node already has
 * and accept a null node.
 */
#include "tests/controls/shelltree_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "controls/shellnamespace.h"
#include "platform/files/files.h"
#include "tests/support/test_env.h"

namespace shelltest {

void MakeEntries(const std::string& folder, std::initializer_list<std::string> entries) {
  for (const std::string& entry : entries) {
    // For "link -> target" the arrow is at 4, so the path ends in "link" and the target starts at
    // 8. Without an arrow, npos makes substr take the whole entry.
    const size_t arrow = entry.find(" -> ");
    const std::string path = folder + "/" + entry.substr(0, arrow);
    if (arrow != std::string::npos) {
      ASSERT_EQ(symlink(entry.substr(arrow + 4).c_str(), path.c_str()), 0) << path;
    } else if (entry.back() == '/') {
      // mkpath also creates missing parents, but opening a file does not, so a file's folder must
      // be listed before it.
      ASSERT_TRUE(QDir().mkpath(QFile::decodeName(path.c_str()))) << path;
    } else {
      QFile file(QFile::decodeName(path.c_str()));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
      file.write("x");
    }
  }
}

std::string MakeFolder(const std::string& name, std::initializer_list<std::string> entries) {
  const std::string folder = files::ToNative(testenv::FreshDir(name));
  std::string trimmed = folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
  MakeEntries(trimmed, entries);
  return trimmed;
}

std::unique_ptr<TShellTree> TreeAt(const std::string& folder, unsigned options) {
  auto tree = std::make_unique<TShellTree>();
  tree->SetOptions(options);
  tree->SetRootDir(files::FromNative(folder));
  tree->SetRootUsePIDL(false);
  return tree;
}

TShellNode* NodeOf(TShellTree& tree, const std::string& path) {
  const auto list = shellns::ParsePath(path);
  return list ? tree.FindNode(*list, true, true, true) : nullptr;
}

std::vector<std::string> Captions(const TShellNode* node) {
  std::vector<std::string> captions;
  for (int i = 0; node && i < node->childCount(); ++i)
    captions.push_back(node->child(i)->text(0).toStdString());
  return captions;
}

TShellNode* ChildNamed(const TShellNode* node, const std::string& caption) {
  for (int i = 0; node && i < node->childCount(); ++i)
    if (node->child(i)->text(0).toStdString() == caption) return node->ChildNode(i);
  return nullptr;
}

}  // namespace shelltest
