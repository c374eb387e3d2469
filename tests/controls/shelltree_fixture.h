#pragma once
// Helpers of the folder tree's tests: folder trees on disk in the test's temporary folder, trees
// rooted at them, nodes by path, and the event loop (tests/support/test_env.h).
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controls/shellnode.h"
#include "controls/shelltree.h"
#include "tests/support/test_env.h"

namespace shelltest {

// A fresh folder (native path) holding the entries: a name ending in "/" is a folder, others
// are files; "name -> target" is a symbolic link.
std::string MakeFolder(const std::string& name, std::initializer_list<std::string> entries);
void MakeEntries(const std::string& folder, std::initializer_list<std::string> entries);

// A tree rooted at the folder (native path), with the options, its root expanded.
std::unique_ptr<TShellTree> TreeAt(const std::string& folder, unsigned options = TF_FOLDERS);

// The node of a native path below the tree's root, expanding the nodes on the way; nullptr
// when the tree has none.
TShellNode* NodeOf(TShellTree& tree, const std::string& path);
// The captions of the node's children, in their order.
std::vector<std::string> Captions(const TShellNode* node);
TShellNode* ChildNamed(const TShellNode* node, const std::string& caption);

using testenv::Wait;
using testenv::WaitFor;

}  // namespace shelltest
