/*
 * Copies the root's list of children, which X gives from the bottom up, and finds a window's place
 * in that copy by its ancestor directly below the root.
 */
#include "tests/bars/xserver/stack_places.h"

#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "tests/bars/xserver/xconnection.h"

namespace barstest {
namespace {

using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)>;

TreeReply Tree(xcb_connection_t* c, xcb_window_t window) {
  return {xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free};
}

}  // namespace

StackPlaces::StackPlaces() {
  xcb_connection_t* c = XConnection();
  if (const TreeReply tree = Tree(c, XRoot(c))) {
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    stack_.assign(children, children + xcb_query_tree_children_length(tree.get()));
  }
}

long StackPlaces::Of(const QWindow& window) const {
  xcb_connection_t* c = XConnection();
  auto id = static_cast<xcb_window_t>(window.winId());
  // Climbs from parent to parent until the next one is the root, as only the root's children are
  // in the stack; a failed query ends the climb too.
  for (TreeReply tree = Tree(c, id); tree && tree->parent != tree->root; tree = Tree(c, id))
    id = tree->parent;
  return std::find(stack_.begin(), stack_.end(), id) - stack_.begin();
}

}  // namespace barstest
