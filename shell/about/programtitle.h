#pragma once
// The main window's title, made from the version the build gives the program, as the about
// box's version label is.
#include <string>

class TVersionInfoResource;

// "Quorvane Loomery <major>.<minor> PL<build>".
std::string MainWindowTitle(const TVersionInfoResource& info);
