#pragma once
// The stored browser and application lists: "App_" + i (program), "AppName_" + i (title),
// "AppDir_" + i (working folder), "AppParam_" + i (parameters) and "AppCount".
#include <string>
#include <vector>

#include "shellapi/runwith.h"

// The rows of the list (suffix "" the browsers, "2" the applications) with a program and a title.
std::vector<TRunWithEntry> ReadRunWithList(const std::string& suffix);
