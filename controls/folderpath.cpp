/*
 * Takes the absolute prefix off a Windows-form path, and climbs from a path towards that prefix
 * until a folder exists.
 */
#include "controls/folderpath.h"

#include "platform/files/files.h"

std::string ExtractPathRoot(std::string_view path) {
  if (path.substr(0, 2) == "\\\\") {
    const size_t slash = path.find('\\', 2);
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash + 1));
  }
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  if (!path.empty() && path[0] == '\\') return "\\";
  return {};
}

std::string NormalizeFolderPath(std::string_view path) {
  std::string root = ExtractPathRoot(path);
  if (root.size() > 1 && root.back() != '\\') root += '\\';
  if (path.empty() || root.empty()) return {};
  std::string folder(path);
  while (!DirectoryExists(folder) && folder.find('\\') != std::string::npos) {
    // Without its trailing separator the path loses a whole name at each cut: "C:\a\b" becomes
    // "C:\a\", then "C:\".
    if (folder.back() == '\\') folder.pop_back();
    folder.resize(folder.rfind('\\') + 1);
    if (folder.size() <= root.size()) break;
  }
  return DirectoryExists(folder) ? folder : std::string();
}
