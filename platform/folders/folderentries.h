#pragma once
// The entries of a folder as the folder tree shows them: one pass over the folder and one status
// call per entry. Whether this process may read or change a folder follows its mode bits (the
// owner's, the group's or the others' rights); root is held to them as well, so a folder that
// grants nobody a right is closed to every user, as a read-only file is to RewriteFileBytes.
#include <optional>
#include <string>
#include <vector>

namespace files {

struct TFolderEntry {
  std::string name;       // native bytes
  bool folder = false;    // a folder, or a link to one
  bool link = false;      // a symbolic link
  bool hidden = false;    // the name starts with "."
  bool readable = false;  // a folder whose entries this process may list
  // A readable folder holding a folder of its own (links to folders do not count); assumed on
  // network file systems, where looking costs a round trip per folder.
  bool hasSubfolder = false;
  long long size = 0;  // bytes
  long long mtimeNs = 0;
};

// The folder's entries but "." and "..", in the folder's own order; nullopt when the folder
// cannot be listed.
std::optional<std::vector<TFolderEntry>> ReadFolderEntries(const std::string& folder);
// The entry of one path; nullopt when nothing is there.
std::optional<TFolderEntry> ReadFolderEntry(const std::string& path);
// Whether this process may add, rename and remove entries of the folder.
bool FolderWritable(const std::string& folder);

}  // namespace files
