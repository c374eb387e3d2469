#pragma once
// The folder the remote browser returns on OK: the current path with a trailing "/" and the
// selected folder entry (if any). Below the start path it is given relative to the settings'
// folder (that folder + the part after the start path); elsewhere as the absolute path.
#include <string>

std::string BrowseResultPath(const std::string& infoFolder, const std::string& startPath,
                             const std::string& currentPath, const std::string& selectedFolder);
