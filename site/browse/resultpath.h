#pragma once
// The folder the remote browser returns on OK: the current path with a trailing "/" and the
// selected folder entry (if any). Below the start path it is given relative to the settings'
// folder (that folder + the part after the start path); elsewhere as the absolute path. The
// server's bytes come in the form of the settings' folder (wintext::FromUtf8Name), so that they
// go back to the server exactly.
#include <string>

std::string BrowseResultPath(const std::string& infoFolder, const std::string& startPath,
                             const std::string& currentPath, const std::string& selectedFolder);
