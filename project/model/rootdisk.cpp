/*
 * Puts one test, HoldsOnDisk, in front of both deleting functions, so a path outside the root's
 * folder reaches neither DeleteFile nor RemoveDir.
 */
#include "project/model/rootdisk.h"

#include "platform/files/files.h"
#include "platform/files/pathinside.h"
#include "project/model/projectmodel.h"

bool HoldsOnDisk(const TProjectRoot& root, const std::string& path) {
  // A root with an empty FullFolder holds nothing, so nothing is deleted for it.
  return !root.FullFolder.empty() && files::InsideFolder(path, root.FullFolder);
}

bool DeleteHeldFile(const TProjectRoot& root, const std::string& path) {
  return HoldsOnDisk(root, path) && DeleteFile(path);
}

void RemoveHeldFolder(const TProjectRoot& root, const std::string& folder) {
  if (HoldsOnDisk(root, folder)) RemoveDir(folder);
}
