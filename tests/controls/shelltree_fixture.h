#pragma once
// Helpers of the folder tree's tests: folder trees on disk in the test's temporary folder, trees
// rooted at them, nodes by path, and waiting for the event loop with a deadline.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controls/shellnode.h"
#include "controls/shelltree.h"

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

// Runs the event loop until `done` holds or 10 seconds pass; whether it holds.
bool WaitFor(const std::function<bool()>& done);
// Runs the event loop for the time (for what must not happen).
void Pump(int ms);

}  // namespace shelltest
