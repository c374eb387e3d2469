#pragma once
// "Redirect to Local HTTP": the local web server's address of a page's file.
#include <string>

struct TLocalTarget {
  std::string FileName;  // the page's file, Windows form
  bool ProjectFile = false;
  // Of a project file: its root's local URL and stored folder, its folder and subfolder.
  std::string RootLocalURL = {};
  std::string RootDir = {};
  std::string Folder = {};
  std::string SubFolder = {};
};

// The local server's URL of the file ("/" separators, percent-encoded) when it maps below the
// local base folder or its root has a local URL; otherwise the file URL of the file.
std::string LocalHttpAddress(const TLocalTarget& target, const std::string& localBaseDir,
                             const std::string& localUrl);
// The file URL of a file (Windows form).
std::string FileAddress(const std::string& fileName);
