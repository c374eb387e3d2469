/*
 * Stands in for the main window in tests of the project model: calls are recorded in public
 * fields, and answers come from values the test sets beforehand. The tree keeps its nodes in one
 * flat list in the order they were added, with parent pointers giving the shape. Pages, like
 * nodes, are held through unique_ptr, so handed out pointers and references survive growth of the
 * lists.
 */
#include "tests/support/fake_main_window.h"

#include <algorithm>

#include "platform/text/wintext.h"

namespace testenv {

IProjectTree::Node FakeProjectTree::Add(FakeNode::Kind kind, Node parent, const std::string& text,
                                        void* object, int imageIndex) {
  // The parent handle must be null or come from this tree, because it is cast back to FakeNode
  // without a check.
  nodes_.push_back(std::make_unique<FakeNode>(
      FakeNode{kind, text, object, imageIndex, static_cast<FakeNode*>(parent)}));
  return nodes_.back().get();
}

IProjectTree::Node FakeProjectTree::AddRootNode(const std::string& text, TProjectRoot* root,
                                                int imageIndex) {
  return Add(FakeNode::Kind::Root, nullptr, text, root, imageIndex);
}

IProjectTree::Node FakeProjectTree::AddDirNode(Node parent, const std::string& text, TDir* dir,
                                               int imageIndex) {
  return Add(FakeNode::Kind::Dir, parent, text, dir, imageIndex);
}

IProjectTree::Node FakeProjectTree::AddSubDirNode(Node parent, const std::string& text,
                                                  int imageIndex) {
  return Add(FakeNode::Kind::SubDir, parent, text, nullptr, imageIndex);
}

IProjectTree::Node FakeProjectTree::AddUnitNode(Node parent, const std::string& text, TUnit* unit,
                                                int imageIndex) {
  return Add(FakeNode::Kind::Unit, parent, text, unit, imageIndex);
}

void FakeProjectTree::RemoveObjectNode(const void* object) {
  // Recorded even if no node carries the object, so tests see the call either way.
  removedObjects.push_back(object);
  auto carrier = std::find_if(nodes_.begin(), nodes_.end(),
                              [object](const auto& node) { return node->object == object; });
  if (carrier == nodes_.end()) return;
  const FakeNode* top = carrier->get();
  // Climbs the parent chain and counts the top node itself as below.
  auto below = [top](const FakeNode* node) {
    for (; node; node = node->parent)
      if (node == top) return true;
    return false;
  };
  // Children are added after their parents, so the later nodes go first.
  for (auto it = nodes_.rbegin(); it != nodes_.rend();)
    it = below(it->get()) ? decltype(it)(nodes_.erase(std::next(it).base())) : std::next(it);
}

void FakeProjectTree::Clear() {
  nodes_.clear();
  // Only the nodes go; removedObjects keeps its record.
  ++clearCount;
}

// A null parent lists the root nodes.
std::vector<const FakeNode*> FakeProjectTree::ChildrenOf(const FakeNode* parent) const {
  std::vector<const FakeNode*> children;
  for (const auto& node : nodes_)
    if (node->parent == parent) children.push_back(node.get());
  return children;
}

FakePage& FakeMainWindow::AddPage(const std::string& fileName, int unitIndex, int rootIndex,
                                  bool modified) {
  pages.push_back(std::make_unique<FakePage>(fileName, unitIndex, rootIndex, modified));
  return *pages.back();
}

IEditorPage* FakeMainWindow::EditorAt(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages[index].get();
}

IEditorPage* FakeMainWindow::EditorOfUnit(const TUnit& unit) const {
  if (!unitPlace) return nullptr;
  const auto [unitIndex, rootIndex] = unitPlace(unit);
  // Both indexes must agree and the first match wins. Pages added without indexes carry -1 for
  // both, so a unitPlace answer of (-1, -1) would match them.
  for (const auto& page : pages)
    if (page->unitIndex == unitIndex && page->rootIndex == rootIndex) return page.get();
  return nullptr;
}

int FakeMainWindow::FindPageByFileName(const std::string& fileName) const {
  for (int i = 0; i < PageCount(); ++i)
    if (wintext::SameText(pages[i]->fileName, fileName)) return i;
  return -1;
}

bool FakeMainWindow::OpenFilePage(const std::string& fileName, int unitIndex, int rootIndex) {
  // Logged before the outcome is decided, so refused calls are counted too. No search for an open
  // page is made: opening a name twice adds two pages.
  openFileCalls.push_back({fileName, unitIndex, rootIndex});
  if (openResult) AddPage(fileName, unitIndex, rootIndex);
  return openResult;
}

bool FakeMainWindow::GetSelectedText(std::string& text) const {
  // With no page open, text is left untouched; with a page open the call succeeds even if
  // selectedText is empty.
  if (pages.empty()) return false;
  text = selectedText;
  return true;
}

void FakeMainWindow::SetRecentProjects(const std::vector<std::string>& items) {
  recentProjects = items;
  // Counts calls, not changes: setting an equal list raises it as well.
  ++recentProjectsUpdates;
}

void FakeMainWindow::SetRecentFiles(const std::vector<std::string>& items) {
  recentFiles = items;
  ++recentFilesUpdates;
}

void FakeMainWindow::AddMessageLine(const std::string& text, std::unique_ptr<TMessObj> place) {
  messages.push_back({text, std::move(place)});
}

QImage FakeMainWindow::InternalImage(int index) const {
  if (index < 0 || index >= InternalImageCount()) return QImage();
  return internalImages[index];
}

// Picture 40 gets red 40, green 280 % 256 = 24 and blue 215. The colours repeat after 256
// pictures, so tests that tell pictures apart by colour must stay within that count.
QRgb FakeImageColor(int n) { return qRgb(n % 256, (n * 7) % 256, 255 - n % 256); }

void FakeMainWindow::MakeInternalImages(int count) {
  internalImages.clear();
  for (int n = 0; n < count; ++n) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(FakeImageColor(n));
    internalImages.push_back(image);
  }
}

}  // namespace testenv
