/*
 * Keeps a project's tree of roots, units and folders consistent while items are added, looked up
 * and removed. The project owns its roots and each root owns its units and folders; callers get
 * raw pointers or indexes. Since a root's index doubles as its RootID and as the link stored in
 * mirrors, inserting or removing a root saves the mirror links as pointers, renumbers, then writes
 * the new indexes back. Edits set Modified, which the saved check reads together with the open
 * editor pages.
 */
#include <algorithm>

#include "project/mainwindow.h"
#include "project/model/projectmodel.h"
#include "project/programstate.h"
#include "project/text/textroutines.h"

namespace {

// The address of the local machine's own web server.
constexpr const char* kLocalServerUrl = "http://localhost/";

// The returned pointer stays valid while the vector grows, because only the unique_ptr moves and
// not the object it owns.
template <class T>
T* AppendOwned(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<T> item) {
  list.push_back(std::move(item));
  return list.back().get();
}

// Frees the item after its project-tree node; its former position, or -1 when the list does not
// hold it.
template <class T>
int EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
  auto it =
      std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
  if (it == list.end()) return -1;
  // Taken before the erase, which invalidates the iterator; RemoveUnit renumbers from this
  // position.
  const int position = static_cast<int>(it - list.begin());
  // The node is looked up by the item's pointer, so this has to run while the item is still alive.
  // Without a main window there is no tree to update.
  if (IMainWindow* window = Program().MainWindow) window->ProjTree().RemoveObjectNode(item);
  list.erase(it);
  return position;
}

}  // namespace

// LastFTP copies DateOfBegin, so both start at the same moment. Members are initialised in the
// order the class declares them, so DateOfBegin has to stay declared before LastFTP.
TProject::TProject(std::string alias, std::string author, std::string fileName, std::string projUrl,
                   bool pathVirtual)
    : Alias(std::move(alias)),
      Author(std::move(author)),
      DateOfBegin(Now()),
      PathVirtual(pathVirtual),
      FileName(std::move(fileName)),
      LastFTP(DateOfBegin),
      ProjUrl(std::move(projUrl)),
      ProjLocalURL(kLocalServerUrl) {}

// Roots already in the list keep their FullFolder: AddRoot builds it from the RootDir in force at
// that time.
void TProject::SetRootDir(const std::string& dir) { RootDir = AppendBackslash(dir); }

// With no main window only the project's own flag counts. Otherwise an edited page also makes the
// project unsaved, but only if it has both a unit and a root index; edits in other pages are
// ignored.
bool TProject::IsSaved() const {
  if (Modified) return false;
  const IMainWindow* window = Program().MainWindow;
  if (!window) return true;
  for (int i = 0; i < window->PageCount(); ++i) {
    const IEditorPage* page = window->EditorAt(i);
    if (page && page->UnitIndex() >= 0 && page->RootIndex() >= 0 && page->Modified()) return false;
  }
  return true;
}

TProjectRoot* TProject::AddRoot(std::unique_ptr<TProjectRoot> root, bool append) {
  root->FullFolder = AppendBackslash(RootDir) + root->RootDir;
  TProjectRoot* added = root.get();
  if (append) {
    // Read before the push, so it equals the index the root is about to get: with three roots, the
    // new one is 3.
    root->RootID = NumRoots();
    Roots.push_back(std::move(root));
  } else {
    // Before the template root, which stays behind the roots it serves (mirrors may follow
    // it); the first root of a project goes to 0.
    const auto targets = MirrorTargets();
    // With roots A, template T and a mirror of T, the position is 1: the new root becomes 1, T
    // moves to 2, and the mirror's link is changed from 1 to 2. An empty list gives -1, which is
    // raised to 0.
    const int position = std::max(TemplateRootPosition(), 0);
    root->RootID = position;
    Roots.insert(Roots.begin() + position, std::move(root));
    RenumberRoots(position);
    RetargetMirrors(targets);
  }
  StructureChanged = true;
  Modified = true;
  return added;
}

void TProject::RemoveRoot(TProjectRoot* root) {
  // Has to precede the erase, while the stored indexes still match the list. If root 0 goes, a
  // mirror of root 1 ends up pointing to 0; if its own target goes, it gets -1.
  const auto targets = MirrorTargets();
  if (EraseOwned(Roots, root) < 0) return;
  RenumberRoots(0);
  RetargetMirrors(targets);
  StructureChanged = true;
  Modified = true;
}

void TProject::StoreRoot(TProjectRoot& root) { Modified = true; }

// An index out of range, -1 included, gives null, and the lookups by root index below rely on this
// for their empty results.
TProjectRoot* TProject::GetRoot(int index) const {
  return index >= 0 && index < NumRoots() ? Roots[index].get() : nullptr;
}

// Searches from the end, so among roots with the same alias the last one wins.
TProjectRoot* TProject::FindRootByAlias(const std::string& alias) const {
  for (auto it = Roots.rbegin(); it != Roots.rend(); ++it)
    if ((*it)->RootAlias == alias) return it->get();
  return nullptr;
}

bool TProject::IsRootAliasFree(const std::string& alias, const TProjectRoot* except) const {
  return std::none_of(Roots.begin(), Roots.end(), [&](const auto& root) {
    return root.get() != except && root->RootAlias == alias;
  });
}

std::vector<TNamed<TProjectRoot>> TProject::GetRootList(bool skipMirrors) const {
  std::vector<TNamed<TProjectRoot>> list;
  for (const auto& root : Roots)
    if (!(skipMirrors && root->IsMirror)) list.push_back({root->RootAlias, root.get()});
  return list;
}

std::vector<std::string> TProject::GetDirList(int rootIndex) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root ? root->GetDirNames() : std::vector<std::string>();
}

// An invalid index leaves path as the caller set it.
void TProject::GetRootPath(int rootIndex, std::string& path) const {
  if (const TProjectRoot* root = GetRoot(rootIndex)) path = root->FullFolder;
}

void TProject::RenumberRoots(int fromIndex) {
  for (int i = std::max(fromIndex, 0); i < NumRoots(); ++i) {
    Roots[i]->RootID = i;
    Roots[i]->RenumberUnits(0);
  }
  TemplateRootId = TemplateRootPosition();
}

// The last non-mirror root of type 4, else the last root, so -1 for an empty list.
int TProject::TemplateRootPosition() const {
  for (int i = NumRoots() - 1; i >= 0; --i)
    if (Roots[i]->RootType == 4 && !Roots[i]->IsMirror) return i;
  return NumRoots() - 1;
}

std::vector<std::pair<TProjectRoot*, const TProjectRoot*>> TProject::MirrorTargets() const {
  std::vector<std::pair<TProjectRoot*, const TProjectRoot*>> targets;
  for (const auto& root : Roots)
    if (root->IsMirror) targets.emplace_back(root.get(), GetRoot(root->MirroredRootId));
  return targets;
}

void TProject::RetargetMirrors(
    const std::vector<std::pair<TProjectRoot*, const TProjectRoot*>>& targets) {
  // Compares pointers without following them, since a removed root has already been freed. RootID
  // is read only after this check, and must already be renumbered.
  const auto kept = [this](const TProjectRoot* root) {
    return root && std::any_of(Roots.begin(), Roots.end(),
                               [root](const auto& r) { return r.get() == root; });
  };
  // A mirror that was itself removed is gone with it.
  for (const auto& [mirror, target] : targets)
    if (kept(mirror)) mirror->MirroredRootId = kept(target) ? target->RootID : -1;
}

int TProject::FindMirrorRoot(int rootId) const {
  for (const auto& root : Roots)
    if (root->MirroredRootId == rootId) return root->RootID;
  return -1;
}

int TProject::CountAllUnits() const {
  int count = 0;
  for (const auto& root : Roots) count += root->NumUnits();
  return count;
}

TUnit* TProject::AddUnit(std::unique_ptr<TUnit> unit, TProjectRoot& root) {
  // The limit covers the units of all roots together. It is checked before anything changes, so
  // the exception leaves the project as it was, and the refused unit is freed with its unique_ptr.
  if (CountAllUnits() >= kMaxProjectUnits) throw EProjectLimit();
  if (!root.Uploaded) unit->Upload = false;
  TUnit* added = AppendOwned(root.Units, std::move(unit));
  StoreRoot(root);
  return added;
}

void TProject::RemoveUnit(TUnit* unit, TProjectRoot& root) {
  const int position = EraseOwned(root.Units, unit);
  if (position < 0) return;
  StoreRoot(root);
  // Units before the removed one keep their numbers.
  root.RenumberUnits(position);
}

TDir* TProject::AddDir(std::unique_ptr<TDir> dir, TProjectRoot& root) {
  TDir* added = AppendOwned(root.Dirs, std::move(dir));
  StoreRoot(root);
  return added;
}

void TProject::RemoveDir(TDir* dir, TProjectRoot& root) {
  if (EraseOwned(root.Dirs, dir) >= 0) StoreRoot(root);
}

void TProject::AddSubDir(const std::string& name, TDir& dir, TProjectRoot& root) {
  dir.SubDirs.push_back(name);
  StoreRoot(root);
}

void TProject::RemoveSubDir(const std::string& name, TDir& dir, TProjectRoot& root) {
  // Only the first entry equal to name is removed, and an unknown name does not mark the project
  // modified.
  auto it = std::find(dir.SubDirs.begin(), dir.SubDirs.end(), name);
  if (it == dir.SubDirs.end()) return;
  dir.SubDirs.erase(it);
  StoreRoot(root);
}

TDir* TProject::GetDir(int rootIndex, int dirIndex) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root ? root->GetDir(dirIndex) : nullptr;
}

TDir* TProject::FindDir(int rootIndex, const std::string& name) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root ? root->FindDir(name) : nullptr;
}

std::vector<std::string>* TProject::GetSubDirList(int rootIndex, const std::string& dirName) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root ? root->GetSubDirs(dirName) : nullptr;
}

TUnit* TProject::GetUnit(int rootIndex, int unitIndex) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root ? GetRootUnit(*root, unitIndex) : nullptr;
}

TUnit* TProject::GetRootUnit(const TProjectRoot& root, int index) const {
  return index >= 0 && index < root.NumUnits() ? root.Units[index].get() : nullptr;
}

TUnit* TProject::FindUnitByPath(int rootIndex, const std::string& path) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root ? root->FindUnitByPath(path) : nullptr;
}

// Searches by root.RootID, not in the object passed, so root must belong to this project and have
// a current number.
TUnit* TProject::FindUnitInRoot(const TProjectRoot& root, const std::string& path) const {
  return FindUnitByPath(root.RootID, path);
}

int TProject::FindRootOfUnitPath(const std::string& path) const {
  for (int i = 0; i < NumRoots(); ++i)
    if (Roots[i]->HasUnitPath(path)) return i;
  return -1;
}

bool TProject::UnitExists(int rootIndex, int dirIndex, const std::string& subDir,
                          const std::string& name) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root && root->UnitExists(dirIndex, subDir, name);
}

bool TProject::UnitExistsInRoot(const TProjectRoot& root, int dirIndex, const std::string& subDir,
                                const std::string& name) const {
  return UnitExists(root.RootID, dirIndex, subDir, name);
}

bool TProject::RootHasUnitPath(int rootIndex, const std::string& path) const {
  const TProjectRoot* root = GetRoot(rootIndex);
  return root && root->HasUnitPath(path);
}

bool TProject::IsUnitPathFree(const std::string& path) const {
  return FindRootOfUnitPath(path) < 0;
}

// Only -2 gives a count, the total over all roots; any other index gives -1.
int CountProjectUnits(const TProject& project, int rootIndex) {
  return rootIndex == -2 ? project.CountAllUnits() : -1;
}
