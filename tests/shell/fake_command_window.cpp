/*
 * Handles pages on a vector of editors it owns and answers most other requests by adding a short
 * phrase to a shared log. The active page is an index into that vector, with -1 for none, so code
 * that removes pages must set it again. Node lookups go straight to the tree. The phrases are what
 * a test can compare, so a change of wording or order here shows up there.
 */
#include "tests/shell/fake_command_window.h"

#include <algorithm>

#include "shell/commands/commandtable.h"

namespace shelltest {

FakeCommandWindow::FakeCommandWindow() {
  for (const TCommandDef& definition : CommandTable()) commands.Add(definition);
}

TCommandContext FakeCommandWindow::Context() {
  return TCommandContext{*this, *this, *this, *this, tree, commands};
}

TMyEdit& FakeCommandWindow::AddPage(const std::string& text, const std::string& fileName) {
  pages.push_back(std::make_unique<TMyEdit>());
  // The editor lives on the heap, so this reference stays good when the vector grows, until
  // ClosePage erases the page.
  TMyEdit& page = *pages.back();
  page.SetText(text);
  page.Document().SetFileName(fileName);
  active = static_cast<int>(pages.size()) - 1;
  return page;
}

TMyEdit* FakeCommandWindow::ActiveEditor() const {
  return active < 0 ? nullptr : pages[active].get();
}

// Nothing is written and the editor is not noted; the answer true lets the command go on as after
// a successful save.
bool FakeCommandWindow::SaveEditor(TMyEdit*, bool asTemp) {
  calls.push_back(asTemp ? "save temporary" : "save");
  return true;
}

bool FakeCommandWindow::SaveEditorAs() {
  calls.push_back("save as");
  return true;
}

bool FakeCommandWindow::ClosePage(TMyEdit* editor, bool ask, bool discard) {
  // Logged before the lookup, so a call with an unknown editor leaves its entry too and then
  // returns false. With ask set and discard not, the entry is "close page asking".
  calls.push_back(std::string("close page") + (ask ? " asking" : "") +
                  (discard ? " discarding" : ""));
  const auto it = std::find_if(pages.begin(), pages.end(),
                               [editor](const auto& page) { return page.get() == editor; });
  if (it == pages.end()) return false;
  pages.erase(it);
  // The first remaining page becomes active, whichever was active before, because erasing shifts
  // the positions behind the closed page.
  active = pages.empty() ? -1 : 0;
  return true;
}

void FakeCommandWindow::InsertTagPair(const std::string& openTag, const std::string& closeTag, int,
                                      int, bool) {
  calls.push_back("tags " + openTag + closeTag);
}

QTreeWidgetItem* FakeCommandWindow::FindRootNodeById(int rootId) const {
  return tree.FindRootNodeById(rootId);
}
QTreeWidgetItem* FakeCommandWindow::FindUnitNode(int unitIndex, int rootIndex) const {
  return tree.FindUnitNode(unitIndex, rootIndex);
}
QTreeWidgetItem* FakeCommandWindow::FindRootNode(int rootIndex) const {
  return tree.FindRootNode(rootIndex);
}
QTreeWidgetItem* FakeCommandWindow::FindFolderNode(int rootIndex, const std::string& folder) const {
  return tree.FindFolderNode(rootIndex, folder);
}
QTreeWidgetItem* FakeCommandWindow::FindLocationNode(int rootIndex, const std::string& folder,
                                                     const std::string& subFolder) const {
  return tree.FindLocationNode(rootIndex, folder, subFolder);
}

void FakeCommandWindow::AddMessage(const std::string& text, const std::string&, int, int, int,
                                   int) {
  calls.push_back("message " + text);
}

bool FakeCommandWindow::SaveAllPages(bool projectFilesOnly) {
  calls.push_back(projectFilesOnly ? "save project pages" : "save all pages");
  return true;
}

std::vector<TMyEdit*> FakeCommandWindow::Pages() const {
  std::vector<TMyEdit*> list;
  for (const auto& page : pages) list.push_back(page.get());
  return list;
}

TMyEdit* FakeCommandWindow::NewPage() {
  calls.push_back("new page");
  return &AddPage("");
}

// The editor must be one of the pages held, as its position becomes the index: the second of three
// gives 1. The change is not logged.
void FakeCommandWindow::SetActivePage(TMyEdit* editor) {
  const std::vector<TMyEdit*> list = Pages();
  active = static_cast<int>(std::find(list.begin(), list.end(), editor) - list.begin());
}

// Does the change as well as logging it, so a test can look at the editor or at the log.
void FakeCommandWindow::SetPageLanguage(TMyEdit* editor, int language) {
  editor->FLangIndex = language;
  calls.push_back("language " + std::to_string(language));
}

void FakeCommandWindow::SetStatusBarShown(bool shown) {
  calls.push_back(shown ? "status bar shown" : "status bar hidden");
}

void FakeCommandWindow::SetMessagesShown(bool shown) {
  calls.push_back(shown ? "messages shown" : "messages hidden");
}

void FakeCommandWindow::SetBarShown(const std::string& bar, bool shown) {
  calls.push_back(bar + (shown ? " shown" : " hidden"));
}

bool FakeCommandWindow::ShowInPreview(const std::string& address) {
  calls.push_back("preview " + address);
  return true;
}

void FakeCommandWindow::ShowEditorMode(int item) {
  calls.push_back("mode box " + std::to_string(item));
}

}  // namespace shelltest
