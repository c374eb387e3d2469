#pragma once
// Which items of the project tree's context menu a node offers.
#include <map>
#include <string>

#include "shell/projtree.h"

struct TTreeNodeFacts {
  TNodeKind Kind = TNodeKind::Root;
  int TypeId = -1;      // a file's type id
  bool Upload = false;  // a root's upload flag
  bool Mirror = false;  // a mirror root
};

// Command id -> shown, for the items whose visibility depends on the node.
std::map<std::string, bool> TreeMenuVisibility(const TTreeNodeFacts& node);
