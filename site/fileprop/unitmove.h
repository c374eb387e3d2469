#pragma once
// Moves, renames or copies a project file to another place of the project, on disk and in the
// model, the project tree and the open pages.
#include <string>

class TProjectRoot;
class TUnit;

struct TUnitPlace {
  TProjectRoot* Root = nullptr;
  std::string Folder;
  std::string SubFolder;
  std::string Name;
};

// The file's path at place: root folder, folder and subfolder (each with "\"), name.
std::string PlacePath(const TUnitPlace& place);

// With copy off the file leaves its place (its page, when open, is reopened from the new one);
// with copy on a copy is added. A modified open page is saved first (after asking), and a disk
// file at the target that the project does not hold is overwritten only after a Yes. False
// when nothing was done (refused, cancelled or failed; the reason was shown).
bool MoveUnitTo(TUnit*& unit, const TUnitPlace& place, bool copy);
