#pragma once
#include <string>

// The log-on name of the user running the program; the owner's section name when unknown.
std::string GetWindowsUserName();
