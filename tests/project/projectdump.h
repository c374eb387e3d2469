#pragma once
// Text dumps of the project model for comparisons: equal texts mean equal models.
#include <string>

#include "project/model/projectmodel.h"

// Every field a project file stores or a load derives, of the project, its roots, folders and
// files. Dates down to the second.
std::string DumpProject(const TProject& project);
// One line of the FTP settings, passwords included.
std::string DumpFtp(const TFTPInfo& ftp);
std::string DumpDecoration(const TDecoration& decoration);
