#pragma once
// The add-file dialog run as a picker: preset on one file of the disk for a root, it copies
// the file into the project when the user confirms.
#include <string>

class TProject;
class TProjectRoot;
class TUnit;

// Runs the picker on the file (Windows path) with the file-type filter; "Open files for
// editing" is off and disabled. The project's file the picker added, or nullptr.
TUnit* PickIntoProject(TProject& project, TProjectRoot& root, const std::string& path,
                       int filterIndex);
// The link from source to target: the folder link with "/" (when not empty) and the name.
std::string ProjectLink(const TProject& project, const TUnit& target, const TUnit* source);
// Places a picture for a page of source's root: a file the project holds already is linked,
// any other goes through the picker. The link, or "" when the picture stays outside.
std::string PlacePicture(TProject& project, TProjectRoot& root, const TUnit* source,
                         const std::string& path, TUnit** placed = nullptr);
