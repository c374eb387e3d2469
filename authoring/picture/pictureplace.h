#pragma once
// Where the picture dialog puts a picture before linking it: into a place of the project as a
// project file, or beside a page outside a project.
#include <string>

class TProjectRoot;
class TUnit;

// The file-type id of pictures.
inline constexpr int kPictureType = 11;

enum class TPlaced { Linked, Refused, Failed };

struct TPicturePlace {
  TProjectRoot* Root = nullptr;
  std::string Folder, SubFolder;
  std::string Name;  // the file name in the place
  bool Copy = true;  // copied into the place; otherwise the project file is the picture itself
};

// A project page: the target is the place + Name when copying, else the picture itself. A file
// of the root at the target is linked (a copy over it of other bytes asks first); when copying,
// the picture is copied (another file on disk there is replaced only after the overwrite
// question) and becomes a new project file of type 11 with its tree node. Without copying and
// without such a file the picture is linked by its file URL and the project stays unchanged. src
// is the link from the page. Failed: the copy or the project file could not be made (after the
// message).
TPlaced PlaceInProject(const std::string& source, const TPicturePlace& place, const TUnit& page,
                       std::string& src);

// Outside a project. copy: the picture is copied beside the page under its own name (a file of
// other bytes there is replaced only after the overwrite question) and linked by that name; an
// untitled page, or no copy, links it by its file URL.
TPlaced PlaceBesidePage(const std::string& source, const std::string& pageFile, bool copy,
                        std::string& src);
