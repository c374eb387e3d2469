/*
 * Decides which project tree menu items fit a node. The map starts from a default for each id, the
 * node's kind then adjusts it, and two last rules hide what belongs to files or roots alone.
 */
#include "shell/views/treemenustate.h"

namespace {

constexpr int kPictureType = 11;
constexpr int kStyleSheetType = 1;

}  // namespace

std::map<std::string, bool> TreeMenuVisibility(const TTreeNodeFacts& node) {
  std::map<std::string, bool> shown;
  for (const char* id : {"AddUnit1", "NewUnit1", "RemoveUnit1", "NewDirM", "Removefolder1",
                         "InsertURL1", "Createlink1", "Insertimage1", "InsertStyle1",
                         "RemoveRoot1", "UnitInfo1", "RootPropM", "FTPConnect", "Sortnode1"})
    shown[id] = true;
  // The mirror items start hidden, so a folder or file needs no rule for them; the Root case alone
  // turns them on.
  for (const char* id : {"DelMirrorM", "AddMirrorM", "ModMirrorM"}) shown[id] = false;
  const auto set = [&](std::initializer_list<const char*> ids, bool value) {
    for (const char* id : ids) shown[id] = value;
  };
  switch (node.Kind) {
    case TNodeKind::Dir:
    case TNodeKind::SubDir:
      set({"RemoveRoot1", "Insertimage1", "InsertStyle1"}, false);
      break;
    case TNodeKind::Unit:
      set({"Removefolder1", "RemoveRoot1"}, false);
      // A file of type 11 offers the picture item and not the style one; the default type -1
      // offers neither.
      shown["Insertimage1"] = node.TypeId == kPictureType;
      shown["InsertStyle1"] = node.TypeId == kStyleSheetType;
      break;
    case TNodeKind::Root:
      set({"Removefolder1", "Insertimage1", "InsertStyle1"}, false);
      shown["FTPConnect"] = node.Upload;
      if (node.Mirror) {
        set({"DelMirrorM", "ModMirrorM"}, true);
        set({"RemoveRoot1", "RootPropM", "Sortnode1"}, false);
      } else {
        shown["AddMirrorM"] = true;
      }
      break;
  }
  // These two rules only hide, so a mirror root's hidden RootPropM stays hidden.
  if (node.Kind != TNodeKind::Unit) set({"UnitInfo1", "RemoveUnit1"}, false);
  if (node.Kind != TNodeKind::Root) set({"RootPropM", "RemoveRoot1", "FTPConnect"}, false);
  return shown;
}
