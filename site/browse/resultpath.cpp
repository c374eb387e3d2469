/*
 * Joins the browsed path and the selected entry, and swaps the start path for the settings' folder
 * when the result lies below it.
 */
#include "site/browse/resultpath.h"

#include "platform/text/backslashname.h"
#include "platform/text/wintext.h"

std::string BrowseResultPath(const std::string& infoFolder, const std::string& startPath,
                             const std::string& currentPath, const std::string& selectedFolder) {
  std::string path = currentPath;
  if (path.empty() || path.back() != '/') path += '/';
  path += selectedFolder;
  // The match must end at a folder border: with start "/www", "/www/a" is below and leaves "/a",
  // while "/www2/" is not.
  const bool below = path.compare(0, startPath.size(), startPath) == 0 &&
                     (startPath.empty() || startPath.back() == '/' ||
                      path.size() == startPath.size() || path[startPath.size()] == '/');
  return below ? infoFolder + files::NameFromDisk(path.substr(startPath.size()))
               : files::NameFromDisk(path);
}
